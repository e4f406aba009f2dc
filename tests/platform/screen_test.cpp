/*
 * Checks that a DPI override replaces the real value until an override of 0 removes it.
 */
#include "platform/graphics/screen.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(ScreenDpi, OverrideWinsUntilCleared) {
  const int real = ScreenDpi();
  EXPECT_GT(real, 0);
  SetScreenDpiOverride(144);
  EXPECT_EQ(ScreenDpi(), 144);
  SetScreenDpiOverride(0);
  EXPECT_EQ(ScreenDpi(), real);
}

}  // namespace
}  // namespace plat
