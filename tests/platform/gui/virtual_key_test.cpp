/*
 * Checks the translation of a Qt key, a keypad flag and a scan code into a Windows virtual key
 * code. Each table row is one call of VirtualKeyFromQt with its expected result.
 */
#include "platform/gui/qt_virtual_key.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

struct KeyCase {
  const char* name;
  int qtKey;
  // Separates keys that share a Qt code: a 5 on the keypad gives 101, and a plus gives 107 there
  // but 187 on the main block.
  bool keypad;
  // Zero where the row gives no scan code; the Qt key alone then has to settle the result.
  uint32_t scanCode;
  // Zero means that no code was found.
  int32_t virtualKey;
};

class VirtualKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeys, AreTheWindowsCodesOfTheKeys) {
  EXPECT_EQ(VirtualKeyFromQt(GetParam().qtKey, GetParam().keypad, GetParam().scanCode), GetParam().virtualKey);
}

// Letters and digits equal their ASCII codes, and shifted characters go back to the key they sit
// on, so a left parenthesis gives '9'. Keys that Qt names by a character outside that set are
// found by position: the Cyrillic letter with scan code 24 gives 'Q', and Ö with 47 gives 186, the
// same key as the colon. Ö without a scan code gives 0, as does scan code 9, which lies outside
// the block of character keys.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeys,
    ::testing::Values(KeyCase{"LetterA", Qt::Key_A, false, 0, 'A'}, KeyCase{"LetterZ", Qt::Key_Z, false, 0, 'Z'},
                      KeyCase{"Digit0", Qt::Key_0, false, 0, '0'}, KeyCase{"Digit9", Qt::Key_9, false, 0, '9'},
                      KeyCase{"ShiftedDigit", Qt::Key_ParenLeft, false, 0, '9'},
                      KeyCase{"Return", Qt::Key_Return, false, 0, 13}, KeyCase{"KeypadEnter", Qt::Key_Enter, true, 0, 13},
                      KeyCase{"Escape", Qt::Key_Escape, false, 0, 27}, KeyCase{"Space", Qt::Key_Space, false, 0, 32},
                      KeyCase{"Backspace", Qt::Key_Backspace, false, 0, 8}, KeyCase{"Backtab", Qt::Key_Backtab, false, 0, 9},
                      KeyCase{"Left", Qt::Key_Left, false, 0, 37}, KeyCase{"Down", Qt::Key_Down, false, 0, 40},
                      KeyCase{"KeypadHomeWithoutNumLock", Qt::Key_Home, true, 0, 36},
                      KeyCase{"Delete", Qt::Key_Delete, false, 0, 46}, KeyCase{"F1", Qt::Key_F1, false, 0, 112},
                      KeyCase{"F12", Qt::Key_F12, false, 0, 123}, KeyCase{"NumLock", Qt::Key_NumLock, false, 0, 144},
                      KeyCase{"Shift", Qt::Key_Shift, false, 0, 16}, KeyCase{"KeypadDigit", Qt::Key_5, true, 0, 101},
                      KeyCase{"KeypadPlus", Qt::Key_Plus, true, 0, 107}, KeyCase{"MainPlus", Qt::Key_Plus, false, 0, 187},
                      KeyCase{"KeypadDecimal", Qt::Key_Period, true, 0, 110},
                      KeyCase{"Colon", Qt::Key_Colon, false, 0, 186}, KeyCase{"Question", Qt::Key_Question, false, 0, 191},
                      KeyCase{"Tilde", Qt::Key_AsciiTilde, false, 0, 192}, KeyCase{"Bar", Qt::Key_Bar, false, 0, 220},
                      KeyCase{"CyrillicLetterAtQ", 0x0439, false, 24, 'Q'},
                      KeyCase{"UmlautAtSemicolon", Qt::Key_Odiaeresis, false, 47, 186},
                      KeyCase{"UnknownWithoutScanCode", Qt::Key_Odiaeresis, false, 0, 0},
                      KeyCase{"ScanCodeOutsideTheBlock", 0x0439, false, 9, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plat
