#pragma once

// A course that drives the uPrax lab player through its scene-script commands, with the fake
// player (support/fake_player.h) registered as uPrax in a registry file of the test's own.
//
// Its first scene asks the install status into the scene variable "installed" and sets the
// course's placement of the player's windows when it is built; its buttons run "pemuli_play"
// on the course's media file, "pemuli_close", and a change to the second scene, which has a
// close button of its own. The player's window title is "uPrax", and it records how it was
// started in RecordPath().

#include <QPoint>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "support/course_player.h"
#include "support/fake_player.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/lab_player_fixture.h"

namespace vexa_test {

// The uPrax player's settings key and usage subkey (the test's copy of its table).
inline constexpr std::string_view kUpraxBase = "Software\\Pemuli\\Tarvelo\\uPrax\\";
inline constexpr std::string_view kUpraxUsage = "Usage";

// The media directory's file, with a blank in its name.
inline constexpr std::string_view kLabMediaFile = "clip one.avi";

// The course's placement, in view coordinates: the video window at (10, 20), the controller
// window at (30, 40).
inline constexpr int32_t kVideoLeft = 10;
inline constexpr int32_t kVideoTop = 20;
inline constexpr int32_t kControllerLeft = 30;
inline constexpr int32_t kControllerTop = 40;

struct LabCourseSetup {
  // Registered as uPrax's executable; empty: none is registered.
  std::string executable = VEXA_FAKE_PLAYER_PATH;
  // The name that the play button plays.
  std::string media = std::string(kLabMediaFile);
  // Settings of the program's environment, which the players it starts inherit.
  std::map<std::string, std::string> environment;
};

class LabPlayerCourse {
 public:
  explicit LabPlayerCourse(LabCourseSetup setup = {});

  CoursePlayer& Player() { return *player_; }
  // Starts the program with its window away from the screen's origin.
  void Start();
  // The learner's clicks on the first scene's buttons, and on the second scene's close button.
  void ClickPlay() { ClickButton("play"); }
  void ClickClose() { ClickButton("close"); }
  void ClickNext() { ClickButton("next"); }
  // Ends the program, which gives the learner's settings back.
  void End() { player_.reset(); }

  // The scene variable of the scene on show, "" without one.
  std::string SceneVar(std::string_view name) const;
  // Where the scene view's client area starts on the screen.
  QPoint ViewOrigin() const;
  std::string MediaPath() const { return player_->Path("media/" + std::string(kLabMediaFile)); }
  std::string RecordPath() const { return scratch_ / "player.record"; }
  // The settings of uPrax in the registry file.
  static vx::test::SixValues Settings();
  static void SetSettings(const vx::test::SixValues& values);
  static std::string RegistryText();

 private:
  void ClickButton(std::string_view id);

  ScratchDirectory scratch_;
  ScopedEnvironment config_{"XDG_CONFIG_HOME", scratch_ / "config"};
  std::optional<CoursePlayer> player_;
};

}  // namespace vexa_test
