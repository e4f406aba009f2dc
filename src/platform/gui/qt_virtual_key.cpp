#include "platform/gui/qt_virtual_key.h"

#include <array>
#include <utility>

namespace plat {
namespace {

// Windows virtual-key codes that are not plain ASCII letters or digits.
// clang-format off
enum : int32_t {
  kVkBack = 8, kVkTab = 9, kVkClear = 12, kVkReturn = 13, kVkShift = 16, kVkControl = 17,
  kVkMenu = 18, kVkPause = 19, kVkCapital = 20, kVkEscape = 27, kVkSpace = 32, kVkPrior = 33,
  kVkNext = 34, kVkEnd = 35, kVkHome = 36, kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40,
  kVkSnapshot = 44, kVkInsert = 45, kVkDelete = 46, kVkLWin = 91, kVkApps = 93,
  kVkNumpad0 = 96, kVkMultiply = 106, kVkAdd = 107, kVkSubtract = 109, kVkDecimal = 110,
  kVkDivide = 111, kVkF1 = 112, kVkScroll = 145, kVkOem1 = 186, kVkOemPlus = 187,
  kVkOemComma = 188, kVkOemMinus = 189, kVkOemPeriod = 190, kVkOem2 = 191, kVkOem3 = 192,
  kVkOem4 = 219, kVkOem5 = 220, kVkOem6 = 221, kVkOem7 = 222,
};

constexpr std::pair<int, int32_t> kNamedKeys[] = {
    {Qt::Key_Backspace, kVkBack},
    {Qt::Key_Tab, kVkTab},
    {Qt::Key_Backtab, kVkTab},
    {Qt::Key_Clear, kVkClear},
    {Qt::Key_Return, kVkReturn},
    {Qt::Key_Enter, kVkReturn},
    {Qt::Key_Shift, kVkShift},
    {Qt::Key_Control, kVkControl},
    {Qt::Key_Alt, kVkMenu},
    {Qt::Key_AltGr, kVkMenu},
    {Qt::Key_Pause, kVkPause},
    {Qt::Key_CapsLock, kVkCapital},
    {Qt::Key_Escape, kVkEscape},
    {Qt::Key_Space, kVkSpace},
    {Qt::Key_PageUp, kVkPrior},
    {Qt::Key_PageDown, kVkNext},
    {Qt::Key_End, kVkEnd},
    {Qt::Key_Home, kVkHome},
    {Qt::Key_Left, kVkLeft},
    {Qt::Key_Up, kVkUp},
    {Qt::Key_Right, kVkRight},
    {Qt::Key_Down, kVkDown},
    {Qt::Key_Print, kVkSnapshot},
    {Qt::Key_Insert, kVkInsert},
    {Qt::Key_Delete, kVkDelete},
    {Qt::Key_Meta, kVkLWin},
    {Qt::Key_Super_L, kVkLWin},
    {Qt::Key_Super_R, kVkLWin + 1},
    {Qt::Key_Menu, kVkApps},
    {Qt::Key_NumLock, kVkNumLock},
    {Qt::Key_ScrollLock, kVkScroll},
    // Punctuation, plain and shifted, at its US-keyboard key.
    {Qt::Key_Semicolon, kVkOem1},
    {Qt::Key_Colon, kVkOem1},
    {Qt::Key_Equal, kVkOemPlus},
    {Qt::Key_Plus, kVkOemPlus},
    {Qt::Key_Comma, kVkOemComma},
    {Qt::Key_Less, kVkOemComma},
    {Qt::Key_Minus, kVkOemMinus},
    {Qt::Key_Underscore, kVkOemMinus},
    {Qt::Key_Period, kVkOemPeriod},
    {Qt::Key_Greater, kVkOemPeriod},
    {Qt::Key_Slash, kVkOem2},
    {Qt::Key_Question, kVkOem2},
    {Qt::Key_QuoteLeft, kVkOem3},
    {Qt::Key_AsciiTilde, kVkOem3},
    {Qt::Key_BracketLeft, kVkOem4},
    {Qt::Key_BraceLeft, kVkOem4},
    {Qt::Key_Backslash, kVkOem5},
    {Qt::Key_Bar, kVkOem5},
    {Qt::Key_BracketRight, kVkOem6},
    {Qt::Key_BraceRight, kVkOem6},
    {Qt::Key_Apostrophe, kVkOem7},
    {Qt::Key_QuoteDbl, kVkOem7},
    // Shifted digits.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};
// clang-format on

// Keys of the numeric keypad whose code differs from the main keyboard's.
constexpr std::pair<int, int32_t> kKeypadKeys[] = {
    {Qt::Key_Asterisk, kVkMultiply}, {Qt::Key_Plus, kVkAdd},      {Qt::Key_Minus, kVkSubtract},
    {Qt::Key_Period, kVkDecimal},    {Qt::Key_Comma, kVkDecimal}, {Qt::Key_Slash, kVkDivide},
};

// The US-keyboard key at each X11 key code of the alphanumeric block (evdev code + 8), for keys
// whose symbol is neither a Latin letter nor on the US keyboard.
constexpr uint32_t kFirstX11Keycode = 10;
constexpr std::array<int32_t, 52> kUsKeysFromKeycode10 = {
    '1',        '2', '3',     '4', '5', '6', '7', '8',         '9',          '0',     kVkOemMinus,
    kVkOemPlus, 0,   0,  // 10-23
    'Q',        'W', 'E',     'R', 'T', 'Y', 'U', 'I',         'O',          'P',     kVkOem4,
    kVkOem6,    0,   0,  // 24-37
    'A',        'S', 'D',     'F', 'G', 'H', 'J', 'K',         'L',          kVkOem1, kVkOem7,
    kVkOem3,    0,   kVkOem5,                                                          // 38-51
    'Z',        'X', 'C',     'V', 'B', 'N', 'M', kVkOemComma, kVkOemPeriod, kVkOem2,  // 52-61
};

// Linear search over either table, with 0 for a key that is not found. Callers test the result as
// a condition, so no table entry may have the code 0.
int32_t Lookup(const auto& table, int qtKey) {
  for (const auto& [key, code] : table) {
    if (key == qtKey) return code;
  }
  return 0;
}

}  // namespace

int32_t VirtualKeyFromQt(int qtKey, bool keypad, uint32_t nativeScanCode) {
  if (keypad) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kVkNumpad0 + (qtKey - Qt::Key_0);
    if (int32_t code = Lookup(kKeypadKeys, qtKey)) return code;
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kVkF1 + (qtKey - Qt::Key_F1);
  if (int32_t code = Lookup(kNamedKeys, qtKey)) return code;
  if (nativeScanCode >= kFirstX11Keycode &&
      nativeScanCode < kFirstX11Keycode + kUsKeysFromKeycode10.size()) {
    return kUsKeysFromKeycode10[nativeScanCode - kFirstX11Keycode];
  }
  return 0;
}

int32_t VirtualKeyOf(const QKeyEvent& event) {
  return VirtualKeyFromQt(event.key(), event.modifiers().testFlag(Qt::KeypadModifier),
                          event.nativeScanCode());
}

}  // namespace plat
