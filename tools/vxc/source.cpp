/*
 * Loads source files, hands out their indices, formats error locations and resolves import paths.
 * SourceSet only appends, so an index stays valid.
 */
#include "source.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vxc {

SourceReader FileSystemReader() {
  return [](const std::string& path) -> std::optional<std::string> {
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

std::optional<int> SourceSet::Add(const std::string& path, const SourceReader& reader) {
  for (int i = 0; i < Count(); ++i)
    if (files_[static_cast<size_t>(i)].path == path) return i;
  std::optional<std::string> text = reader(path);
  // A failed read stores nothing, so a later Add tries again.
  if (!text) return std::nullopt;
  files_.push_back(File{path, std::move(*text)});
  return Count() - 1;
}

std::string SourceSet::Describe(const SourceLocation& at, const std::string& message) const {
  if (at.file < 0) return message;
  return Where(at) + ": " + message;
}

std::string SourceSet::Where(const SourceLocation& at) const {
  if (at.file < 0) return "(compiler)";
  return Path(at.file) + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
}

void SourceSet::Fail(const SourceLocation& at, const std::string& message) const {
  throw CompileError(Describe(at, message));
}

std::string ResolveImport(const std::string& importingFile, const std::string& name) {
  const std::filesystem::path directory = std::filesystem::path(importingFile).parent_path();
  // Add compares paths as plain text, so different spellings must become one: "lib/a" importing
  // "../b" gives "b".
  return (directory / name).lexically_normal().generic_string();
}

}  // namespace vxc
