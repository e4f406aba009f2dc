// The gap-fill markup reader and layout on fixed metrics over arbitrary bytes. The first six
// bytes choose the client's width and height, the line spacing and the text height; the rest
// is the markup. Either the text is refused as too large for a picture, or every word and gap
// lies inside the picture (its origin in it, its line within its height, and unless it starts
// its line, its end before the right margin), and the picture is at least the client's height
// and no higher than every token on a line of its own with a gap's extra pixels.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ka/base/text_lines.h"
#include "support/fixed_metric_gap_text.h"
#include "vexa/exercises/gap_markup.h"
#include "vexa/exercises/gap_text_layout.h"

namespace {

constexpr size_t kSettingsBytes = 6;
constexpr int kMargin = vx::kGapTextMargin;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kSettingsBytes) return 0;
  vx::TVxGapLayoutSettings settings;
  // Wide enough that a line's start lies inside the picture.
  settings.clientWidth = vexa_test::kFixedScrollBarWidth + kMargin + 1 + (data[0] | data[1] << 8) % 1200;
  settings.clientHeight = data[2] * 3;
  settings.lineSpacing = (data[3] | (data[4] & 1) << 8) % 401;
  settings.scrollBarWidth = vexa_test::kFixedScrollBarWidth;
  settings.spellByDefault = (data[4] & 2) != 0;
  const int textHeight = 1 + data[5] % 40;
  const std::string_view text(reinterpret_cast<const char*>(data) + kSettingsBytes, size - kSettingsBytes);
  const std::vector<std::string> lines = ka::SplitTextLines(text);

  vexa_test::FixedMetricGapText canvas(textHeight);
  vexa_test::RecordingGapMaker gaps;
  try {
    vx::LayoutGapText(lines, settings, canvas, gaps);
  } catch (const vx::EVxGapTextTooLarge&) {
    return 0;
  }

  const int64_t pitch = vx::GapTextLinePitch(settings.lineSpacing, textHeight);
  const int64_t width = canvas.Width();
  const int64_t height = canvas.Heights().back();
  const int64_t right = width - kMargin;
  Require(width == settings.clientWidth - settings.scrollBarWidth);
  Require(height >= settings.clientHeight);
  const int64_t tokens = static_cast<int64_t>(canvas.Words().size() + gaps.Gaps().size());
  const int64_t bound = 2 * kMargin + (static_cast<int64_t>(lines.size()) + tokens) * (pitch + vx::kGapLineExtra);
  Require(height <= std::max<int64_t>(settings.clientHeight, bound));

  for (const vexa_test::FixedMetricGapText::Word& word : canvas.Words()) {
    Require(word.x >= kMargin && word.x < width && word.y >= kMargin && word.y + pitch <= height);
    Require(word.x == kMargin || word.x + vexa_test::FixedTextWidth(word.text) < right);
  }
  for (const vexa_test::RecordingGapMaker::Gap& gap : gaps.Gaps()) {
    Require(gap.x >= kMargin && gap.x < width && gap.y >= kMargin && gap.y + pitch + vx::kGapLineExtra <= height);
    Require(gap.x == kMargin || gap.x + gap.width + vexa_test::kFixedCharWidth <= right);
    Require(gap.kind == vx::TVxMarkupToken::Kind::WriteGap || gap.initialText.empty());
    Require(!settings.spellByDefault || !gap.comment.empty());
  }
  return 0;
}
