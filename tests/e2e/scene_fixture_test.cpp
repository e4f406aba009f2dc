// The scene-fixture driver's own reports: a fixture that does not hold fails at its file and
// line with what it expected and what it got.

#include "e2e/scene_fixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vexa_test {
namespace {

struct ReportCase {
  const char* name;
  std::vector<std::string> lines;  // after the type line, which is line 1
  std::vector<std::string> failures;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class SceneFixtureReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(SceneFixtureReports, NameTheLineWithWhatWasExpectedAndWhatCame) {
  std::string text = "//!type JI3\n";
  for (const std::string& line : GetParam().lines) text += line + "\n";
  ::testing::TestPartResultArray results;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    SceneFixture("x.sce", text).Play();
  }
  std::vector<std::string> failures;
  for (int i = 0; i < results.size(); ++i) {
    const ::testing::TestPartResult& result = results.GetTestPartResult(i);
    EXPECT_STREQ(result.file_name(), "x.sce");
    failures.push_back(result.message());
  }
  EXPECT_EQ(failures, GetParam().failures);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SceneFixtureReports,
    ::testing::Values(
        ReportCase{"BoxOfAnotherText", {"msgBox one", "//= box two"},
                   {"x.sce:3: expected box \"two\", got box \"one\""}},
        ReportCase{"BoxNeverShown", {"//= box one"}, {"x.sce:2: expected box \"one\", got no box"}},
        ReportCase{"BoxNotExpected", {"msgBox `one two`", "msgBox three"},
                   {"x.sce:3: expected no other box, got box \"one two\", box \"three\""}},
        ReportCase{"BoxBeforeAnAction", {"msgBox one", "//= click 5 5"},
                   {"x.sce:3: expected no box before this action, got box \"one\""}},
        // The error box quotes the line below the directive, numbered in the course's file.
        ReportCase{"ErrorOfAnotherReason", {"//= error \"Too many\"", "setSceneVar v"},
                   {"x.sce:2: expected error box \"Error in file \\\"main.sce\\\" line 3:\\r\\n\\r\\nsetSceneVar "
                    "v\\r\\n\\r\\n(Too many.)\", got error box \"Error in file \\\"main.sce\\\" line "
                    "3:\\r\\n\\r\\nsetSceneVar v\\r\\n\\r\\n(Too few parameters; 1 found, total of 2 required.)\""}},
        ReportCase{"ErrorInAnotherFile", {"executeCmd other.sce", "//= file other.sce", "//!type JI3",
                                          "//= error \"\"", "gotoIf x < 1 end"},
                   {}},
        ReportCase{"VariableOfAnotherValue", {"setSceneVar v 1", "//= var sceneVar v \"2\""},
                   {"x.sce:3: expected sceneVar[v] \"2\", got \"1\""}},
        ReportCase{"SceneOfAnotherName", {"//= scene other.sce"},
                   {"x.sce:2: expected scene other.sce, got scene main.sce"}},
        ReportCase{"SessionLogRowNeverWritten", {"//= log-row main.sce Checked fine"},
                   {"x.sce:2: expected session-log row \"main.sce\\tChecked\\tfine\", got no more rows"}},
        ReportCase{"QuitNeverAsked", {"//= quit"}, {"x.sce:2: expected the program to quit, got it running"}},
        ReportCase{"ImageDialogNeverShown", {"//= image-dialog a.img x"},
                   {"x.sce:2: expected image dialog a.img x, got no image dialog"}},
        ReportCase{"ImageDialogOfAnotherPicture",
                   {"//= answer hot-spot a", "showImageDlg b.img a,0,0,1,1 v", "//= image-dialog a.img a,0,0,1,1"},
                   {"x.sce:4: expected image dialog a.img a,0,0,1,1, got image dialog b.img a,0,0,1,1 0"}},
        ReportCase{"ActionOnNoSprite", {"//= click nowhere"},
                   {"x.sce:2: expected a sprite with the object ID nowhere, got none"}},
        // A fixture that cannot be read plays nothing.
        ReportCase{"UnknownDirective", {"msgBox never", "//= bogus"},
                   {"x.sce:3: expected a directive (file, picture, answer, click, drag, key, type, box, error, var, "
                    "scene, log-row, quit, image-dialog), got bogus"}},
        ReportCase{"UnclosedQuote", {"//= box \"one"}, {"x.sce:2: expected a closing quote, got the end of the line"}},
        ReportCase{"ErrorWithoutALineBelow", {"//= error reason"},
                   {"x.sce:2: expected a script line below, got the end of main.sce"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa_test
