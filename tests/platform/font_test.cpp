/*
 * Checks how a font name, a point size and style bits turn into a QFont. The table passes each
 * name through ResolveFontFamily and then through ToQFont, so the name mapping and the face Qt
 * really picks are held to the same expected family. The plain tests cover a name outside the
 * mapping, the size conversion and the style flags. The table cases need the Liberation fonts
 * installed, because QFontInfo reports the face in use and not the one asked for.
 */
#include "platform/graphics/qt_font.h"

#include <gtest/gtest.h>

#include <QFontInfo>

namespace plat {
namespace {

struct FaceCase {
  const char* name;
  const char* family;
};

class FontFamilyTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FontFamilyTest, CourseFacesResolveToInstalledLiberationFaces) {
  EXPECT_EQ(ResolveFontFamily(GetParam().name), GetParam().family);
  const QFont qfont = ToQFont(Font{GetParam().name, 9, 0, kBlack});
  EXPECT_EQ(QFontInfo(qfont).family().toStdString(), GetParam().family);
}

INSTANTIATE_TEST_SUITE_P(Font, FontFamilyTest,
                         ::testing::Values(FaceCase{"Arial", "Liberation Sans"},
                                           FaceCase{"arial", "Liberation Sans"},
                                           FaceCase{"MS Sans Serif", "Liberation Sans"},
                                           FaceCase{"Times New Roman", "Liberation Serif"},
                                           FaceCase{"COURIER NEW", "Liberation Mono"}),
                         [](const auto& info) {
                           // Test names may not hold blanks, so "MS Sans Serif" becomes
                           // MSSansSerif; "Arial" and "arial" stay distinct by case.
                           std::string name = info.param.name;
                           std::erase(name, ' ');
                           return name;
                         });

TEST(Font, OtherNamesAreLeftToTheFontMatcher) { EXPECT_EQ(ResolveFontFamily("Verdana"), "Verdana"); }

TEST(Font, PointsBecomePixelsAtNinetySixDpi) {
  // Pixels are points * 96 / 72, rounded to the nearest: 9 * 96 / 72 = 12.
  EXPECT_EQ(FontPixelSize(9), 12);
  EXPECT_EQ(FontPixelSize(8), 11);   // 10.67
  EXPECT_EQ(FontPixelSize(10), 13);  // 13.33
  EXPECT_EQ(FontPixelSize(12), 16);
  // The sign of a size is dropped, and zero is raised to 1 because QFont refuses a pixel size
  // below 1.
  EXPECT_EQ(FontPixelSize(-9), 12);
  EXPECT_EQ(FontPixelSize(0), 1);
  EXPECT_EQ(ToQFont(Font{"Arial", 9, 0, kBlack}).pixelSize(), 12);
}

TEST(Font, StyleBitsBecomeTheQtStyle) {
  const QFont all = ToQFont(Font{"Arial", 9, kAllFontStyles, kBlack});
  EXPECT_TRUE(all.bold());
  EXPECT_TRUE(all.italic());
  EXPECT_TRUE(all.underline());
  EXPECT_TRUE(all.strikeOut());
  const QFont italic = ToQFont(Font{"Arial", 9, kFontItalic, kBlack});
  EXPECT_FALSE(italic.bold());
  EXPECT_TRUE(italic.italic());
  // QFontInfo looks at the matched font, so this needs a face that is really bold, not just the
  // flag on the request.
  EXPECT_TRUE(QFontInfo(ToQFont(Font{"Arial", 9, kFontBold, kBlack})).bold());
}

}  // namespace
}  // namespace plat
