#include "app/form.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "ka/base/exception.h"
#include "ka/base/memory_stream.h"
#include "ka/debug.h"
#include "platform/gui/input_lock.h"
#include "platform/gui/posted_message.h"
#include "platform/gui/qt_message_pump.h"
#include "platform/gui/qt_num_lock.h"
#include "support/course_programs.h"
#include "support/image_builder.h"
#include "support/recording_dialogs.h"
#include "vexa/objects/classes/script_object_factory.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/framework/system_view_interfaces.h"
#include "vexa/view/application.h"
#include "vexa/view/view.h"
#include "vexa/view/window_messages.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/director.h"
#include "vexa/vm/quit.h"

namespace vx {
namespace {

using test::ImageBuilder;
using test::SystemObjectProgram;

// The course program comes from the built-in resource; there is no media directory.
class BuiltinOnlyEnvironment final : public StartEnvironment {
 public:
  explicit BuiltinOnlyEnvironment(std::string image) : image_(std::move(image)) {}
  std::string MediaDirectory() override { return {}; }
  bool DirectoryExists(std::string_view) override { return false; }
  bool SetCurrentDirectory(std::string_view) override { return false; }
  bool ResourceExists(std::string_view) override { return false; }
  std::unique_ptr<ka::Stream> OpenResource(std::string_view) override { return nullptr; }
  // Whatever name is asked for, the answer is the test's own program, in a new stream for each
  // call.
  std::unique_ptr<ka::Stream> OpenBuiltinResource(std::string_view) override {
    return std::make_unique<ka::MemoryStream>(image_);
  }

 private:
  std::string image_;
};

// Stands in for the System object: records what the view and the form call, and runs hooks.
class RecordingSystem final : public TVxViewToSystem {
 public:
  // Tests post this value as wParam to have a message accepted, and kHandle + 1 or 0 to have it
  // ignored.
  static constexpr int32_t kHandle = 4711;

  // The two flags are sampled at the moment of the call, so a test can check the order of steps
  // after all of them are over. The meaning of second depends on the call: the value for a
  // routine, the Shift state for a key, 0 for a transition.
  struct Call {
    std::string what;
    int32_t first = 0;
    int32_t second = 0;
    bool quitRequested = false;
    bool directorAlive = false;
  };

  explicit RecordingSystem(const TVxForm*& form) : form_(form) { PublishSystem(this); }
  ~RecordingSystem() override { PublishSystem(nullptr); }

  int32_t Handle() const override { return kHandle; }
  int32_t PerformTransition(int32_t sceneRoutine) override {
    Record("transition", sceneRoutine, 0);
    if (onTransition) onTransition();
    return 0;
  }
  void CallScriptProc(int32_t routine, int32_t value) override {
    Record("call", routine, value);
    if (onCall) onCall();
  }
  void HandleKey(int32_t key, const plat::ShiftState& shift) override { Record("key", key, shift.shift); }
  void EndSession() override { Record("end session", 0, 0); }

  std::vector<Call> calls;
  std::function<void()> onTransition;
  std::function<void()> onCall;

 private:
  void Record(const char* what, int32_t first, int32_t second) {
    calls.push_back({what, first, second, QuitRequested(), form_ && form_->Director() != nullptr});
  }
  const TVxForm*& form_;
};

class Form : public ::testing::Test {
 protected:
  // The members already exist when this body runs. The quit flag must be clear before Open, since
  // a set flag would end the init routine at its next instruction.
  Form() {
    ClearQuitRequestForTesting();
    ka::SetDeveloperModeForTesting(false);
    plat::InstallMessagePump(&pump_);
  }
  ~Form() override {
    // Destroyed by hand while the pump is still installed. Left to the member destructors, the
    // form would outlive hub_, which is declared after it.
    form_.reset();
    formView_ = nullptr;
    plat::InstallMessagePump(nullptr);
    plat::SetNumLockStateForTesting(std::nullopt);
    ka::SetDeveloperModeForTesting(std::nullopt);
    ClearQuitRequestForTesting();
  }

