/*
 * Checks how a learner's typed answer is compared with alternatives separated by vertical bars.
 * The text is split, the alternative closest to the answer is picked by its shared beginning, and
 * the two are compared after normalisation. The tests follow that path from the splitting to the
 * verdict, then cover the prefix count and the empty-answer check. The inputs are single-byte
 * texts, with accented letters and typographic apostrophes given as hex escapes.
 */
#include "vexa/exercises/answer_matching.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(SplitGapItems, KeepsEveryPieceButGivesNoneForTheEmptyText) {
  struct Case {
    std::string items;
    std::vector<std::string> pieces;
  };
  // There is one piece more than there are bars, so "|" gives two empty pieces. The empty text is
  // the exception: it means no alternatives, not one empty alternative.
  const Case cases[] = {
      {"", {}},
      {"went", {"went"}},
      {"go|went|gone", {"go", "went", "gone"}},
      {"went|", {"went", ""}},
      {"|went", {"", "went"}},
      {"a||b", {"a", "", "b"}},
      {"|", {"", ""}},
      {" go | went ", {" go ", " went "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    EXPECT_EQ(SplitGapItems(c.items), c.pieces);
  }
}

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(NormalizeAnswer, CompactsBlanksUnifiesApostrophesAndLowersCase) {
  // Bytes B4 and 92 both become the plain apostrophe. Case folding must cover the accented letters
  // too, including the pair 8A and 8C, which lie outside the Latin-1 letters.
  const TextCase cases[] = {
      {"  Take   OFF ", "take off"},
      {"a \tb", "a\tb"},  // a blank run keeps its last character
      {"It\xB4s", "it's"},
      {"It\x92s", "it's"},
      {"\xC9T\xC9", "\xE9t\xE9"},
      {"\x8A\x8C", "\x9A\x9C"},
      {"", ""},
      {" \t ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(NormalizeAnswer(c.input), c.expected);
  }
}

TEST(NormalizeApostrophes, ReplacesOnlyTheAccentAndTheQuotationMark) {
  // The opening quotation mark 91, the backtick and the capital letter come back unchanged, so
  // case folding is not part of this step.
  EXPECT_EQ(NormalizeApostrophes("\xB4\x92'\x91`A"), "'''\x91`A");
}

TEST(BestMatchingAlternative, ReturnsTheRawAlternativeWithTheLongestSharedBeginning) {
  struct Case {
    std::string items;
    std::string answer;
    std::string expected;
  };
  // For "abdx", "abc" shares two characters and "abd" three, so the second wins. The comparison
  // uses normalised texts, but the result is the alternative as written, blanks and capitals
  // included.
  const Case cases[] = {
      {"", "went", ""},
      {"go|went|gone", "went", "went"},
      {"go|went|gone", " GONE ", "gone"},
      {"abc|abd", "abdx", "abd"},
      {"abx|aby", "abz", "abx"},        // a tie keeps the earlier one
      {"xyz|qrs", "abc", "xyz"},        // nothing shared: the first
      {"it\x92s|its", "it's", "it\x92s"},  // returned as written
      {" go |gone", "go", " go "},
      {"Went|went", "went", "Went"},
      // A listed answer wins over an earlier alternative that merely begins with it.
      {"abcd|ab", "ab", "ab"},
      {"gone|go", "go", "go"},
      {"ab|abcd", "ab", "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items + " / " + c.answer);
    EXPECT_EQ(BestMatchingAlternative(c.items, c.answer), c.expected);
  }
}

TEST(IsAnswerCorrect, ComparesNormalisedTexts) {
  struct Case {
    std::string items;
    std::string answer;
    bool expected;
  };
  // A shared beginning selects an alternative but does not make the answer right: "abc" picks
  // "abcd" with three characters in common, and the full comparison then fails.
  const Case cases[] = {
      {"go|went", "WENT", true},
      {"go|went", "wen", false},
      {"go|went", "wentx", false},
      {"take off", "take   off", true},  // inner blank runs are forgiven here
      {"take  off", "Take off ", true},
      {"it's", "it\xB4s", true},
      {" go |x", "go", true},
      {"-", "-", true},
      {"abcd|ab", "ab", true},
      {"abcd|ab", "abc", false},
      {"", "went", false},
      {"", " ", true},  // no alternatives: the empty best match equals a blank answer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items + " / " + c.answer);
    EXPECT_EQ(IsAnswerCorrect(c.items, c.answer), c.expected);
  }
}

TEST(CommonPrefixLength, CountsLeadingCharactersEqualWithoutRegardToCase) {
  struct Case {
    std::string answer;
    std::string alternative;
    int expected;
  };
  // Counting stops at the first difference, so "axc" and "ayc" give 1 although their third
  // characters agree. The shorter text limits the count.
  const Case cases[] = {
      {"Hello", "help", 3}, {"abc", "ABD", 2}, {"abc", "abc", 3},         {"ab", "abc", 2},
      {"abc", "ab", 2},     {"", "abc", 0},    {"x", "y", 0},             {"\xC9t\xE9", "\xE9T\xC9", 3},
      {"axc", "ayc", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer + " / " + c.alternative);
    EXPECT_EQ(CommonPrefixLength(c.answer, c.alternative), c.expected);
  }
}

TEST(IsEmptyAnswer, AcceptsTheEmptyTextAndTheDashOnly) {
  EXPECT_TRUE(IsEmptyAnswer(""));
  EXPECT_TRUE(IsEmptyAnswer("-"));
  // Blanks are not trimmed here, so a caller that wants a blank answer to count as empty has to
  // trim it first.
  EXPECT_FALSE(IsEmptyAnswer(" "));
  EXPECT_FALSE(IsEmptyAnswer("--"));
  EXPECT_FALSE(IsEmptyAnswer("a"));
}

}  // namespace
}  // namespace vx
