#pragma once

// Small course programs (VXBC files) for the tests that run the player.

#include <string>

namespace vx::test {

// An init routine that creates the System object (class 1), then, when asked, executes `stop`;
// an empty final routine.
std::string SystemObjectProgram(bool stopAfterwards = false);

}  // namespace vx::test