  TVxForm& Open(int32_t width = 640, int32_t height = 480, std::string program = SystemObjectProgram()) {
    environment_ = std::make_unique<BuiltinOnlyEnvironment>(std::move(program));
    form_ = std::make_unique<TVxForm>(width, height, *environment_, NewScriptObjectManager);
    formView_ = form_.get();
    // The System object published itself when the init routine made it; the recording stand-in
    // takes its place.
    PublishSystem(&system_);
    return *form_;
  }

  // Posts to the view and pumps the queue at once, so the caller can check the effects right after
  // it.
  void Post(int message, uint32_t wParam, int32_t lParam) {
    plat::PostMessage(form_->View(), message, wParam, lParam);
    plat::ProcessMessages();
  }

  // Sends a release without a press before it; the release is what gets routed.
  void Release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyRelease(form_->View()->Background(), key, modifiers);
  }

  // The key calls without those of the modifier keys, which QTest releases along with a key.
  std::vector<RecordingSystem::Call> KeyCalls() const {
    std::vector<RecordingSystem::Call> keys;
    for (const auto& call : system_.calls) {
      if (call.what == "key" && (call.first < 16 || call.first > 18)) keys.push_back(call);
    }
    return keys;
  }

  std::vector<std::string> Calls() const {
    std::vector<std::string> what;
    for (const auto& call : system_.calls) what.push_back(call.what + " " + std::to_string(call.first));
    return what;
  }

  plat::QtMessagePump pump_;
  plat::RecordingDialogs boxes_;
  plat::ScopedDialogs scopedBoxes_{boxes_};
  std::unique_ptr<BuiltinOnlyEnvironment> environment_;
  std::unique_ptr<TVxForm> form_;
  const TVxForm* formView_ = nullptr;
  RecordingSystem system_{formView_};
};

TEST_F(Form, ClientAreaViewAndBackgroundHaveTheDefaultSceneSize) {
  TVxForm& form = Open();
  EXPECT_EQ(form.size(), QSize(640, 480));
  EXPECT_EQ(form.View()->geometry(), QRect(0, 0, 640, 480));
  EXPECT_EQ(form.View()->Background()->geometry(), QRect(0, 0, 640, 480));
}

TEST_F(Form, ConfiguredSceneSizeMakesTheClientArea) {
  TVxForm& form = Open(800, 600);
  EXPECT_EQ(form.size(), QSize(800, 600));
  // Equal limits keep the user from resizing the window.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_EQ(form.View()->geometry(), QRect(0, 0, 800, 600));
  EXPECT_EQ(form.View()->Background()->geometry(), QRect(0, 0, 800, 600));
}

TEST_F(Form, WindowHasATitleAndAMinimizeButtonOnly) {
  // The title belongs to the application and another test changes it, so it is set here before the
  // form opens.
  SetApplicationTitle(kApplicationTitle);
  TVxForm& form = Open();
  EXPECT_EQ(form.windowTitle(), "Kolt");
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(Form, IsTheMainFormAndItsViewIsBlack) {
  TVxForm& form = Open();
  EXPECT_EQ(MainForm(), &form);
  EXPECT_EQ(form.View()->Color(), plat::kBlack);
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::black));
  // Changed while the form is open, to show that the caption follows the application title.
  SetApplicationTitle("Deutsch 1");
  EXPECT_EQ(form.windowTitle(), "Deutsch 1");
  form_.reset();
  EXPECT_EQ(MainForm(), nullptr);
}

TEST_F(Form, InitRoutineRunsInsideTheConstruction) {
  // With no System object left over from before, the one found after Open must come from the init
  // routine.
  ASSERT_EQ(CurrentSystemObject(), nullptr);
  Open();
  EXPECT_NE(CurrentSystemObject(), nullptr);
  EXPECT_NE(form_->Director(), nullptr);
}

struct PositionCase {
  const char* name;
  int screenWidth, screenHeight, outerWidth, outerHeight;
  QPoint expected;
};

class FormPositions : public ::testing::TestWithParam<PositionCase> {};

// Checks the position arithmetic alone, without making a window or depending on the real screen.
TEST_P(FormPositions, CentreAboveTheReserveAndNeverOffTheScreen) {
  const PositionCase& c = GetParam();
  EXPECT_EQ(FormPosition(c.screenWidth, c.screenHeight, c.outerWidth, c.outerHeight), c.expected);
}

