#pragma once

// Slowload, a developer's imitation of a slow medium: picture loads from the archives take as
// long as 250,000 bytes per second would. It is on in developer mode when the command line holds
// "-slowload" or "/slowload" (exact case), decided once, and announced by a warning box.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr std::string_view kSlowloadSwitch = "slowload";
inline constexpr std::string_view kSlowloadWarning =
    "Slowload is ENABLED.\r\n\r\n(This affects image loading ONLY.)";
inline constexpr int64_t kSlowloadBytesPerSecond = 250000;

// Whether the arguments (without the program's path) hold the switch.
bool SlowloadSwitchGiven(const std::vector<std::string>& arguments);

// The process's decision, taken at the first call from developer mode and the command line;
// the warning box comes with it when slowload is on.
bool SlowloadEnabled();

// The timer of one load: Start records the tick and the bytes, Wait then waits until the bytes
// would have arrived. It waits only when enabled and the load read the archives.
class TVxSlowload {
 public:
  explicit TVxSlowload(bool enabled) : enabled_(enabled) {}

  bool Enabled() const { return enabled_; }
  void Start(int64_t bytes);
  void Wait(bool fromArchive) const;

 private:
  bool enabled_;
  uint32_t startTick_ = 0;
  int64_t bytes_ = 0;
};

}  // namespace vx
