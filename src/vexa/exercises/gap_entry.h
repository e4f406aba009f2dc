#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vx {

// Written after an alternative of a gap's items, marks it as a right choice ("went*").
inline constexpr char kRightChoiceMark = '*';

// One alternative of a gap with its mark taken off.
struct TVxGapEntry {
  std::string text;
  bool right = false;
};

// The piece without a final "*", marked right when it had one.
TVxGapEntry ParseGapEntry(std::string_view piece);

// The width in pixels of a text in the gap's font.
using TVxTextWidth = std::function<int(std::string_view)>;

// Pixels a gap's control adds to the width of its widest entry.
inline constexpr int kGapExtraWidth = 4;

// The width that one entry asks of a gap's control: the text followed by "XX".
int PaddedEntryWidth(std::string_view text, const TVxTextWidth& textWidth);

}  // namespace vx
