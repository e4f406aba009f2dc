// The built-in application on small courses, in the real player: start-up and the engine check,
// the configuration file, the login scene, navigation by scene type and command texts, scene
// scripts with their labels, flow commands and sprite commands, and the developer keys and
// checks.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTextBrowser>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form.h"
#include "ka/message_log.h"
#include "platform/graphics/color.h"
#include "support/course_player.h"
#include "support/picture_writer.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "support/vxr1_bytes.h"
#include "vexa/res/user.h"
#include "vexa/res/user_data_file.h"
#include "vexa/view/view.h"

namespace vexa_test {
namespace {

using Boxes = std::vector<std::string>;

// The match is a plain substring search within one line. An empty list gives false, so a negative
// expectation also holds for a log that was not written at all; a test using one should first show
// that the log has some expected line.
bool HasLineContaining(const std::vector<std::string>& lines, std::string_view part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// --- Start-up and configuration

TEST(BuiltinStartup, WithoutConfigurationTheDefaultsStandAndTheFirstSceneRunsAtOnce) {
  CourseSetup course;
  course.resources["main.sce"] = SceneScript({"msgBox `main scene`"});
  CoursePlayer player(course);
  player.Start();
  // The exit code is set when start-up fails. A normal quit leaves it empty too, so this alone
  // does not say that the program is still running.
  EXPECT_EQ(player.ExitCode(), std::nullopt);
  EXPECT_EQ(player.ApplicationTitle(), "(productTitle not defined)");
  EXPECT_EQ(player.BoxTexts(), Boxes{"main scene"});
  EXPECT_EQ(player.CurrentSceneName(), "sceneScriptSceneProc");
}

// Commands that repeat overwrite the earlier value, and a parameter with a blank in it needs
// backquotes. Comment lines, empty lines and label lines have to pass without an error box, which
// the single expected box at the end confirms.
TEST(BuiltinStartup, TheLastTitleLineWinsAndEngineLinesAreAccepted) {
  CourseSetup course;
  course.resources["vexa.cfg"] = TextLines({"setProductTitle First", "setLogging false", "setSceneWidth 320",
                                         "setSceneHeight 240", "setRequireMediaDir false", "setText01_07 `Install`",
                                         "setText01_25 last", "setProductTitle `Second title`", "// a comment", "",
                                         ":aLabel"});
  // Variable references are replaced inside backquoted text as well, so the one box shows both the
  // full resource name and the name without its suffix.
  course.resources["main.sce"] = SceneScript({"msgBox `%@sceneVar[_sceResName] %@sceneVar[_sceResBaseName]`"});
  CoursePlayer player(course);
  player.Start();
  EXPECT_EQ(player.ExitCode(), std::nullopt);
  EXPECT_EQ(player.ApplicationTitle(), "Second title");
  EXPECT_EQ(player.BoxTexts(), Boxes{"main.sce main"});
}

// The name becomes the suffix of the test's name, the line goes into the configuration, and
// errorPart is looked for as a substring, because the box holds more text than the part compared
// here.
struct ConfigErrorCase {
  const char* name;
  const char* line;
  const char* errorPart;
};

class BuiltinConfigErrors : public ::testing::TestWithParam<ConfigErrorCase> {};

// An error in the configuration file shows the interpreter's box and ends the program.
TEST_P(BuiltinConfigErrors, EndTheProgramAfterTheErrorBox) {
  CourseSetup course;
  // The faulty line stands between two good ones, so the interpreter has already accepted a
  // command when it meets the error.
  course.resources["vexa.cfg"] = TextLines({"setProductTitle Fine", GetParam().line, "setProductTitle Never"});
  course.resources["main.sce"] = SceneScript({"msgBox `main scene`"});
  CoursePlayer player(course);
  player.Start();
  EXPECT_NE(player.ExitCode(), std::nullopt);
  // The main scene would show a box of its own. Exactly one box therefore proves both that the
  // error was reported once and that the scene did not run.
  ASSERT_EQ(player.Boxes().size(), 1U);
  EXPECT_NE(player.Boxes()[0].text.find(GetParam().errorPart), std::string::npos) << player.Boxes()[0].text;
  EXPECT_NE(player.Boxes()[0].text.find("vexa.cfg"), std::string::npos) << player.Boxes()[0].text;
}

// The licence type is case-sensitive: "n" is refused here, while the login fixture below uses "N"
// and gets its login scene. The last case leaves out the parameter altogether. The lambda's names
// must be unique and made of letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Lines, BuiltinConfigErrors,
    ::testing::Values(ConfigErrorCase{"UnknownCommand", "setProductColour red", "Unknown command \"setProductColour\""},
                      ConfigErrorCase{"LowerCaseLicenceType", "setLicenseType n", "licenseType"},
                      ConfigErrorCase{"NotAnInteger", "setLoginNameEditLeft left", "Invalid integer: \"left\""},
                      ConfigErrorCase{"MissingParameter", "setProductName", "setProductName"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The login scene

class BuiltinLogin : public ::testing::Test {
 protected:
  // Licence type N is what brings up the login scene before main.sce. The positions below are used
  // again as literal numbers by the tests: the OK area covers x 100 to 160 and y 100 to 120, the
  // Cancel area x 200 to 260 at the same height. Changing them here means changing the expected
  // bounds and the click points.
  BuiltinLogin() {
    course.resources["vexa.cfg"] = TextLines({"setLicenseType N", "setProductName `Demo`", "setLogging true",
                                           "setLoginNameEditLeft 100", "setLoginNameEditTop 50",
                                           "setLoginNameEditWidth 120", "setLoginOkBtnLeft 100",
                                           "setLoginOkBtnTop 100", "setLoginOkBtnWidth 60", "setLoginOkBtnHeight 20",
                                           "setLoginCancelBtnLeft 200", "setLoginCancelBtnTop 100",
                                           "setLoginCancelBtnWidth 60", "setLoginCancelBtnHeight 20"});
    // The learner's data file is written with the first user variable.
    course.resources["main.sce"] = SceneScript({"setUserVar started yes", "msgBox `Hello %@appVar[_currentLoginName]`"});
  }

  // The login scene's box; a destroyed one is hidden at once and freed later.
  QComboBox* NameBox(CoursePlayer& player) {
    std::vector<QComboBox*> boxes = player.Widgets<QComboBox>();
    std::erase_if(boxes, [](const QComboBox* box) { return box->isHidden(); });
    // More than one visible box counts as a failure just like none, so callers get a pointer only
    // when the answer is unambiguous.
    return boxes.size() == 1 ? boxes[0] : nullptr;
  }

  // A failed assertion in here leaves this helper but not the calling test, which then goes on to
  // its own expectations. If the course will ask whether to add the name, the answer has to be
  // scripted before this call, because the question comes up while Return is handled.
  void Enter(CoursePlayer& player, std::string_view name) {
    QComboBox* box = NameBox(player);
    ASSERT_NE(box, nullptr);
    // Text left in the box would otherwise be mixed with the typed name.
    box->setCurrentText(QString());
    player.TypeText(name);
    player.PressKey(Qt::Key_Return);
  }

  // A second start on the course: Anna is the one learner in the list, and logging on greets her
  // without asking whether to add her.
  void ExpectAnnaListedAndGreetedWithoutAQuestion() {
    CoursePlayer second(course);
    second.Start();
    QComboBox* box = NameBox(second);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), "Anna");
    Enter(second, "anna");
    EXPECT_EQ(second.BoxTexts(), Boxes{"Hello Anna"});
  }

  CourseSetup course;
};

TEST_F(BuiltinLogin, ShowsTheNameBoxAndTwoClickAreasWhereTheConfigurationPutsThem) {
  CoursePlayer player(course);
  player.Start();
  EXPECT_EQ(player.CurrentSceneName(), "loginScene");
  QComboBox* box = NameBox(player);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->geometry().left(), 100);
  EXPECT_EQ(box->geometry().top(), 50);
  EXPECT_EQ(box->geometry().width(), 120);
  EXPECT_TRUE(box->hasFocus());
  const std::vector<SceneSprite> sprites = player.Sprites();
  ASSERT_EQ(sprites.size(), 2U);
  // Bounds are left, top, right, bottom, not sizes: left 100 plus width 60 gives 160, top 100 plus
  // height 20 gives 120. The OK area comes first in the list, Cancel second.
  EXPECT_EQ(sprites[0].bounds, (ka::TRect{100, 100, 160, 120}));
  EXPECT_EQ(sprites[1].bounds, (ka::TRect{200, 100, 260, 120}));
  EXPECT_TRUE(player.BoxTexts().empty());
}

TEST_F(BuiltinLogin, ANewLearnerIsAskedAddedAndLoggedIn) {
  CoursePlayer player(course);
  player.Start();
  player.Dialogs().AnswerYesNo(true);
  Enter(player, "ANNA");
  EXPECT_EQ(player.BoxTexts(),
            (Boxes{"\"Anna\" was not found in the Demo user list.\r\n\r\nWould you like to add your name to Demo user list?",
                   "Hello Anna"}));
  EXPECT_EQ(NameBox(player), nullptr) << "the first scene replaced the login scene";
  EXPECT_NE(ReadWholeFile(player.LearnerFile("Anna", ".vxr")).find("started"), std::string::npos);
  EXPECT_TRUE(HasLineContaining(CoursePlayer::FileLines(player.LearnerFile("Anna", ".log")), "main.sce"));
}

TEST_F(BuiltinLogin, NoToTheQuestionKeepsTheLoginScene) {
  CoursePlayer player(course);
  player.Start();
  player.Dialogs().AnswerYesNo(false);
  Enter(player, "Bert");
  EXPECT_EQ(player.Boxes().size(), 1U);
  EXPECT_EQ(player.CurrentSceneName(), "loginScene");
  // A refused question must leave nothing stored, and an absent data file reads as an empty list
  // of lines.
  EXPECT_TRUE(CoursePlayer::FileLines(player.LearnerFile("Bert", ".vxr")).empty());
}

struct RefusedNameCase {
  const char* name;
  const char* typed;
  const char* text;
};

// The fixture already derives from the GoogleTest base class. Adding the parameter interface, and
// not TestWithParam, avoids inheriting that base a second time.
class BuiltinLoginRefusals : public BuiltinLogin, public ::testing::WithParamInterface<RefusedNameCase> {};

TEST_P(BuiltinLoginRefusals, ShowTheirTextAndKeepTheLoginScene) {
  CoursePlayer player(course);
  player.Start();
  // No answer is scripted, because a refused name is rejected before the question about adding it.
  Enter(player, GetParam().typed);
  EXPECT_EQ(player.BoxTexts(), Boxes{GetParam().text});
  EXPECT_EQ(player.CurrentSceneName(), "loginScene");
  ASSERT_NE(NameBox(player), nullptr);
  // The focus has to be back in the box so that the learner can correct the name without clicking
  // first.
  EXPECT_TRUE(NameBox(player)->hasFocus());
}

// The wording changes between eight and nine characters. "ann.anna" has eight and is called
// illegal; "anna.anna" has nine and gets the text that also mentions the length. Both contain a
// dot, so the pair differs in length alone.
INSTANTIATE_TEST_SUITE_P(
    Names, BuiltinLoginRefusals,
    ::testing::Values(
        RefusedNameCase{"Empty", "", "You didn't enter your name. Please enter your name and try again."},
        RefusedNameCase{"IllegalShort", "an/na",
                        "The name you entered contains illegal characters. Please correct the error and try again."},
        RefusedNameCase{"IllegalEightCharacters", "ann.anna",
                        "The name you entered contains illegal characters. Please correct the error and try again."},
        RefusedNameCase{"IllegalNineCharacters", "anna.anna",
                        "The name you entered is too long or contains illegal characters. Please correct the error and "
                        "try again."}),
    [](const auto& info) { return std::string(info.param.name); });

// A second session finds the learner of the first in the list and logs in without a question.
TEST_F(BuiltinLogin, AKnownLearnerIsListedAndLogsInWithoutAQuestion) {
  const ScratchDirectory users;
  course.iniSettings["UsersDir"] = users.Path();
  {
    CoursePlayer first(course);
    first.Start();
    first.Dialogs().AnswerYesNo(true);
    Enter(first, "anna");
    ASSERT_EQ(first.Boxes().size(), 2U);
  }
  ExpectAnnaListedAndGreetedWithoutAQuestion();
}

// A learner added at the login is known at the next start even when the course stored nothing
// for them: the data file is written at the login.
TEST_F(BuiltinLogin, ANewLearnerWhoseCourseStoresNothingIsListedAtTheNextStartAndNotAskedAgain) {
  const ScratchDirectory users;
  course.iniSettings["UsersDir"] = users.Path();
  course.resources["main.sce"] =
      SceneScript({"createSpriteEx1 quit 0 0 20 20 `` exitApplication", "msgBox `Hello %@appVar[_currentLoginName]`"});
  {
    CoursePlayer first(course);
    first.Start();
    first.Dialogs().AnswerYesNo(true);
    Enter(first, "anna");
    ASSERT_EQ(first.Boxes().size(), 2U);
    first.Click({10, 10});
    ASSERT_TRUE(first.QuitRequested());
  }
  EXPECT_EQ(ReadWholeFile(users / "Anna.vxr"), Vxr1Bytes().Magic().Int(0).Bytes()) << "the course stored something";
  ExpectAnnaListedAndGreetedWithoutAQuestion();
}

// The learner sees the login's own text; the cause is on stderr, and the file is kept as it was.
TEST_F(BuiltinLogin, ADamagedDataFileReadsAsLoggedOnAndIsKept) {
  const ScratchDirectory users;
  course.iniSettings["UsersDir"] = users.Path();
  const std::string damaged = Vxr1Bytes().Magic("VXR9").Int(1).Record("progress", "S", "12").Bytes();
  const std::string file = users.Write("Anna.vxr", damaged);
  CoursePlayer player(course);
  player.Start();
  ::testing::internal::CaptureStderr();
  Enter(player, "anna");
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(player.BoxTexts(), Boxes{"User \"Anna\" is already logged on!"});
  EXPECT_EQ(player.CurrentSceneName(), "loginScene");
  EXPECT_EQ(ReadWholeFile(file), damaged);
  EXPECT_NE(reported.find(std::string(vx::kLoginDataFileUnreadableText) + ": \"" + file + "\". " +
                          std::string(vx::kCorruptUserDataText)),
            std::string::npos)
      << reported;
}

TEST_F(BuiltinLogin, CancelEndsTheSession) {
  CoursePlayer player(course);
  player.Start();
  // This point lies inside the Cancel area, which spans 200 to 260 across and 100 to 120 down.
  player.Click({230, 110});
  EXPECT_TRUE(player.QuitRequested());
  EXPECT_TRUE(player.BoxTexts().empty());
}

TEST_F(BuiltinLogin, OkClickLogsInLikeEnter) {
  CoursePlayer player(course);
  player.Start();
  QComboBox* box = NameBox(player);
  ASSERT_NE(box, nullptr);
  // The text is set directly and no key is pressed, so the login can come only from the click on
  // the OK area.
  box->setCurrentText("carl");
  player.Dialogs().AnswerYesNo(true);
  player.Click({130, 110});
  EXPECT_EQ(player.BoxTexts().back(), "Hello Carl");
}

// --- Navigation

// A course whose main scene has one click area per command text, in a row of 20-pixel squares.
class BuiltinNavigation : public ::testing::Test {
 protected:
  // Builds main.sce from the command texts and has to run before the player is made from the
  // course. Square i starts at x = 20 * i: command 2 of a list becomes sprite s2 at 40 0 with size
  // 20 by 20. The backquotes around the command keep it one parameter even if it contains blanks.
  // Extra script lines follow after the sprites.
  void AddCommands(const std::vector<std::string>& commands, const std::vector<std::string>& more = {}) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < commands.size(); ++i) {
      lines.push_back("createSpriteEx1 s" + std::to_string(i) + " " + std::to_string(20 * i) + " 0 20 20 `` `" +
                      commands[i] + "`");
    }
    lines.insert(lines.end(), more.begin(), more.end());
    course.resources["main.sce"] = SceneScript(lines);
  }
  // Hits the middle of the square, for example (50, 10) for index 2, well away from the edges
  // shared with its neighbours.
  void ClickCommand(CoursePlayer& player, int index) { player.Click({20 * index + 10, 10}); }

