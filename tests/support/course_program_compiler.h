#pragma once

// Course programs for the tests that run the player, written in the course program's language
// and compiled by vxc's compiler as the built-in program is; bytecode/protocol comes first, so
// the source needs no import of it.

#include <string>

#include "compiler.h"
#include "support/course_player.h"

namespace vexa_test {

// The VXBC file (a course's "bytecode.bin") and its map. A compile error raises
// vxc::CompileError, a std::runtime_error with vxc's report ("course.vxs:3:1: expected ';'").
vxc::CompiledImage CompileCourseProgram(const std::string& source);

// A course whose "bytecode.bin" is the program compiled from source, with its map.
CourseSetup CourseWithProgram(const std::string& source);

}  // namespace vexa_test
