// The estimator on a clock the test sets, and what the download form shows at a refresh: the
// status line, the bar, the time left and the rate, with halves rounded to even.

#include "vexa/dialogs/download_display.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/clock/clock.h"
#include "vexa/shell/config.h"

namespace vx {
namespace {

class DownloadDisplayTest : public ::testing::Test {
 protected:
  DownloadDisplayTest() {
    UseConfigForTesting({});
    plat::SetTickCountOverride([this] { return now_; });
  }
  ~DownloadDisplayTest() override {
    plat::SetTickCountOverride({});
    ForgetConfigForTesting();
  }

  // Updates the estimator with the byte count at the tick.
  void At(uint32_t tick, int64_t bytes) {
    now_ = tick;
    estimator_.Update(bytes);
  }

  uint32_t now_ = 0;
  TVxDownloadEstimator estimator_;
};

TEST_F(DownloadDisplayTest, TheRateIsTheMeanSinceTheFirstData) {
  At(1000, 0);
  EXPECT_EQ(estimator_.BytesPerSecond(), -1);
  At(2000, 5000);  // the first data
  EXPECT_EQ(estimator_.BytesPerSecond(), -1);
  At(2000, 6000);  // more, but at the same tick
  EXPECT_EQ(estimator_.BytesPerSecond(), -1);
  At(4000, 25000);
  EXPECT_DOUBLE_EQ(estimator_.BytesPerSecond(), 10000);
  At(9000, 25000);  // no change: the last tick stays
  EXPECT_DOUBLE_EQ(estimator_.BytesPerSecond(), 10000);
  EXPECT_EQ(estimator_.SecondsLeft(100000), 8);  // 75000 bytes at 10000 per second, 7.5 to even
  EXPECT_EQ(estimator_.SecondsLeft(0), -1);
}

TEST_F(DownloadDisplayTest, TheTickCountersWrapDoesNotMatter) {
  At(0xFFFFFC18u, 1000);  // 1000 ms before the wrap
  At(1000, 21000);        // 2000 ms later
  EXPECT_DOUBLE_EQ(estimator_.BytesPerSecond(), 10000);
}

TEST_F(DownloadDisplayTest, ShowsPercentTimeAndRateWhenTheLengthIsKnown) {
  At(0, 10240);
  At(2000, 51200 + 10240);
  const TVxDownloadDisplay display = DownloadDisplay(51200 + 10240, 204800, estimator_);
  EXPECT_EQ(display.status, "Downloading (30% complete)...");
  EXPECT_EQ(display.percent, 30);
  EXPECT_EQ(display.timeLeft, "0 min 6 sec (60 of 200 KB copied)");  // 143360 bytes at 25600 per second
  EXPECT_EQ(display.rate, "25.00 KB/sec");
}

TEST_F(DownloadDisplayTest, WithoutALengthShowsKilobytesAndNoTimeLeft) {
  At(0, 1536);
  At(1000, 2560);
  const TVxDownloadDisplay display = DownloadDisplay(2560, 0, estimator_);
  EXPECT_EQ(display.status, "Downloading (2 KB copied)...");  // 2.5 KB to even
  EXPECT_EQ(display.percent, 0);
  EXPECT_EQ(display.timeLeft, "");
  EXPECT_EQ(display.rate, "1.00 KB/sec");
}

TEST_F(DownloadDisplayTest, NothingReceivedKeepsTheStatusLine) {
  const TVxDownloadDisplay display = DownloadDisplay(0, 1000, estimator_);
  EXPECT_FALSE(display.status);
  EXPECT_EQ(display.percent, 0);
  EXPECT_EQ(display.timeLeft, "");
  EXPECT_EQ(display.rate, "");
}

TEST_F(DownloadDisplayTest, RoundsHalvesToEvenAndKeepsThePercentWithinAHundred) {
  const struct {
    int64_t received;
    int64_t total;
    int percent;
  } cases[] = {{1, 8, 12}, {3, 8, 38}, {1, 200, 0}, {3, 200, 2}, {1000, 1000, 100}, {1500, 1000, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(DownloadDisplay(c.received, c.total, estimator_).percent, c.percent) << c.received << " of " << c.total;
  }
  EXPECT_EQ(*DownloadDisplay(1500, 1000, estimator_).status, "Downloading (100% complete)...");
}

TEST_F(DownloadDisplayTest, TheRateIsRoundedToWholeBytesBeforeItsKilobytes) {
  At(0, 1);
  At(2000, 1026);  // 512.5 bytes per second: 512 to even
  EXPECT_EQ(DownloadDisplay(1026, 0, estimator_).rate, "0.50 KB/sec");
}

}  // namespace
}  // namespace vx