// The values fit a reserve of 34 pixels: Large gives x = (1280 - 646) / 2 = 317 and y = (1024 -
// 505 - 34) / 2 = 242, the half pixel dropped. A window too large for the screen is placed at 0,
// for each axis separately, as NarrowerOnly shows with x = 0 and y = 242.
INSTANTIATE_TEST_SUITE_P(Screens, FormPositions,
                         ::testing::Values(PositionCase{"Large", 1280, 1024, 646, 505, {317, 242}},
                                           PositionCase{"OddRemaindersTruncate", 1025, 769, 640, 480, {192, 127}},
                                           PositionCase{"ExactFit", 640, 514, 640, 480, {0, 0}},
                                           PositionCase{"Smaller", 600, 400, 646, 505, {0, 0}},
                                           PositionCase{"NarrowerOnly", 600, 1024, 646, 505, {0, 242}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The offscreen platform frames a shown window with a margin on every side, as a window manager
// does: Qt reports no frame before the window is shown.
TEST_F(Form, IsCentredOnItsFrameOnceTheFrameIsKnown) {
  TVxForm& form = Open();
  ASSERT_EQ(form.frameGeometry().size(), form.size()) << "no frame before the window is shown";
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QSize outer = form.frameGeometry().size();
  ASSERT_NE(outer, form.size()) << "the platform framed the window";
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(form.frameGeometry().topLeft(), FormPosition(screen.width(), screen.height(), outer.width(), outer.height()));

  form.move(7, 9);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(7, 9)) << "a window moved later stays";
}

TEST_F(Form, TransitionMessageFromTheSystemObjectRunsTheTransition) {
  Open();
  Post(GetTransitionToMsg(), RecordingSystem::kHandle, 1234);
  EXPECT_EQ(Calls(), std::vector<std::string>{"transition 1234"});
  EXPECT_FALSE(QuitRequested());
  EXPECT_NE(form_->Director(), nullptr);
}

TEST_F(Form, DeferredCallRunsTheRoutineWithZero) {
  Open();
  Post(GetCallNotifyHandlerMsg(), RecordingSystem::kHandle, 96);
  ASSERT_EQ(system_.calls.size(), 1u);
  EXPECT_EQ(system_.calls[0].what, "call");
  EXPECT_EQ(system_.calls[0].first, 96);
  EXPECT_EQ(system_.calls[0].second, 0);
}

TEST_F(Form, MessagesWithAForeignWParamChangeNothing) {
  Open();
  Post(GetTransitionToMsg(), RecordingSystem::kHandle + 1, 0);
  Post(GetCallNotifyHandlerMsg(), 0, 96);
  EXPECT_TRUE(system_.calls.empty());
  EXPECT_FALSE(QuitRequested());
  EXPECT_NE(form_->Director(), nullptr);
}

TEST_F(Form, MessagesWithoutADirectorChangeNothing) {
  Open();
  form_->FreeDirector();
  Post(GetTransitionToMsg(), RecordingSystem::kHandle, 0);
  EXPECT_TRUE(system_.calls.empty());
}

TEST_F(Form, TransitionToZeroLeavesTheSceneBeforeQuitting) {
  Open();
  form_->show();
  Post(GetTransitionToMsg(), RecordingSystem::kHandle, 0);
  ASSERT_EQ(Calls(), (std::vector<std::string>{"transition 0", "end session 0"}));
  EXPECT_FALSE(system_.calls[0].quitRequested);
  EXPECT_TRUE(system_.calls[0].directorAlive);
  EXPECT_TRUE(QuitRequested());
  EXPECT_EQ(form_->Director(), nullptr);
  EXPECT_EQ(CurrentSystemObject(), nullptr) << "the remaining objects were destroyed";
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(Form, FailingTransitionIsReportedAndDoesNotQuit) {
  Open();
  system_.onTransition = [] { throw ka::Exception("the leave phase failed"); };
  Post(GetTransitionToMsg(), RecordingSystem::kHandle, 0);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].kind, plat::BoxKind::Error);
  EXPECT_EQ(boxes_.Boxes()[0].text, "the leave phase failed");
  EXPECT_FALSE(QuitRequested());
  EXPECT_NE(form_->Director(), nullptr);
}

TEST_F(Form, QuitDuringARunTearsDownOnlyAfterTheRun) {
  Open();
  bool aliveAfterQuit = false;
  system_.onCall = [&] {
    form_->Quit();
    aliveAfterQuit = CurrentSystemObject() != nullptr;
  };
  Post(GetCallNotifyHandlerMsg(), RecordingSystem::kHandle, 96);
  EXPECT_TRUE(aliveAfterQuit);
  EXPECT_TRUE(QuitRequested());
  EXPECT_EQ(CurrentSystemObject(), nullptr);
}

TEST_F(Form, ClosingThroughTheWindowManagerQuitsInOrder) {
  Open();
  form_->show();
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(Calls(), std::vector<std::string>{"end session 0"});
  EXPECT_TRUE(system_.calls[0].quitRequested);
  EXPECT_TRUE(system_.calls[0].directorAlive) << "the session ends before the teardown";
  EXPECT_TRUE(QuitRequested());
  EXPECT_EQ(form_->Director(), nullptr);
  EXPECT_EQ(CurrentSystemObject(), nullptr);
}

TEST_F(Form, StopFreesTheDirectorAndKeepsTheWindow) {
  Open(640, 480, SystemObjectProgram(/*stopAfterwards=*/true));
  form_->show();
  EXPECT_EQ(form_->Director(), nullptr);
  EXPECT_EQ(CurrentSystemObject(), nullptr);
  EXPECT_FALSE(QuitRequested());
  EXPECT_TRUE(form_->isVisible());
  Release(Qt::Key_A);
  EXPECT_TRUE(system_.calls.empty()) << "no director: keys reach no routine";
}

// Qt keys go in and Windows virtual-key codes come out, such as 13 for Return and 119 for F8.
struct KeyCase {
  const char* name;
  bool developerMode;
  bool overlaySwitch;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::optional<int32_t> routedCode;  // nothing: the form keeps the key
};

class KeyRouting : public Form, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRouting, SendsKeyReleasesToTheSystemObjectUnlessTheFormTakesThem) {
  const KeyCase& c = GetParam();
  ka::SetDeveloperModeForTesting(c.developerMode);
  ka::SetDebugOverlay(c.overlaySwitch);
  Open();
  const bool bigLogBefore = form_->View()->Background()->Log().BigLog();
  Release(c.key, c.modifiers);
  const std::vector<RecordingSystem::Call> keys = KeyCalls();
  if (c.routedCode) {
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].first, *c.routedCode);
  } else {
    EXPECT_TRUE(keys.empty());
  }
  const bool f8TakenByTheForm = c.key == Qt::Key_F8 && !c.routedCode;
  EXPECT_EQ(form_->View()->Background()->Log().BigLog(), f8TakenByTheForm ? !bigLogBefore : bigLogBefore);
}

