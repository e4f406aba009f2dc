#pragma once

// The real player, in-process and headless, on a small course of its own: end-to-end tests of
// the course program (the built-in application, or a course's "bytecode.bin") start it, act as
// a learner and check what the learner sees and what is stored.
//
// The course lies in scratch space, laid out as the demo course: the folder "kolt.img" holds
// the ini file (section "Settings": MediaDir and UsersDir point to "media" and "users" beside
// it, with any key the test adds), the directory part "kolt.vxa" beside it holds the course's
// resources, and the course has XDG directories of its own, so that the automatic user's files,
// the session logs and the debug log land there too.
//
// Start runs what the program's main runs once the checks of the process itself (the Ogg audio
// library, the single instance, a version request, a newer build) have passed: the start-up
// checks of the media and users directories, the application title, the engine's configuration
// of "vexa.cfg", and the main form, whose creation runs the course program's init routine. The
// boxes are recorded (questions are answered from Dialogs()), nothing ends the process, and the
// form shows on Qt's offscreen platform. Every action ends by pumping until the program is idle, so the posted transitions
// and deferred calls it caused have run when the action returns.
//
// Needs a QApplication (vexa_test(... QT ...)). One player at a time: Start installs the
// course's services of the process in one vx::ProcessState (app/process_state.h: the
// boxes, the message pump, the ini settings, the resources, the environment, developer mode, ...)
// and the destructor puts every one back, so that tests can run players one after another in
// one binary.
//
//   CourseSetup course;
//   course.resources["vexa.cfg"] = "setLicenseType N\r\n";
//   CoursePlayer player(course);
//   player.Dialogs().AnswerYesNo(true);
//   player.Start();
//   player.Click(player.SpriteWithCaption("OK")->Centre());
//   EXPECT_EQ(player.Boxes().back().text, "Welcome!");
//
// A course program of the test's own: course_program_compiler.h.

#include <QApplication>
#include <QPoint>
#include <Qt>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/process_state.h"
#include "image_map.h"
#include "ka/draw_text.h"
#include "ka/geometry.h"
#include "platform/graphics/font.h"
#include "support/recording_dialogs.h"
#include "support/recording_image_dialogs.h"
#include "support/recording_printer.h"
#include "support/scratch_directory.h"
#include "vexa/graphics/background.h"
#include "vexa/shell/shell_environment.h"
#include "vexa/vm/object.h"

namespace vx {
class TVxForm;
class TVxScriptProcessor;
}  // namespace vx

namespace vexa_test {

// What the course holds and how the player starts on it. Texts and names are 8-bit
// (Windows-1252), as the course's files are.
struct CourseSetup {
  // Files of the directory part "kolt.vxa" by name: "vexa.cfg", scene scripts, pictures, and
  // "bytecode.bin", the course's own program, which runs in place of the built-in one.
  std::map<std::string, std::string> resources;
  // The resources as items of the ARK2 file part "kolt.img/kolt.vxa" in the program's folder, in
  // place of the directory part; patch parts that an installation unpacks there then join it.
  bool archiveFilePart = false;
  // Files of the media directory, which always holds the marker "media.dir".
  std::map<std::string, std::string> mediaFiles;
  // Keys of the ini file's section "Settings"; MediaDir and UsersDir given here replace the
  // course's own.
  std::map<std::string, std::string> iniSettings;
  bool developerMode = false;
  // Environment settings of the process while the player runs, in place of the course's own
  // (the XDG directories, SDL's dummy audio driver): SDL_AUDIODRIVER "disk" with a
  // DiskAudioRecorder's settings records what the course plays.
  std::map<std::string, std::string> environment;
  // NumLock's toggle state: in developer mode it switches the developer display on from the
  // start.
  bool numLock = false;
  // The map of the course's "bytecode.bin", so that CurrentSceneName can name its routines;
  // the built-in program's map is known without it.
  std::optional<vxc::ImageMap> programMap;
  // Budgets that end every run whatever the course holds, for fuzzing: the course program's
  // instructions (once spent, the program's runs end) and the lines of each scene-script
  // interpreter that the program creates (once spent, its scripts stop as at END). Negative:
  // none, as in the real player.
  int64_t instructionBudget = -1;
  int64_t scriptLineBudget = -1;
};

// A sprite on the scene background, as the learner could see it.
struct SceneSprite {
  ka::TRect bounds;  // background coordinates, which are scene coordinates
  bool visible = false;
  std::string caption;
  // The script object that owns the sprite (a Sprite, class 3), or 0 for none; then its
  // properties ("name=value" lines) and groups.
  vx::TVxHandle handle = 0;
  std::string properties;
  std::string groups;
  // The frame shown of the picture strip, the number of frames, whether the strip is drawn
  // through its mask, and the fill of a sprite without picture.
  int32_t frameIndex = 0;
  int32_t frameCount = 1;
  bool masked = false;
  bool filled = false;
  plat::Color fillColor = 0;
  // Whether the learner can drag it, the rectangle (left, top, right, bottom) it stays in, and
  // whether the mouse finds it only where its mask lets through.
  bool draggable = false;
  ka::TRect dragRect;
  bool maskMouse = false;
  // The caption's font (face, points, style bits, colour) and where the caption sits.
  plat::Font captionFont;
  ka::TAlignment horzAlignment = ka::TAlignment::Left;
  ka::TAlignment vertAlignment = ka::TAlignment::Left;
  int32_t horzAdjust = 0;
  int32_t vertAdjust = 0;

