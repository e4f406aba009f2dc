#include "vexa/dialogs/lab_player_controller.h"

#include <optional>
#include <vector>

#include "platform/desktop/window_close.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_system.h"
#include "platform/registry/registry.h"
#include "vexa/res/ini_settings.h"

namespace vx {

std::string MediaFileNotFoundText(std::string_view mediaName) {
  return "Media file \"" + std::string(mediaName) + "\" not found.";
}

std::string ExecutionErrorText(std::string_view executable, std::string_view parameters) {
  return "Error executing \"" + std::string(executable) + " " + std::string(parameters) + "\".";
}

TVxLabPlayerController::TVxLabPlayerController(const TVxLabPlayerConstants& constants)
    : constants_(constants) {
  AddExternalPlayer(*this);
}

// The end of the program: the learner's settings go back where the course's were.
TVxLabPlayerController::~TVxLabPlayerController() {
  RemoveExternalPlayer(*this);
  if (!saved_) return;
  ClosePlayer();
  saved_->Save(registryBase_);
}

std::string TVxLabPlayerController::ExecutablePath() const {
  const std::optional<std::string> path = plat::SystemRegistry().ReadString(
      plat::RegistryRoot::LocalMachine, constants_.registrationKey, "");
  if (!path || path->empty() || !plat::FileExists(*path)) return {};
  return *path;
}

bool TVxLabPlayerController::IsInstalled() const { return !ExecutablePath().empty(); }

void TVxLabPlayerController::SetInitialPositions(const TVxLabPlayerView& view, int32_t videoLeft,
                                                 int32_t videoTop, int32_t controllerLeft,
                                                 int32_t controllerTop) {
  if (!saved_ && !wanted_) registryBase_ = DecideRegistryBase();
  if (!saved_) {
    std::unique_ptr<TVxLabPlayerSettings> learner = NewSettings();
    if (learner->Load(registryBase_)) saved_ = std::move(learner);
  }
  if (wanted_) return;
  wanted_ = NewSettings();
  wanted_->SetValue(TVxLabPlayerSetting::AlwaysOnTop, 1);
  wanted_->SetValue(TVxLabPlayerSetting::WindowSize, 1);
  wanted_->SetValue(TVxLabPlayerSetting::VideoWindowX, videoLeft);
  wanted_->SetValue(TVxLabPlayerSetting::VideoWindowY, videoTop);
  wanted_->SetValue(TVxLabPlayerSetting::ControllerWindowX, controllerLeft);
  wanted_->SetValue(TVxLabPlayerSetting::ControllerWindowY, controllerTop);
  view_ = &view;
}

// Once per run, with the player closed, so that its next start reads them. The learner's
// values are remembered just before they are first overwritten, when no complete reading of
// them exists.
void TVxLabPlayerController::ApplyWantedSettings() {
  ClosePlayer();
  if (!saved_) {
    saved_ = NewSettings();
    saved_->LoadEach(registryBase_);
  }
  const ka::TPoint origin = view_->ClientOriginOnScreen();
  auto move = [&](TVxLabPlayerSetting setting, int32_t by) {
    wanted_->SetValue(setting, *wanted_->Value(setting) + by);
  };
  move(TVxLabPlayerSetting::VideoWindowX, origin.X);
  move(TVxLabPlayerSetting::VideoWindowY, origin.Y);
  move(TVxLabPlayerSetting::ControllerWindowX, origin.X);
  move(TVxLabPlayerSetting::ControllerWindowY, origin.Y);
  wanted_->Save(registryBase_);
  applied_ = true;
}

void TVxLabPlayerController::Play(std::string_view mediaName) {
  const std::string executable = ExecutablePath();
  if (executable.empty()) {
    ShowError(constants_.notInstalledText);
    return;
  }
  const std::string media = FindMediaFile(mediaName);
  if (media.empty()) {
    ClosePlayer();
    ShowError(MediaFileNotFoundText(mediaName));
    return;
  }
  if (wanted_ && !applied_) ApplyWantedSettings();
  // Two arguments, so that a path with blanks needs no quotes.
  const std::vector<std::string> arguments{media, std::string(constants_.playSwitch)};
  const plat::StartResult start = plat::StartProgram(executable, arguments, "", false);
  if (plat::ShellSucceeded(start.code)) {
    running_ = true;
    started_ = start.process;
    return;
  }
  ClosePlayer();
  ShowError(ExecutionErrorText(executable, media + " " + std::string(constants_.playSwitch)));
}

void TVxLabPlayerController::ClosePlayer() {
  if (plat::CloseWindowByTitle(constants_.windowTitle, kPlayerCloseTimeoutMs) ==
      plat::WindowCloseResult::NoDisplay) {
    plat::CloseProgram(started_, kPlayerCloseTimeoutMs);
    started_ = 0;
  }
  running_ = false;
}

void TVxLabPlayerController::CloseIfRunning() {
  if (running_) ClosePlayer();
}

void TVxLabPlayerController::ShowError(std::string_view text) const {
  plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, text);
}

}  // namespace vx
