#pragma once

// A whole file written beside its target and put in its place by one rename: readers that have
// the old file open keep reading the old content, and a crash or a failed write leaves the old
// file whole. The file beside is the target's path with kReplaceTempSuffix (file_system.h),
// made exclusively and never through a link; a regular file or a link already there is the
// leftover of an interrupted replacement and is removed once, any other entry of that name makes
// the replacement fail.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// What becomes of the mode of a file that is replaced.
enum class ReplacedFileMode {
  Kept,  // it stays (the file beside is made with it); a new file gets the mode less the umask
  Set,   // the file gets exactly the mode given, whatever it had
};

class FileReplacement {
 public:
  // The target is resolved as for creation (ResolveForCreate). Raises EFCreateError when the
  // file beside cannot be made.
  FileReplacement(std::string_view path, unsigned mode, ReplacedFileMode replaced);
  // Removes the file beside unless Commit succeeded.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Raises ka::EWriteError (a full disk among others).
  void Write(const void* data, size_t size);
  // Flushes the file to disk, renames it over the target and flushes the directory. Raises
  // ka::EWriteError.
  void Commit();

  const std::string& Target() const { return target_; }

 private:
  std::string target_;
  std::string nativeTarget_;
  std::string nativeTemp_;
  std::optional<unsigned> exactMode_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace plat
