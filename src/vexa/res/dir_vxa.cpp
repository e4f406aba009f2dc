#include "vexa/res/dir_vxa.h"

#include "ka/ark_reader.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "vexa/res/resource_name.h"

namespace vx {

TVxDirVxa::TVxDirVxa(std::string_view path) : path_(path) {
  if (!path_.empty() && (path_.back() == '\\' || path_.back() == '/')) path_.pop_back();
}

bool TVxDirVxa::Contains(std::string_view name) {
  // Answered before the disk is asked, as no file of this name need exist.
  if (name == kDirectoryPartProbe) return true;
  if (name.empty() || !IsSafeResourceName(name)) return false;
  return plat::FileExists(plat::JoinPath(path_, name));
}

std::string TVxDirVxa::GetLocation(std::string_view name) {
  if (!Contains(name)) return {};
  std::string path = plat::JoinPath(path_, name);
  // The probe passes Contains without a file behind it, so the joined path itself is the answer
  // when nothing resolves.
  return plat::ResolveExisting(path).value_or(path);
}

std::vector<std::string> TVxDirVxa::ListNames() {
  std::vector<std::string> names;
  for (const plat::DirEntry& entry : plat::ListDirectory(path_)) names.push_back(entry.name);
  return names;
}

std::unique_ptr<ka::Stream> TVxDirVxa::OpenStream(std::string_view name) {
  if (!IsSafeResourceName(name)) throw ka::EResourceNotFound(name);
  return std::make_unique<plat::FileStream>(plat::JoinPath(path_, name),
                                            plat::FileStream::Mode::OpenRead);
}

}  // namespace vx
