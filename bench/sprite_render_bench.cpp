// A scene of a 640 x 480 background and 50 frame sprites of 64 x 64 pixels (every other one
// drawn through a mask) at fixed pseudo-random places, shown on the offscreen screen. Moving
// one sprite by 8 pixels both ways inside an update bracket renders a 72 x 72 dirty rectangle;
// that is measured against rendering the whole scene, and the ratio of the two is printed at
// the end of the run (the target is 0.2 at most).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ka/background.h"
#include "ka/bitmap_utils.h"
#include "ka/frame_sprite.h"
#include "ratio_reporter.h"

namespace {

constexpr int kSceneWidth = 640;
constexpr int kSceneHeight = 480;
constexpr int kSpriteCount = 50;
constexpr int kSpriteSize = 64;
constexpr int kStep = 8;

plat::Bitmap Pattern(int width, int height, int seed) {
  plat::Bitmap bitmap(width, height);
  plat::Canvas canvas(bitmap);
  for (int y = 0; y < height; y += 8) {
    for (int x = 0; x < width; x += 8) {
      canvas.brush.color = plat::RgbColor((x + seed) & 0xFF, (y * 3 + seed) & 0xFF, (x ^ y) & 0xFF);
      canvas.FillRect(x, y, x + 8, y + 8);
    }
  }
  return bitmap;
}

// A sprite picture whose border and a diagonal band are transparent (the bottom-left colour).
plat::Bitmap MaskedStrip(int seed) {
  plat::Bitmap bitmap = Pattern(kSpriteSize, kSpriteSize, seed);
  for (int y = 0; y < kSpriteSize; ++y) {
    for (int x = 0; x < kSpriteSize; ++x) {
      if (x < 4 || y < 4 || x >= kSpriteSize - 4 || y >= kSpriteSize - 4 || (x + y) % 16 < 3) {
        bitmap.SetPixel(x, y, plat::kGreen);
      }
    }
  }
  ka::MakeMaskGlyph(bitmap);
  return bitmap;
}

class Scene {
 public:
  Scene() {
    background_.SetBitmap(Pattern(kSceneWidth, kSceneHeight, 7));
    background_.show();
    QCoreApplication::processEvents();
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> left(0, kSceneWidth - kSpriteSize);
    std::uniform_int_distribution<int> top(0, kSceneHeight - kSpriteSize);
    for (int i = 0; i < kSpriteCount; ++i) {
      sprites_.push_back(ka::MakeSprite<ka::TFrameSprite>());
      ka::TFrameSprite& sprite = *sprites_.back();
      const bool masked = i % 2 == 0;
      sprite.SetBitmap(masked ? MaskedStrip(i) : Pattern(kSpriteSize, kSpriteSize, i));
      sprite.SetMasked(masked);
      sprite.SetPosition({left(random), top(random)});
      sprite.SetBackground(&background_);
    }
  }

  ka::TBackground& Background() { return background_; }
  ka::TFrameSprite& MovedSprite() { return *sprites_[kSpriteCount / 2]; }

 private:
  ka::TBackground background_;
  std::vector<ka::TSpriteOwner<ka::TFrameSprite>> sprites_;
};

// Built in main, inside the application's lifetime.
Scene* gScene = nullptr;

Scene& TheScene() { return *gScene; }

void BM_MoveOneSprite(benchmark::State& state) {
  ka::TBackground& background = TheScene().Background();
  ka::TFrameSprite& sprite = TheScene().MovedSprite();
  const ka::TPoint home = sprite.GetPosition();
  int direction = kStep;
  for (auto _ : state) {
    background.BeginUpdate();
    const ka::TPoint at = sprite.GetPosition();
    sprite.SetPosition({at.X + direction, at.Y + direction});
    background.EndUpdate();
    direction = -direction;
  }
  sprite.SetPosition(home);
}
BENCHMARK(BM_MoveOneSprite);

void BM_RenderWholeScene(benchmark::State& state) {
  ka::TBackground& background = TheScene().Background();
  for (auto _ : state) {
    background.BeginUpdate();
    background.InvalidateArea(background.ClientRect());
    background.EndUpdate();
  }
}
BENCHMARK(BM_RenderWholeScene);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Scene scene;
  gScene = &scene;
  vexa_bench::RatioReporter reporter("BM_MoveOneSprite", "BM_RenderWholeScene", "move one sprite / render whole scene",
                                     0.2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
