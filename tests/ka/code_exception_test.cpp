/*
 * Checks that an EKaCodeException keeps its number, gives it in decimal in its message, and can be
 * caught as an Exception.
 */
#include "ka/code_exception.h"

#include <gtest/gtest.h>

#include <limits>

namespace ka {
namespace {

TEST(EKaCodeException, MessageNamesTheCode) {
  const EKaCodeException e(17);
  EXPECT_EQ(e.Code(), 17);
  EXPECT_EQ(e.Message(), "Error code = 17");
}

TEST(EKaCodeException, NegativeAndExtremeCodesInDecimal) {
  EXPECT_EQ(EKaCodeException(-5).Message(), "Error code = -5");
  // The lowest int32_t has no positive counterpart, so formatting it by negating it first would
  // overflow.
  EXPECT_EQ(EKaCodeException(std::numeric_limits<int32_t>::min()).Message(), "Error code = -2147483648");
  EXPECT_EQ(EKaCodeException(0).Message(), "Error code = 0");
}

TEST(EKaCodeException, IsCaughtAsTheEngineException) {
  try {
    throw EKaCodeException(3);
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Error code = 3");
  }
}

}  // namespace
}  // namespace ka
