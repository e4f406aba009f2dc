#pragma once

// Developer mode and the debug overlay switch, process-wide.
//
// Developer mode is decided once, at the first question, and never changes: it is on when the
// environment setting VEXA_DEVELOPER_CODE equals the ini setting "DeveloperLockCode", or when the
// network workgroup equals the ini setting "DeveloperLockWord" (both in the section "Settings" of
// the ini file beside the executable, compared without regard to case). An empty setting never
// matches, so without them developer mode is off.
//
// The overlay switch follows NumLock; the developer display is developer mode and the switch
// together. Each time the display goes from off to on the switch-on count grows by one, and the
// debug drawing alternates its colours with the count.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ka {

inline constexpr std::string_view kDeveloperCodeVariable = "VEXA_DEVELOPER_CODE";
inline constexpr std::string_view kDeveloperLockCodeKey = "DeveloperLockCode";
inline constexpr std::string_view kDeveloperLockWordKey = "DeveloperLockWord";

// The rule itself, on given inputs.
bool DeveloperModeApplies(std::string_view developerCode, std::string_view workgroup,
                          std::string_view lockCode, std::string_view lockWord);

bool IsDeveloperMode();

// The overlay's state at start: in developer mode it follows NumLock's toggle state, otherwise
// it is off. The program calls it once its window system is up.
void StartDebugOverlay(bool numLockOn);

bool IsDebugOverlayOn();  // developer mode and the overlay switch
void SetDebugOverlay(bool on);
int32_t DebugOverlaySwitchOnCount();

// 0 while the developer display is off, else 1 when the switch-on count is odd and 2 when even.
int DebugOverlayPhase();

// Tests only: takes the decision in place of the rule (nothing: the next question decides by
// the rule again) and resets the overlay to off with a switch-on count of 0.
void SetDeveloperModeForTesting(std::optional<bool> on);

}  // namespace ka
