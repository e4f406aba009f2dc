/*
 * Checks TryStrToInt, which reports success through its result and writes the number through a
 * reference. Each IntCase row runs through one parameterised test that checks the result and the
 * variable together, so a failed conversion must also leave the variable as it was.
 */
#include "ka/str_to_int.h"

#include <gtest/gtest.h>

#include <string>

namespace ka {
namespace {

struct IntCase {
  const char* name;
  const char* text;
  bool converts;
  // Not read when converts is false; the failing rows just fill it with 0.
  int32_t value;
};

class TryStrToIntCase : public ::testing::TestWithParam<IntCase> {};

TEST_P(TryStrToIntCase, ConvertsOrLeavesTheValue) {
  // No row expects 4711, so a conversion that wrongly writes or wrongly skips the variable is
  // noticed.
  int32_t value = 4711;
  EXPECT_EQ(TryStrToInt(GetParam().text, value), GetParam().converts);
  EXPECT_EQ(value, GetParam().converts ? GetParam().value : 4711);
}

// The limits are tested on both sides: 2147483647 converts and 2147483648 does not. Leading zeros
// do not count towards the size, and the row Huge is too long even for 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, TryStrToIntCase,
    ::testing::Values(IntCase{"Decimal", "42", true, 42}, IntCase{"Negative", "-17", true, -17},
                      IntCase{"Plus", "+8", true, 8}, IntCase{"LeadingBlanks", "  12", true, 12},
                      IntCase{"Largest", "2147483647", true, 2147483647},
                      IntCase{"Smallest", "-2147483648", true, INT32_MIN},
                      IntCase{"LeadingZeros", "000000000000007", true, 7},
                      IntCase{"Hex", "$FF", true, 255}, IntCase{"HexLower", "$800000", true, 0x800000},
                      IntCase{"HexAllBits", "$FFFFFFFF", true, -1},
                      IntCase{"NegativeHex", "-$10", true, -16},
                      IntCase{"Empty", "", false, 0}, IntCase{"OnlyBlanks", "   ", false, 0},
                      IntCase{"OnlySign", "-", false, 0}, IntCase{"OnlyDollar", "$", false, 0},
                      IntCase{"TrailingJunk", "12x", false, 0}, IntCase{"TrailingBlank", "12 ", false, 0},
                      IntCase{"InnerBlank", "1 2", false, 0}, IntCase{"Fraction", "1.5", false, 0},
                      IntCase{"TooLarge", "2147483648", false, 0},
                      IntCase{"TooSmall", "-2147483649", false, 0},
                      IntCase{"HexTooLarge", "$100000000", false, 0},
                      IntCase{"HexDigitInDecimal", "1F", false, 0}, IntCase{"BadHexDigit", "$FG", false, 0},
                      IntCase{"TwoSigns", "+-1", false, 0}, IntCase{"Huge", "99999999999999999999999", false, 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ka
