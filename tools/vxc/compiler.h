#pragma once

// The compiler as a library: the command line and the tests compile through it.

#include <memory>
#include <string>
#include <vector>

#include "ast.h"
#include "checker.h"
#include "image_map.h"
#include "source.h"

namespace vxc {

struct CompileInput {
  // The files to compile, in image order; each one's imports follow the files before them.
  std::vector<std::string> files;
  SourceReader reader = FileSystemReader();
};

// A checked program with the sources and syntax trees it points into.
struct ParsedProgram {
  SourceSet sources;
  std::vector<ModuleAst> modules;
  CheckedProgram program;
};

struct CompiledImage {
  std::string file;  // the VXBC file: header and image
  ImageMap map;
  std::string listing;  // the disassembly with the map and the source lines
};

// Reads, parses and checks; throws CompileError.
std::unique_ptr<ParsedProgram> Analyse(const CompileInput& input);

// Analyses, generates and lays out the program, which needs a main routine. Throws CompileError.
CompiledImage Compile(const CompileInput& input);

}  // namespace vxc
