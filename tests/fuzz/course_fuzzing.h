#pragma once

// The in-process player (support/course_player.h) for fuzz targets. A fuzzed course may ask for
// anything a course can ask for: to wait a day, to start a program, to delete a file, to set a
// timer that never stops. Here none of that reaches the machine or outlasts the input: waits
// on the fuzzing thread end at once, no program starts, only files under the fuzz process's own
// scratch folder can be deleted (temporary files and the courses are made there), timers tick
// only when fired, and the course program and its scene-script interpreters run on budgets.

#include <cstdint>
#include <map>
#include <string>

#include "support/course_player.h"

namespace vexa_fuzz {

// Instruction budgets: for a fuzzed course program, which can spend each instruction on a new
// object or a scene change (whose cost grows with the objects alive), and for the built-in
// program, which runs a few thousand instructions for each line of a fuzzed scene script.
inline constexpr int64_t kCourseProgramInstructionBudget = 100000;
inline constexpr int64_t kBuiltinProgramInstructionBudget = 2000000;
// Lines for each scene-script interpreter: a script's loop ends here.
inline constexpr int64_t kScriptLineBudget = 5000;

// Once per process, from LLVMFuzzerInitialize: Qt's offscreen platform (unless another is set)
// and the application object, the scratch folder and the timers.
void InitCourseFuzzing(int* argc, char*** argv);

// Plays the course, which must set its budgets: starts the player on it (questions answered
// No, choices none), then, while the program runs, fires every live timer once, clicks the
// middle of the scene and presses Return. An internal-error halt ends the current run as an
// error does.
void PlayCourse(vexa_test::CourseSetup course);

// The demo course's resources by name, but its configuration, whose login would stop every
// scene before it ran.
std::map<std::string, std::string> DemoCourseResources();

}  // namespace vexa_fuzz
