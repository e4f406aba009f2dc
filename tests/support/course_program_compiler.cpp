/*
 * Compiles program text held by a test and packs the result as a course the player can start.
 */
#include "support/course_program_compiler.h"

#include <optional>
#include <utility>

#include "vexa/vm/director.h"

namespace vexa_test {
namespace {

constexpr const char* kSourcePath = "course.vxs";

}  // namespace

vxc::CompiledImage CompileCourseProgram(const std::string& source) {
  vxc::CompileInput input;
  input.files = {VEXA_PROTOCOL_PATH, kSourcePath};
  // Only kSourcePath is answered from memory; other paths, the protocol's included, are read from
  // disk.
  input.reader = [source, files = vxc::FileSystemReader()](const std::string& path) -> std::optional<std::string> {
    if (path == kSourcePath) return source;
    return files(path);
  };
  return vxc::Compile(input);
}

CourseSetup CourseWithProgram(const std::string& source) {
  vxc::CompiledImage program = CompileCourseProgram(source);
  CourseSetup setup;
  // Bytecode and map come from one compilation, so scene addresses match their names.
  setup.resources[std::string(vx::kCourseBytecodeName)] = std::move(program.file);
  setup.programMap = std::move(program.map);
  return setup;
}

}  // namespace vexa_test
