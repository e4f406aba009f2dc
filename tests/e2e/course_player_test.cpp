// The course player harness on the built-in application and on small course programs: what
// start-up shows, what clicks and keys reach, what is stored, and that players follow one
// another in one process.

#include "support/course_player.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/form.h"
#include "ka/debug.h"
#include "support/course_program_compiler.h"
#include "vexa/res/reg.h"
#include "vexa/shell/config.h"
#include "vexa/shell/startup_checks.h"
#include "vexa/view/application.h"
#include "vexa/view/view.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/quit.h"

namespace vexa_test {
namespace {


// One sprite with a caption, properties and groups on the first scene; its click and mouse-down
// routines say what they saw in boxes.
constexpr const char* kButtonProgram = R"(
proc onClick(Sprite sprite) {
  sys.msgBox("clicked " + sprite.getProp("id"));
}
proc onMouseDown(Sprite sprite, int button, int shift, int x, int y) {
  if ((shift & 4) != 0) sys.msgBox("ctrl down at " + sys.intToStr(x) + "," + sys.intToStr(y));
}
proc firstScene(int phase) {
  if (phase != 0) return;
  var Sprite button = sys.createSprite();
  button.setBounds(100, 50, 80, 30);
  button.setCaption("OK");
  button.setProp("id", "ok");
  button.setGroups("buttons");
  button.setClickRoutine(&onClick);
  button.setMouseDownRoutine(&onMouseDown);
  var Sprite hidden = sys.createSprite();
  hidden.setBounds(0, 0, 10, 10);
  hidden.setVisible(false);
}
proc main() {
  sys.transitionTo(&firstScene);
}
)";

TEST(CoursePlayer, BuiltinProgramWithoutConfigurationTitlesTheForm) {
  CoursePlayer player;
  player.Start();
  EXPECT_EQ(player.ExitCode(), std::nullopt);
  EXPECT_FALSE(player.QuitRequested());
  EXPECT_TRUE(player.Boxes().empty());
  // Title and window caption are read separately, since one is the application's name and the
  // other belongs to the form.
  EXPECT_EQ(player.ApplicationTitle(), "(productTitle not defined)");
  EXPECT_EQ(player.Caption(), "(productTitle not defined)");
  ASSERT_NE(player.Form(), nullptr);
  EXPECT_TRUE(player.Form()->isVisible());
  EXPECT_EQ(player.Form()->size(), QSize(640, 480));
}

TEST(CoursePlayer, CourseProgramTakesThePlaceOfTheBuiltinOne) {
  CoursePlayer player(CourseWithProgram(R"(proc main() { sys.msgBox("Hallo"); })"));
  player.Start();
  ASSERT_EQ(player.Boxes().size(), 1u);
  EXPECT_EQ(player.Boxes()[0].call, plat::BoxCall::Message);
  EXPECT_EQ(player.Boxes()[0].text, "Hallo");
  // The built-in program would have replaced this with its own title text, as the test above shows
  // for a course without configuration.
  EXPECT_EQ(player.ApplicationTitle(), "Kolt") << "the built-in program did not run";
}

TEST(CoursePlayer, SceneSizeComesFromTheConfigurationAndEachPlayerReadsItsOwn) {
  {
    CourseSetup setup;
    // The inner block destroys this player before the next one is made. A size kept in
    // process-wide state would show up there as 800 by 600.
    setup.resources["vexa.cfg"] = "setSceneWidth 800\r\nsetSceneHeight 600\r\n";
    CoursePlayer player(setup);
    player.Start();
    ASSERT_NE(player.Form(), nullptr);
    EXPECT_EQ(player.Form()->size(), QSize(800, 600));
  }
  CoursePlayer next;
  next.Start();
  ASSERT_NE(next.Form(), nullptr);
  EXPECT_EQ(next.Form()->size(), QSize(640, 480));
  EXPECT_EQ(next.ApplicationTitle(), "(productTitle not defined)");
}

TEST(CoursePlayer, PostedTransitionBuildsTheSceneWithItsSprites) {
  CoursePlayer player(CourseWithProgram(kButtonProgram));
  player.Start();
  // The program's main merely asks for the transition; by the time Start returns, the scene has
  // been built. The scene routine returns for phases other than 0, so its sprites are created
  // once.
  EXPECT_EQ(player.CurrentSceneName(), "firstScene");
  EXPECT_NE(player.CurrentScene(), 0);
  const std::vector<SceneSprite> sprites = player.Sprites();
  ASSERT_EQ(sprites.size(), 2u);
  // setBounds takes left, top, width and height, while the harness reports edges: 100 plus 80
  // gives 180 and 50 plus 30 gives 80.
  EXPECT_EQ(sprites[0].bounds, (ka::TRect{100, 50, 180, 80}));
  EXPECT_TRUE(sprites[0].visible);
  EXPECT_EQ(sprites[0].caption, "OK");
  EXPECT_NE(sprites[0].handle, 0);
  // Properties come back as one text with a name=value line for each, ended by a carriage return
  // and line feed.
  EXPECT_EQ(sprites[0].properties, "id=ok\r\n");
  EXPECT_EQ(sprites[0].groups, "buttons");
  // Hidden sprites are listed too, so a test that counts sprites has to reckon with them.
  EXPECT_FALSE(sprites[1].visible);
  EXPECT_EQ(sprites[1].caption, "");
}

TEST(CoursePlayer, ClickOnASpriteRunsItsClickRoutine) {
  CoursePlayer player(CourseWithProgram(kButtonProgram));
  player.Start();
  const std::optional<SceneSprite> button = player.SpriteWithCaption("OK");
  ASSERT_TRUE(button.has_value());
  // This point is outside both sprites of the program, so it shows that the box after the next
  // click is caused by hitting the button.
  player.Click(QPoint(20, 300));
  EXPECT_TRUE(player.Boxes().empty()) << "a click beside the sprite";
  player.Click(button->Centre());
  EXPECT_EQ(player.BoxTexts(), std::vector<std::string>{"clicked ok"});
}

TEST(CoursePlayer, CtrlClickCarriesCtrlInTheShiftState) {
  CoursePlayer player(CourseWithProgram(kButtonProgram));
  player.Start();
  // The routine gets coordinates relative to its sprite: 110 minus 100 gives 10, and 55 minus 50
  // gives 5. The mouse-down box comes before the click box, as the routines run at press and at
  // release.
  player.Click(QPoint(110, 55), Qt::ControlModifier);
  EXPECT_EQ(player.BoxTexts(), (std::vector<std::string>{"ctrl down at 10,5", "clicked ok"}));
}

TEST(CoursePlayer, TransitionToSceneZeroQuits) {
  CoursePlayer player(CourseWithProgram(R"(
proc leave(Sprite sprite) { sys.transitionTo(null); }
proc firstScene(int phase) {
  if (phase != 0) return;
  var Sprite exit = sys.createSprite();
  exit.setBounds(0, 0, 50, 50);
  exit.setClickRoutine(&leave);
}
proc main() { sys.transitionTo(&firstScene); }
)"));
  player.Start();
  EXPECT_FALSE(player.QuitRequested());
  player.Click(QPoint(25, 25));
  EXPECT_TRUE(player.QuitRequested());
  EXPECT_FALSE(player.Form()->isVisible());
  // Quitting through scene zero hides the form and sets the quit flag, but gives no exit code.
  // Code that wants to know whether a session has ended must therefore look at both.
  EXPECT_EQ(player.ExitCode(), std::nullopt);
}

TEST(CoursePlayer, ProgramThatAsksForSceneZeroAtOnceNeverShowsItsWindow) {
  CoursePlayer player(CourseWithProgram(R"(proc main() { sys.transitionTo(null); })"));
  // The request is made in main, before there is a scene, and Start still returns normally with a
  // form that exists but is hidden.
  player.Start();
  EXPECT_TRUE(player.QuitRequested());
  EXPECT_FALSE(player.Form()->isVisible());
}

TEST(CoursePlayer, LeavesTheProcessAsItFoundIt) {
  // The value is copied into a string because the pointer from getenv may not survive later
  // changes to the environment. The placeholder makes an unset variable comparable, so restoring
  // must unset it again and not leave it empty.
  const std::string dataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "(unset)";
  const std::filesystem::path workingDirectory = std::filesystem::current_path();
  const std::string title = vx::ApplicationTitle();
  {
    CourseSetup setup = CourseWithProgram(R"(
proc leave(Sprite sprite) { sys.transitionTo(null); }
proc firstScene(int phase) {
  if (phase != 0) return;
  sys.setTitle("Deutsch 1");
  var Sprite exit = sys.createSprite();
  exit.setBounds(0, 0, 50, 50);
  exit.setClickRoutine(&leave);
}
proc main() { sys.transitionTo(&firstScene); }
)");
    // Developer mode together with Num Lock turns the debug overlay on, which gives the cleanup
    // one more piece of process-wide state to undo.
    setup.developerMode = true;
    setup.numLock = true;
    CoursePlayer player(setup);
    player.Start();
    // These assertions show that the overlay, the title, the working directory and the quit flag
    // really changed. Without them the comparisons after the block could pass simply because
    // nothing had happened.
    ASSERT_TRUE(ka::IsDebugOverlayOn());
    ASSERT_EQ(player.ApplicationTitle(), "Deutsch 1");
    ASSERT_NE(std::filesystem::current_path(), workingDirectory) << "the media directory is current";
    player.Click(QPoint(25, 25));
    ASSERT_TRUE(player.QuitRequested());
  }
  // The player has been destroyed by now, so everything from here on checks what its destructor
  // put back.
  EXPECT_FALSE(vx::QuitRequested());
  EXPECT_FALSE(ka::IsDeveloperMode());
  EXPECT_FALSE(ka::IsDebugOverlayOn());
  EXPECT_EQ(std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "(unset)", dataHome);
  EXPECT_EQ(std::filesystem::current_path(), workingDirectory);
  EXPECT_EQ(vx::ApplicationTitle(), title);
  EXPECT_EQ(vx::MainForm(), nullptr);
}

// A null pointer in config, program or usersDir means that the setting is left at its default,
// which differs from passing an empty text.
struct StartupFailure {
  const char* name;
  const char* config;       // "vexa.cfg", or nullptr for none
  const char* program;      // the course's program, or nullptr for the built-in one
  const char* usersDir;     // the ini file's UsersDir, or nullptr for the course's
  // Compared in full, so it has to match the complete box text and not just a part of it.
  std::string expectedBox;
  // Tells whether the failure comes after the main form was created; such a form exists but must
  // not be visible.
  bool formMade;
};

// GoogleTest finds this through the parameter's namespace and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const StartupFailure& c, std::ostream* os) { *os << c.name; }

class StartupFailures : public ::testing::TestWithParam<StartupFailure> {};

TEST_P(StartupFailures, EndTheProgramWithTheStartupExitCodeAfterTheirBox) {
  const StartupFailure& c = GetParam();
  CourseSetup setup = c.program ? CourseWithProgram(c.program) : CourseSetup();
  if (c.config) setup.resources["vexa.cfg"] = c.config;
  if (c.usersDir) setup.iniSettings["UsersDir"] = c.usersDir;
  CoursePlayer player(setup);
  player.Start();
  EXPECT_EQ(player.ExitCode(), vx::kStartupErrorExitCode);
  ASSERT_EQ(player.Boxes().size(), 1u);
  EXPECT_EQ(player.Boxes()[0].kind, plat::BoxKind::Error);
  EXPECT_EQ(player.Boxes()[0].text, c.expectedBox);
  // Checks both directions: an early failure must not leave a form behind, and a late one must
  // have it.
  EXPECT_EQ(player.Form() != nullptr, c.formMade);
  if (player.Form()) {
    EXPECT_FALSE(player.Form()->isVisible());
  }
  // Once start-up has failed there is nothing to send input to, and the harness reports that as a
  // misuse by throwing.
  EXPECT_THROW(player.PressKey(Qt::Key_A), std::logic_error);
}

// The first two cases fail before the form is made: one through a users directory that does not
// exist, which matters in licence mode N, the other through a scene width of 0. The third divides
// by zero in the program's main, which runs when the form already exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailures,
    ::testing::Values(
        StartupFailure{"UsersDirectoryMissingInTheLoginMode", "setLicenseType N\r\n", nullptr, "/nonexistent/users",
                       vx::StartupErrorBoxText(vx::CannotFindUsersDirText("/nonexistent/users")), false},
        StartupFailure{"SceneSizeOutOfRange", "setSceneWidth 0\r\n", nullptr, nullptr,
                       vx::SceneSizeOutOfRangeText(vx::kSceneWidthKey, 0), false},
        StartupFailure{"ErrorInTheInitRoutine", nullptr, "proc main() { var int zero; sys.intToStr(1 / zero); }",
                       nullptr, "Error code = 11", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A key routine that collects the characters of the keys released and shows them at Enter, and
// a developer key routine that names the F-key.
constexpr const char* kKeysProgram = R"(
var str typed;
proc onKey(int none, int key, int shift) {
  if (key == 13) { sys.msgBox("typed " + typed); return; }
  if (key >= 65 && key <= 90) typed = typed + sys.chr(key);
  if (key >= 112 && key <= 123) sys.msgBox("key F" + sys.intToStr(key - 111));
}
proc onDeveloperKey(int none, int key, int shift) {
  sys.msgBox("developer F" + sys.intToStr(key - 111));
}
proc main() {
  sys.setKeyHandler(&onKey);
  sys.setDevKeyHandler(&onDeveloperKey);
}
)";

TEST(CoursePlayer, TypedTextAndEnterReachTheKeyRoutine) {
  CoursePlayer player(CourseWithProgram(kKeysProgram));
  player.Start();
  player.TypeText("Anna");
  player.PressKey(Qt::Key_Return);
  // The program collects key codes from 65 to 90, and these are the same for small and capital
  // letters. Typing "Anna" therefore gives "ANNA"; code 13 is Enter.
  EXPECT_EQ(player.BoxTexts(), std::vector<std::string>{"typed ANNA"});
}

struct FKeyCase {
  const char* name;
  bool developerMode;
  bool numLock;
  std::string expectedBox;
};

void PrintTo(const FKeyCase& c, std::ostream* os) { *os << c.name; }

class FKeys : public ::testing::TestWithParam<FKeyCase> {};

// The program installs both an ordinary and a developer handler, so the wording of the box tells
// which one got the key. F2 has code 113, and 113 minus 111 gives the 2 in the text.
TEST_P(FKeys, GoToTheDeveloperKeyRoutineOnlyOnTheDeveloperDisplay) {
  const FKeyCase& c = GetParam();
  CourseSetup setup = CourseWithProgram(kKeysProgram);
  setup.developerMode = c.developerMode;
  setup.numLock = c.numLock;
  CoursePlayer player(setup);
  player.Start();
  player.PressKey(Qt::Key_F2);
  EXPECT_EQ(player.BoxTexts(), std::vector<std::string>{c.expectedBox});
}

// The first case has both switches on; each of the others takes one away, which shows that neither
// is enough by itself.
INSTANTIATE_TEST_SUITE_P(Cases, FKeys,
                         ::testing::Values(FKeyCase{"DeveloperDisplay", true, true, "developer F2"},
                                           FKeyCase{"DeveloperModeWithoutNumLock", true, false, "key F2"},
                                           FKeyCase{"NumLockOutsideDeveloperMode", false, true, "key F2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoursePlayer, ControlsOnTheBackgroundAreFoundByTypeAndTakeClicksAndText) {
  CoursePlayer player;
  player.Start();
  // The background becomes the parent and owns the control, so the test does not delete it.
  auto* edit = new QLineEdit(player.Form()->View()->Background());
  edit->setGeometry(200, 200, 120, 24);
  // A child added to a parent that is already visible stays hidden until it is shown, and a hidden
  // control would take no click.
  edit->show();
  EXPECT_EQ(player.Widgets<QLineEdit>(), std::vector<QLineEdit*>{edit});
  EXPECT_TRUE(player.Widgets<QComboBox>().empty());
  // Inside the control, which covers 200 to 320 across and 200 to 224 down.
  player.Click(QPoint(210, 210));
  EXPECT_EQ(player.Form()->focusWidget(), edit) << "the click went to the control";
  // The harness takes single-byte text, where FC is the u with two dots, while the control holds
  // Unicode. The escape ends by itself before the "l", which is no hexadecimal digit; a following
  // letter from a to f would be read as part of it.
  player.TypeText("M\xFCller");
  EXPECT_EQ(edit->text(), QString::fromUtf8("Müller"));
}

TEST(CoursePlayer, AutomaticUserKeepsVariablesAndSessionLogInTheCoursesDataDirectory) {
  CourseSetup setup = CourseWithProgram(R"(
proc main() {
  sys.setUserVar("score", "5");
  sys.logMsg("Started", "first run");
}
)");
  setup.resources["vexa.cfg"] = "setLogging true\r\n";
  CoursePlayer player(setup);
  player.Start();
  ASSERT_EQ(player.ExitCode(), std::nullopt);
  // A prefix test again: the file must lie below the player's own data directory, not in that of
  // the person running the tests.
  EXPECT_EQ(player.AutomaticUserFile(".vxr").rfind(player.Path("xdg/data/"), 0), 0u);
  EXPECT_EQ(vx::TVxReg(player.AutomaticUserFile(".vxr")).GetStr("score", ""), "5");
  const std::vector<std::string> log = CoursePlayer::FileLines(player.AutomaticUserFile(".log"));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "DATE\tTIME\tSCENE\tEVENT\tDETAILS");
  // Date and time differ from run to run, so only the end of the line is compared. The two tabs in
  // a row enclose an empty scene column, because main logs before any scene exists.
  EXPECT_TRUE(log[1].ends_with("\t\tStarted\tfirst run")) << log[1];
}

TEST(CoursePlayer, LearnerWhoLogsInKeepsVariablesInTheUsersDirectory) {
  CourseSetup setup = CourseWithProgram(R"(
proc main() {
  if (sys.login("Anna")) sys.setUserVar("lesson", "3");
}
)");
  setup.resources["vexa.cfg"] = "setLicenseType N\r\n";
  CoursePlayer player(setup);
  player.Start();
  // Logging in from the program adds the learner without asking, unlike the login scene of the
  // built-in application.
  EXPECT_TRUE(player.Boxes().empty());
  EXPECT_EQ(player.LearnerFile("Anna", ".vxr"), player.Path("users/Anna.vxr"));
  // The variable is set if login returns true, so finding the value proves both the login and the
  // place where it is stored.
  EXPECT_EQ(vx::TVxReg(player.LearnerFile("Anna", ".vxr")).GetStr("lesson", ""), "3");
}

TEST(CoursePlayer, QuestionsAreAnsweredAsScripted) {
  CoursePlayer player(CourseWithProgram(R"(
proc main() {
  if (sys.confirmationDlg("Really?")) sys.msgBox("yes"); else sys.msgBox("no");
}
)"));
  // The question is asked in main, which already runs during Start, so the answer has to be
  // scripted before that call.
  player.Dialogs().AnswerYesNo(false);
  player.Start();
  EXPECT_EQ(player.BoxTexts(), (std::vector<std::string>{"Really?", "no"}));
}

// The piece snaps onto the slot at once; as another piece is there already, it then slides back
// to (50, 50) on the System object's slide timer.
TEST(CoursePlayer, WaitLetsTheProgramsTimersRun) {
  CoursePlayer player(CourseWithProgram(R"(
proc firstScene(int phase) {
  if (phase != 0) return;
  var Sprite slot = sys.createSprite();
  slot.setBounds(300, 300, 40, 40);
  slot.setGroups("slot");
  var Sprite occupant = sys.createSprite();
  occupant.setBounds(300, 300, 40, 40);
  occupant.setGroups("piece");
  var Sprite piece = sys.createSprite();
  piece.setBounds(260, 280, 40, 40);
  piece.setCaption("piece");
  sys.snapWithCollision(piece, "slot", 100, "piece", 0, 50, 50);
}
proc main() { sys.transitionTo(&firstScene); }
)"));
  player.Start();
  // Start's own pumping may already run the first of the slide's 30 ms steps on a loaded
  // machine, but not all ten of them.
  const ka::TRect end{30, 30, 70, 70};
  EXPECT_NE(player.SpriteWithCaption("piece")->bounds, (ka::TRect{260, 280, 300, 320})) << "no snap";
  EXPECT_NE(player.SpriteWithCaption("piece")->bounds, end) << "the slide ended without a wait";
  // The slide's steps take about half a second; a loaded machine delivers its timer late.
  for (int waited = 0; waited < 100 && player.SpriteWithCaption("piece")->bounds != end; ++waited) {
    player.Wait(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(player.SpriteWithCaption("piece")->bounds, end);
}

}  // namespace
}  // namespace vexa_test
