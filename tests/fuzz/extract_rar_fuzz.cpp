// ExtractRarArchive on arbitrary bytes, into a scratch directory in memory (/dev/shm when there
// is one, so that flushing each file costs nothing). Whatever the bytes, nothing is written
// outside the destination: the scratch directory holds the archive and the destination only,
// and the destination only plain files of mode 0644 and directories.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "vexa/dialogs/extract_rar_archive.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory for one input, in memory when there is room for it, removed afterwards
// (libFuzzer ends without running exit handlers, so nothing may outlive the input).
class ScratchForInput {
 public:
  ScratchForInput() {
    static const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "vexa-extract-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~ScratchForInput() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ScratchForInput scratch;
  const fs::path archive = scratch.Path() / "~1.tmp";
  const fs::path destination = scratch.Path() / "program";
  fs::create_directories(destination);
  std::ofstream(archive, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

  vx::ExtractRarArchive(archive.string(), destination.string());

  for (const fs::directory_entry& entry : fs::directory_iterator(scratch.Path())) {
    if (entry.path() != archive && entry.path() != destination) __builtin_trap();
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(destination)) {
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0) __builtin_trap();
    if (!S_ISDIR(st.st_mode) && !(S_ISREG(st.st_mode) && (st.st_mode & 07777) == 0644)) __builtin_trap();
  }
  return 0;
}
