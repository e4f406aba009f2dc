#pragma once

// Keystroke sequences that a course sends to the program's own focused window, in the classic
// send-keys syntax:
//   plain characters     themselves (upper-case letters with Shift)
//   +  ^  %              Shift, Ctrl, Alt for the next key, or for every key of a "(...)" group
//   ~                    Enter
//   {NAME}               a named key: BACKSPACE (BS, BKSP), BREAK, CAPSLOCK, DELETE (DEL), DOWN,
//                        END, ENTER, ESC, HELP, HOME, INSERT (INS), LEFT, NUMLOCK, PGDN, PGUP,
//                        PRTSC, RIGHT, SCROLLLOCK, TAB, UP, F1 to F16 (any letter case)
//   {c}                  the character c itself, also one of + ^ % ~ ( ) { } [ ]
//   {key n}              the key n times
// Keys never go to other programs' windows.

#include <string>
#include <string_view>
#include <vector>

#include "ka/base/exception.h"

namespace plat {

inline constexpr std::string_view kInvalidKeysText = "Invalid keystroke sequence: ";

// A sequence that breaks the syntax; the message quotes it.
class ESendKeysError : public ka::Exception {
 public:
  explicit ESendKeysError(std::string_view keys);
};

enum class NamedKey {
  None,  // a character
  Backspace,
  Break,
  CapsLock,
  Delete,
  Down,
  End,
  Enter,
  Escape,
  Help,
  Home,
  Insert,
  Left,
  NumLock,
  PageDown,
  PageUp,
  PrintScreen,
  Right,
  ScrollLock,
  Tab,
  Up,
  Function,
};

struct KeyStroke {
  NamedKey key = NamedKey::None;
  char character = 0;  // for NamedKey::None
  int function = 0;    // 1 to 16 for NamedKey::Function
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// The keystrokes of a sequence, in order; raises ESendKeysError for a broken one.
std::vector<KeyStroke> ParseSendKeys(std::string_view keys);

// Queues the keystrokes for the focused widget of the application's active window, as if they
// had been typed; with wait, returns once they have been processed. Nothing happens when no
// window of the program has the focus.
void SendKeys(std::string_view keys, bool wait);

}  // namespace plat