  QPoint Centre() const { return {(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2}; }
  // The value of a property line, "" when the sprite has none of that name.
  std::string Property(std::string_view name) const;
};

// Lines of a course's text file, each ended by CR LF; a scene script is the type line
// "//!type JI3" and its lines.
std::string TextLines(const std::vector<std::string>& lines);
std::string SceneScript(const std::vector<std::string>& lines);
// The interpreter's box for a script error: the file, the line's number (the type line is line
// 1), the line as it ran and the reason (none: the box gives no reason).
std::string ScriptErrorBox(std::string_view file, int line, std::string_view text, std::string_view reason);

class CoursePlayer {
 public:
  // Lays out the course; nothing of the process changes before Start.
  explicit CoursePlayer(CourseSetup setup = {});
  // Destroys the main form (the course program's final teardown), then puts back every global
  // that Start changed.
  ~CoursePlayer();
  CoursePlayer(const CoursePlayer&) = delete;
  CoursePlayer& operator=(const CoursePlayer&) = delete;

  // The recording boxes: script answers to the questions beforehand (AnswerYesNo,
  // AnswerChoice); an unanswered question or an answer left unused fails the test.
  plat::RecordingDialogs& Dialogs() { return dialogs_; }
  // The recording image dialog: script its clicks beforehand (AnswerHotSpot, AnswerClick); a
  // dialog without auto-close that has no answer fails the test.
  RecordingImageDialogs& ImageDialogs() { return imageDialogs_; }
  // The recording printer: each job a PDF file in the course's scratch folder "prints".
  plat::RecordingPrinter& Printer() { return printer_; }

  // Starts the player once (see above) and pumps until the program is idle.
  void Start();

  // The exit code when the program ended during start-up (a failed start-up check, an error in
  // "vexa.cfg" or in the init routine, after its box); nothing while it runs. A program that
  // ended so takes no more actions.
  std::optional<int> ExitCode() const { return exitCode_; }
  // Whether the program has asked to quit (at start-up or since, a transition to scene 0, say).
  bool QuitRequested() const;
  // The main form; nullptr before Start and when start-up ended before the form.
  vx::TVxForm* Form() const { return form_.get(); }

