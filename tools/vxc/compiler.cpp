/*
 * Runs a compilation from source files to a finished image. Analyse reads the given files and
 * their imports, parses each into a module and checks them together; Compile then generates code,
 * links it and disassembles the linked file into a listing. Compile keeps the ParsedProgram alive
 * to its end, since later stages still use the program and its sources.
 */
#include "compiler.h"

#include <map>

#include "code_generator.h"
#include "disassembler.h"
#include "image_layout.h"
#include "parser.h"

namespace vxc {

namespace {

// Source lines by address: "file:line: text of the line".
std::map<int32_t, std::string> SourceLines(const SourceSet& sources,
                                           const std::vector<LineMark>& marks) {
  std::map<int32_t, std::string> lines;
  for (const LineMark& mark : marks) {
    // A mark with a negative file index has no source text to show.
    if (mark.at.file < 0) continue;
    const std::string& text = sources.Text(mark.at.file);
    size_t start = 0;
    for (int line = 1; line < mark.at.line && start != std::string::npos; ++line) {
      start = text.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) continue;
    size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    lines[mark.address] =
        sources.Describe(mark.at, first == std::string::npos ? "" : line.substr(first));
  }
  return lines;
}

}  // namespace

std::unique_ptr<ParsedProgram> Analyse(const CompileInput& input) {
  auto parsed = std::make_unique<ParsedProgram>();
  struct Pending {
    std::string path;
    SourceLocation importedAt;
  };
  // The queue grows while it is walked, so the loop uses an index: push_back may move the
  // elements. Imports join at the end, behind the files already waiting.
  std::vector<Pending> queue;
  for (const std::string& file : input.files) queue.push_back(Pending{file, SourceLocation{}});
  std::vector<bool> seen;
  for (size_t i = 0; i < queue.size(); ++i) {
    const std::optional<int> file = parsed->sources.Add(queue[i].path, input.reader);
    if (!file) parsed->sources.Fail(queue[i].importedAt, "cannot read " + queue[i].path);
    seen.resize(static_cast<size_t>(parsed->sources.Count()), false);
    // Skipping an index seen before keeps a module from being parsed twice.
    if (seen[static_cast<size_t>(*file)]) continue;
    seen[static_cast<size_t>(*file)] = true;
    parsed->modules.push_back(Parse(parsed->sources, *file));
    for (const ImportDecl& import : parsed->modules.back().imports)
      queue.push_back(Pending{ResolveImport(queue[i].path, import.path), import.at});
  }
  // Checking waits for the last module, because the program points into the trees and a growing
  // vector could move them.
  parsed->program = Check(parsed->sources, parsed->modules);
  return parsed;
}

CompiledImage Compile(const CompileInput& input) {
  const std::unique_ptr<ParsedProgram> parsed = Analyse(input);
  if (!parsed->program.main) throw CompileError("the program has no routine 'proc main()'");
  const GeneratedCode code = Generate(parsed->program);
  LinkedImage linked = Link(parsed->program, code);
  CompiledImage image;
  image.file = std::move(linked.file);
  image.map = std::move(linked.map);
  const std::map<int32_t, std::string> lines = SourceLines(parsed->sources, code.emitter.Lines());
  image.listing = Disassemble(image.file, DisassemblyNotes{&image.map, &lines});
  return image;
}

}  // namespace vxc
