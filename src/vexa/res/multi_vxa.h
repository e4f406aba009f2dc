#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vexa/res/archive_part.h"

namespace vx {

// An archive set: parts in the order they were added, searched newest first, so a patch part
// replaces items of the parts before it. A one-entry cache answers the common existence test
// followed by an open of the same name without walking the parts again.
class TVxMultiVxa : public TIVxVxa {
 public:
  // The set owns the part from now on.
  void AddPart(std::unique_ptr<TIVxVxa> part);

  // The newest part holding the name. The cache matches names exactly (with case); a miss keeps
  // the cache as it was.
  bool FindPart(std::string_view name, TIVxVxa*& part);

  std::string GetLocation(std::string_view name) override;

  // The union of all parts' names, sorted and unique without regard to case; a name keeps the
  // case it has in the newest part that holds it.
  std::vector<std::string> ListNames() override;

  // Raises "Resource "x" not found" when no part holds the name.
  std::unique_ptr<ka::Stream> OpenStream(std::string_view name) override;

  bool Contains(std::string_view name) override;

  std::string PartPath() const override { return {}; }

  // Whether some part's path has the extension "." + ext (compared without regard to case).
  bool HasPartWithExt(std::string_view ext) const;

  int PartCount() const { return static_cast<int>(parts_.size()); }
  const TIVxVxa& Part(int index) const { return *parts_[static_cast<size_t>(index)]; }

 private:
  std::vector<std::unique_ptr<TIVxVxa>> parts_;
  std::string cachedName_;
  TIVxVxa* cachedPart_ = nullptr;
};

}  // namespace vx
