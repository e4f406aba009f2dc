#include "app/process_state.h"

#include <utility>

#include "ka/debug.h"
#include "ka/sprite_debug.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_system.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/qt_num_lock.h"
#include "platform/print/printer.h"
#include "platform/process/environment.h"
#include "vexa/dialogs/image_dialogs.h"
#include "vexa/dialogs/lab_players.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/res/app_vars.h"
#include "vexa/shell/config.h"
#include "vexa/view/application.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/quit.h"

namespace vx {

ProcessState::ProcessState(ProcessServices services)
    : iniSettings_(std::move(services.iniSettings)) {
  previous_.workingDirectory = plat::CurrentDirectory();
  previous_.title = ApplicationTitle();
  previous_.logger = Logger();
  previous_.sceneProps = SceneInitialProps();
  previous_.errorBeep = ErrorBeepEnabled();
  previous_.sceneStarted = SceneStarted();
  previous_.drawCenterPoints = ka::DrawDebugCenterPoints();

  for (const auto& [name, value] : services.environment) {
    previous_.environment.emplace(name, plat::EnvironmentSetting(name));
    plat::SetEnvironmentSetting(name, value);
  }
  previous_.dialogs = plat::InstallDialogs(services.dialogs);
  previous_.imageDialogs = InstallImageDialogs(services.imageDialogs);
  previous_.printer = plat::InstallPrinter(services.printer);
  previous_.messagePump = plat::InstallMessagePump(services.messagePump);
  SetIniSettingsForTesting(iniSettings_ ? &*iniSettings_ : nullptr);
  SetProgramExitForTesting(std::move(services.programExit));
  ka::SetDeveloperModeForTesting(services.developerMode);
  plat::SetNumLockStateForTesting(services.numLock);

  ClearQuitRequestForTesting();
  SetSceneStartedForTesting(false);
  ForgetConfigForTesting();
  ForgetAppVars();

  if (services.resources) {
    try {
      resources_ = std::make_unique<TVxResManager>(std::move(*services.resources));
    } catch (...) {
      PutBack();
      throw;
    }
    SetResManagerForTesting(resources_.get());
  }
  labPlayers_ = std::make_unique<TVxLabPlayers>();
}

ProcessState::~ProcessState() { PutBack(); }

// In the reverse order of the start; the environment last, as the rest may still read it.
void ProcessState::PutBack() {
  labPlayers_.reset();
  SetResManagerForTesting(nullptr);
  resources_.reset();

  ForgetAppVars();
  ForgetConfigForTesting();
  SetSceneStartedForTesting(previous_.sceneStarted);
  ClearQuitRequestForTesting();

  plat::SetNumLockStateForTesting(std::nullopt);
  ka::SetDeveloperModeForTesting(std::nullopt);
  SetProgramExitForTesting(nullptr);
  SetIniSettingsForTesting(nullptr);
  plat::InstallMessagePump(previous_.messagePump);
  plat::InstallPrinter(previous_.printer);
  InstallImageDialogs(previous_.imageDialogs);
  plat::InstallDialogs(previous_.dialogs);

  ka::SetDrawDebugCenterPoints(previous_.drawCenterPoints);
  SetErrorBeepEnabled(previous_.errorBeep);
  SceneInitialProps() = previous_.sceneProps;
  Logger() = previous_.logger;
  SetApplicationTitle(previous_.title);
  plat::SetCurrentDirectory(previous_.workingDirectory);

  for (const auto& [name, value] : previous_.environment) plat::SetEnvironmentSetting(name, value);
}

}  // namespace vx
