// An arbitrary main scene script in the real player, run by the built-in application with its
// whole scene command set, on the demo course's other scenes, pictures and include files. The
// first byte switches developer mode (and NumLock with it, so that the developer display and
// the load checks run too); the rest is "main.sce". Script errors end in their boxes; a crash,
// a sanitizer report, a leak or a hang is a finding.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "course_fuzzing.h"

namespace {

const std::map<std::string, std::string>* demoResources = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  vexa_fuzz::InitCourseFuzzing(argc, argv);
  demoResources = new std::map<std::string, std::string>(vexa_fuzz::DemoCourseResources());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  vexa_test::CourseSetup course;
  course.resources = *demoResources;
  course.resources["main.sce"] = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  course.developerMode = course.numLock = (data[0] & 1) != 0;
  course.instructionBudget = vexa_fuzz::kBuiltinProgramInstructionBudget;
  course.scriptLineBudget = vexa_fuzz::kScriptLineBudget;
  vexa_fuzz::PlayCourse(std::move(course));
  return 0;
}