  CourseSetup course;
};

TEST_F(BuiltinNavigation, ScenesByTypeAndName) {
  AddCommands({"unit.sce", "plain.sce"});
  // The first line is written out by hand to give it trailing blanks after the type, which must
  // not stop it from being recognised. The script body ends at once with END, so the box can come
  // only from the _startScene label, run after the scene is built.
  course.resources["unit.sce"] =
      "//!type JIX   \r\n" + TextLines({"END", ":_startScene", "msgBox `unit from %@sceneVar[_lastSceResName]`"});
  course.resources["plain.sce"] = SceneScript({"msgBox `plain`"});
  CoursePlayer player(course);
  player.Start();
  ClickCommand(player, 0);
  EXPECT_EQ(player.BoxTexts(), Boxes{"unit from main.sce"});
  EXPECT_EQ(player.CurrentSceneName(), "sceneScriptSceneProc");
}

TEST_F(BuiltinNavigation, RefusedAndMissingScenes) {
  course.resources["vexa.cfg"] = TextLines({"setLogging true"});
  course.resources["main.sce"] = SceneScript({"createSpriteEx1 s0 0 0 20 20 `` lower.sce",
                                        "createSpriteEx1 s1 20 0 20 20 `` empty.sce",
                                        "createSpriteEx1 s2 40 0 20 20 `` gone.sce"});
  // The box quotes this first line unchanged. For the empty resource below, the quoted part is
  // empty too.
  course.resources["lower.sce"] = "//!TYPE JI3\r\n" + TextLines({"msgBox never"});
  course.resources["empty.sce"] = "";
  CoursePlayer player(course);
  player.Start();
  // Each refusal leaves main.sce as the current scene, which is why the second and third clicks
  // still find their sprites.
  ClickCommand(player, 0);
  ClickCommand(player, 1);
  ClickCommand(player, 2);
  EXPECT_EQ(player.BoxTexts(),
            (Boxes{"Unrecognized or missing scene //!type definition in scene 'lower.sce' line 1:\r\n\r\n//!TYPE JI3",
                   "Unrecognized or missing scene //!type definition in scene 'empty.sce' line 1:\r\n\r\n",
                   "Scene 'gone.sce' not found."}));
  const std::vector<std::string> log = CoursePlayer::FileLines(player.AutomaticUserFile(".log"));
  // This line shows that logging was on and the file was read; the two negative checks after it
  // depend on that.
  EXPECT_TRUE(HasLineContaining(log, "main.sce"));
  EXPECT_FALSE(HasLineContaining(log, "lower.sce")) << "a refused scene was never entered";
  EXPECT_FALSE(HasLineContaining(log, "empty.sce"));
}

