#pragma once

// The automatic installer's one way to the network: one URL into one file while the download
// form shows the progress and lets the learner cancel. The message loop runs meanwhile, so
// other events of the program run nested inside the call.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

class TVxDownloadForm;

inline constexpr int kDownloadDone = 0;
inline constexpr int kDownloadCancelled = 1;
inline constexpr int kDownloadFailed = 2;

// The form's texts change at most this often while the download runs, and once at its end.
inline constexpr uint32_t kDownloadRefreshMilliseconds = 1000;
// Between messages the loop wakes this often to look at the cancel flag and the clock.
inline constexpr int kDownloadWakeUpMilliseconds = 50;

// What the last download left, for the failure report and the check of what it fetched.
struct TVxDownloadStatus {
  int statusCode = 0;        // 0 when no response came
  std::string reasonPhrase;  // or the network error's text
  std::string finalUrl;      // after redirects
  bool everyHopSecure = false;
};

// kDownloadDone, kDownloadCancelled (the learner confirmed installer text 16) or
// kDownloadFailed (also when the file cannot be created). A partial file stays for the caller.
int DownloadWithProgress(std::string_view url, std::string_view fileName);

const TVxDownloadStatus& LastDownloadStatus();

// Tests only: called with the form after it is shown and after each of its refreshes (an empty
// function: no more).
void SetDownloadFormWatcherForTesting(std::function<void(const TVxDownloadForm&)> watcher);

}  // namespace vx
