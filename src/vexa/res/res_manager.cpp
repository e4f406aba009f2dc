#include "vexa/res/res_manager.h"

#include <algorithm>

#include "ka/ark_reader.h"
#include "ka/base/text_lines.h"
#include "ka/file_utils.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"
#include "vexa/core/debug_log.h"
#include "vexa/res/archive_discovery.h"
#include "vexa/res/archive_location.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/resource_name.h"

namespace vx {
namespace {

constexpr std::string_view kOggExt = ".ogg";
constexpr std::string_view kWavExt = ".wav";
constexpr std::string_view kJpegExt = ".jpg";
constexpr std::string_view kBitmapExt = ".bmp";

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

bool IsPictureExt(std::string_view ext) { return ext == kJpegExt || ext == kBitmapExt; }

// The whole content of a stream; a prefetched copy is read where it lies.
class StreamBytes {
 public:
  // For a memory stream the view borrows the stream's buffer, so the stream must live until the
  // last use of the bytes. Any other stream is rewound and copied into own_, after which it is no
  // longer needed.
  explicit StreamBytes(ka::Stream& stream) {
    if (auto* memory = dynamic_cast<ka::MemoryStream*>(&stream)) {
      view_ = memory->Bytes();
      return;
    }
    stream.SetPosition(0);
    own_.resize(static_cast<size_t>(stream.Size()));
    stream.ReadBuffer(own_.data(), static_cast<int64_t>(own_.size()));
    view_ = own_;
  }
  const char* Data() const { return view_.data(); }
  size_t Size() const { return view_.size(); }
  std::string_view View() const { return view_; }

