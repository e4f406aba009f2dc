// vxc: the compiler of the course program's language, its listing and a disassembler for any
// VXBC file.
//
//   vxc FILE... -o IMAGE [--map MAP] [--list LISTING] [--embed SOURCE.cpp]
//   vxc FILE... --protocol-header HEADER.h
//   vxc --dis IMAGE [--map MAP]

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "compiler.h"
#include "disassembler.h"
#include "embedded_image.h"
#include "protocol_header.h"
#include "vexa/vm/vxbc_file.h"

namespace {

constexpr const char* kUsage =
    "usage: vxc FILE... -o IMAGE [--map MAP] [--list LISTING] [--embed SOURCE.cpp]\n"
    "       vxc FILE... --protocol-header HEADER.h\n"
    "       vxc --dis IMAGE [--map MAP]\n";

// An empty string means that the option was not given.
struct Options {
  std::vector<std::string> files;
  std::string image, map, listing, embed, protocolHeader, disassemble;
};

// Returns nothing for an unknown option or one that lacks its value. Whether the options make
// sense together is decided in main. A repeated option keeps its last value.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as it stands and moves i past it, so the loop does not see it again.
    // Even a value that begins with a dash is accepted.
    const auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "-o")
      ok = value(options.image);
    else if (arg == "--map")
      ok = value(options.map);
    else if (arg == "--list")
      ok = value(options.listing);
    else if (arg == "--embed")
      ok = value(options.embed);
    else if (arg == "--protocol-header")
      ok = value(options.protocolHeader);
    else if (arg == "--dis")
      ok = value(options.disassemble);
    else if (!arg.empty() && arg[0] == '-')
      ok = false;
    else
      options.files.push_back(arg);
    if (!ok) return std::nullopt;
  }
  return options;
}

// Binary mode keeps line ends and other bytes unchanged. An empty file gives an empty string, not
// a failure.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes the whole file or reports why not.
bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // One test after close covers a failed open, a failed write and a failed flush, because the
  // stream keeps its error state.
  if (!out) {
    std::cerr << "vxc: cannot write " << path << "\n";
    return false;
  }
  return true;
}

int DisassembleFile(const Options& options) {
  const std::optional<std::string> file = ReadFile(options.disassemble);
  if (!file) {
    std::cerr << "vxc: cannot read " << options.disassemble << "\n";
    return 1;
  }
  std::optional<vxc::ImageMap> map;
  if (!options.map.empty()) {
    const std::optional<std::string> text = ReadFile(options.map);
    if (text) map = vxc::ImageMap::Parse(*text);
    if (!map) {
      std::cerr << "vxc: " << options.map << " is not a map file\n";
      return 1;
    }
  }
  std::cout << vxc::Disassemble(*file, vxc::DisassemblyNotes{map ? &*map : nullptr, nullptr});
  return vx::SplitVxbcFile(*file) ? 0 : 1;
}

int CompileFiles(const Options& options) {
  vxc::CompileInput input;
  input.files = options.files;
  // The header request wins: with it, only the analysis runs here and the image options have no
  // effect.
  if (!options.protocolHeader.empty()) {
    const auto parsed = vxc::Analyse(input);
    return WriteFile(options.protocolHeader, vxc::WriteProtocolHeader(parsed->program)) ? 0 : 1;
  }
  // Runs before the first write, so a compile error thrown here leaves the output files named in
  // the options untouched by this function.
  const vxc::CompiledImage image = vxc::Compile(input);
  bool ok = WriteFile(options.image, image.file);
  // WriteFile stands left of && so that it runs even after an earlier failure; the other way
  // round, one bad path would suppress the remaining outputs.
  if (!options.map.empty()) ok = WriteFile(options.map, image.map.Write()) && ok;
  if (!options.listing.empty()) ok = WriteFile(options.listing, image.listing) && ok;
  if (!options.embed.empty())
    ok = WriteFile(options.embed, vxc::WriteEmbeddedImage(image.file)) && ok;
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  const bool compiling = options && !options->files.empty() &&
                         (!options->image.empty() || !options->protocolHeader.empty());
  // Compiling needs source files and disassembling needs none, so the two can't both be true.
  const bool disassembling = options && !options->disassemble.empty() && options->files.empty();
  if (!compiling && !disassembling) {
    std::cerr << kUsage;
    // Exit codes: 0 for success, 1 for errors in the source, input or output files, 2 for wrong
    // usage and 3 for other exceptions.
    return 2;
  }
  try {
    return disassembling ? DisassembleFile(*options) : CompileFiles(*options);
  } catch (const vxc::CompileError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "vxc: " << error.what() << "\n";
    return 3;
  }
}
