/*
 * Converts 8-bit text to QString and back.
 */
#include "platform/text/qt_text.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(QtText, HighBytesBecomeTheirUnicodeCharacters) {
  QString q = ToQString("\x80\x9F\xE9");
  ASSERT_EQ(q.size(), 3);
  EXPECT_EQ(q[0].unicode(), 0x20AC);
  EXPECT_EQ(q[1].unicode(), 0x0178);
  EXPECT_EQ(q[2].unicode(), 0x00E9);
}

TEST(QtText, RoundTripAndUnmappable) {
  std::string all;
  // Byte 0 is left out; the bytes without a Windows-1252 character must survive as well.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(FromQString(ToQString(all)), all);
  // U+0416 has no 8-bit counterpart here and becomes a question mark.
  EXPECT_EQ(FromQString(QString::fromUtf8("\xD0\x96z")), "?z");
}

}  // namespace
}  // namespace plat
