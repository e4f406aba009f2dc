/*
 * Separates an alternative from its right mark and measures the room an entry needs.
 */
#include "vexa/exercises/gap_entry.h"

namespace vx {
namespace {
constexpr std::string_view kWidthPadding = "XX";
}  // namespace

TVxGapEntry ParseGapEntry(std::string_view piece) {
  bool right = !piece.empty() && piece.back() == kRightChoiceMark;
  // Only one mark goes: "went**" leaves "went*".
  if (right) piece.remove_suffix(1);
  return TVxGapEntry{std::string(piece), right};
}

int PaddedEntryWidth(std::string_view text, const TVxTextWidth& textWidth) {
  return textWidth(std::string(text) + std::string(kWidthPadding));
}

}  // namespace vx
