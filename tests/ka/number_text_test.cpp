/*
 * Checks the conversions between numbers and text: StrToInt and ParseReal read, FormatFixed
 * writes. The two readers report bad text differently, StrToInt by raising EConvertError with the
 * text in its message and ParseReal by returning an empty optional. FormatFixed is checked for its
 * rounding, its sign and its limits on the number of decimals. SCOPED_TRACE adds the current text
 * to a failure inside the loops.
 */
#include "ka/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ka {
namespace {

// Hexadecimal text may fill all 32 bits and is taken as a bit pattern, so $FFFFFFFF gives -1,
// while decimal text must lie in the signed range.
TEST(StrToInt, ReadsDecimalAndDollarHexadecimal) {
  const struct {
    std::string text;
    int32_t value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-5", -5},
      {"+7", 7},
      {"  12", 12},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$FF", 255},
      {"$ff", 255},
      {"0x1A", 26},
      {"-$10", -16},
      {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"007", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToInt(c.text), c.value);
  }
}

TEST(StrToInt, RaisesTheConversionErrorNamingTheText) {
  // Blanks are accepted before the number but not after it, and a tab does not count as a blank.
  for (const std::string text : {"", " ", "abc", "12 ", "1.5", "$", "$ZZ", "-", "2147483648", "-2147483649",
                                 "$100000000", "1e3", "\t5"}) {
    SCOPED_TRACE(text);
    try {
      StrToInt(text);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
      EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
    }
  }
}

TEST(ParseReal, TakesThePlatformSyntaxAsTheWholeText) {
  const struct {
    std::string text;
    double value;
  } valid[] = {
      {"2.5", 2.5}, {"3", 3}, {"-1.25", -1.25}, {"+4", 4}, {".5", 0.5}, {"5.", 5},
      {"1e2", 100}, {"1E+2", 100}, {"2.5e-1", 0.25}, {" 7 ", 7}, {"0", 0},
  };
  for (const auto& c : valid) {
    SCOPED_TRACE(c.text);
    // The assertion ends the test before the next line could dereference an empty optional.
    ASSERT_TRUE(ParseReal(c.text).has_value());
    EXPECT_DOUBLE_EQ(*ParseReal(c.text), c.value);
  }
  // 1e999 is too large for a double and is refused, not turned into infinity.
  for (const std::string text : {"", " ", "2,5", "1.2.3", "1e", "e5", ".", "-", "1 000", "inf", "nan", "0x10",
                                 "1e999", "12abc", "\t1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseReal(text).has_value());
  }
}

TEST(FormatFixed, RoundsFifteenSignificantDigitsHalfAwayFromZero) {
  // A value that rounds to zero loses its minus sign, so -0.001 gives "0.00". A negative count of
  // decimals acts as 0, so 12.5 with -3 gives "13", and a count of 25 is cut to 18.
  const struct {
    double value;
    int decimals;
    std::string text;
  } cases[] = {
      {7.5, 2, "7.50"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {1.005, 2, "1.01"},  // 1.00499999999999989... is 1.00500000000000 to 15 digits
      {2.675, 2, "2.68"},
      {0.125, 2, "0.13"},
      {1.0 / 3.0, 4, "0.3333"},
      {-0.001, 2, "0.00"},
      {0.005, 2, "0.01"},
      {0.0004, 2, "0.00"},
      {999.996, 2, "1000.00"},
      {123456.0, 0, "123456"},
      {1e20, 1, "100000000000000000000.0"},
      {0, 3, "0.000"},
      {-0.0, 1, "0.0"},
      {12.5, -3, "13"},
      {1.5, 25, "1.500000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
  }
}

TEST(FormatFixed, RaisesOverflowForValuesThatAreNotFinite) {
  EXPECT_THROW(FormatFixed(std::numeric_limits<double>::infinity(), 2), EOverflow);
  EXPECT_THROW(FormatFixed(std::nan(""), 2), EOverflow);
}

}  // namespace
}  // namespace ka
