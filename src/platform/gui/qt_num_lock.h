#pragma once

// The NumLock key's toggle state, which switches the developer's debug overlay. It is read from
// the X server's keyboard indicators; without an X display (offscreen, Wayland) it reads as off.
// Needs a QGuiApplication.

#include <optional>

namespace plat {

bool IsNumLockOn();

// Tests only: makes IsNumLockOn answer the value (nothing: the keyboard again).
void SetNumLockStateForTesting(std::optional<bool> on);

}  // namespace plat
