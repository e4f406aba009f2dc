/*
 * Checks WidgetTransition on a real widget and FuseFrame on plain images. The widget tests run
 * once for each transition kind: Prepare captures the surface, SetColor changes it underneath, and
 * Execute or the effect's destruction must bring the new colour into view. Colours come from a
 * grab of the surface that includes its children, so a cover laid over it shows up in the result.
 */
#include "platform/transitions/widget_transition.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace plat {
namespace {

// A surface that paints itself in one colour.
class Surface final : public QWidget {
 public:
  Surface() { resize(64, 48); }
  // repaint draws at once instead of waiting for the event loop, so a visible surface has its new
  // colour before this returns.
  void SetColor(Qt::GlobalColor color) {
    color_ = color;
    repaint();
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

 private:
  Qt::GlobalColor color_ = Qt::red;
};

// What the surface shows: itself with the children that lie over it.
QColor Shown(QWidget& surface, QPoint at = {10, 10}) { return surface.grab().toImage().pixelColor(at); }

class WidgetTransitionTest : public ::testing::TestWithParam<TransitionKind> {};

TEST_P(WidgetTransitionTest, KeepsShowingTheCapturedPictureUntilItExecutes) {
  Surface surface;
  surface.show();
  WidgetTransition effect(&surface, GetParam(), 30);
  effect.Prepare();
  // Two changes in a row: neither the passing black nor the final blue may show through before
  // Execute.
  surface.SetColor(Qt::black);
  surface.SetColor(Qt::blue);
  EXPECT_EQ(Shown(surface), QColor(Qt::red)) << "the new scene showed before the transition";
  effect.Execute();
  EXPECT_EQ(Shown(surface), QColor(Qt::blue));
  // The last pixel of the 64 x 48 surface, so a cover left over any far part is noticed too.
  EXPECT_EQ(Shown(surface, {63, 47}), QColor(Qt::blue));
}

TEST_P(WidgetTransitionTest, FreeingAPreparedEffectShowsTheSurfaceAgain) {
  Surface surface;
  auto effect = std::make_unique<WidgetTransition>(&surface, GetParam(), 30);
  effect->Prepare();
  surface.SetColor(Qt::green);
  // Destroyed without Execute, so the destructor alone has to take the captured picture away.
  effect.reset();
  EXPECT_EQ(Shown(surface), QColor(Qt::green));
}

TEST_P(WidgetTransitionTest, ExecuteWithoutPrepareDoesNothing) {
  Surface surface;
  WidgetTransition effect(&surface, GetParam(), 30);
  // No picture has been captured yet, so this must neither fail nor leave a cover behind that
  // hides the green.
  effect.Execute();
  surface.SetColor(Qt::green);
  EXPECT_EQ(Shown(surface), QColor(Qt::green));
}

TEST_P(WidgetTransitionTest, OutlivesItsSurfaceSafely) {
  auto surface = std::make_unique<Surface>();
  WidgetTransition effect(surface.get(), GetParam(), 30);
  effect.Prepare();
  // The effect was given a bare pointer and must notice that the widget is gone: both calls below,
  // and its own destructor, run without a surface.
  surface.reset();
  effect.Execute();
  effect.Prepare();
}

INSTANTIATE_TEST_SUITE_P(Transitions, WidgetTransitionTest,
                         ::testing::Values(TransitionKind::Fuse, TransitionKind::FlickerFree),
                         [](const auto& info) { return info.param == TransitionKind::Fuse ? "Fuse" : "FlickerFree"; });

// Both sides must be multiples of kFuseBlockSize, since the block check reads the opposite corner
// of each block, which would otherwise lie outside the image.
QImage Filled(QColor color) {
  QImage image(40, 32, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

int PixelsOf(const QImage& image, QColor color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color;
  return count;
}

TEST(FuseFrame, BringsTheNewPictureInBlockByBlockAndKeepsWhatCameBefore) {
  const QImage from = Filled(Qt::red);
  const QImage to = Filled(Qt::blue);
  const int all = from.width() * from.height();
  EXPECT_EQ(PixelsOf(FuseFrame(from, to, 0.0), Qt::red), all);
  EXPECT_EQ(PixelsOf(FuseFrame(from, to, 1.0), Qt::blue), all);
  // Progress beyond 1 counts as finished.
  EXPECT_EQ(PixelsOf(FuseFrame(from, to, 2.0), Qt::blue), all);
  const QImage third = FuseFrame(from, to, 1.0 / 3);
  const QImage twoThirds = FuseFrame(from, to, 2.0 / 3);
  // A third of the 1280 pixels is 426 in whole numbers. Blocks change as a whole and may not hit
  // that exactly, so one block's worth of pixels is allowed either way.
  EXPECT_NEAR(PixelsOf(third, Qt::blue), all / 3, kFuseBlockSize * kFuseBlockSize);
  for (int y = 0; y < from.height(); ++y)
    for (int x = 0; x < from.width(); ++x)
      if (third.pixelColor(x, y) == QColor(Qt::blue)) {
        // A pixel that is new at one third must still be new at two thirds: progress never takes a
        // block back.
        ASSERT_EQ(twoThirds.pixelColor(x, y), QColor(Qt::blue));
      }
  // Blocks are whole: a block is all old or all new.
  for (int y = 0; y < from.height(); y += kFuseBlockSize)
    for (int x = 0; x < from.width(); x += kFuseBlockSize)
      ASSERT_EQ(third.pixelColor(x, y), third.pixelColor(x + kFuseBlockSize - 1, y + kFuseBlockSize - 1));
}

}  // namespace
}  // namespace plat
