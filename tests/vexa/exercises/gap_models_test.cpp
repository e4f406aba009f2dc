#include <gtest/gtest.h>

#include "vexa/exercises/multi_gap_model.h"
#include "vexa/exercises/write_gap_model.h"

namespace vx {
namespace {

// Seven pixels per character, so widths follow from the texts measured.
int SevenPixelsPerCharacter(std::string_view text) { return 7 * static_cast<int>(text.size()); }

TEST(GapEntry, TakesOffOneFinalMark) {
  EXPECT_EQ(ParseGapEntry("went*").text, "went");
  EXPECT_TRUE(ParseGapEntry("went*").right);
  EXPECT_EQ(ParseGapEntry("a*b").text, "a*b");
  EXPECT_FALSE(ParseGapEntry("a*b").right);
  EXPECT_EQ(ParseGapEntry("**").text, "*");
  EXPECT_TRUE(ParseGapEntry("*").right);
  EXPECT_EQ(ParseGapEntry("*").text, "");
}

TEST(WriteGapModel, KeepsTheAlternativesInOrderWithoutMarks) {
  TVxWriteGapModel gap("went*|go||gone");
  EXPECT_EQ(gap.Alternatives(), (std::vector<std::string>{"went", "go", "", "gone"}));
  EXPECT_TRUE(TVxWriteGapModel("").Alternatives().empty());
}

TEST(WriteGapModel, ChecksMarksAndRewritesTheTypedText) {
  struct Case {
    std::string items;
    std::string typed;
    bool correct;
    std::string shown;
  };
  const Case cases[] = {
      {"went", "went", true, "went"},
      {"Went", "  wENT ", true, "Went"},       // case and blanks: the alternative's own spelling
      {"it's", "it\xB4s", true, "it's"},
      {"it\x92s", "it's", true, "it's"},
      {"went", "(went)", true, "went"},       // added parentheses
      {"went*|gone", "went", true, "went"},   // marks mean nothing here
      {"go|went", "WENT", true, "went"},
      // Alternatives written with parentheses can be typed with or without them.
      {"(to) go", "(to) go", true, "(to) go"},
      {"(to) go", "to go", true, "(to) go"},
      {"(to) go", "TO GO", true, "(to) go"},
      // An empty answer is right for an empty alternative, and stays as typed.
      {"-", "", true, ""},
      {"-", "-", true, "-"},
      {"|went", "", true, ""},
      {"went|", " - ", true, "-"},
      // Wrong answers: the shared beginning stays, the rest goes in parentheses.
      {"went", "wenx", false, "wen(x)"},
      {"went", "WENXYZ", false, "WEN(XYZ)"},
      {"went|gone", "gonx", false, "gon(x)"},
      {"went", "wen(x)", false, "wen(x)"},   // checked again: only the learner's own characters
      {"went", "xyz", false, "(xyz)"},
      {"went", "wen", false, "wen"},         // unfinished: unmarked
      {"went", "", false, ""},
      {" went", "went", false, "(went)"},    // the alternative's blank is its own
      // Without alternatives nothing is right, not even an empty answer.
      {"", "", false, ""},
      {"", "abc", false, "(abc)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items + " / " + c.typed);
    TVxWriteGapModel::TCheckResult result = TVxWriteGapModel(c.items).Check(c.typed);
    EXPECT_EQ(result.correct, c.correct);
    EXPECT_EQ(result.text, c.shown);
  }
}

TEST(WriteGapModel, IsCorrectComparesTrimmedTextsWithoutApostropheRules) {
  EXPECT_TRUE(TVxWriteGapModel("go|went").IsCorrect(" WENT "));
  EXPECT_TRUE(TVxWriteGapModel(" went ").IsCorrect("went"));
  EXPECT_FALSE(TVxWriteGapModel("it's").IsCorrect("it\xB4s"));
  EXPECT_FALSE(TVxWriteGapModel("went").IsCorrect("wen"));
  EXPECT_FALSE(TVxWriteGapModel("").IsCorrect(""));
}

TEST(WriteGapModel, ShowAnswerKeepsARightAnswerAndOtherwiseShowsTheFirstAlternative) {
  EXPECT_EQ(TVxWriteGapModel("went|gone").ShowAnswer("xyz"), "went");
  EXPECT_EQ(TVxWriteGapModel("(to) go|go").ShowAnswer(""), "(to) go");
  EXPECT_EQ(TVxWriteGapModel("went|gone").ShowAnswer("GONE"), "gone");
  EXPECT_EQ(TVxWriteGapModel("-").ShowAnswer(""), "");
  EXPECT_EQ(TVxWriteGapModel("").ShowAnswer("abc"), kNoAlternativeText);
}

TEST(WriteGapModel, IsAsWideAsItsWidestAlternativeAndTwoLetters) {
  EXPECT_EQ(TVxWriteGapModel("went|gone!").Width(SevenPixelsPerCharacter), 7 * 7 + 4);
  EXPECT_EQ(TVxWriteGapModel("|").Width(SevenPixelsPerCharacter), 2 * 7 + 4);
  EXPECT_EQ(TVxWriteGapModel("").Width(SevenPixelsPerCharacter), 4);
}

std::vector<std::string> EntryTexts(const TVxMultiGapModel& gap) {
  std::vector<std::string> texts;
  for (const TVxGapEntry& entry : gap.Entries()) texts.push_back(entry.text + (entry.right ? " [right]" : ""));
  return texts;
}

TEST(MultiGapModel, SortsWithTheMarksAttachedUnderAnEmptyFirstEntry) {
  struct Case {
    std::string items;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"went|go*|Gone|ab*c", {"", "ab*c", "go [right]", "Gone", "went"}},
      // "b*" sorts after "b a" because the mark is still there; "b" alone would sort first.
      {"b*|b a", {"", "b a", "b [right]"}},
      {"B|b|a", {"", "a", "B", "b"}},  // equal without regard to case: markup order
      {"\xC9t\xE9|eta|\xE9z", {"", "eta", "\xC9t\xE9", "\xE9z"}},
      {"x||y*", {"", "", "x", "y [right]"}},
      {"", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    EXPECT_EQ(EntryTexts(TVxMultiGapModel(c.items)), c.entries);
  }
}

TEST(MultiGapModel, IsCorrectOnlyForAMarkedEntry) {
  TVxMultiGapModel gap("went*|go");  // "", "go", "went"
  EXPECT_FALSE(gap.IsCorrect(TVxMultiGapModel::kEmptyEntry));
  EXPECT_FALSE(gap.IsCorrect(1));
  EXPECT_TRUE(gap.IsCorrect(2));
  EXPECT_FALSE(gap.IsCorrect(3));
  EXPECT_FALSE(gap.IsCorrect(-1));
}

TEST(MultiGapModel, ShowAnswerSelectsTheFirstRightEntryUnlessOneIsSelected) {
  TVxMultiGapModel gap("d*|a|c*|b");  // "", "a", "b", "c", "d"
  EXPECT_EQ(gap.ShowAnswer(TVxMultiGapModel::kEmptyEntry), 3);
  EXPECT_EQ(gap.ShowAnswer(1), 3);
  EXPECT_EQ(gap.ShowAnswer(4), 4);
  TVxMultiGapModel noneRight("a|b");
  EXPECT_EQ(noneRight.ShowAnswer(2), TVxMultiGapModel::kEmptyEntry);
  EXPECT_FALSE(noneRight.IsCorrect(noneRight.ShowAnswer(1)));
}

TEST(MultiGapModel, IsAsWideAsTheScrollBarTheWidestEntryAndTwoLetters) {
  EXPECT_EQ(TVxMultiGapModel("went*|go").Width(SevenPixelsPerCharacter, 17), 17 + 6 * 7 + 4);
  EXPECT_EQ(TVxMultiGapModel("").Width(SevenPixelsPerCharacter, 17), 17 + 2 * 7 + 4);
}

}  // namespace
}  // namespace vx
