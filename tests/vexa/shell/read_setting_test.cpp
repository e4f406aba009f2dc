/*
 * Checks how one setting is read from the configuration lines, as text, boolean or integer. The
 * last line that starts with the key and a blank decides, and its remainder has to be exactly one
 * token, quoted if it holds blanks. Without such a line the default is returned. A wrong number of
 * tokens shows a box and fails an assertion, while a value of the wrong type throws a conversion
 * error.
 */
#include "vexa/shell/read_setting.h"

#include <gtest/gtest.h>

#include "ka/assertion.h"
#include "ka/text_utils.h"
#include "support/recording_dialogs.h"
#include "vexa/core/split_params.h"

namespace vx {
namespace {

using Lines = std::vector<std::string>;

struct SettingCase {
  const char* name;
  Lines lines;
  const char* key;
  const char* expected;
};

class ReadSettingCases : public ::testing::TestWithParam<SettingCase> {};

// The recorder also proves that no case brings up an error box on the way to its value.
TEST_P(ReadSettingCases, GivesTheValueOfTheLastLineForTheKey) {
  plat::RecordingDialogs boxes;
  plat::ScopedDialogs scoped(boxes);
  EXPECT_EQ(ReadSetting(GetParam().lines, GetParam().key, "default"), GetParam().expected);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// In EarlierBadLineIsNeverLookedAt the value "1 2" would be an error if it were read, but the
// later line already decides. The key must match in case, stand at the very start and be followed
// by a blank, so setSceneWidthMax and a bare setProductName both leave the default. Backquotes
// allow double quotes inside a value.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadSettingCases,
    ::testing::Values(
        SettingCase{"NoLines", {}, "setSceneWidth", "default"},
        SettingCase{"LastLineWins", {"setSceneWidth 800", "setLogging true", "setSceneWidth 1024"}, "setSceneWidth",
                    "1024"},
        SettingCase{"EarlierBadLineIsNeverLookedAt", {"setSceneWidth 1 2", "setSceneWidth 1024"}, "setSceneWidth",
                    "1024"},
        SettingCase{"SecondBlankBelongsToTheValue", {"setSceneWidth  800"}, "setSceneWidth", "800"},
        SettingCase{"KeyWithoutBlankIsNoSettingLine", {"setProductName"}, "setProductName", "default"},
        SettingCase{"QuotedValueHoldsBlanks", {"setProductName \"Kolt Deutsch 1\""}, "setProductName",
                    "Kolt Deutsch 1"},
        SettingCase{"BackquotedValueHoldsBlanks", {"setProductName `A \"B\" C`"}, "setProductName", "A \"B\" C"},
        SettingCase{"KeyDiffersInCase", {"setscenewidth 800", "SetSceneWidth 900"}, "setSceneWidth", "default"},
        SettingCase{"KeyIsOnlyAPrefixOfAnother", {"setSceneWidthMax 800"}, "setSceneWidth", "default"},
        SettingCase{"KeyNotAtTheStartOfTheLine", {" setSceneWidth 800"}, "setSceneWidth", "default"},
        SettingCase{"UnknownKeysAreIgnored", {"setSomethingElse 5", "// comment"}, "setSceneWidth", "default"},
        SettingCase{"TrailingBlanksAreNoToken", {"setLicenseType N   "}, "setLicenseType", "N"}),
    [](const auto& info) { return std::string(info.param.name); });

// The line number expected in the message counts from 1 and includes lines for other keys.
struct MalformedCase {
  const char* name;
  Lines lines;
  int lineNumber;
};

class MalformedSettingLines : public ::testing::TestWithParam<MalformedCase> {};

// Two effects are checked: exactly one error box, then the exception.
TEST_P(MalformedSettingLines, ShowTheOneParameterBoxThenFailAnAssertion) {
  plat::RecordingDialogs boxes;
  plat::ScopedDialogs scoped(boxes);
  EXPECT_THROW(ReadSetting(GetParam().lines, "setProductName", ""), ka::EAssertionFailure);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].kind, plat::BoxKind::Error);
  EXPECT_EQ(boxes.Boxes()[0].text, OnlyOneParameterText(GetParam().lineNumber));
}