// F8 stays with the form only when developer mode and the overlay are both on; with just one of
// them it is routed as 119. ShiftedDigit arrives from Qt as an exclamation mark and must still
// give the code of the digit key. KeypadDigit gives 96 + 7 = 103, not the 55 of the 7 in the main
// row.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRouting,
    ::testing::Values(KeyCase{"LetterOutsideDeveloperMode", false, false, Qt::Key_A, Qt::NoModifier, 65},
                      KeyCase{"EnterInDeveloperMode", true, false, Qt::Key_Return, Qt::NoModifier, 13},
                      KeyCase{"NumLockOutsideDeveloperMode", false, false, Qt::Key_NumLock, Qt::NoModifier, 144},
                      KeyCase{"NumLockInDeveloperMode", true, false, Qt::Key_NumLock, Qt::NoModifier, std::nullopt},
                      KeyCase{"F8WithTheOverlayOff", true, false, Qt::Key_F8, Qt::NoModifier, 119},
                      KeyCase{"F8WithTheOverlayOn", true, true, Qt::Key_F8, Qt::NoModifier, std::nullopt},
                      KeyCase{"F8WithTheSwitchOnOutsideDeveloperMode", false, true, Qt::Key_F8, Qt::NoModifier, 119},
                      KeyCase{"F1WithTheOverlayOn", true, true, Qt::Key_F1, Qt::NoModifier, 112},
                      KeyCase{"ShiftedDigit", false, false, Qt::Key_Exclam, Qt::ShiftModifier, '1'},
                      KeyCase{"KeypadDigit", false, false, Qt::Key_7, Qt::KeypadModifier, 103}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form, NumLockInDeveloperModeSwitchesTheOverlayByItsState) {
  ka::SetDeveloperModeForTesting(true);
  Open();
  plat::SetNumLockStateForTesting(true);
  Release(Qt::Key_NumLock);
  EXPECT_TRUE(ka::IsDebugOverlayOn());
  plat::SetNumLockStateForTesting(false);
  Release(Qt::Key_NumLock);
  EXPECT_FALSE(ka::IsDebugOverlayOn());
  EXPECT_TRUE(system_.calls.empty());
}

