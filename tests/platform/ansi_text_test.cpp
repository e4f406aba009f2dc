/*
 * Checks the Windows-1252 text functions: case folding of single bytes, comparison without regard
 * to case, and conversion to and from UTF-8. Many cases use bytes from 0x80 up, which are negative
 * where plain char is signed. The folding tests therefore cast to char on both sides before they
 * compare.
 */
#include "platform/text/ansi_text.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

struct CasePair {
  unsigned char upper;
  unsigned char lower;
};

TEST(AnsiText, CasePairsFoldBothWays) {
  // The distance between the cases varies: 0x20 for 0xC0 to 0xDE, 0x10 for 0x8A, 0x8C and 0x8E,
  // and 0x60 for 0x9F, so one fixed offset is not enough.
  const CasePair pairs[] = {{'A', 'a'}, {'Z', 'z'}, {0xC0, 0xE0}, {0xC9, 0xE9}, {0xDE, 0xFE},
                            {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(static_cast<int>(p.upper));
    EXPECT_EQ(AnsiToUpper(static_cast<char>(p.lower)), static_cast<char>(p.upper));
    EXPECT_EQ(AnsiToLower(static_cast<char>(p.upper)), static_cast<char>(p.lower));
  }
}

TEST(AnsiText, SignsAndUncasedLettersStay) {
  // 0xD7 and 0xF7 lie 0x20 apart like a letter pair but are the multiplication and division signs.
  // 0xDF, the sharp s, has no capital in this code page.
  for (int c : {0xD7, 0xF7, 0xDF, 0x83, 0xB5, 0x31, 0x5F, 0x5B}) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(AnsiToUpper(static_cast<char>(c)), static_cast<char>(c));
    EXPECT_EQ(AnsiToLower(static_cast<char>(c)), static_cast<char>(c));
  }
}

TEST(AnsiText, CompareTextIgnoresCaseAndOrdersBytesUnsigned) {
  EXPECT_EQ(AnsiCompareText("Intro.JPG", "intro.jpg"), 0);
  EXPECT_TRUE(AnsiSameText("\xC9T\xC9", "\xE9t\xE9"));
  EXPECT_LT(AnsiCompareText("a", "b"), 0);
  EXPECT_LT(AnsiCompareText("ab", "abc"), 0);
  EXPECT_GT(AnsiCompareText("\xE9", "z"), 0);  // high bytes after ASCII letters
  EXPECT_LT(AnsiCompareText("_x", "ax"), 0);   // folded to lower case: "_" sorts before letters
  EXPECT_FALSE(AnsiSameText("a", "ab"));
}

TEST(AnsiText, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  // NUL is left out. The range includes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which Windows-1252 leaves
  // unassigned, and they must survive the round trip too.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(AnsiText, Utf8OfHighRange) {
  EXPECT_EQ(AnsiToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(AnsiToUtf8("\xE9"), "\xC3\xA9");
  EXPECT_EQ(Utf8ToAnsi("\xE2\x82\xAC"), "\x80");
}

TEST(AnsiText, UnmappableAndMalformedUtf8BecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("\xD0\x96"), "?");          // Cyrillic Zhe has no Windows-1252 form
  EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");            // truncated sequence
  EXPECT_EQ(Utf8ToAnsi("\x80x"), "?x");            // stray continuation byte
}

}  // namespace
}  // namespace plat