TEST_F(BuiltinNavigation, InvalidCommandTexts) {
  AddCommands({"hello.wav", "foo", "exitApplication"});
  CoursePlayer player(course);
  player.Start();
  ClickCommand(player, 0);
  // The ".wav" suffix has a text of its own, while other unknown words get the short form. Neither
  // ends the program, so the third area can still be clicked.
  ClickCommand(player, 1);
  EXPECT_EQ(player.BoxTexts(),
            (Boxes{"Invalid command: 'hello.wav'\r\n\r\n('.wav' command-suffix is no longer supported; use '.aud' "
                   "instead.)",
                   "Invalid command: 'foo'"}));
  EXPECT_FALSE(player.QuitRequested());
  ClickCommand(player, 2);
  EXPECT_TRUE(player.QuitRequested());
}

// The session log's end rows come once, whether the course program ends the session or the
// window is closed from outside (by the window manager, or on a signal).
TEST_F(BuiltinNavigation, TheSessionEndsOnceWhicheverWayTheProgramEnds) {
  course.resources["vexa.cfg"] = TextLines({"setLogging true"});
  AddCommands({"exitApplication"});
  for (const bool closedFromOutside : {false, true}) {
    CoursePlayer player(course);
    player.Start();
    if (closedFromOutside) {
      player.Form()->close();
    } else {
      ClickCommand(player, 0);
    }
    EXPECT_TRUE(player.QuitRequested());
    const std::vector<std::string> log = CoursePlayer::FileLines(player.AutomaticUserFile(".log"));
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("\tSessionEnded\t") != std::string::npos; }),
              1)
        << "closed from outside: " << closedFromOutside;
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(log.back().ends_with("\t***************\t")) << log.back();
  }
}

