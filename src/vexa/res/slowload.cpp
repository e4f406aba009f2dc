#include "vexa/res/slowload.h"

#include <chrono>
#include <thread>

#include "ka/debug.h"
#include "ka/file_utils.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"

namespace vx {

bool SlowloadSwitchGiven(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (!argument.empty() && (argument.front() == '-' || argument.front() == '/') &&
        std::string_view(argument).substr(1) == kSlowloadSwitch) {
      return true;
    }
  }
  return false;
}

bool SlowloadEnabled() {
  // The static initialiser runs once, so the box appears at most once and later calls return the
  // stored answer.
  static const bool enabled = [] {
    std::vector<std::string> arguments;
    for (int i = 1; i <= ka::GetParamCount(); ++i) arguments.push_back(ka::GetParamStr(i));
    bool on = ka::IsDeveloperMode() && SlowloadSwitchGiven(arguments);
    if (on) plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Warning, kSlowloadWarning);
    return on;
  }();
  return enabled;
}

void TVxSlowload::Start(int64_t bytes) {
  startTick_ = plat::TickCount();
  bytes_ = bytes;
}

void TVxSlowload::Wait(bool fromArchive) const {
  if (!enabled_ || !fromArchive) return;
  const int64_t milliseconds = bytes_ * 1000 / kSlowloadBytesPerSecond;
  // The wait blocks the thread without handling messages, as a slow medium would; it checks the
  // tick count every millisecond rather than spinning.
  while (static_cast<int64_t>(static_cast<uint32_t>(plat::TickCount() - startTick_)) <
         milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace vx
