#pragma once

// Separator lists of scene scripts and System messages: items separated by one character. The
// empty text has no items; any other text has one item more than it has separators, and items
// may be empty (so "a," has the two items "a" and "").

#include <string>
#include <string_view>

namespace vx {

int GetListItemCount(std::string_view text, char separator);

// Item index (from 0); the empty text when there is no such item.
std::string GetListItem(std::string_view text, char separator, int index);

// The list with item index set to value, padded with empty items when it had fewer than
// index + 1. A negative index returns the text unchanged.
std::string SetListItem(std::string_view text, char separator, int index, std::string_view value);

}  // namespace vx