// The key with its blank makes a line count as a setting, so having nothing but blanks behind it
// is an error and not a reason to use the default. Too few and too many tokens give the same
// message.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedSettingLines,
    ::testing::Values(MalformedCase{"KeyAndBlankWithoutValue", {"setLogging true", "setProductName "}, 2},
                      MalformedCase{"TwoTokens", {"setProductName Kolt Deutsch", "setLogging true"}, 1},
                      MalformedCase{"OnlyBlanksAfterTheKey", {"x", "y", "setProductName    "}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadSetting, OneParameterTextNamesTheLine) {
  EXPECT_EQ(OnlyOneParameterText(7), "Error in vexa.cfg line #7: Only one parameter allowed.");
}

// Splitting into tokens fails before they can be counted, so this exception differs from the one
// for a wrong count.
TEST(ReadSetting, UnclosedQuoteIsTheTokenizersError) {
  EXPECT_THROW(ReadSetting({"setProductName \"Kolt"}, "setProductName", ""), EQuotationMismatch);
}

struct BoolCase {
  const char* name;
  Lines lines;
  bool defaultValue;
  bool expected;
};

class BoolSettings : public ::testing::TestWithParam<BoolCase> {};

// The last two cases set a default opposite to the line, so a result taken from the default would
// show.
TEST_P(BoolSettings, ReadExactlyTrueOrFalse) {
  EXPECT_EQ(ReadBoolSetting(GetParam().lines, "setLogging", GetParam().defaultValue), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, BoolSettings,
                         ::testing::Values(BoolCase{"DefaultFalse", {}, false, false},
                                           BoolCase{"DefaultTrue", {}, true, true},
                                           BoolCase{"True", {"setLogging true"}, false, true},
                                           BoolCase{"False", {"setLogging false"}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoolSetting, AnyOtherWordIsTheBooleanConversionError) {
  // The quoted empty value is one token, so it passes the count and fails only in the conversion.
  for (const char* value : {"yes", "True", "1", "\"\""}) {
    try {
      ReadBoolSetting({std::string("setLogging ") + value}, "setLogging", false);
      ADD_FAILURE() << value << " was taken";
    } catch (const ka::EConvertError& error) {
      // Searches for the fixed text inside the message instead of comparing the whole.
      EXPECT_NE(error.Message().find(ka::kInvalidBooleanText), std::string::npos) << value;
    }
  }
}

struct IntCase {
  const char* name;
  const char* value;
  int32_t expected;
};

class IntSettings : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntSettings, ReadDecimalNumbers) {
  EXPECT_EQ(ReadIntSetting({std::string("setSceneWidth ") + GetParam().value}, "setSceneWidth", 640),
            GetParam().expected);
}

// Signs and leading zeros are accepted, and 0480 is decimal 480. The smallest value is written as
// a subtraction because 2147483648 does not fit an int as a literal.
INSTANTIATE_TEST_SUITE_P(Values, IntSettings,
                         ::testing::Values(IntCase{"Plain", "800", 800}, IntCase{"Negative", "-5", -5},
                                           IntCase{"Plus", "+12", 12}, IntCase{"LeadingZeros", "0480", 480},
                                           IntCase{"Largest", "2147483647", 2147483647},
                                           IntCase{"Smallest", "-2147483648", -2147483647 - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntSetting, DefaultWithoutLine) { EXPECT_EQ(ReadIntSetting({}, "setSceneWidth", 640), 640); }

TEST(IntSetting, NonNumbersAreTheConversionError) {
  // 2147483648 is one above the largest value and must be refused, not wrapped around. A second
  // sign, a fraction, trailing letters and a dollar prefix are refused too.
  for (const char* value : {"abc", "80x", "", "+-5", "--5", "2147483648", "12.5", "$1F"}) {
    try {
      // The quotes keep the empty value a token; without them it would end in the assertion for a
      // missing parameter.
      ReadIntSetting({std::string("setSceneWidth \"") + value + "\""}, "setSceneWidth", 640);
      ADD_FAILURE() << value << " was taken";
    } catch (const ka::EConvertError& error) {
      EXPECT_EQ(error.Message(), InvalidIntegerText(value));
    }
  }
}

}  // namespace
}  // namespace vx
