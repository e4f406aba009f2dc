#pragma once

#include <memory>

#include "ka/ark_reader.h"
#include "platform/fs/file_stream.h"
#include "vexa/res/archive_part.h"

namespace vx {

// One ARK2 archive file as an archive part. The file stays open, read-only, for the part's life.
class TVxFileVxa : public TIVxVxa {
 public:
  // Opens the file and reads its directory; the file system's open error and the reader's
  // errors propagate (the file is closed again).
  explicit TVxFileVxa(std::string_view path);

  // The archive's path, "@", the item's offset and size (clamped to the file), or empty.
  std::string GetLocation(std::string_view name) override;

  // The item names, sorted without regard to case.
  std::vector<std::string> ListNames() override;

  // The item's window: Ogg audio plain, everything else deciphered.
  std::unique_ptr<ka::Stream> OpenStream(std::string_view name) override;

  bool Contains(std::string_view name) override;

  std::string PartPath() const override { return file_->Path(); }

 private:
  std::unique_ptr<plat::FileStream> file_;
  std::unique_ptr<ka::TKaArkReader> reader_;
};

}  // namespace vx
