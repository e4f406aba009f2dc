/*
 * Checks that a false condition raises an error naming the unit and the caller's line.
 */
#include "ka/assertion.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

TEST(Assert, PassesWhenTheConditionHolds) { EXPECT_NO_THROW(Assert(true, "KaUnit")); }

TEST(Assert, NamesTheUnitAndTheLineOfTheCheck) {
  // The Assert must stay exactly two lines below this one.
  const int line = __LINE__ + 2;
  try {
    Assert(false, "VxObjs");
    FAIL() << "no exception";
  } catch (const EAssertionFailure& failure) {
    EXPECT_EQ(failure.Message(), "Assertion failure (VxObjs, line " + std::to_string(line) + ")");
  }
}

}  // namespace
}  // namespace ka
