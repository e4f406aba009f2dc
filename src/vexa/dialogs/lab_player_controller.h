#pragma once

// A controller of an external lab player, a program of the classroom's language lab that plays
// the course's media in place of the course's own players. It finds the installed program by
// its registration, writes the window placement the course wants into the player's settings
// before the player's first start, starts the player on a media file of the course, closes it
// again, and at its end gives the learner back the settings the learner had.
//
// The two players (orvasi_controller.h, pemuli_controller.h) differ only in their constants,
// their settings' usage subkey and how their registry base is found. A controller takes part in
// every scene change from its creation on: the change closes the player when this program
// started it.
//
// The learner's settings are kept exactly: when they were not read completely before the
// course's are first written, each of the six values is remembered as present or absent, and
// at the end the present ones are written back and the absent ones deleted.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/process/process.h"
#include "vexa/dialogs/lab_player_settings.h"
#include "vexa/dialogs/lab_player_view.h"
#include "vexa/objects/framework/scene_services.h"

namespace vx {

struct TVxLabPlayerConstants {
  // Under HKEY_LOCAL_MACHINE; its default value names the executable.
  std::string_view registrationKey;
  // The title of the player's window, by which closing finds it.
  std::string_view windowTitle;
  // The argument after the media path (a blank separates them in the error text).
  std::string_view playSwitch;
  std::string_view notInstalledText;
};

// How long closing waits for the player's window to go.
inline constexpr int kPlayerCloseTimeoutMs = 1000;

// "Media file "<name>" not found." and "Error executing "<executable> <parameters>".".
std::string MediaFileNotFoundText(std::string_view mediaName);
std::string ExecutionErrorText(std::string_view executable, std::string_view parameters);

class TVxLabPlayerController : public TVxExternalPlayer {
 public:
  ~TVxLabPlayerController() override;
  TVxLabPlayerController(const TVxLabPlayerController&) = delete;
  TVxLabPlayerController& operator=(const TVxLabPlayerController&) = delete;

  // The registration's default value, when it names an existing file; otherwise empty.
  std::string ExecutablePath() const;
  bool IsInstalled() const;

  // The course's placement of the player's two windows, in the view's client coordinates. The
  // first call decides the registry base, and only its numbers count; each call reads the
  // learner's settings until they were once read completely. The view must outlive the
  // controller's next Play.
  void SetInitialPositions(const TVxLabPlayerView& view, int32_t videoLeft, int32_t videoTop,
                           int32_t controllerLeft, int32_t controllerTop);
  // Starts the player on the media directory's file of that name, after writing the course's
  // placement, moved to the screen, before the first start. Failures show their error box.
  void Play(std::string_view mediaName);
  // Closes the player's window, wherever it came from; without an X display, the player this
  // controller started last. Waits up to kPlayerCloseTimeoutMs.
  void ClosePlayer();
  // Closes the player only when this program started it and has not closed it since.
  void CloseIfRunning() override;

 protected:
  explicit TVxLabPlayerController(const TVxLabPlayerConstants& constants);

  // The key under which the player keeps its settings, ending in "\".
  virtual std::string DecideRegistryBase() const = 0;
  virtual std::unique_ptr<TVxLabPlayerSettings> NewSettings() const = 0;

 private:
  void ApplyWantedSettings();
  void ShowError(std::string_view text) const;

  const TVxLabPlayerConstants& constants_;
  std::string registryBase_;
  bool running_ = false;
  std::unique_ptr<TVxLabPlayerSettings> saved_;   // the learner's
  std::unique_ptr<TVxLabPlayerSettings> wanted_;  // the course's
  bool applied_ = false;
  const TVxLabPlayerView* view_ = nullptr;
  plat::ProcessId started_ = 0;
};

}  // namespace vx
