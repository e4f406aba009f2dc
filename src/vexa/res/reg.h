#pragma once

// The typed key-value store behind every variable scope that outlives a script line: user,
// application and scene variables and the stores of variable objects. Items have a name, a type
// and a value, all 8-bit text; the types in use are "B" (Boolean, "1" or "0") and "S" (string).
// A store bound to a file reads it when created and writes the whole file again after every
// change; a store without a file name lives in memory only.

#include <string>
#include <string_view>

#include "vexa/res/reg_items.h"

namespace vx {

inline constexpr std::string_view kBoolType = "B";
inline constexpr std::string_view kStringType = "S";

// Sent to the debug viewer by Dump for a store without items.
inline constexpr std::string_view kEmptyDumpText = "(None)";

class TVxReg {
 public:
  // Keeps the file name and loads the file. An empty name gives a memory-only store; otherwise
  // the name is resolved without regard to case. Raises what Load raises.
  explicit TVxReg(std::string_view fileName = {});

  // Reads the file into the list when it exists (a missing file leaves the list empty). Raises
  // EVxReg for a file that is not a user data file, ka::EReadError for a truncated one and the
  // file system's open error when it cannot be read; the list is then left as it was.
  void Load();

  // Replaces the file as a whole, so a failed or interrupted save leaves the previous file
  // intact; raises the file system's create or write error. Memory-only stores do nothing.
  void Save() const;

  // The value when the item exists with exactly that type, else the default.
  std::string Get(std::string_view name, std::string_view type,
                  std::string_view defaultValue) const;
  // Replaces the item of that name, whatever its type, then saves. When the save fails the new
  // value stays in memory and the error reaches the caller.
  void Set(std::string_view name, std::string_view type, std::string_view value);

  // True for a "B" item of exactly "1", false for exactly "0", else the default.
  bool GetBool(std::string_view name, bool defaultValue) const;
  void SetBool(std::string_view name, bool flag);
  std::string GetStr(std::string_view name, std::string_view defaultValue) const;
  void SetStr(std::string_view name, std::string_view value);

  // Deletes every item whose name starts with the prefix and ends with the suffix (both
  // case-sensitive, an empty one matches any name) and saves once when any was deleted.
  void DeleteMatching(std::string_view prefix, std::string_view suffix);

  // In developer mode, sends "name='value'" for each item (or "(None)") to the debug viewer.
  void Dump() const;

  const TVxRegItems& Items() const { return items_; }
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
  TVxRegItems items_;
};

}  // namespace vx
