#pragma once

// The in-process player (support/course_player.h) for fuzz targets. A fuzzed course may ask for
// anything a course can ask for: to wait a day, to start a program, to delete a file, to set a
// timer that never stops. Here none of that reaches the machine or outlasts the input: waits
// on the fuzzing thread end at once, no program starts, only files under the fuzz process's own
// scratch folder can be deleted (temporary files and the courses are made there), timers tick
// only when fired, and the course program and its scene-script interpreters run on budgets.

#include <string_view>

#include "support/course_player.h"

namespace vexa_fuzz {

// Once per process, from LLVMFuzzerInitialize: Qt's offscreen platform (unless another is set)
// and the application object, the scratch folder and the timers.
void InitCourseFuzzing(int* argc, char*** argv);

// Plays the course: starts the player on it (questions answered No, choices none), then, while
// the program runs, fires every live timer once, clicks the middle of the scene and presses
// Return. An internal-error halt ends the current run as an error does.
void PlayCourse(vexa_test::CourseSetup course);

}  // namespace vexa_fuzz
