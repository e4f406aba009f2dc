#include "vexa/media/media_controls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <string>
#include <vector>

#include "platform/graphics/qt_color.h"

namespace vx {
namespace {

using plat::Color;

// A strip bitmap whose every cell has a colour of its own.
Color CellColor(int button, int row) { return plat::RgbColor(button * 40, row * 100, 255 - button * 40); }

plat::Bitmap StripBitmap(int width, int height) {
  plat::Bitmap bitmap(width, height);
  const int cellWidth = width / kMediaButtonCount;
  const int cellHeight = height / 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (cellWidth > 0 && cellHeight > 0) {
        bitmap.SetPixel(x, y, CellColor(std::min(x / cellWidth, 5), std::min(y / cellHeight, 2)));
      }
    }
  }
  return bitmap;
}

struct GeometryCase {
  const char* name;
  int bitmapWidth;
  int bitmapHeight;
  bool textButtonVisible;
  QSize size;
};

void PrintTo(const GeometryCase& row, std::ostream* out) { *out << row.name; }

class MediaControlsGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(MediaControlsGeometry, TheStripTakesItsSizeFromTheBitmap) {
  const GeometryCase& row = GetParam();
  TVxMediaControls strip;
  strip.move(7, 9);
  strip.SetTextButtonVisible(row.textButtonVisible);
  strip.SetBitmap(StripBitmap(row.bitmapWidth, row.bitmapHeight));
  EXPECT_EQ(strip.geometry(), QRect(QPoint(7, 9), row.size));
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, MediaControlsGeometry,
                         ::testing::Values(GeometryCase{"Cells20By15", 120, 45, true, {120, 15}},
                                           GeometryCase{"TextButtonHidden", 120, 45, false, {100, 15}},
                                           GeometryCase{"WidthNoMultipleOf6", 125, 45, true, {125, 15}},
                                           GeometryCase{"WidthNoMultipleOf6TextHidden", 125, 45, false, {105, 15}},
                                           GeometryCase{"NarrowerThan6", 5, 45, true, {5, 15}},
                                           GeometryCase{"LowerThan3", 120, 2, true, {120, 0}}),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST(MediaControls, StartsBlackAndEmptyWithEveryButtonUpAndTheTextButtonShown) {
  TVxMediaControls strip;
  EXPECT_EQ(strip.size(), QSize(0, 0));
  EXPECT_TRUE(strip.testAttribute(Qt::WA_OpaquePaintEvent));  // never erased
  EXPECT_TRUE(strip.TextButtonVisible());
  EXPECT_EQ(strip.EnabledMask(), 63);
  for (int button = 0; button < kMediaButtonCount; ++button) EXPECT_EQ(strip.ButtonState(button), MediaButtonState::Up);
}

TEST(MediaControls, TogglingTheTextButtonResizesTheStrip) {
  TVxMediaControls strip;
  strip.SetBitmap(StripBitmap(120, 45));
  strip.SetTextButtonVisible(false);
  EXPECT_EQ(strip.width(), 100);
  strip.SetTextButtonVisible(true);
  EXPECT_EQ(strip.width(), 120);
}

class MediaControlsTest : public ::testing::Test {
 protected:
  MediaControlsTest() {
    strip_.SetBitmap(StripBitmap(120, 45));
    strip_.OnButtonClick = [this](TVxMediaControls&, int button) { log_.push_back("click " + std::to_string(button)); };
    strip_.OnTextButtonClick = [this](TVxMediaControls&) { log_.push_back("text"); };
  }

  // The colour shown in the middle of a column of the strip.
  Color ColumnColor(const QImage& shown, int column) const {
    return plat::FromQRgb(shown.pixel(column * 20 + 10, 7));
  }

  void Click(int x) { QTest::mouseClick(&strip_, Qt::LeftButton, {}, QPoint(x, 5)); }

