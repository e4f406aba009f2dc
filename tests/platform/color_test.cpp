/*
 * Checks the conversions between 0x00BBGGRR colour values and Qt's colours: red and blue trade
 * places, and alpha is lost on the way back.
 */
#include "platform/graphics/qt_color.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(Color, RedIsTheLowByte) {
  EXPECT_EQ(ToQColor(kRed), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(kBlue), QColor(0, 0, 255));
  EXPECT_EQ(ToQColor(0x00332211), QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(RgbColor(0x11, 0x22, 0x33), 0x00332211);
}

TEST(Color, RoundTripDropsAlphaAndTheHighByte) {
  EXPECT_EQ(FromQColor(QColor(0x11, 0x22, 0x33, 0x40)), 0x00332211);
  EXPECT_EQ(FromQRgb(ToQRgb(0x7F123456)), 0x00123456);
  EXPECT_EQ(qAlpha(ToQRgb(kBlack)), 255);
}

}  // namespace
}  // namespace plat
