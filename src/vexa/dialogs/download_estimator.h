#pragma once

// The download's rate and time left: the mean rate since the first data came, from the tick
// counts at which the byte count grew. Tick differences are taken as unsigned 32-bit, so the
// tick counter's wrap does not matter.

#include <cstdint>

namespace vx {

class TVxDownloadEstimator {
 public:
  // Notes the byte count at the current tick when it changed.
  void Update(int64_t byteCount);
  // The mean rate since the first data in bytes per second, or -1 while there is none yet
  // (no larger byte count seen at a later tick than the first data's).
  double BytesPerSecond() const;
  // The seconds left for the total at that rate, rounded half to even, or -1 without a total
  // or a rate.
  int64_t SecondsLeft(int64_t totalBytes) const;

 private:
  uint32_t startTick_ = 0;
  int64_t startBytes_ = 0;
  int64_t lastBytes_ = 0;
  uint32_t lastTick_ = 0;
};

}  // namespace vx