TEST_F(BuiltinNavigation, AHelpPageIsNoInvalidCommand) {
  AddCommands({"help.htm"});
  for (const char* picture : {"_hbbg.bmp", "_hbprint.bmp", "_hbclose.bmp"}) {
    course.resources[picture] = WriteFrameStripBmp({0x808080}, 40, 20);
  }
  course.resources["help.htm"] = "<p>help</p>";
  CoursePlayer player(course);
  player.Start();
  ClickCommand(player, 0);
  EXPECT_TRUE(player.BoxTexts().empty());
  EXPECT_EQ(player.Widgets<QTextBrowser>().size(), 1u) << "the help box shows the page";
}

TEST_F(BuiltinNavigation, ACourseWithoutMainSceneGetsTheSceneList) {
  course.resources["vexa.cfg"] = TextLines({"setLogging true"});
  course.resources["intro.sce"] = SceneScript({"msgBox intro"});
  CoursePlayer player(course);
  player.Start();
  EXPECT_EQ(player.CurrentSceneName(), "sceneScriptSceneProc");
  EXPECT_TRUE(HasLineContaining(CoursePlayer::FileLines(player.AutomaticUserFile(".log")), "main.sce"));
}

// --- Scene scripts

TEST(BuiltinSceneScript, LabelsCallsAndConditionsRunInOrder) {
  CourseSetup course;
  // The call to show runs to its END and returns, giving "n is 2". The condition then compares 2
  // with 2 and jumps to two, past the unreachable box. From there goto reaches done, whose END
  // finishes the build. After that _startScene runs and gives "started", so END means return
  // inside a call and stop outside one.
  course.resources["main.sce"] = SceneScript({"setSceneVar n 2", "call show", "gotoIf %@sceneVar[n] = 2 two",
                                        "msgBox `not reached`", ":two", "msgBox `two`", "goto done", ":show",
                                        "msgBox `n is %@sceneVar[n]`", "END", ":done", "msgBox `done`", "END",
                                        ":_startScene", "msgBox `started`"});
  CoursePlayer player(course);
  player.Start();
  EXPECT_EQ(player.BoxTexts(), (Boxes{"n is 2", "two", "done", "started"}));
}