 private:
  std::string own_;
  std::string_view view_;
};

}  // namespace

std::string ErrorLoadingResourceText(std::string_view name) {
  return "Error loading resource " + Quoted(name) + ".";
}
std::string CannotPrefetchText(std::string_view name) {
  return "ERROR: Cannot prefetch resource " + Quoted(name) + ".";
}
std::string AlreadyPrefetchedText(std::string_view name) {
  return "ERROR: Resource " + Quoted(name) + " is already prefetched.";
}
std::string IllegalImageNameText(std::string_view name) {
  return "Illegal image name " + Quoted(name) + " (image's extension must be .img).";
}
std::string ImageNotFoundText(std::string_view name) {
  return "Error loading image " + Quoted(name) + ".\r\n(Image " +
         Quoted(plat::ChangeFileExt(name, kJpegExt)) + " or " +
         Quoted(plat::ChangeFileExt(name, kBitmapExt)) + " not found.)";
}

// Asking for slowload here can bring up its warning box, as the first call of SlowloadEnabled
// takes the decision.
TVxResServices TVxResServices::ForProcess() {
  TVxResServices services;
  services.createArchiveSet = [] { return CreateArchiveSet(); };
  services.findMediaFile = [](std::string_view name) { return FindMediaFile(name); };
  services.slowload = SlowloadEnabled();
  return services;
}

TVxResManager::TVxResManager(TVxResServices services)
    : services_(std::move(services)),
      set_(services_.createArchiveSet()),
      slowload_(services_.slowload) {}

std::string TVxResManager::ResolveResourceName(std::string_view name) {
  if (!IsSafeResourceName(name)) return {};
  const std::string ext = ka::LowerExt(name);
  if (ext == kAudioExt) {
    std::string ogg = plat::ChangeFileExt(name, kOggExt);
    if (set_->Contains(ogg)) return ogg;
  } else if (ext == kPictureExt) {
    // The order decides when both forms are stored: "a.img" then gives "a.jpg".
    for (std::string_view pictureExt : {kJpegExt, kBitmapExt}) {
      std::string stored = plat::ChangeFileExt(name, pictureExt);
      if (set_->Contains(stored)) return stored;
    }
  }
  // An ".aud" or ".img" name without a converted form still gets here and can match an item stored
  // under the logical name itself.
  return set_->Contains(name) ? std::string(name) : std::string();
}

bool TVxResManager::ResourceExists(std::string_view name) {
  if (!ResolveResourceName(name).empty()) return true;
  if (ka::LowerExt(name) == kAudioExt) {
    return !services_.findMediaFile(plat::ChangeFileExt(name, kOggExt)).empty() ||
           !services_.findMediaFile(plat::ChangeFileExt(name, kWavExt)).empty();
  }
  return !services_.findMediaFile(name).empty();
}

std::unique_ptr<ka::MemoryStream> TVxResManager::TakePrefetched(std::string_view storedName) {
  auto found = std::find_if(prefetched_.begin(), prefetched_.end(), [&](const auto& entry) {
    return plat::AnsiSameText(entry.first, storedName);
  });
  if (found == prefetched_.end()) return nullptr;
  std::unique_ptr<ka::MemoryStream> copy = std::move(found->second);
  prefetched_.erase(found);
  return copy;
}

std::unique_ptr<ka::Stream> TVxResManager::OpenResource(std::string_view storedName) {
  // Taking the copy removes it from the cache and makes the caller its owner, so the next open of
  // that name reads the archives or the media directory again.
  if (std::unique_ptr<ka::MemoryStream> copy = TakePrefetched(storedName)) {
    copy->SetPosition(0);
    ++prefetchHits_;
    // With the flag false, a Wait after this open returns at once; a copy from memory is not
    // slowed down.
    fromArchive_ = false;
    return copy;
  }
  try {
    return OpenFromArchiveOrMedia(storedName);
  } catch (const ka::Exception&) {
    TryWriteDebugLog(ErrorLoadingResourceText(storedName));
    // Rethrows the same exception, so callers still see its own type after the log entry.
    throw;
  }
}

std::unique_ptr<ka::Stream> TVxResManager::OpenFromArchiveOrMedia(std::string_view storedName) {
  fromArchive_ = true;
  // Checked here as well, because OpenResource takes stored names directly, without passing
  // through ResolveResourceName.
  if (!IsSafeResourceName(storedName)) throw ka::EResourceNotFound(storedName);
  if (set_->Contains(storedName)) {
    std::unique_ptr<ka::Stream> stream = set_->OpenStream(storedName);
    // Counts opens, not displays: prefetching a picture counts here once, and the later open of
    // its copy counts only as a prefetch hit.
    if (IsPictureExt(ka::LowerExt(storedName))) {
      ++imageCount_;
      imageBytes_ += stream->Size();
    }
    return stream;
  }
  // What the existence test finds only in the media directory opens from there as well.
  std::string mediaFile = services_.findMediaFile(storedName);
  if (mediaFile.empty()) throw ka::EResourceNotFound(storedName);
  fromArchive_ = false;
  return std::make_unique<plat::FileStream>(mediaFile, plat::FileStream::Mode::OpenRead);
}

void TVxResManager::Fail(const std::string& text) {
  TryWriteDebugLog(text);
  throw EVxResError(text);
}

void TVxResManager::LoadImageResource(plat::Picture& picture, std::string_view name) {
  if (ka::LowerExt(name) != kPictureExt) Fail(IllegalImageNameText(name));
  std::string stored;
  for (std::string_view pictureExt : {kJpegExt, kBitmapExt}) {
    std::string candidate = plat::ChangeFileExt(name, pictureExt);
    if (IsSafeResourceName(candidate) && set_->Contains(candidate)) {
      stored = candidate;
      break;
    }
  }
  if (stored.empty()) Fail(ImageNotFoundText(name));
  std::unique_ptr<ka::Stream> stream = OpenResource(stored);
  slowload_.Start(stream->Size());
  StreamBytes bytes(*stream);
  picture.Decode(
      ka::LowerExt(stored) == kJpegExt ? plat::PictureFormat::Jpeg : plat::PictureFormat::Bmp,
      bytes.Data(), bytes.Size());
  stream.reset();
  slowload_.Wait(fromArchive_);
}

std::vector<std::string> TVxResManager::LoadStringsResource(std::string_view storedName) {
  std::unique_ptr<ka::Stream> stream = OpenResource(storedName);
  // The temporary holding the bytes lives until the end of the full expression, so the view stays
  // valid while the lines are split.
  return ka::SplitTextLines(StreamBytes(*stream).View());
}

std::string TVxResManager::FindAudioFile(std::string_view name, bool& isOgg) {
  isOgg = false;
  if (ka::LowerExt(name) != kAudioExt || !IsSafeResourceName(name)) return {};
  std::string ogg = plat::ChangeFileExt(name, kOggExt);
  // True covers both places an ".ogg" can come from; it is set back before the ".wav" lookup, so a
  // last lookup that finds nothing also leaves it false.
  isOgg = true;
  if (set_->Contains(ogg)) return set_->GetLocation(ogg);
  if (std::string file = services_.findMediaFile(ogg); !file.empty()) return file;
  isOgg = false;
  return services_.findMediaFile(plat::ChangeFileExt(name, kWavExt));
}

std::string TVxResManager::GetFileName(std::string_view name) {
  std::string stored = ResolveResourceName(name);
  if (stored.empty()) return {};
  std::string location = set_->GetLocation(stored);
  // A location that parses as an archive location points into an archive and is no file of its
  // own, so it gives "".
  return ParseArchiveLocation(location) ? std::string() : location;
}

std::vector<std::string> TVxResManager::ListResources() { return set_->ListNames(); }

void TVxResManager::ReloadArchives() {
  // The old set goes first, its files may have been replaced; should discovery fail, an empty
  // set stands in until the next reload.
  set_ = std::make_unique<TVxMultiVxa>();
  set_ = services_.createArchiveSet();
}

void TVxResManager::PrefetchResource(std::string_view name) {
  std::string stored = ResolveResourceName(name);
  if (stored.empty()) Fail(CannotPrefetchText(name));
  bool waiting = std::any_of(prefetched_.begin(), prefetched_.end(), [&](const auto& entry) {
    return plat::AnsiSameText(entry.first, stored);
  });
  if (waiting) Fail(AlreadyPrefetchedText(name));
  std::unique_ptr<ka::Stream> stream = OpenResource(stored);
  slowload_.Start(stream->Size());
  auto copy = std::make_unique<ka::MemoryStream>();
  copy->CopyFrom(*stream, 0);
  copy->SetPosition(0);
  stream.reset();
  slowload_.Wait(fromArchive_);
  prefetched_.emplace_back(std::move(stored), std::move(copy));
}

// The hit count restarts with the cache, while the picture statistics keep their values.
void TVxResManager::ClearPrefetch() {
  prefetched_.clear();
  prefetchHits_ = 0;
}

int32_t TVxResManager::PrefetchBytes() const {
  int64_t total = 0;
  for (const auto& entry : prefetched_) total += entry.second->Size();
  return static_cast<int32_t>(total);
}

std::string TVxResManager::PrefetchListText() const {
  if (prefetched_.empty()) return {};
  std::string text = "(";
  for (size_t i = 0; i < prefetched_.size(); ++i)
    text += (i > 0 ? ", " : "") + prefetched_[i].first;
  return text + ")";
}

namespace {

TVxResManager* gTestManager = nullptr;

}  // namespace

void SetResManagerForTesting(TVxResManager* manager) { gTestManager = manager; }

TVxResManager& ResManager() {
  // Tested first, so while a test manager is set the process's own is neither created nor touched.
  if (gTestManager) return *gTestManager;
  static std::unique_ptr<TVxResManager> manager;
  if (!manager) manager = std::make_unique<TVxResManager>(TVxResServices::ForProcess());
  return *manager;
}

}  // namespace vx
