#include "ka/text_utils.h"

#include <gtest/gtest.h>

#include <climits>

namespace ka {
namespace {

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(Trim, RemovesBlankCharactersAtBothEndsOnly) {
  // Blank covers control codes as well as the space, so NUL and 31 go too. The explicit length is
  // needed because a plain literal would end at its first NUL.
  const TextCase cases[] = {
      {" \t a  b \r\n", "a  b"},
      {std::string("\0a\x1F", 3), "a"},
      {"\xA0" "a\xA0", "\xA0" "a\xA0"},  // code 160 is no blank character
      {"  ", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Trim(c.input), c.expected);
  }
}

TEST(CompactSpaces, TrimsAndKeepsTheLastCharacterOfEachInnerRun) {
  // A run shrinks to its last character, which need not be a space: space then tab keeps the tab,
  // tab then space keeps the space.
  const TextCase cases[] = {
      {"a \tb", "a\tb"},
      {"a\t b", "a b"},
      {"a b", "a b"},
      {" a ", "a"},
      {"\t\n a  b \r\n", "a b"},
      {"a\x01\x02" "b", "a\x02" "b"},
      {std::string("a\0 b", 4), "a b"},
      {"a\xA0 b", "a\xA0 b"},  // code 160 is no blank character
      {"", ""},
      {" \t\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(CompactSpaces(c.input), c.expected);
  }
}

TEST(CompactLower, CompactsThenLowersAToZOnly) {
  // The last row holds neighbours of the two letter ranges, such as @ before A and [ after Z,
  // which an off-by-one range check would change.
  const TextCase cases[] = {
      {"  Hello \t WORLD  ", "hello world"},
      {" Hello \tWORLD ", "hello\tworld"},
      {"\xC9T\xC9 Zz", "\xC9t\xC9 zz"},
      {"[@]^`{", "[@]^`{"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(CompactLower(c.input), c.expected);
  }
}

TEST(IntToStrZero, PadsWithZerosAndNeverCuts) {
  struct Case {
    int32_t value;
    int width;
    std::string expected;
  };
  // Zeros go in front of the sign, so -5 in width 4 becomes "00-5". INT32_MIN already takes 11
  // characters, so width 12 adds one zero. A zero or negative width adds nothing.
  const Case cases[] = {
      {5, 3, "005"},          {-5, 4, "00-5"},      {1234, 2, "1234"},
      {1234, 4, "1234"},      {0, 0, "0"},          {0, 3, "000"},
      {-5, 2, "-5"},          {42, -3, "42"},       {INT32_MIN, 12, "0-2147483648"},
      {INT32_MAX, 1, "2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.width));
    EXPECT_EQ(IntToStrZero(c.value, c.width), c.expected);
  }
}

TEST(StripTrailingBackslash, RemovesExactlyOne) {
  const TextCase cases[] = {
      {"c:\\dir\\", "c:\\dir"}, {"c:\\dir\\\\", "c:\\dir\\"}, {"c:\\dir", "c:\\dir"},
      {"\\", ""},               {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(StripTrailingBackslash(c.input), c.expected);
  }
}

TEST(PosFrom, FindsTheFirstOccurrenceAtOrAfterStart) {
  struct Case {
    std::string text;
    std::string sub;
    int start;
    int expected;
  };
  // Positions count from 1 and 0 means not found. A start below 1 or an empty search text also
  // gives 0. Matches may overlap earlier ones: "aa" from 2 in "aaa" is found at 2.
  const Case cases[] = {
      {"abcabc", "bc", 1, 2},  {"abcabc", "bc", 2, 2},  {"abcabc", "bc", 3, 5},
      {"abcabc", "bc", 5, 5},  {"abcabc", "bc", 6, 0},  {"abcabc", "bc", 100, 0},
      {"abc", "c", 3, 3},      {"abc", "abcd", 1, 0},   {"abc", "x", 1, 0},
      {"abc", "", 1, 0},       {"abc", "a", 0, 0},      {"abc", "a", -1, 0},
      {"", "a", 1, 0},         {"aaa", "aa", 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.sub + " from " + std::to_string(c.start));
    EXPECT_EQ(PosFrom(c.text, c.sub, c.start), c.expected);
  }
}

TEST(TextToBool, AcceptsExactlyTheTwoWords) {
  EXPECT_TRUE(TextToBool("true"));
  EXPECT_FALSE(TextToBool("false"));
  EXPECT_EQ(BoolToText(true), "true");
  EXPECT_EQ(BoolToText(false), "false");
  EXPECT_EQ(TextToBool(BoolToText(true)), true);
  EXPECT_EQ(TextToBool(BoolToText(false)), false);
}

TEST(TextToBool, AnyOtherTextRaisesWithTheTextQuoted) {
  for (std::string text : {"True", "FALSE", " true", "true ", "1", "yes", ""}) {
    SCOPED_TRACE(text);
    try {
      TextToBool(text);
      // Reached only if no exception came; it records the failure and lets the loop go on to the
      // next text.
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Invalid Boolean value \"" + text + "\" (must be \"true\" or \"false\")");
    }
  }
}

TEST(SplitByString, SplitsAtEveryOccurrenceOfTheSeparatorText) {
  struct Case {
    std::string text;
    std::string separator;
    std::vector<std::string> expected;
  };
  // The search resumes after the separator just found, so "aaa" by "aa" gives an empty item and
  // "a".
  const Case cases[] = {
      {"a<>b<>c", "<>", {"a", "b", "c"}},
      {"a<>", "<>", {"a", ""}},
      {"<>", "<>", {"", ""}},
      {"a<b>c", "<>", {"a<b>c"}},
      {"a<><>b", "<>", {"a", "", "b"}},
      {"aaa", "aa", {"", "a"}},
      {"", "<>", {}},
      {"abc", "", {"abc"}},  // an empty separator never occurs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " by " + c.separator);
    // The old entry shows that the call replaces the contents of the list, even for empty text,
    // where the result is an empty list.
    std::vector<std::string> list = {"stale"};
    SplitByString(c.text, c.separator, list);
    EXPECT_EQ(list, c.expected);
  }
}

TEST(HexDigit, ValuesTheDigitsOfEitherCaseOnly) {
  const std::pair<char, int> cases[] = {
      {'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'a', 10}, {'f', 15},
      {'G', -1}, {'g', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {'\0', -1},
  };
  for (const auto& [c, value] : cases) {
    SCOPED_TRACE(c);
    EXPECT_EQ(HexDigit(c), value);
  }
}

TEST(ReplaceAll, ReplacesEachOccurrenceOnceFromLeftToRight) {
  struct Case {
    std::string text;
    std::string from;
    std::string to;
    std::string expected;
  };
  const Case cases[] = {
      {"a;b;c", ";", ", ", "a, b, c"},
      {"<m>x<m>", "<m>", "", "x"},
      {"a", "a", "aa", "aa"},  // what was put in is not searched again
      {"aaa", "aa", "b", "ba"},
      {"abc", "x", "y", "abc"},
      {"abc", "", "y", "abc"},  // an empty from occurs nowhere
      {"", "a", "b", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " from " + c.from + " to " + c.to);
    EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.expected);
  }
}


}  // namespace
}  // namespace ka