TEST(BuiltinSceneScript, ASpriteCommandResumesTheScriptAtItsLabel) {
  CourseSetup course;
  // A label may be given as a sprite's command with or without backquotes; the two sprites use one
  // form each. The first END keeps the build from running on into the label sections.
  course.resources["main.sce"] =
      SceneScript({"createSpriteEx1 next 10 10 50 50 `` :next", "createSpriteEx1 other 100 10 50 50 `` `:other`", "END",
             ":next", "msgBox `next from %@sceneVar[__sender]`", "next.setVisible false", "END", ":other",
             "next.setVisible true", "other.setPosition 200 20", "END"});
  CoursePlayer player(course);
  player.Start();
  player.Click({30, 30});
  EXPECT_EQ(player.BoxTexts(), Boxes{"next from next"});
  ASSERT_EQ(player.Sprites().size(), 2U);
  EXPECT_FALSE(player.Sprites()[0].visible);
  // The same point as before, but the sprite has hidden itself in the meantime, so the count of
  // boxes must stay at one.
  player.Click({30, 30});
  EXPECT_EQ(player.Boxes().size(), 1U) << "a hidden sprite takes no click";
  player.Click({120, 30});
  EXPECT_TRUE(player.Sprites()[0].visible);
  // Moving keeps the size: 200 plus 50 gives 250, and 20 plus 50 gives 70.
  EXPECT_EQ(player.Sprites()[1].bounds, (ka::TRect{200, 20, 250, 70}));
}

TEST(BuiltinSceneScript, AScriptErrorStopsTheBuildAndTheStartLabel) {
  CourseSetup course;
  course.resources["main.sce"] = SceneScript({"msgBox `before`", "noSuchCommand", "msgBox `after`", "END",
                                        ":_startScene", "msgBox `started`"});
  CoursePlayer player(course);
  player.Start();
  const Boxes boxes = player.BoxTexts();
  // Two boxes rule out both "after", which follows the bad command, and "started", which would
  // come from the start label.
  ASSERT_EQ(boxes.size(), 2U);
  EXPECT_EQ(boxes[0], "before");
  EXPECT_NE(boxes[1].find("Unknown command \"noSuchCommand\""), std::string::npos) << boxes[1];
}

TEST(BuiltinSceneScript, IncludesAndUserVariablesThatOutliveTheScene) {
  CourseSetup course;
  // The include takes effect at its place in the script, so its box comes first. User variables
  // are still there in the second scene, where _lastSceResName names the scene that was left.
  course.resources["main.sce"] = SceneScript({"#include common.inc", "setUserVar seen yes",
                                        "createSpriteEx1 go 0 0 20 20 `` second.sce"});
  course.resources["common.inc"] = "msgBox `included`\r\n";
  course.resources["second.sce"] = SceneScript({"msgBox `seen %@userVar[seen] %@sceneVar[_lastSceResName]`"});
  CoursePlayer player(course);
  player.Start();
  player.Click({10, 10});
  EXPECT_EQ(player.BoxTexts(), (Boxes{"included", "seen yes main.sce"}));
}

