// The page pass on arbitrary bytes: every picture source left in the page it makes is a key that
// maps back to a stored name, each name is kept once and is not empty, and a second pass over
// its page finds the same BODY attributes.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/html/page_prepass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const plat::PreparedPage prepared = plat::PreparePage(page);
  const std::set<std::string> names(prepared.pictureNames.begin(), prepared.pictureNames.end());
  if (names.size() != prepared.pictureNames.size() || names.count("") != 0) __builtin_trap();

  const plat::PreparedPage again = plat::PreparePage(prepared.markup);
  for (const std::string& source : again.pictureNames) {
    const std::optional<size_t> index = plat::PictureKeyIndex(source);
    if (!index || *index >= prepared.pictureNames.size()) __builtin_trap();
  }
  if (again.pictureNames.size() != prepared.pictureNames.size()) __builtin_trap();
  if (!(again.body == prepared.body)) __builtin_trap();
  return 0;
}
