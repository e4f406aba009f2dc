#pragma once

// What the player shares with everything else in its process, in one place. The engine reaches
// these through process-wide functions, not through the objects that use them:
//
//   services, installed for the run:
//     the boxes (platform/dialogs/dialogs.h), the image dialog (vexa/dialogs/image_dialogs.h),
//     the printer (platform/print/printer.h), the message pump (platform/gui/message_pump.h),
//     the ini settings (vexa/res/ini_settings.h), the resource manager (vexa/res/res_manager.h),
//     how the program ends after a start-up error (vexa/vm/bytecode_guard.h), the developer-mode
//     decision (ka/debug.h), NumLock's state (platform/gui/qt_num_lock.h), environment
//     settings (platform/process/environment.h) and the lab-player controllers
//     (vexa/dialogs/lab_players.h), made last and freed first, which gives the learner's own
//     player settings back while the run's registry file is still the one in use;
//   state that a run leaves behind:
//     the quit request (vexa/vm/quit.h), the scene-started flag and the error beep
//     (vexa/objects/classes/system_object.h), the configuration read from "vexa.cfg"
//     (vexa/shell/config.h), the application variables (vexa/res/app_vars.h), the session
//     logger (vexa/res/logger.h), the scenes' initial sprite font
//     (vexa/graphics/scene_initial_props.h), the application title (vexa/view/application.h),
//     the debug display's centre points (ka/sprite_debug.h) and the working directory, which
//     the director makes the media directory.
//
// A ProcessState installs the services and starts the run as a new process starts it: no quit
// request, no scene started, no configuration read, new application variables. Its end puts back
// the boxes, the image dialog, the printer, the pump, the environment settings, the working
// directory, the title and the state values it found, returns the other services to the process's
// own, and leaves the rest as a new process has it again. The program holds one for its whole run;
// a test binary that runs players one after another holds one per player. One at a time.
//
// The registry file and the program's directories follow the environment settings; they need
// nothing of their own here.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "vexa/graphics/scene_initial_props.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/logger.h"
#include "vexa/res/res_manager.h"

namespace plat {
class Dialogs;
class MessagePump;
class Printer;
}  // namespace plat

namespace vx {

class TVxImageDialogs;
class TVxLabPlayers;

// Each service left empty is the process's own.
struct ProcessServices {
  // Owned by the caller, who outlives the ProcessState. Empty: the console fallback and the pump
  // to which nothing is ever pending.
  plat::Dialogs* dialogs = nullptr;
  plat::MessagePump* messagePump = nullptr;
  // Owned by the caller as above. Empty: the console fallback of the image dialog, and the
  // system's printer.
  TVxImageDialogs* imageDialogs = nullptr;
  plat::Printer* printer = nullptr;
  // Set first, as everything else may read them; an empty value is an empty setting.
  std::map<std::string, std::string> environment;
  // Empty: the ini file beside the executable.
  std::optional<TVxIniSettings> iniSettings;
  // A resource manager made on these at the start, after every other service is in place (its
  // archive discovery may ask a question). Empty: the process's, made at its first use.
  std::optional<TVxResServices> resources;
  // Empty: std::exit.
  std::function<void(int exitCode)> programExit;
  // Empty: the rule decides, and the keyboard has NumLock.
  std::optional<bool> developerMode;
  std::optional<bool> numLock;
};

class ProcessState {
 public:
  explicit ProcessState(ProcessServices services);
  ~ProcessState();
  ProcessState(const ProcessState&) = delete;
  ProcessState& operator=(const ProcessState&) = delete;

 private:
  // What was before the start, to be put back at the end.
  struct Previous {
    plat::Dialogs* dialogs = nullptr;
    plat::MessagePump* messagePump = nullptr;
    TVxImageDialogs* imageDialogs = nullptr;
    plat::Printer* printer = nullptr;
    std::map<std::string, std::optional<std::string>> environment;
    std::string workingDirectory;
    std::string title;
    TVxLogger logger;
    TVxSceneInitialProps sceneProps;
    bool errorBeep = true;
    bool sceneStarted = false;
    bool drawCenterPoints = true;
  };

  void PutBack();

  Previous previous_;
  std::optional<TVxIniSettings> iniSettings_;
  std::unique_ptr<TVxResManager> resources_;
  std::unique_ptr<TVxLabPlayers> labPlayers_;
};

}  // namespace vx
