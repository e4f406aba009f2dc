#pragma once

// Source files of one compilation and the one kind of error the compiler reports: a place in a
// file and what was expected there, as "file:line:col: message".

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vxc {

struct SourceLocation {
  int file = -1;  // index into SourceSet; -1 for code the compiler makes itself
  int line = 0;
  int column = 0;
};

class CompileError : public std::runtime_error {
 public:
  explicit CompileError(const std::string& message) : std::runtime_error(message) {}
};

// Reads a source file by path; nothing when it does not exist. The command line reads the file
// system; tests serve snippets from memory.
using SourceReader = std::function<std::optional<std::string>(const std::string& path)>;

SourceReader FileSystemReader();

class SourceSet {
 public:
  // The index of the file, read on first use. A path is read once however often it is named.
  std::optional<int> Add(const std::string& path, const SourceReader& reader);

  const std::string& Path(int file) const { return files_.at(static_cast<size_t>(file)).path; }
  const std::string& Text(int file) const { return files_.at(static_cast<size_t>(file)).text; }
  int Count() const { return static_cast<int>(files_.size()); }

  // "file:line:col: message" (just "message" for compiler-made code).
  std::string Describe(const SourceLocation& at, const std::string& message) const;
  // "file:line:col".
  std::string Where(const SourceLocation& at) const;
  [[noreturn]] void Fail(const SourceLocation& at, const std::string& message) const;

 private:
  struct File {
    std::string path;
    std::string text;
  };
  std::vector<File> files_;
};

// Joins a path named by an import with the directory of the importing file.
std::string ResolveImport(const std::string& importingFile, const std::string& name);

}  // namespace vxc
