// A 15 x 15 crossword in a view on the offscreen screen: given letters, label cells and black
// cells around a 7-letter open word in the middle row. Typing one letter into that word (the
// changed cells redrawn into the back buffer and their pixels painted) is measured against a
// full repaint of the view (RepaintAll and the paint), and the ratio of the two is printed at
// the end of the run (the target is 0.2 at most). The caret timer never ticks during the run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "cr/crossword_view.h"
#include "ka/base/memory_stream.h"
#include "ratio_reporter.h"
#include "support/manual_timer.h"

namespace {

constexpr int kWordRow = 7;
constexpr int kWordLeft = 4;

// Rows of given letters broken by black and label cells; the middle row holds the open word.
std::string CrosswordText() {
  std::string text = "[grid]\n";
  for (int row = 0; row < 15; ++row) {
    if (row == kWordRow) {
      text += "ABC.abcdefg.*DE<7>\n";
      continue;
    }
    std::string cells;
    for (int column = 0; column < 15; ++column) {
      const int pattern = (row * 7 + column * 3) % 11;
      cells += pattern == 0 ? '.' : pattern == 5 ? '*' : static_cast<char>('A' + (row + column) % 26);
    }
    text += cells + "<12>\n";
  }
  return text;
}

class Scene {
 public:
  Scene() {
    plat::SetTimerFactoryForTesting(
        [](std::function<void()> onTick) { return std::make_unique<vexa_test::ManualTimer>(std::move(onTick)); });
    view_ = new cr::TCrCrosswordView(&window_);
    plat::SetTimerFactoryForTesting(nullptr);
    auto data = std::make_unique<cr::TCrCrosswordData>();
    ka::MemoryStream stream{CrosswordText()};
    data->LoadFromStream(stream);
    view_->SetData(std::move(data));
    window_.resize(view_->size());
    window_.show();
    window_.activateWindow();
    if (!QTest::qWaitForWindowActive(&window_)) std::fprintf(stderr, "the window did not become active\n");
    view_->setFocus();
    view_->MoveCrosswordCursor(kWordLeft + 3, kWordRow, false);
    QCoreApplication::processEvents();
  }

  cr::TCrCrosswordView& View() { return *view_; }

 private:
  QWidget window_;
  cr::TCrCrosswordView* view_ = nullptr;
};

// Built in main, inside the application's lifetime.
Scene* gScene = nullptr;

void BM_TypeOneLetter(benchmark::State& state) {
  cr::TCrCrosswordView& view = gScene->View();
  char letter = 'a';
  for (auto _ : state) {
    QTest::keyClick(&view, letter);
    QCoreApplication::processEvents();
    letter = letter == 'a' ? 'b' : 'a';
  }
}
BENCHMARK(BM_TypeOneLetter);

void BM_RepaintWholeView(benchmark::State& state) {
  cr::TCrCrosswordView& view = gScene->View();
  for (auto _ : state) {
    view.RepaintAll();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_RepaintWholeView);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Scene scene;
  gScene = &scene;
  vexa_bench::RatioReporter reporter("BM_TypeOneLetter", "BM_RepaintWholeView", "type one letter / repaint whole view",
                                     0.2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