  // --- What the learner sees.
  // Every box shown so far, in order.
  const std::vector<plat::RecordedBox>& Boxes() const { return dialogs_.Boxes(); }
  std::vector<std::string> BoxTexts() const;
  // The application title, which the main form's caption shows.
  std::string ApplicationTitle() const;
  std::string Caption() const;
  // The background's sprites, bottom first.
  std::vector<SceneSprite> Sprites() const;
  // The topmost sprite with exactly that caption.
  std::optional<SceneSprite> SpriteWithCaption(std::string_view caption) const;
  // The sprite of a scene script's object ID (its property "_id").
  std::optional<SceneSprite> SpriteWithId(std::string_view id) const;
  // The background's Qt child widgets of a type (the controls of script objects), bottom
  // first.
  template <class Widget>
  std::vector<Widget*> Widgets() const;
  // The program's floating windows of a type (the glossary and comment windows), shown or
  // hidden, in no particular order; a window on its way out counts until the event loop has
  // freed it.
  template <class Window>
  std::vector<Window*> Windows() const;
  // The current scene routine's address (0 before the first transition and without a System
  // object), and its name from the program's map ("" when unknown).
  int32_t CurrentScene() const;
  std::string CurrentSceneName() const;
  // The interpreter of the scene-script scene on show (the built-in program's: the one that
  // holds the scene variable "_sceResName"), nullptr when none is; its ScriptName is the scene's
  // script.
  const vx::TVxScriptProcessor* SceneInterpreter() const;

  // --- What is stored. The paths hold from Start on.
  // A learner's file in the users directory: "Anna", ".vxr" (data), ".log" (session log).
  std::string LearnerFile(std::string_view learner, std::string_view extension) const;
  // The automatic user's file in the program's data directory.
  std::string AutomaticUserFile(std::string_view extension) const;
  // The session log of the current user (the automatic user until a login); "" without a System
  // object.
  std::string SessionLogFile() const;
  // A file of the course's scratch space: "media/x.wav", or "xdg/state/vexa/vexa.log", the
  // debug log.
  std::string Path(std::string_view relative) const { return root_ / relative; }
  // The lines of a text file without their line ends (CR LF, CR or LF); none for a missing file.
  static std::vector<std::string> FileLines(const std::string& path);

  // --- What the learner does. Each action ends with PumpUntilIdle.
  // A left click (press and release) at a scene point, on the widget there: the background or
  // a control on it. Qt::ControlModifier gives a Ctrl+click.
  // Another button presses and releases that one.
  void Click(QPoint scenePoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton);
  // A left-button drag: press at one scene point, move the pointer to the other in a few steps,
  // release there.
  void Drag(QPoint from, QPoint to);
  // Press and release of a key on the form's focus widget, else on the form.
  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Types the characters (Windows-1252), one press and release each without modifiers, as
  // QTest's keyClicks does, on the form's focus widget, else on the form; PressKey(Qt::Key_Return)
  // then ends a line.
  void TypeText(std::string_view text);
  // Runs what is pending (posted messages, queued input) until nothing is left.
  void PumpUntilIdle();
  // Lets the event loop run for the duration (timers fire), then pumps until idle.
  void Wait(std::chrono::milliseconds duration);
  // Lets the event loop run in short steps until the condition holds, for at most ten seconds
  // (animations driven by the program's timers); whether it came to hold.
  bool WaitUntil(const std::function<bool()>& done);

 private:
  vx::TVxBackground* Background() const;
  // The widget at a scene point: a control on the background, else the background or the form.
  QWidget* WidgetAt(QPoint scenePoint) const;
  QWidget* KeyTarget() const;
  void RequireRunning() const;

  CourseSetup setup_;
  ScratchDirectory root_;
  plat::RecordingDialogs dialogs_;
  RecordingImageDialogs imageDialogs_;
  plat::RecordingPrinter printer_{root_ / "prints"};
  std::unique_ptr<plat::MessagePump> pump_;
  vx::ShellEnvironment environment_;
  std::unique_ptr<vx::ProcessState> process_;
  std::unique_ptr<vx::TVxForm> form_;
  std::optional<int> exitCode_;
};

template <class Widget>
std::vector<Widget*> CoursePlayer::Widgets() const {
  std::vector<Widget*> widgets;
  if (vx::TVxBackground* background = Background()) {
    for (Widget* widget : background->findChildren<Widget*>(Qt::FindDirectChildrenOnly)) widgets.push_back(widget);
  }
  return widgets;
}

template <class Window>
std::vector<Window*> CoursePlayer::Windows() const {
  std::vector<Window*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = dynamic_cast<Window*>(widget)) windows.push_back(window);
  }
  return windows;
}

}  // namespace vexa_test