TEST_F(Form, ShiftStateTravelsWithTheKey) {
  Open();
  Release(Qt::Key_A, Qt::ShiftModifier);
  const std::vector<RecordingSystem::Call> keys = KeyCalls();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].first, 'A');
  EXPECT_EQ(keys[0].second, 1) << "Shift";
}

TEST_F(Form, AutoRepeatReleasesAndPressesAreNotRouted) {
  Open();
  QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString("a"), /*autorep=*/true);
  QApplication::sendEvent(form_->View()->Background(), &repeated);
  QTest::keyPress(form_->View()->Background(), Qt::Key_A);
  EXPECT_TRUE(system_.calls.empty());
}

TEST_F(Form, ReleaseHandedOnToParentsIsRoutedOnce) {
  Open();
  // Owned by the background widget, so it is destroyed with the form. Qt passes a key event that a
  // widget ignores on to its parent, so one release can travel through several widgets of the
  // form.
  QWidget* control = new QWidget(form_->View()->Background());
  QTest::keyRelease(control, Qt::Key_B);
  EXPECT_EQ(Calls(), std::vector<std::string>{"key 66"});
}

TEST_F(Form, EveryReleaseAtTheSameWidgetIsRoutedAlsoAtAnAddressUsedBefore) {
  Open();
  // Qt makes each key event on the stack of the same call chain, so the next key's release
  // often lies where the last one lay.
  std::optional<QKeyEvent> release;
  release.emplace(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
  QApplication::sendEvent(form_.get(), &*release);
  // emplace builds the new event in the storage of the old one, so both have the same address.
  // Telling events apart by address alone would lose the B.
  release.emplace(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier);
  QApplication::sendEvent(form_.get(), &*release);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"key 65", "key 66"}));
}

TEST_F(Form, KeysAreDroppedWhileInputIsLocked) {
  Open();
  plat::CurrentInputLock()->Lock();
  Release(Qt::Key_A);
  plat::CurrentInputLock()->Unlock();
  EXPECT_TRUE(system_.calls.empty());
  Release(Qt::Key_A);
  EXPECT_EQ(system_.calls.size(), 1u);
}

TEST_F(Form, KeysOfOtherWindowsAreNotRouted) {
  Open();
  QWidget other;
  QTest::keyRelease(&other, Qt::Key_A);
  EXPECT_TRUE(system_.calls.empty());
}

TEST_F(Form, ErrorInTheInitRoutineEndsTheProgram) {
  std::vector<int> exits;
  // Records the exit code instead of ending the test process, so Open can return and the checks
  // can run.
  SetProgramExitForTesting([&](int code) { exits.push_back(code); });
  ImageBuilder image;
  const ImageBuilder::Label init = image.NewLabel();
  // Pushes 1 and then 0 and divides, so the init routine fails with a division by zero.
  image.Bind(init).Enter(0).Push(1).Push(0).Op(Opcode::Div).Op(Opcode::Return);
  Open(640, 480, image.SetInitRoutine(init).SetFinalRoutine(init).FileBytes());
  // Removed before the test ends, because the handler refers to the local exits.
  SetProgramExitForTesting(nullptr);
  EXPECT_EQ(exits, std::vector<int>{kStartupErrorExitCode});
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Error code = 11");
}

}  // namespace
}  // namespace vx