TEST(BuiltinSceneScript, ExecuteCmdRefusesALabel) {
  CourseSetup course;
  // No label of this name exists in the script. The expected text shows that the form of the
  // parameter is refused, not a failed search for the label.
  course.resources["main.sce"] = SceneScript({"executeCmd :start"});
  CoursePlayer player(course);
  player.Start();
  ASSERT_EQ(player.Boxes().size(), 1U);
  EXPECT_NE(player.Boxes()[0].text.find("Specifying a label is not allowed in executeCmd"), std::string::npos);
}

// --- Developer keys

class BuiltinDeveloperKeys : public ::testing::Test {
 protected:
  // Both switches are needed: without Num Lock, or outside developer mode, a function key goes to
  // the ordinary key handler instead.
  BuiltinDeveloperKeys() {
    course.developerMode = true;
    course.numLock = true;
  }
  CourseSetup course;
};

TEST_F(BuiltinDeveloperKeys, TheTitleNamesTheSceneAndF1ShowsTheState) {
  course.resources["main.sce"] = SceneScript({"createSpriteEx1 a 0 0 20 20 `` ``"});
  CoursePlayer player(course);
  player.Start();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. What stands between the parentheses is left unchecked.
  EXPECT_EQ(player.ApplicationTitle().rfind("main.sce  (", 0), 0U) << player.ApplicationTitle();
  EXPECT_NE(player.ApplicationTitle().find(")  F1=Info F2/sF2=Edit F3=Coords F5=Restart F7=TraceWin F8=Msgs  F12=SceList"),
            std::string::npos);
  player.PressKey(Qt::Key_F1);
  ASSERT_EQ(player.Boxes().size(), 1U);
  const std::string& info = player.Boxes()[0].text;
  EXPECT_EQ(info.rfind("===== KEYBOARD COMMANDS: =====\r\n\r\nF1 = Info (this screen)\r\n", 0), 0U) << info;
  EXPECT_NE(info.find("\r\nscene=main.sce\r\nincludeFiles="), std::string::npos) << info;
  EXPECT_NE(info.find("\r\nsprites=1\r\n"), std::string::npos) << info;
}

TEST_F(BuiltinDeveloperKeys, F5RestartsTheSceneWithItsPreviousScene) {
  course.resources["main.sce"] = SceneScript({"createSpriteEx1 go 0 0 20 20 `` unit.sce"});
  course.resources["unit.sce"] = SceneScript({"msgBox `from %@sceneVar[_lastSceResName]`"});
  CoursePlayer player(course);
  player.Start();
  player.Click({10, 10});
  // Restarting must not count as leaving unit.sce for itself. If it did, the last box would name
  // unit.sce as the previous scene.
  player.PressKey(Qt::Key_F5);
  const Boxes boxes = player.BoxTexts();
  ASSERT_GE(boxes.size(), 2U);
  EXPECT_EQ(boxes.front(), "from main.sce");
  EXPECT_EQ(boxes.back(), "from main.sce");
}

// Programs the player starts, stood in for by scripts that write their arguments, one per line,
// into a file of their own name.
class RecordingPrograms {
 public:
  // The scratch directory goes in front of the old search path, so a script placed there is found
  // before an installed program of the same name. PATH must be set, because its value goes
  // straight into a string.
  RecordingPrograms() : path_("PATH", bin_.Path() + ":" + std::string(std::getenv("PATH"))) {}
  std::string Add(const std::string& name) {
    // $0 is the path the script was started by, so the record lands beside it as name.args.
    // Quoting "$@" keeps an argument with blanks on one line, and appending lets the records of
    // several starts add up. A start without arguments leaves no trace.
    const std::string script = bin_.Write(name, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> \"$0.args\"; done\n");
    ::chmod(script.c_str(), 0755);
    return script;
  }
  // The arguments of every start so far, once the started programs have written them.
  std::vector<std::string> Arguments(const std::string& name, size_t expected) const {
    std::vector<std::string> lines;
    for (int i = 0; i < 1000 && lines.size() < expected; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      lines = CoursePlayer::FileLines(bin_ / (name + ".args"));
    }
    return lines;
  }

 private:
  // The order of these two members matters: path_ is initialised from bin_, and on destruction the
  // old search path is restored before the directory goes away.
  ScratchDirectory bin_;
  ScopedEnvironment path_;
};

