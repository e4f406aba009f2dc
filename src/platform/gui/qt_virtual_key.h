#pragma once

// Windows virtual-key codes for Qt key events: the numbers that the course program's key
// routines compare against (13 Enter, 27 Escape, 37 to 40 the arrows, 65 to 90 the letters,
// 112 to 123 F1 to F12, 144 NumLock, ...). Symbols are mapped to the key that carries them on a
// US keyboard, as Windows names keys by position for punctuation ("!" is the key "1", ":" the
// key VK_OEM_1). Letters of other alphabets take the Latin key at the same place.

#include <QKeyEvent>
#include <cstdint>

namespace plat {

inline constexpr int32_t kVkNumLock = 144;
inline constexpr int32_t kVkF8 = 119;

// The code for a Qt key (keypad: the event came from the numeric keypad; nativeScanCode: the
// X11 key code, 0 when unknown). 0 when the key has no virtual-key code.
int32_t VirtualKeyFromQt(int qtKey, bool keypad, uint32_t nativeScanCode);

int32_t VirtualKeyOf(const QKeyEvent& event);

}  // namespace plat
