/*
 * Counts, reads and replaces items by position in separator-joined text. Reading and replacing
 * split the text into views first, and SetListItem joins them again. The views point into the
 * caller's text, so they are copied into strings before returning.
 */
#include "vexa/core/list_items.h"

#include <algorithm>
#include <vector>

namespace vx {
namespace {

// Every item, the empty one after a final separator included.
std::vector<std::string_view> Items(std::string_view text, char separator) {
  std::vector<std::string_view> items;
  if (text.empty()) return items;
  size_t start = 0;
  // For "a,," the loop adds "a" and an empty item, and the line after it adds the empty rest,
  // three in all.
  for (size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1) {
    items.push_back(text.substr(start, end - start));
  }
  items.push_back(text.substr(start));
  return items;
}

}  // namespace

int GetListItemCount(std::string_view text, char separator) {
  if (text.empty()) return 0;
  return static_cast<int>(std::count(text.begin(), text.end(), separator)) + 1;
}

std::string GetListItem(std::string_view text, char separator, int index) {
  if (index < 0) return {};
  std::vector<std::string_view> items = Items(text, separator);
  if (static_cast<size_t>(index) >= items.size()) return {};
  return std::string(items[static_cast<size_t>(index)]);
}

std::string SetListItem(std::string_view text, char separator, int index, std::string_view value) {
  if (index < 0) return std::string(text);
  std::vector<std::string_view> items = Items(text, separator);
  // Setting item 2 of "a" to "x" needs 3 items; resizing fills the gap with an empty view, and the
  // result is "a,,x".
  size_t count = std::max(items.size(), static_cast<size_t>(index) + 1);
  items.resize(count);
  // The value is joined in as it stands, so a separator inside it yields more items on the next
  // split.
  items[static_cast<size_t>(index)] = value;
  std::string result;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) result += separator;
    result += items[i];
  }
  return result;
}

}  // namespace vx