  TVxMediaControls strip_;
  std::vector<std::string> log_;
};

TEST_F(MediaControlsTest, PaintsEachButtonFromTheCellOfItsState) {
  strip_.SetEnabledMask(0b011111);  // forward disabled
  QTest::mousePress(&strip_, Qt::LeftButton, {}, QPoint(10, 5));  // play down
  const QImage shown = strip_.grab().toImage();
  EXPECT_EQ(ColumnColor(shown, 0), CellColor(kPlayButton, 1));
  for (int button = kTextButton; button <= kBackButton; ++button) EXPECT_EQ(ColumnColor(shown, button), CellColor(button, 0));
  EXPECT_EQ(ColumnColor(shown, 5), CellColor(kForwardButton, 2));
  QTest::mouseRelease(&strip_, Qt::LeftButton, {}, QPoint(10, 5));
}

TEST_F(MediaControlsTest, WithTheTextButtonHiddenTheLaterButtonsMoveOneColumnLeft) {
  strip_.SetTextButtonVisible(false);
  const QImage shown = strip_.grab().toImage();
  EXPECT_EQ(shown.width(), 100);
  EXPECT_EQ(ColumnColor(shown, 0), CellColor(kPlayButton, 0));
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(ColumnColor(shown, column), CellColor(column + 1, 0));
}

struct HitCase {
  const char* name;
  bool textButtonVisible;
  QPoint point;
  int button;
};

void PrintTo(const HitCase& row, std::ostream* out) { *out << row.name; }

class MediaControlsHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(MediaControlsHitTest, FindsTheButtonDrawnAtThePoint) {
  const HitCase& row = GetParam();
  TVxMediaControls strip;
  strip.SetBitmap(StripBitmap(120, 45));
  strip.SetTextButtonVisible(row.textButtonVisible);
  EXPECT_EQ(strip.ButtonAt(row.point), row.button);
}

INSTANTIATE_TEST_SUITE_P(Points, MediaControlsHitTest,
                         ::testing::Values(HitCase{"Play", true, {0, 0}, kPlayButton},
                                           HitCase{"Text", true, {25, 5}, kTextButton},
                                           HitCase{"StopWithTheTextButtonHidden", false, {25, 5}, kStopButton},
                                           HitCase{"ForwardWithTheTextButtonHidden", false, {99, 14}, kForwardButton},
                                           HitCase{"LastPixel", true, {119, 14}, kForwardButton},
                                           HitCase{"Below", true, {10, 15}, kNoMediaButton},
                                           HitCase{"LeftOf", true, {-1, 5}, kNoMediaButton},
                                           HitCase{"RightOf", false, {100, 5}, kNoMediaButton}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(MediaControls, WhatLiesBeyondTheSixButtonsIsBlackAndHitsNothing) {
  TVxMediaControls strip;
  strip.SetBitmap(StripBitmap(125, 45));
  int clicks = 0;
  strip.OnButtonClick = [&](TVxMediaControls&, int) { ++clicks; };
  const QImage shown = strip.grab().toImage();
  EXPECT_EQ(plat::FromQRgb(shown.pixel(110, 7)), CellColor(kForwardButton, 0));
  EXPECT_EQ(plat::FromQRgb(shown.pixel(122, 7)), plat::kBlack);
  EXPECT_EQ(strip.ButtonAt(QPoint(122, 7)), kNoMediaButton);
  QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(122, 7));
  EXPECT_EQ(clicks, 0);
}

TEST(MediaControls, BitmapsTooSmallForCellsGiveAStripWithoutButtons) {
  for (QSize size : {QSize(5, 45), QSize(120, 2)}) {
    TVxMediaControls strip;
    strip.SetBitmap(StripBitmap(size.width(), size.height()));
    strip.resize(size.width(), 15);  // something to click on
    int clicks = 0;
    strip.OnButtonClick = [&](TVxMediaControls&, int) { ++clicks; };
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(2, 1));
    EXPECT_EQ(strip.ButtonAt(QPoint(2, 1)), kNoMediaButton);
    EXPECT_EQ(plat::FromQRgb(strip.grab().toImage().pixel(2, 1)), plat::kBlack);
    EXPECT_EQ(clicks, 0);
  }
}

TEST_F(MediaControlsTest, AClickOnAButtonFiresItsIndex) {
  Click(50);
  EXPECT_EQ(log_, std::vector<std::string>{"click 2"});
  EXPECT_EQ(strip_.ButtonState(kStopButton), MediaButtonState::Up);
}

TEST_F(MediaControlsTest, TheTextButtonAlsoFiresTheTextClickAfterwards) {
  Click(30);
  EXPECT_EQ(log_, (std::vector<std::string>{"click 1", "text"}));
}

TEST_F(MediaControlsTest, WithTheTextButtonHiddenAClickAt25HitsStop) {
  strip_.SetTextButtonVisible(false);
  Click(25);
  EXPECT_EQ(log_, std::vector<std::string>{"click 2"});
}

TEST_F(MediaControlsTest, MovingOffBeforeTheReleaseClicksNothingAndMovingBackOnClicks) {
  QTest::mousePress(&strip_, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(strip_.ButtonState(kPlayButton), MediaButtonState::Down);
  QTest::mouseMove(&strip_, QPoint(50, 5));
  EXPECT_EQ(strip_.ButtonState(kPlayButton), MediaButtonState::Up);
  EXPECT_EQ(strip_.ButtonState(kStopButton), MediaButtonState::Up);  // only the pressed button moves
  QTest::mouseRelease(&strip_, Qt::LeftButton, {}, QPoint(50, 5));
  EXPECT_TRUE(log_.empty());

  QTest::mousePress(&strip_, Qt::LeftButton, {}, QPoint(10, 5));
  QTest::mouseMove(&strip_, QPoint(10, 40));  // below the strip
  QTest::mouseMove(&strip_, QPoint(12, 5));
  EXPECT_EQ(strip_.ButtonState(kPlayButton), MediaButtonState::Down);
  QTest::mouseRelease(&strip_, Qt::LeftButton, {}, QPoint(12, 5));
  EXPECT_EQ(log_, std::vector<std::string>{"click 0"});
}

TEST_F(MediaControlsTest, ADisabledButtonNeitherGoesDownNorClicks) {
  strip_.SetEnabledMask(0b111110);
  QTest::mousePress(&strip_, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(strip_.ButtonState(kPlayButton), MediaButtonState::Disabled);
  QTest::mouseMove(&strip_, QPoint(11, 5));
  EXPECT_EQ(strip_.ButtonState(kPlayButton), MediaButtonState::Disabled);
  QTest::mouseRelease(&strip_, Qt::LeftButton, {}, QPoint(11, 5));
  EXPECT_TRUE(log_.empty());
}

TEST_F(MediaControlsTest, OtherMouseButtonsPressNothing) {
  QTest::mouseClick(&strip_, Qt::RightButton, {}, QPoint(10, 5));
  EXPECT_EQ(strip_.ButtonState(kPlayButton), MediaButtonState::Up);
  EXPECT_TRUE(log_.empty());
}

TEST_F(MediaControlsTest, TheMaskDisablesAndEnablesButKeepsAButtonDownThatStaysEnabled) {
  QTest::mousePress(&strip_, Qt::LeftButton, {}, QPoint(10, 5));
  strip_.SetEnabledMask(0b000011);
  EXPECT_EQ(strip_.ButtonState(kPlayButton), MediaButtonState::Down);
  EXPECT_EQ(strip_.ButtonState(kStopButton), MediaButtonState::Disabled);
  EXPECT_EQ(strip_.EnabledMask(), 0b000011);
  strip_.SetEnabledMask(0b000110);
  EXPECT_EQ(strip_.ButtonState(kPlayButton), MediaButtonState::Disabled);
  EXPECT_EQ(strip_.ButtonState(kStopButton), MediaButtonState::Up);
  strip_.SetTextButtonEnabled(false);
  EXPECT_EQ(strip_.EnabledMask(), 0b000100);
  strip_.SetTextButtonEnabled(true);
  EXPECT_EQ(strip_.EnabledMask(), 0b000110);
}

TEST_F(MediaControlsTest, DestroyedLaterItFiresNothingAndGoesWithTheEventLoop) {
  QWidget parent;
  QPointer<TVxMediaControls> strip = new TVxMediaControls(&parent);
  strip->SetBitmap(StripBitmap(120, 45));
  int clicks = 0;
  strip->OnButtonClick = [&](TVxMediaControls& sender, int) {
    ++clicks;
    sender.DestroyLater();
  };
  strip->OnTextButtonClick = [&](TVxMediaControls&) { ++clicks; };
  QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(30, 5));  // the text button
  ASSERT_TRUE(strip);
  EXPECT_TRUE(strip->isHidden());
  EXPECT_EQ(clicks, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(strip);
}

}  // namespace
}  // namespace vx
