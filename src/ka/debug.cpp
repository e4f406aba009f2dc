/*
 * Decides developer mode from the environment, the workgroup and the ini file, and holds the
 * overlay switch. Everything shares one state object: IsDeveloperMode stores its decision there at
 * the first question, and later questions reuse it. The overlay's on state combines that decision
 * with the switch, so asking about the overlay can also trigger the decision.
 */
#include "ka/debug.h"

#include <cstdlib>
#include <string>

#include "ka/file_utils.h"
#include "platform/ini/ini_file.h"
#include "platform/text/ansi_text.h"

namespace ka {
namespace {

// An empty developerMode means not decided yet, which differs from decided and off.
struct DebugState {
  std::optional<bool> developerMode;
  bool overlay = false;
  int32_t switchOnCount = 0;
};

DebugState& State() {
  static DebugState state;
  return state;
}

bool Matches(std::string_view given, std::string_view setting) {
  // Without the test for an empty setting, an unset variable would equal an unset setting and turn
  // developer mode on.
  return !setting.empty() && plat::AnsiSameText(given, setting);
}

bool DecideDeveloperMode() {
  const char* code = std::getenv(std::string(kDeveloperCodeVariable).c_str());
  std::string workgroup = plat::AnsiLowerCase(GetNetworkWorkgroup());
  std::string ini = plat::ProgramIniPath();
  return DeveloperModeApplies(
      code ? plat::Utf8ToAnsi(code) : std::string(), workgroup,
      plat::ReadProfileString(ini, plat::kProgramIniSection, kDeveloperLockCodeKey, ""),
      plat::ReadProfileString(ini, plat::kProgramIniSection, kDeveloperLockWordKey, ""));
}

}  // namespace

bool DeveloperModeApplies(std::string_view developerCode, std::string_view workgroup,
                          std::string_view lockCode, std::string_view lockWord) {
  return Matches(developerCode, lockCode) || Matches(workgroup, lockWord);
}

bool IsDeveloperMode() {
  DebugState& state = State();
  if (!state.developerMode) state.developerMode = DecideDeveloperMode();
  return *state.developerMode;
}

void StartDebugOverlay(bool numLockOn) { SetDebugOverlay(IsDeveloperMode() && numLockOn); }

bool IsDebugOverlayOn() { return IsDeveloperMode() && State().overlay; }

void SetDebugOverlay(bool on) {
  // Must come before the switch changes, since it compares with the old state.
  if (on && !IsDebugOverlayOn()) ++State().switchOnCount;
  State().overlay = on;
}

int32_t DebugOverlaySwitchOnCount() { return State().switchOnCount; }

int DebugOverlayPhase() {
  if (!IsDebugOverlayOn()) return 0;
  return State().switchOnCount % 2 != 0 ? 1 : 2;
}

void SetDeveloperModeForTesting(std::optional<bool> on) { State() = DebugState{on, false, 0}; }

}  // namespace ka