TEST_F(BuiltinDeveloperKeys, F2OpensTheSceneAndShiftF2ItsIncludesInTheDesktopEditor) {
  course.resources["main.sce"] = SceneScript({"#include parts.inc"});
  course.resources["parts.inc"] = "// nothing\r\n";
  RecordingPrograms programs;
  programs.Add("xdg-open");
  CoursePlayer player(course);
  player.Start();
  player.PressKey(Qt::Key_F2);
  EXPECT_EQ(programs.Arguments("xdg-open", 1), std::vector<std::string>{player.Path("kolt.vxa/main.sce")});
  player.PressKey(Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(programs.Arguments("xdg-open", 3),
            (std::vector<std::string>{player.Path("kolt.vxa/main.sce"), player.Path("kolt.vxa/main.sce"),
                                      player.Path("kolt.vxa/parts.inc")}));
  EXPECT_TRUE(player.BoxTexts().empty());
  ASSERT_EQ(player.ImageDialogs().Shown().size(), 3U) << "a notice before each editor";
  EXPECT_EQ(player.ImageDialogs().Shown()[2].text, "HTML:<center><b>STARTING EDITOR... </b></center>");
}

// A scene-sized picture of one colour ($00RRGGBB).
std::string ScenePicture(uint32_t colour) {
  BmpSpec picture;
  picture.width = 640;
  picture.height = 480;
  picture.bits = 8;
  picture.palette = {colour};
  picture.pixels = std::string(640 * 480, '\0');
  return WriteBmp(picture);
}

// The developer's coordinate tool, as the player's registry names it.
void SetCoordinateTool(const CoursePlayer& player, const std::string& tool) {
  std::filesystem::create_directories(player.Path("xdg/config/vexa"));
  std::ofstream(player.Path("xdg/config/vexa/registry.ini"))
      << "[HKEY_CURRENT_USER]\nSoftware\\Vexa\\Developer\\CoordinateTool=\"" << tool << "\"\n";
}

// The cover sprite of coordinate mode hands the background picture's file, at 0 0, to the tool.
TEST_F(BuiltinDeveloperKeys, F3HandsTheClickedPictureToTheCoordinateTool) {
  course.resources["back ground.bmp"] = ScenePicture(0x808080);
  course.resources["main.sce"] = SceneScript({"loadBackgroundImage `back ground.img`", "createSpriteEx1 a 0 0 20 20 `` ``"});
  RecordingPrograms programs;
  const std::string tool = programs.Add("measure");
  CoursePlayer player(course);
  SetCoordinateTool(player, tool);
  player.Start();
  player.PressKey(Qt::Key_F3);
  player.Click({300, 300});
  EXPECT_EQ(programs.Arguments("measure", 3),
            (std::vector<std::string>{player.Path("kolt.vxa/back ground.bmp"), "0", "0"}));
  ASSERT_EQ(player.ImageDialogs().Shown().size(), 1U);
  EXPECT_EQ(player.ImageDialogs().Shown()[0].text, "HTML:<center><b>STARTING COORDINATE TOOL...</b></center>");
  EXPECT_EQ(player.BoxTexts(),
            Boxes{"Coordinate-mode activated.\r\n\r\nNow choose the (non-movable) target sprite or background "
                  "(F3=Abort)..."});
  player.PressKey(Qt::Key_F3);
  player.PressKey(Qt::Key_F3);
  EXPECT_EQ(player.BoxTexts().back(), "Coordinate-mode deactivated.");
}

// A picture that fails to load is not the scene's background picture: F1 names, F6 reloads and
// coordinate mode hands on the picture that loaded before it.
TEST_F(BuiltinDeveloperKeys, AMissingBackgroundPictureLeavesTheKeysTheOneThatLoaded) {
  course.resources["good.bmp"] = ScenePicture(0x808080);
  course.resources["main.sce"] = SceneScript({"loadBackgroundImage good.img", "createSpriteEx1 broken 600 440 20 20 `` :broken",
                                              "END", ":broken", "loadBackgroundImage missing.img"});
  RecordingPrograms programs;
  const std::string tool = programs.Add("measure");
  CoursePlayer player(course);
  SetCoordinateTool(player, tool);
  player.Start();
  player.Click({610, 450});
  ASSERT_EQ(player.Boxes().size(), 1U);
  EXPECT_NE(player.Boxes()[0].text.find("missing.img"), std::string::npos) << player.Boxes()[0].text;

  player.PressKey(Qt::Key_F1);
  ASSERT_EQ(player.Boxes().size(), 2U);
  EXPECT_NE(player.Boxes()[1].text.find("\r\nbackgroundImageResName=good.img\r\n"), std::string::npos)
      << player.Boxes()[1].text;

  // Changed on disk, so that the background shows whether F6 read it again.
  std::ofstream(player.Path("kolt.vxa/good.bmp"), std::ios::binary) << ScenePicture(0xFF0000);
  player.PressKey(Qt::Key_F6);
  EXPECT_EQ(player.Boxes().size(), 2U);
  EXPECT_EQ(player.Form()->View()->Background()->Bitmap().Pixel(300, 300), plat::kRed);

  player.PressKey(Qt::Key_F3);
  player.Click({300, 300});
  EXPECT_EQ(programs.Arguments("measure", 3), (std::vector<std::string>{player.Path("kolt.vxa/good.bmp"), "0", "0"}));
  EXPECT_EQ(player.Boxes().size(), 3U);  // the notice of coordinate mode only
}

TEST_F(BuiltinDeveloperKeys, F12ShowsTheSceneList) {
  course.resources["main.sce"] = SceneScript({"createSpriteEx1 a 0 0 20 20 `` ``"});
  CoursePlayer player(course);
  player.Start();
  player.PressKey(Qt::Key_F12);
  EXPECT_TRUE(player.SpriteWithCaption("[ REFRESH ]").has_value());
  EXPECT_TRUE(player.SpriteWithCaption("main").has_value());
}

// --- Developer checks

using LogLines = std::vector<std::pair<int, std::string>>;

// The message log's lines as type and text, without the time that begins each line and the
// blank that ends it.
LogLines MessageLog(const CoursePlayer& player) {
  constexpr size_t kTimeLength = std::string_view("[hh:nn:ss.zzz]  ").size();
  const ka::TMessageLog& log = player.Form()->View()->Background()->Log();
  LogLines lines;
  for (int i = 0; i < log.Count(); ++i) {
    const std::string& text = log.Line(i).text;
    lines.emplace_back(log.Line(i).type, text.substr(kTimeLength, text.size() - kTimeLength - 1));
  }
  return lines;
}

// What the first scene's command text leaves in the log.
const std::pair<int, std::string> kSecondSceneCommand{ka::kLogPlain, "cmd='second.sce'"};

std::pair<int, std::string> ScriptWarning(int line, std::string_view what) {
  return {ka::kLogScriptWarning,
          "WARNING: Script file \"second.sce\" (line " + std::to_string(line) + ") contains " + std::string(what) + "!"};
}

// The checks of a second scene, reached by the first scene's command text, whose line the log
// holds first; the lines after ":later" are reachable for the checks but never run.
class BuiltinDeveloperChecks : public ::testing::Test {
 protected:
  BuiltinDeveloperChecks() {
    course.developerMode = true;
    course.resources["main.sce"] = SceneScript({"executeCmd second.sce"});
  }
  CourseSetup course;
};

TEST_F(BuiltinDeveloperChecks, UnreachableCodeLogMsgAndDebugMsgAreLoggedOnce) {
  course.resources["second.sce"] = SceneScript({"END", ":later", "logMsg Checked done", "debugMsg `first`",
                                                "logMsg Checked again", "debugMsg `second`", "END", "msgBox never",
                                                "msgBox nor"});
  CoursePlayer player(course);
  player.Start();
  EXPECT_EQ(MessageLog(player), (LogLines{kSecondSceneCommand, ScriptWarning(4, "logMsg command(s)"),
                                          ScriptWarning(5, "debugMsg command(s)"), ScriptWarning(9, "unreachable code")}));
  EXPECT_TRUE(player.Boxes().empty());
}

TEST_F(BuiltinDeveloperChecks, NoWarningSilencesTheNextLineOnly) {
  course.resources["second.sce"] = SceneScript({"END", ":later", "//!no_warning", "logMsg Checked done",
                                                "debugMsg `first`", "logMsg Checked again"});
  CoursePlayer player(course);
  player.Start();
  EXPECT_EQ(MessageLog(player), (LogLines{kSecondSceneCommand, ScriptWarning(6, "debugMsg command(s)"),
                                          ScriptWarning(7, "logMsg command(s)")}));
}

// The configuration file is checked before the first scene has started: its warnings are
// dropped.
TEST_F(BuiltinDeveloperChecks, TheConfigurationFileLogsNone) {
  course.resources["vexa.cfg"] =
      TextLines({"END", ":later", "logMsg Checked done", "debugMsg `first`", "END", "setProductTitle never"});
  course.resources["second.sce"] = SceneScript({"setSceneVar checked yes"});
  CoursePlayer player(course);
  player.Start();
  EXPECT_EQ(MessageLog(player), LogLines{kSecondSceneCommand});
  EXPECT_TRUE(player.Boxes().empty());
}

}  // namespace
}  // namespace vexa_test

