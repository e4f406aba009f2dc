/*
 * Checks that ScreenDpi gives 96 when no application object has been created.
 */
#include <gtest/gtest.h>

#include "platform/graphics/screen.h"

namespace plat {
namespace {

TEST(ScreenDpi, WithoutAnApplicationIsNinetySix) { EXPECT_EQ(ScreenDpi(), 96); }

}  // namespace
}  // namespace plat
