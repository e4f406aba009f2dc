// Arbitrary archive sets beside a program, looked up as the resource manager does for a course.
// The input holds the parts one after the other, each from an "ARK2" to the next (whatever
// comes before the second one is the first part): the base part kolt.vxa and the patch parts
// kolt.x01 and kolt.x02. Discovery either fails with the reader's error or builds the set;
// then every stored name, and its picture and audio forms, must resolve, exist and open as the
// set lists them, an audio location must lie inside its archive file, no name may have a real
// file (there are no directory parts), and a prefetched copy must hold what the archive holds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ka/base/exception.h"
#include "platform/fs/file_system.h"
#include "platform/oggaudio/clip_location.h"
#include "support/recording_dialogs.h"
#include "support/scratch_directory.h"
#include "vexa/res/archive_discovery.h"
#include "vexa/res/res_manager.h"

namespace {

constexpr size_t kMaxParts = 3;
constexpr const char* kPartNames[kMaxParts] = {"kolt.vxa", "kolt.x01", "kolt.x02"};
constexpr size_t kMaxNames = 24;

const vexa_test::ScratchDirectory* folder = nullptr;

std::vector<std::string_view> Parts(std::string_view input) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (parts.size() + 1 < kMaxParts) {
    const size_t next = input.find("ARK2", start + 1);
    if (next == std::string_view::npos) break;
    parts.push_back(input.substr(start, next - start));
    start = next;
  }
  parts.push_back(input.substr(start));
  return parts;
}

std::string ReadAll(ka::Stream& stream) {
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  const int64_t got = stream.Read(bytes.data(), stream.Size());
  if (got < 0 || got > stream.Size()) __builtin_trap();
  bytes.resize(static_cast<size_t>(got));
  return bytes;
}

void CheckAudioLocation(vx::TVxResManager& manager, std::string_view name) {
  bool isOgg = false;
  const std::string location = manager.FindAudioFile(name, isOgg);
  if (location.empty()) return;
  const plat::ClipLocation clip = plat::ParseClipLocation(location);
  if (!isOgg || !clip.isWindow) __builtin_trap();
  const std::string file = vexa_test::ReadWholeFile(clip.path);
  if (clip.offset > file.size() || clip.size > file.size() - clip.offset) __builtin_trap();
}

void CheckName(vx::TVxResManager& manager, std::string_view name) {
  const std::string stored = manager.ResolveResourceName(name);
  if (!stored.empty()) {
    if (!manager.ResourceExists(name)) __builtin_trap();
    ReadAll(*manager.OpenResource(stored));
    manager.LoadStringsResource(stored);
  }
  CheckAudioLocation(manager, name);
  if (!manager.GetFileName(name).empty()) __builtin_trap();
}

void CheckPrefetch(vx::TVxResManager& manager, std::string_view name) {
  const std::string stored = manager.ResolveResourceName(name);
  if (stored.empty()) return;
  manager.PrefetchResource(name);
  const std::string copy = ReadAll(*manager.OpenResource(stored));
  if (manager.PrefetchCount() != 0 || copy != ReadAll(*manager.OpenResource(stored))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = new vexa_test::ScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = Parts({reinterpret_cast<const char*>(data), size});
  for (size_t i = 0; i < kMaxParts; ++i) {
    const std::string path = *folder / kPartNames[i];
    if (i < parts.size()) {
      folder->Write(kPartNames[i], parts[i]);
    } else {
      plat::RemoveFile(path);
    }
  }
  plat::RecordingDialogs dialogs;
  vx::TVxResServices services;
  services.createArchiveSet = [&] { return vx::CreateArchiveSet(*folder / "kolt", dialogs); };
  services.findMediaFile = [](std::string_view) { return std::string(); };
  std::unique_ptr<vx::TVxResManager> manager;
  try {
    manager = std::make_unique<vx::TVxResManager>(services);
  } catch (const ka::Exception&) {
    return 0;
  }
  std::vector<std::string> names = manager->ListResources();
  if (names.size() > kMaxNames) names.resize(kMaxNames);
  for (const std::string& name : names) {
    CheckName(*manager, name);
    CheckName(*manager, plat::ChangeFileExt(name, vx::kPictureExt));
    CheckName(*manager, plat::ChangeFileExt(name, vx::kAudioExt));
  }
  if (manager->HasPartWithExt("x01") != (parts.size() > 1)) __builtin_trap();
  if (!names.empty()) CheckPrefetch(*manager, names.front());
  return 0;
}
