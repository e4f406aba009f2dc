// A stored RAR archive of four entries of 16 MiB through ExtractRarArchive (the first pass that
// checks every entry's header, then each entry written beside its target, its data checked,
// flushed and renamed) against libarchive's own extraction (archive_write_disk) of the same
// archive, which flushes each file it wrote. Both read with the same block size. Run
// build/<preset>/bin/extract_bench.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/rar_writer.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/extract_rar_archive.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 4;
constexpr size_t kEntryBytes = 16 << 20;
constexpr size_t kReadBlockBytes = 256 * 1024;

void Fail(archive* a, const char* what) {
  throw std::runtime_error(std::string(what) + ": " + (archive_error_string(a) ? archive_error_string(a) : "?"));
}

// libarchive's extraction into the directory, each file flushed to disk once written.
void LibarchiveExtract(const std::string& path, const fs::path& directory) {
  archive* reader = archive_read_new();
  archive_read_support_format_rar(reader);
  if (archive_read_open_filename(reader, path.c_str(), kReadBlockBytes) != ARCHIVE_OK) Fail(reader, "open");
  archive* writer = archive_write_disk_new();
  archive_write_disk_set_options(writer, ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
  archive_entry* entry;
  while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
    const fs::path target = directory / archive_entry_pathname(entry);
    archive_entry_set_pathname(entry, target.c_str());
    if (archive_write_header(writer, entry) != ARCHIVE_OK) Fail(writer, "write header");
    const void* block;
    size_t size;
    la_int64_t offset;
    while (archive_read_data_block(reader, &block, &size, &offset) == ARCHIVE_OK) {
      if (archive_write_data_block(writer, block, size, offset) != ARCHIVE_OK) Fail(writer, "write");
    }
    if (archive_write_finish_entry(writer) != ARCHIVE_OK) Fail(writer, "finish");
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) throw std::runtime_error("fsync");
    ::close(fd);
  }
  archive_write_free(writer);
  archive_read_free(reader);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Empty(const fs::path& directory) {
  fs::remove_all(directory);
  fs::create_directory(directory);
}

void BM_ExtractAgainstLibarchive(benchmark::State& state) {
  vexa_test::ScratchDirectory dir;
  vexa_test::RarWriter writer;
  for (int i = 0; i < kEntries; ++i) {
    std::string bytes(kEntryBytes, '\0');
    for (size_t at = 0; at < bytes.size(); at += 512) bytes[at] = static_cast<char>(at >> 9 ^ i);
    writer.AddFile("kolt.x0" + std::to_string(i + 1), bytes);
  }
  const std::string archive = dir / "part.rar";
  writer.WriteFile(archive);
  const fs::path ours = dir / "ours", theirs = dir / "libarchive";

  double oursBest = 1e300, theirsBest = 1e300;
  for (auto _ : state) {
    Empty(ours);
    auto start = std::chrono::steady_clock::now();
    if (!vx::ExtractRarArchive(archive, ours.string())) throw std::runtime_error("ExtractRarArchive failed");
    const double oursSeconds = Seconds(std::chrono::steady_clock::now() - start);
    Empty(theirs);
    start = std::chrono::steady_clock::now();
    LibarchiveExtract(archive, theirs);
    const double theirsSeconds = Seconds(std::chrono::steady_clock::now() - start);
    if (fs::file_size(ours / "kolt.x04") != kEntryBytes || fs::file_size(theirs / "kolt.x04") != kEntryBytes) {
      throw std::runtime_error("an extraction is incomplete");
    }
    oursBest = std::min(oursBest, oursSeconds);
    theirsBest = std::min(theirsBest, theirsSeconds);
    state.SetIterationTime(oursSeconds + theirsSeconds);
  }
  state.counters["ours_ms"] = oursBest * 1e3;
  state.counters["libarchive_ms"] = theirsBest * 1e3;
  state.counters["ratio"] = oursBest / theirsBest;
}

BENCHMARK(BM_ExtractAgainstLibarchive)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
