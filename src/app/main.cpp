// The player's entry: the checks before any window, then the main form, which starts the course
// program, then the message loop.

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/form.h"
#include "app/process_state.h"
#include "app/startup_times.h"
#include "ka/debug.h"
#include "ka/file_utils.h"
#include "ka/random.h"
#include "platform/dialogs/qt_dialogs.h"
#include "platform/gui/qt_application_start.h"
#include "platform/gui/qt_message_pump.h"
#include "platform/gui/qt_num_lock.h"
#include "platform/gui/qt_termination_signals.h"
#include "vexa/dialogs/dialog_form.h"
#include "vexa/objects/classes/script_object_factory.h"
#include "vexa/shell/command_line.h"
#include "vexa/shell/config.h"
#include "vexa/shell/instance_guard.h"
#include "vexa/shell/newer_build.h"
#include "vexa/shell/ogg_audio_check.h"
#include "vexa/shell/shell_environment.h"
#include "vexa/shell/startup_checks.h"
#include "vexa/view/application.h"
#include "vexa/view/window_messages.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/opcodes.h"
#include "vexa/vm/quit.h"

namespace {

constexpr int kEndedSilently = 0;

// What must hold before the checks: the opcode table is sound, the window messages are
// registered, and the debug overlay follows NumLock in developer mode.
void InitialiseEngine() {
  vx::CheckOpcodeTable();
  vx::GetTransitionToMsg();
  vx::GetCallNotifyHandlerMsg();
  ka::StartDebugOverlay(plat::IsNumLockOn());
}

// The steps before the main form: the exit code when start-up ends there (after its message,
// if it has one), nothing when the main form is next.
std::optional<int> RunStartupSteps(const std::vector<std::string>& arguments) {
  if (!vx::CheckOggAudioDll()) return vx::kStartupErrorExitCode;
  if (!vx::IsFirstInstance()) return kEndedSilently;
  ka::Randomize();
  if (vx::IsVersionRequest(arguments)) {
    plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Plain, vx::kVersionText);
    return EXIT_SUCCESS;
  }
  if (!vx::RunStartupChecks()) return vx::kStartupErrorExitCode;
  vx::CheckNewerBuild();
  return std::nullopt;
}

// The boxes, the image dialog and the message pump on Qt, installed for the program's run;
// every other service of the process is its own.
class QtPlatform {
 public:
  QtPlatform() : process_(Services(dialogs_, imageDialogs_, pump_)) {}
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

 private:
  static vx::ProcessServices Services(plat::Dialogs& dialogs, vx::TVxImageDialogs& imageDialogs,
                                      plat::MessagePump& pump) {
    vx::ProcessServices services;
    services.dialogs = &dialogs;
    services.imageDialogs = &imageDialogs;
    services.messagePump = &pump;
    return services;
  }

  plat::QtDialogs dialogs_;
  vx::TVxFormImageDialogs imageDialogs_;
  plat::QtMessagePump pump_;
  vx::ProcessState process_;
};

int ReportStartupError(std::exception_ptr error) {
  plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, vx::ErrorReportText(error));
  return vx::kStartupErrorExitCode;
}

// A session's request to end (logout, shutdown, Ctrl+C) closes the main form as the window
// manager's close does, so the program ends in the same order.
void CloseMainForm() {
  if (QWidget* form = vx::MainForm()) form->close();
}

}  // namespace

int main(int argc, char** argv) {
  if (vx::StartupTimesWanted()) vx::PrintStartupTime("main");
  // Qt takes its own options out of argv; the program's arguments are judged as given.
  ka::InitParams(argc, argv);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // One scene pixel is one screen pixel, as the scenes are drawn for.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  const std::unique_ptr<QApplication> application = plat::NewQtApplication(argc, argv);
  const QtPlatform platform;
  if (vx::StartupTimesWanted()) vx::PrintFirstPaintTime();

  vx::ShellEnvironment environment;
  // Before the main form nothing of a learner exists, and the signals end the program at once.
  std::optional<plat::QtTerminationSignals> endRequests;
  std::unique_ptr<vx::TVxForm> form;
  try {
    InitialiseEngine();
    if (std::optional<int> exitCode = RunStartupSteps(arguments)) return *exitCode;
    vx::SetApplicationTitle(vx::kApplicationTitle);
    const vx::TVxConfig& config = vx::GetConfig();
    endRequests.emplace(CloseMainForm);
    form = std::make_unique<vx::TVxForm>(config.SceneWidth(), config.SceneHeight(), environment,
                                         vx::NewScriptObjectManager);
  } catch (...) {
    return ReportStartupError(std::current_exception());
  }
  // The course program may already have quit inside the form's creation (from a message pump
  // in its init routine); the message loop would then never end.
  if (vx::QuitRequested()) return EXIT_SUCCESS;
  form->show();
  return application->exec();
}
