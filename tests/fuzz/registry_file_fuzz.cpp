// The registry file as other programs may leave it (arbitrary bytes), read and written by the
// lab players' settings: the six values read as values or absent, a save of the course's
// placement with one value left out reads back exactly, and a deletion takes out that value and
// nothing else. The registration of a player is looked up as well.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/registry/registry.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/orvasi_controller.h"
#include "vexa/dialogs/pemuli_controller.h"

namespace {

using vx::TVxLabPlayerSetting;

constexpr const char* kMemoryFileSystem = "/dev/shm";

const vexa_test::ScratchDirectory* folder = nullptr;

constexpr size_t kCount = vx::kLabPlayerSettingCount;

TVxLabPlayerSetting SettingAt(size_t index) { return static_cast<TVxLabPlayerSetting>(index); }

bool SameValues(const vx::TVxLabPlayerSettings& a, const vx::TVxLabPlayerSettings& b) {
  for (size_t i = 0; i < kCount; ++i) {
    if (a.Value(SettingAt(i)) != b.Value(SettingAt(i))) return false;
  }
  return true;
}

template <typename Settings>
void SaveAndDelete(std::string_view base, std::string_view usageSubkey) {
  Settings before;
  before.LoadEach(base);
  Settings loaded;
  if (loaded.Load(base) && !SameValues(loaded, before)) __builtin_trap();

  Settings placed;
  for (size_t i = 0; i + 1 < kCount; ++i) placed.SetValue(SettingAt(i), static_cast<int32_t>(i * 100) - 1);
  if (!placed.Save(base)) __builtin_trap();
  Settings after;
  after.LoadEach(base);
  if (!SameValues(after, placed) || after.Load(base)) __builtin_trap();

  plat::SystemRegistry().DeleteValue(plat::RegistryRoot::CurrentUser, std::string(base) + std::string(usageSubkey),
                                     "Alwaysontop");
  Settings deleted;
  deleted.LoadEach(base);
  placed.SetValue(TVxLabPlayerSetting::AlwaysOnTop, std::nullopt);
  if (!SameValues(deleted, placed)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every write flushes the registry file to disk; on a memory file system that costs nothing,
  // and many more inputs are tried.
  if (std::filesystem::is_directory(kMemoryFileSystem)) ::setenv("TMPDIR", kMemoryFileSystem, 1);
  folder = new vexa_test::ScratchDirectory();
  std::atexit([] { delete folder; });
  ::setenv("XDG_CONFIG_HOME", folder->Path().c_str(), 1);
  ::unsetenv("DISPLAY");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = plat::SystemRegistry().FilePath();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
  vx::TVxPemuliController().IsInstalled();
  SaveAndDelete<vx::TVxPemuliSettings>(vx::kPemuliRegistryBase, vx::kPemuliUsageSubkey);
  SaveAndDelete<vx::TVxOrvasiSettings>(vx::kOrvasiOldRegistryBase, vx::kOrvasiUsageSubkey);
  return 0;
}
