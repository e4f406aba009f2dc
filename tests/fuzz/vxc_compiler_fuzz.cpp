// Compiles arbitrary source text as a module of a program. A compile error is the expected
// answer to bad source; any crash, sanitizer report or internal error of the compiler (an
// exception other than CompileError) is a finding. Programs that compile are also disassembled
// with their map.
//
// The program imports "protocol": a few classes and kinds in the protocol's own syntax, so that
// an iteration does not spend its time on the whole protocol file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "compiler.h"
#include "disassembler.h"

namespace {

constexpr const char* kProtocol = R"(
callback Value(int value);
callback SpriteEvent(Sprite sprite);
callback HotSpot(Object sender, str source);
const int kProbe = 417319;
class Object {
  func str getProp(str name) = 1000;
  proc setProp(str name, str value) = 1001;
}
class String = 0 {
  proc assign(strref source) = 0;
  proc setLiteral(literal text) = 1;
  proc append(strref other) = 2;
  func int compare(strref other) = 3;
}
class System = 1 {
  func Sprite createSprite() = 6;
  func str intToStr(int n) = 30;
  proc callProc(routine<Value> handler, int value) = 80;
  func StringList createStringList() = 62;
}
class Sprite = 3 {
  proc setClickRoutine(routine<SpriteEvent> handler) = 11;
  func int getLeft() = 1;
}
class StringList = 19 {
  proc add(str value) = 2;
  proc stop() = 30 noreturn;
}
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  vxc::CompileInput input;
  input.files = {"protocol", "fuzz.vxs"};
  input.reader = [&](const std::string& path) -> std::optional<std::string> {
    if (path == "protocol") return kProtocol;
    if (path == "fuzz.vxs") return source;
    return std::nullopt;
  };
  try {
    const vxc::CompiledImage image = vxc::Compile(input);
    vxc::Disassemble(image.file, vxc::DisassemblyNotes{&image.map, nullptr});
  } catch (const vxc::CompileError&) {
  }
  return 0;
}
