// Arbitrary VXBC files as a course's "bytecode.bin" in the real player: the real object manager
// creates every class the program asks for and the real objects, the System object first,
// answer its messages; the player then delivers timer ticks, a click and a key. A program's
// errors end in their boxes (at start-up also with the start-up exit code); a crash, a
// sanitizer report, a leak or a hang is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "course_fuzzing.h"
#include "vexa/vm/director.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  vexa_fuzz::InitCourseFuzzing(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexa_test::CourseSetup course;
  course.resources[std::string(vx::kCourseBytecodeName)] = std::string(reinterpret_cast<const char*>(data), size);
  course.instructionBudget = vexa_fuzz::kCourseProgramInstructionBudget;
  course.scriptLineBudget = vexa_fuzz::kScriptLineBudget;
  vexa_fuzz::PlayCourse(std::move(course));
  return 0;
}
