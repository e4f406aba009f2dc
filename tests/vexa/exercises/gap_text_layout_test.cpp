// The gap-fill layout on fixed metrics (7 pixels a character, text 16 pixels high, scroll bar
// 17 pixels): where words and gaps go, where lines wrap, how the picture grows and where it is
// cut, and the texts it refuses.

#include "vexa/exercises/gap_text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/picture/picture_error.h"
#include "support/fixed_metric_gap_text.h"

namespace vx {
namespace {

using vexa_test::FixedMetricGapText;
using vexa_test::kFixedScrollBarWidth;
using vexa_test::RecordingGapMaker;
using Word = FixedMetricGapText::Word;

// A typed-answer gap 32 pixels wide ("abXX" and 4), 39 with the blank after it.
constexpr const char* kWriteGap = "<gap type=\"write\" items=\"ab\">";

TVxGapLayoutSettings Client(int width, int height, double lineSpacing = 100) {
  return TVxGapLayoutSettings{width, height, kFixedScrollBarWidth, lineSpacing, false};
}

struct Layout {
  FixedMetricGapText canvas;
  RecordingGapMaker gaps;

  Layout(const std::vector<std::string>& lines, const TVxGapLayoutSettings& settings) {
    LayoutGapText(lines, settings, canvas, gaps);
  }

  std::vector<std::pair<int, int>> GapPlaces() const {
    std::vector<std::pair<int, int>> places;
    for (const RecordingGapMaker::Gap& gap : gaps.Gaps()) places.emplace_back(gap.x, gap.y);
    return places;
  }
};

TEST(LayoutGapText, PlacesWordsAndGapsLineByLine) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    TVxGapLayoutSettings settings;
    std::vector<Word> words;
    std::vector<std::pair<int, int>> gaps;
  } rows[] = {
      {"words follow each other with one blank", {"aa bb cc"}, Client(117, 200),
       {{8, 8, "aa"}, {29, 8, "bb"}, {50, 8, "cc"}}, {}},
      {"a word that reaches the right margin wraps", {"aaaaa bbbbb"}, Client(110, 200),
       {{8, 8, "aaaaa"}, {8, 24, "bbbbb"}}, {}},
      {"a word that ends a pixel before the margin stays", {"aaaaa bbbbb"}, Client(111, 200),
       {{8, 8, "aaaaa"}, {50, 8, "bbbbb"}}, {}},
      {"a word wider than the line stays at its start", {std::string(20, 'a') + " b"}, Client(117, 200),
       {{8, 8, std::string(20, 'a')}, {8, 24, "b"}}, {}},
      {"a gap that ends exactly at the margin stays", {std::string("aaaaa ") + kWriteGap}, Client(114, 200),
       {{8, 8, "aaaaa"}}, {{50, 8}}},
      {"a gap a pixel wider than the room wraps 2 pixels lower", {std::string("aaaaa ") + kWriteGap},
       Client(113, 200), {{8, 8, "aaaaa"}}, {{8, 26}}},
      {"a gap wider than any line leaves an empty line above it", {kWriteGap, "c"}, Client(60, 200),
       {{8, 44, "c"}}, {{8, 26}}},
      {"a dropped gap tag shows nothing and spaces its line", {"a <gap type=\"other\"> b", "c"},
       Client(117, 200), {{8, 8, "a"}, {22, 8, "b"}, {8, 26, "c"}}, {}},
      {"a gap's line is 2 pixels higher", {std::string("a ") + kWriteGap, "c"}, Client(117, 200),
       {{8, 8, "a"}, {8, 26, "c"}}, {{22, 8}}},
      {"a wrapping word leaves the extra pixels behind", {std::string(kWriteGap) + " bbbbbbbbbb", "c"},
       Client(117, 200), {{8, 26, "bbbbbbbbbb"}, {8, 42, "c"}}, {{8, 8}}},
      {"a wrapping gap keeps them for its new line", {std::string("aaaaaaaaaa ") + kWriteGap, "c"},
       Client(117, 200), {{8, 8, "aaaaaaaaaa"}, {8, 44, "c"}}, {{8, 26}}},
      {"an empty line and a line of blanks take one line pitch each", {"a", "", " \t ", "b"}, Client(117, 200),
       {{8, 8, "a"}, {8, 56, "b"}}, {}},
      {"an unclosed < drops the rest of its line", {"a <b c", "d"}, Client(117, 200),
       {{8, 8, "a"}, {22, 8, ""}, {8, 24, "d"}}, {}},
      {"the empty word of an unclosed < wraps a full line", {std::string(15, 'a') + " <b", "d"},
       Client(117, 200), {{8, 8, std::string(15, 'a')}, {8, 24, ""}, {8, 40, "d"}}, {}},
      {"line spacing 150 of a text 16 high", {"a", "b"}, Client(117, 200, 150), {{8, 8, "a"}, {8, 32, "b"}}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Layout layout(row.lines, row.settings);
    EXPECT_EQ(layout.canvas.Words(), row.words);
    EXPECT_EQ(layout.GapPlaces(), row.gaps);
  }
}

TEST(LayoutGapText, MakesEachGapFromItsTagAndUnderlinesIt) {
  const std::vector<std::string> lines = {
      "a <gap type=\"write\" items=\"went|gone\" initialtext=\"w\" comment=\"go.wav\"> "
      "<gap type=\"multi\" items=\"x*|y\" initialtext=\"z\">"};
  for (bool spellByDefault : {false, true}) {
    SCOPED_TRACE(spellByDefault ? "spelling by default" : "not spelling by default");
    TVxGapLayoutSettings settings = Client(300, 200);
    settings.spellByDefault = spellByDefault;
    Layout layout(lines, settings);
    ASSERT_EQ(layout.gaps.Gaps().size(), 2u);
    const RecordingGapMaker::Gap& write = layout.gaps.Gaps()[0];
    const RecordingGapMaker::Gap& multi = layout.gaps.Gaps()[1];
    EXPECT_EQ(write.kind, TVxMarkupToken::Kind::WriteGap);
    EXPECT_EQ(write.items, "went|gone");
    EXPECT_EQ(write.initialText, "w");
    EXPECT_EQ(write.comment, "go.wav");
    EXPECT_EQ(multi.kind, TVxMarkupToken::Kind::MultiGap);
    EXPECT_EQ(multi.items, "x*|y");
    EXPECT_EQ(multi.initialText, "") << "only a typed-answer gap starts with a text";
    EXPECT_EQ(multi.comment, spellByDefault ? kSpellComment : "");
    // 46 = "goneXX" and 4; 42 = the scroll bar, "xXX" and 4. Each is followed by a blank.
    EXPECT_EQ(layout.GapPlaces(), (std::vector<std::pair<int, int>>{{22, 8}, {75, 8}}));
    EXPECT_EQ(layout.canvas.Blacks(), (std::vector<FixedMetricGapText::Box>{{22, 24, 68, 25}, {75, 24, 117, 25}}));
  }
}

TEST(LayoutGapText, UnderlinesAtTheTextHeightWhateverTheLinePitch) {
  FixedMetricGapText canvas(15);
  RecordingGapMaker gaps;
  LayoutGapText({"x", kWriteGap}, Client(300, 200, 150), canvas, gaps);
  // 150 % of 15 is 22.5, rounded to the even 22.
  ASSERT_EQ(gaps.Gaps().size(), 1u);
  EXPECT_EQ(gaps.Gaps()[0].y, 30);
  EXPECT_EQ(canvas.Blacks(), (std::vector<FixedMetricGapText::Box>{{8, 45, 40, 46}}));
}

TEST(GapTextLinePitch, RoundsTheShareOfTheTextHeightHalfToEven) {
  const struct {
    double lineSpacing;
    int textHeight;
    int64_t pitch;
  } rows[] = {
      {100, 16, 16}, {150, 16, 24}, {150, 15, 22}, {150, 17, 26}, {50, 13, 6},
      {50, 15, 8},   {110, 15, 16}, {0, 16, 0},    {33.4, 15, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.lineSpacing << " % of " << row.textHeight);
    EXPECT_EQ(GapTextLinePitch(row.lineSpacing, row.textHeight), row.pitch);
  }
}

TEST(LayoutGapText, PictureHeights) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    TVxGapLayoutSettings settings;
    std::vector<int> heights;  // the new picture's, then every change
  } rows[] = {
      {"an empty text: the client's height", {}, Client(117, 200), {200}},
      {"a text inside the client keeps the client's height", {"a", "b", kWriteGap}, Client(117, 200), {200}},
      {"lines times pitch and 16 when taller, then cut to the text and 8", {"a", "b", kWriteGap},
       Client(117, 20), {64, 66}},
      {"grows by a fifth at least, then cut", {"aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa"}, Client(60, 100),
       {100, 120, 144, 172, 160}},
      {"grows to what a word needs when that is more", {"aaaa aaaa"}, Client(60, 100, 1000), {176, 336, 336}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Layout layout(row.lines, row.settings);
    EXPECT_EQ(layout.canvas.Heights(), row.heights);
  }
}

