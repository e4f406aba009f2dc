#include "vexa/dialogs/download_display.h"

#include <algorithm>
#include <cmath>

#include "vexa/dialogs/installer_text.h"

namespace vx {
namespace {

int64_t Rounded(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

int64_t Kilobytes(int64_t bytes) { return Rounded(static_cast<double>(bytes) / 1024); }

}  // namespace

TVxDownloadDisplay DownloadDisplay(int64_t received, int64_t total,
                                   const TVxDownloadEstimator& estimator) {
  TVxDownloadDisplay display;
  if (total > 0) {
    display.percent = static_cast<int>(std::clamp<int64_t>(
        Rounded(static_cast<double>(received) * 100 / static_cast<double>(total)), 0, 100));
  }
  if (received > 0) {
    display.status = total > 0 ? InstallerText(kTextPercentDownloaded, {display.percent})
                               : InstallerText(kTextKilobytesDownloaded, {Kilobytes(received)});
  }
  if (const int64_t seconds = estimator.SecondsLeft(total); seconds >= 0) {
    display.timeLeft = InstallerText(
        kTextTimeLeft, {seconds / 60, seconds % 60, Kilobytes(received), Kilobytes(total)});
  }
  if (const double rate = estimator.BytesPerSecond(); rate >= 0) {
    display.rate = InstallerText(kTextRate, {static_cast<double>(Rounded(rate)) / 1024});
  }
  return display;
}

}  // namespace vx
