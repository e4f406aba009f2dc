#pragma once

// The system's warning sounds.

#include <functional>

namespace plat {

// The exclamation sound with which a control refuses a key.
void ExclamationBeep();

// Tests only: ExclamationBeep calls this in place of the sound; an empty one restores it.
void SetExclamationBeepForTesting(std::function<void()> beep);

}  // namespace plat
