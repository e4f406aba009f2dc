// An arbitrary dictionary for the demo's question test, read by the built-in application as the
// test scene starts: its type line, its rows of fields and answers, its comment lines. The scene
// itself and every other resource are the demo course's. A damaged dictionary ends in its box;
// a crash, a sanitizer report, a leak or a hang is a finding.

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
  vexa_test::CourseSetup course;
  course.resources = *demoResources;
  course.resources["main.sce"] = demoResources->at("sp3_test.sce");
  course.resources["sp3_dict.txt"] = std::string(reinterpret_cast<const char*>(data), size);
  course.instructionBudget = vexa_fuzz::kBuiltinProgramInstructionBudget;
  course.scriptLineBudget = vexa_fuzz::kScriptLineBudget;
  vexa_fuzz::PlayCourse(std::move(course));
  return 0;
}
