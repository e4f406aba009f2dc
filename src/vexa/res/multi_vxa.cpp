/*
 * Joins several archive parts into one that looks names up from the last added part back to the
 * first. Contains, GetLocation and OpenStream go through FindPart, which remembers its last hit,
 * and the latter two then ask the part it found.
 */
#include "vexa/res/multi_vxa.h"

#include <set>

#include "ka/ark_reader.h"
#include "ka/file_utils.h"
#include "platform/text/ansi_text.h"

namespace vx {

void TVxMultiVxa::AddPart(std::unique_ptr<TIVxVxa> part) {
  // The new part may hold the cached name and must then win over the older part.
  cachedName_.clear();
  cachedPart_ = nullptr;
  parts_.push_back(std::move(part));
}

bool TVxMultiVxa::FindPart(std::string_view name, TIVxVxa*& part) {
  // An empty cached name means that nothing is cached, so an empty name always walks the parts.
  if (!cachedName_.empty() && cachedName_ == name) {
    part = cachedPart_;
    return true;
  }
  for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
    if ((*it)->Contains(name)) {
      cachedName_ = name;
      cachedPart_ = it->get();
      part = cachedPart_;
      return true;
    }
  }
  return false;
}

bool TVxMultiVxa::Contains(std::string_view name) {
  TIVxVxa* part = nullptr;
  return FindPart(name, part);
}

std::string TVxMultiVxa::GetLocation(std::string_view name) {
  TIVxVxa* part = nullptr;
  return FindPart(name, part) ? part->GetLocation(name) : std::string();
}

std::unique_ptr<ka::Stream> TVxMultiVxa::OpenStream(std::string_view name) {
  TIVxVxa* part = nullptr;
  if (!FindPart(name, part)) throw ka::EResourceNotFound(name);
  return part->OpenStream(name);
}

std::vector<std::string> TVxMultiVxa::ListNames() {
  std::set<std::string, plat::AnsiLessText> names;
  // insert leaves an equal name in place, so going newest first keeps the newest spelling: "A.ogg"
  // stays when an older part lists "a.ogg".
  for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
    for (std::string& name : (*it)->ListNames()) names.insert(std::move(name));
  }
  return {names.begin(), names.end()};
}

bool TVxMultiVxa::HasPartWithExt(std::string_view ext) const {
  // The caller gives the extension without its dot: "x01" is compared as ".x01".
  std::string wanted = "." + std::string(ext);
  for (const auto& part : parts_) {
    if (plat::AnsiSameText(wanted, ka::LowerExt(part->PartPath()))) return true;
  }
  return false;
}

}  // namespace vx
