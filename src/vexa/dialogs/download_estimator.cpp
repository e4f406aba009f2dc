#include "vexa/dialogs/download_estimator.h"

#include <cmath>

#include "platform/clock/clock.h"

namespace vx {

void TVxDownloadEstimator::Update(int64_t byteCount) {
  if (byteCount == lastBytes_) return;
  lastTick_ = plat::TickCount();
  if (byteCount > 0 && startBytes_ == 0) {
    startTick_ = lastTick_;
    startBytes_ = byteCount;
  }
  lastBytes_ = byteCount;
}

double TVxDownloadEstimator::BytesPerSecond() const {
  const double seconds = static_cast<uint32_t>(lastTick_ - startTick_) / 1000.0;
  if (startBytes_ >= lastBytes_ || seconds <= 0) return -1;
  return static_cast<double>(lastBytes_ - startBytes_) / seconds;
}

int64_t TVxDownloadEstimator::SecondsLeft(int64_t totalBytes) const {
  const double rate = BytesPerSecond();
  if (totalBytes <= 0 || rate <= 0) return -1;
  return static_cast<int64_t>(std::nearbyint(static_cast<double>(totalBytes - lastBytes_) / rate));
}

}  // namespace vx
