#pragma once

// The one way to the course's stored resources. Logical names select their stored form by
// extension: ".img" is a picture stored as ".jpg" or ".bmp", ".aud" audio stored as ".ogg" (in
// the media directory also ".wav"), every other name is stored under itself. Resources come
// from the archive set, newest part first, and, for names only the media directory holds, from
// the media directory. A prefetch cache keeps memory copies of resources a scene will need soon.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ka/base/exception.h"
#include "ka/base/memory_stream.h"
#include "platform/picture/picture.h"
#include "vexa/res/multi_vxa.h"
#include "vexa/res/slowload.h"

namespace vx {

// A failed prefetch or picture load; the message is the text below, also written to the debug log.
class EVxResError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

std::string ErrorLoadingResourceText(std::string_view name);  // Error loading resource "x".
std::string CannotPrefetchText(std::string_view name);  // ERROR: Cannot prefetch resource "x".
std::string AlreadyPrefetchedText(
    std::string_view name);  // ERROR: Resource "x" is already prefetched.
std::string IllegalImageNameText(std::string_view name);
std::string ImageNotFoundText(std::string_view name);

inline constexpr std::string_view kPictureExt = ".img";
inline constexpr std::string_view kAudioExt = ".aud";

// What the manager takes from around it; tests put their own set and media directory in.
struct TVxResServices {
  std::function<std::unique_ptr<TVxMultiVxa>()> createArchiveSet;
  // The path of the media directory's file of that name (found without regard to case), or "".
  std::function<std::string(std::string_view)> findMediaFile;
  bool slowload = false;

  // Discovery beside the program, the media directory of the ini settings, the process's slowload.
  static TVxResServices ForProcess();
};

class TVxResManager {
 public:
  // Builds the archive set; an error of discovery propagates.
  explicit TVxResManager(TVxResServices services);

  // The stored name of a logical name, or "" when the archive set holds none. Names that would
  // leave their directory (resource_name.h) resolve to nothing.
  std::string ResolveResourceName(std::string_view name);

  // Whether the archives hold the resource, or the media directory holds it as a file (".aud":
  // with ".ogg" or ".wav"; any other name as written).
  bool ResourceExists(std::string_view name);

  // A new stream on a stored name (no resolution): a waiting prefetched copy, else the archive
  // item, else the media directory's file of that name. Raises "Resource "x" not found".
  std::unique_ptr<ka::Stream> OpenResource(std::string_view storedName);

  // Loads an ".img" picture: hands its stored file to the picture to decode. The picture stays
  // unchanged on any failure: EVxResError for a wrong name or a missing picture, the picture's
  // plat::EPictureError for damaged data.
  void LoadImageResource(plat::Picture& picture, std::string_view name);

  // The lines of a stored text resource.
  std::vector<std::string> LoadStringsResource(std::string_view storedName);

  // The audio of an ".aud" name: the archive location of its ".ogg" (isOgg true), else the media
  // directory's ".ogg" (true) or ".wav" (false); "" for anything else.
  std::string FindAudioFile(std::string_view name, bool& isOgg);

  // The real file of a resource held by a directory part; "" for archive items and unknown names.
  std::string GetFileName(std::string_view name);

  std::vector<std::string> ListResources();
  bool HasPartWithExt(std::string_view ext) const { return set_->HasPartWithExt(ext); }

  // Builds the archive set again (after a course part was installed); prefetched copies stay.
  // When discovery fails its error propagates and the set is empty until the next reload.
  void ReloadArchives();

  // Keeps a memory copy of a resource for its next open. EVxResError when the name does not
  // resolve or its copy is already waiting.
  void PrefetchResource(std::string_view name);
  void ClearPrefetch();
  int32_t PrefetchCount() const { return static_cast<int32_t>(prefetched_.size()); }
  int32_t PrefetchBytes() const;
  // "(a.jpg, b.sce)", or "" when nothing waits.
  std::string PrefetchListText() const;

  // Statistics for the developer: picture opens from the archives (".jpg" and ".bmp") with their
  // bytes, and opens served by prefetched copies. The scene transition resets them.
  int32_t ImageCount() const { return imageCount_; }
  void SetImageCount(int32_t count) { imageCount_ = count; }
  int64_t ImageBytes() const { return imageBytes_; }
  void SetImageBytes(int64_t bytes) { imageBytes_ = bytes; }
  int32_t PrefetchHits() const { return prefetchHits_; }
  void SetPrefetchHits(int32_t hits) { prefetchHits_ = hits; }

 private:
  std::unique_ptr<ka::Stream> OpenFromArchiveOrMedia(std::string_view storedName);
  std::unique_ptr<ka::MemoryStream> TakePrefetched(std::string_view storedName);
  [[noreturn]] void Fail(const std::string& text);

  TVxResServices services_;
  std::unique_ptr<TVxMultiVxa> set_;
  std::vector<std::pair<std::string, std::unique_ptr<ka::MemoryStream>>> prefetched_;
  int32_t prefetchHits_ = 0;
  int32_t imageCount_ = 0;
  int64_t imageBytes_ = 0;
  bool fromArchive_ = false;  // whether the last open read the archive set
  TVxSlowload slowload_;
};

// The process's manager, created at the first call. When discovery fails no manager remains
// and the next call tries again.
TVxResManager& ResManager();

// Tests only: ResManager gives this manager instead (nullptr: the process's again). The caller
// keeps ownership.
void SetResManagerForTesting(TVxResManager* manager);

}  // namespace vx