TEST(LayoutGapText, PictureIsAsWideAsTheClientLessTheScrollBarAndAtLeastOnePixel) {
  EXPECT_EQ(Layout({"a"}, Client(300, 200)).canvas.Width(), 283);
  EXPECT_EQ(Layout({"a"}, Client(18, 200)).canvas.Width(), 1);
  const Layout narrow({"a b"}, Client(10, 200));
  EXPECT_EQ(narrow.canvas.Width(), 1);
  EXPECT_EQ(narrow.canvas.Words(), (std::vector<Word>{{8, 8, "a"}, {8, 24, "b"}}));
}

TEST(LayoutGapText, RefusesAPictureBeyondTheLargestPictureSize) {
  // One pixel wide: the client's height alone reaches the limit.
  const int limit = static_cast<int>(plat::kMaxPicturePixels);
  EXPECT_EQ(Layout({}, Client(kFixedScrollBarWidth + 1, limit)).canvas.Heights(), std::vector<int>{limit});
  EXPECT_THROW(Layout({}, Client(kFixedScrollBarWidth + 1, limit + 1)), EVxGapTextTooLarge);

  FixedMetricGapText canvas;
  RecordingGapMaker gaps;
  EXPECT_THROW(LayoutGapText({kWriteGap}, Client(300, 200, 1e7), canvas, gaps), EVxGapTextTooLarge);
  EXPECT_TRUE(canvas.Heights().empty()) << "no picture is made";
  EXPECT_TRUE(gaps.Gaps().empty());

  // A pitch of 100000 pixels: the third line would pass the limit.
  const std::string word(40, 'a');
  try {
    LayoutGapText({std::string(kWriteGap) + " " + word + " " + word}, Client(300, 200, 625000), canvas, gaps);
    ADD_FAILURE() << "laid out";
  } catch (const EVxGapTextTooLarge& error) {
    EXPECT_EQ(error.Message(), kGapTextTooLargeText);
  }
  EXPECT_EQ(canvas.Heights(), (std::vector<int>{100016, 200018}));
  EXPECT_EQ(gaps.Gaps().size(), 1u) << "the gaps made before stay made";
}

}  // namespace
}  // namespace vx
