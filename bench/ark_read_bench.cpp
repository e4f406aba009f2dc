// Reading a 64 MiB archive of items from 4 KiB to 1 MiB, each item in one call with a warm page
// cache, through each cipher method, against reading the same byte ranges plainly from the same
// file. The counter "allocs" is the number of heap allocations per pass over the items (it must
// stay 0: reading allocates nothing).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "ka/ark_reader.h"
#include "platform/fs/file_stream.h"
#include "support/ark_writer.h"

namespace {

std::atomic<int64_t> gAllocations{0};

}  // namespace

// Counting replacements of the global allocation functions; kept out of line so the compiler
// does not pair an inlined malloc with a delete.
__attribute__((noinline)) void* operator new(size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int64_t kArchiveSize = 64 << 20;

struct BenchArchive {
  std::string path;
  std::vector<std::string> names;
  std::vector<int64_t> offsets;
  std::vector<int64_t> sizes;
};

// One archive per method in the temporary directory, built once per run.
const BenchArchive& ArchiveFor(uint8_t method) {
  static std::map<uint8_t, BenchArchive> archives;
  auto found = archives.find(method);
  if (found != archives.end()) return found->second;
  std::mt19937 generator(42);
  std::uniform_int_distribution<int> sizeBits(12, 20);  // 4 KiB to 1 MiB, spread over the octaves
  vexa_test::ArkWriter writer(method);
  BenchArchive archive;
  int64_t total = 0;
  for (int i = 0; total < kArchiveSize; ++i) {
    int64_t size = int64_t{1} << sizeBits(generator);
    size += static_cast<int64_t>(generator() % static_cast<uint32_t>(size));
    size = std::min<int64_t>(size, 1 << 20);
    std::string bytes(static_cast<size_t>(size), static_cast<char>(i));
    archive.names.push_back("item" + std::to_string(i) + ".bin");
    writer.Add(archive.names.back(), bytes);
    total += size;
  }
  for (const auto& entry : writer.Entries()) {
    archive.offsets.push_back(entry.offset);
    archive.sizes.push_back(entry.size);
  }
  const char* tmp = std::getenv("TMPDIR");
  archive.path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa_bench_method" + std::to_string(method) + ".vxa";
  writer.WriteFile(archive.path);
  return archives.emplace(method, std::move(archive)).first->second;
}

void Finish(benchmark::State& state, int64_t allocations, int64_t passes) {
  state.SetBytesProcessed(passes * kArchiveSize);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(passes));
}

void BM_PlainFileRead(benchmark::State& state) {
  const BenchArchive& archive = ArchiveFor(0);
  plat::FileStream file(archive.path, plat::FileStream::Mode::OpenRead);
  std::vector<char> buffer(1 << 20);
  int64_t allocations = 0;
  int64_t passes = 0;
  for (auto _ : state) {
    int64_t before = gAllocations.load();
    for (size_t i = 0; i < archive.sizes.size(); ++i) {
      file.Seek(archive.offsets[i], ka::SeekOrigin::Beginning);
      benchmark::DoNotOptimize(file.Read(buffer.data(), archive.sizes[i]));
    }
    allocations += gAllocations.load() - before;
    ++passes;
  }
  Finish(state, allocations, passes);
}

void BM_ArchiveItemRead(benchmark::State& state) {
  const auto method = static_cast<uint8_t>(state.range(0));
  const BenchArchive& archive = ArchiveFor(method);
  plat::FileStream file(archive.path, plat::FileStream::Mode::OpenRead);
  ka::TKaArkReader reader(file);
  std::vector<std::unique_ptr<ka::TKaClientStream>> items;
  for (const std::string& name : archive.names) items.push_back(reader.OpenItem(name));
  std::vector<char> buffer(1 << 20);
  int64_t allocations = 0;
  int64_t passes = 0;
  for (auto _ : state) {
    int64_t before = gAllocations.load();
    for (size_t i = 0; i < items.size(); ++i) {
      items[i]->Seek(0, ka::SeekOrigin::Beginning);
      benchmark::DoNotOptimize(items[i]->Read(buffer.data(), archive.sizes[i]));
    }
    allocations += gAllocations.load() - before;
    ++passes;
  }
  Finish(state, allocations, passes);
}

BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveItemRead)->ArgName("method")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