namespace vexa_test {
namespace {

// The built-in image dropped into a course as "bytecode.bin" is the same program.
TEST(BuiltinAsCourseProgram, BehavesAsTheBuiltInOne) {
  CourseSetup course;
  course.resources["vexa.cfg"] = TextLines({"setProductTitle `Same course`"});
  course.resources["main.sce"] = SceneScript({"createSpriteEx1 go 10 10 40 40 `` :go", "setSceneVar n 1", "END", ":go",
                                        "msgBox `clicked %@sceneVar[n]`", "executeCmd unit.sce"});
  course.resources["unit.sce"] = SceneScript({"msgBox `unit from %@sceneVar[_lastSceResName]`"});
  struct Run {
    std::string title;
    Boxes boxes;
    size_t sprites = 0;
  };
  auto play = [](const CourseSetup& setup) {
    CoursePlayer player(setup);
    player.Start();
    player.Click({30, 30});
    return Run{player.ApplicationTitle(), player.BoxTexts(), player.Sprites().size()};
  };
  const Run builtin = play(course);
  course.resources["bytecode.bin"] = ReadWholeFile(VEXA_RUNTIME_DIR "/builtin.bin");
  ASSERT_FALSE(course.resources["bytecode.bin"].empty());
  const Run copied = play(course);
  EXPECT_EQ(builtin.boxes, (Boxes{"clicked 1", "unit from main.sce"}));
  EXPECT_EQ(copied.title, builtin.title);
  EXPECT_EQ(copied.boxes, builtin.boxes);
  EXPECT_EQ(copied.sprites, builtin.sprites);
}

}  // namespace
}  // namespace vexa_test
