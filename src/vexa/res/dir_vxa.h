#pragma once

#include "vexa/res/archive_part.h"

namespace vx {

// A directory of plain files as an archive part. Names are looked up without regard to case
// (the file-system layer's rule) and only when they stay inside the directory.
class TVxDirVxa : public TIVxVxa {
 public:
  // One trailing path delimiter is removed from the path.
  explicit TVxDirVxa(std::string_view path);

  // The directory and the name (the entry's real case on disk), or empty. The probe name
  // gives the directory and the probe.
  std::string GetLocation(std::string_view name) override;

  // Files and sub-directories alike, "." and ".." excluded.
  std::vector<std::string> ListNames() override;

  // Raises the file system's open error for a missing file.
  std::unique_ptr<ka::Stream> OpenStream(std::string_view name) override;

  // True for the probe; otherwise whether a file (not a directory) of the name exists.
  bool Contains(std::string_view name) override;

  std::string PartPath() const override { return path_; }

 private:
  std::string path_;
};

}  // namespace vx
