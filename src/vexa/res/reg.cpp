#include "vexa/res/reg.h"

#include "ka/base/memory_stream.h"
#include "platform/fs/file_system.h"
#include "vexa/core/debug_log.h"
#include "vexa/res/user_data_file.h"

namespace vx {
namespace {

std::string_view BoolText(bool flag) { return flag ? "1" : "0"; }

}  // namespace

TVxReg::TVxReg(std::string_view fileName)
    : fileName_(fileName.empty() ? std::string() : plat::ResolveForCreate(fileName)) {
  Load();
}

void TVxReg::Load() {
  // Filled apart from items_, so an exception while reading leaves the values held so far as they
  // were.
  TVxRegItems loaded;
  if (!fileName_.empty() && plat::FileExists(fileName_)) {
    ka::MemoryStream stream(plat::ReadFileContents(fileName_));
    ReadUserData(stream, loaded);
  }
  items_ = std::move(loaded);
}

void TVxReg::Save() const {
  if (fileName_.empty()) return;
  ka::MemoryStream stream;
  WriteUserData(stream, items_);
  plat::ReplaceFileContents(fileName_, stream.Bytes());
}

std::string TVxReg::Get(std::string_view name, std::string_view type,
                        std::string_view defaultValue) const {
  int index = items_.IndexOf(name);
  // A name stored with another type counts as absent and gives the default.
  if (index >= 0 && items_.Items(index).type == type) return items_.Items(index).value;
  return std::string(defaultValue);
}

void TVxReg::Set(std::string_view name, std::string_view type, std::string_view value) {
  items_.Add(TVxRegItem{std::string(name), std::string(type), std::string(value)});
  Save();
}

bool TVxReg::GetBool(std::string_view name, bool defaultValue) const {
  // The default goes in as text and comes back as "1" or "0" when the name is absent; a stored
  // text other than these two gives the default as well.
  std::string value = Get(name, kBoolType, BoolText(defaultValue));
  if (value == "1") return true;
  if (value == "0") return false;
  return defaultValue;
}

void TVxReg::SetBool(std::string_view name, bool flag) { Set(name, kBoolType, BoolText(flag)); }

std::string TVxReg::GetStr(std::string_view name, std::string_view defaultValue) const {
  return Get(name, kStringType, defaultValue);
}

void TVxReg::SetStr(std::string_view name, std::string_view value) {
  Set(name, kStringType, value);
}

void TVxReg::DeleteMatching(std::string_view prefix, std::string_view suffix) {
  bool deleted = false;
  // Runs from the end so that a deletion does not shift the items still to be visited.
  for (int i = items_.Count() - 1; i >= 0; --i) {
    std::string_view name = items_.Items(i).name;
    // The two tests may share characters: "ab" matches the prefix "ab" with the suffix "b". An
    // empty prefix or suffix matches every name.
    if (name.starts_with(prefix) && name.ends_with(suffix)) {
      items_.Delete(i);
      deleted = true;
    }
  }
  // One save covers all deletions, and the file is not touched when nothing matched.
  if (deleted) Save();
}

void TVxReg::Dump() const {
  if (items_.Count() == 0) {
    SendToDebugViewer(kEmptyDumpText);
    return;
  }
  for (int i = 0; i < items_.Count(); ++i) {
    const TVxRegItem& item = items_.Items(i);
    SendToDebugViewer(item.name + "='" + item.value + "'");
  }
}

}  // namespace vx
