#pragma once

// A scene fixture: one end-to-end test of the built-in application written as one file, a
// course's scene script whose directive lines ("//=", comments to the interpreter) give the
// course's other files, the learner's actions and what the learner should see, in the order of
// the file. tests/e2e/scenes/README.md describes the directives.
//
// A failed expectation, and a directive that cannot be read, fail the running test at the
// fixture's file and line: "path:line: expected ..., got ...".

#include <string>
#include <string_view>
#include <vector>

#include "support/course_player.h"

namespace vexa_test {

// An action or an expectation, at its line of the fixture.
struct SceneStep {
  int line = 0;
  std::string name;
  std::vector<std::string> arguments;
  // "error": the interpreter's box for the script line below the directive.
  std::string errorBox;
};

class SceneFixture {
 public:
  // Reads the fixture's text; path names it in the failures.
  SceneFixture(std::string path, std::string_view text);
  static SceneFixture FromFile(const std::string& path);

  // Plays the course in the in-process player, running the steps in order. Nothing plays when
  // a directive could not be read.
  void Play() const;

 private:
  void ReadDirective(int line, std::string_view text);
  void AddCourseFile(int line, const std::vector<std::string>& arguments);
  void AddPicture(int line, const std::vector<std::string>& arguments);
  void ExpectNewFile(int line, const std::string& name);
  void Fail(int line, const std::string& message);

  std::string path_;
  CourseSetup course_;
  std::vector<SceneStep> steps_;
  int lineCount_ = 0;
  bool readable_ = true;
};

}  // namespace vexa_test
