// A generated text of 400 paragraphs of 30 words (600 different ones) with 200 gaps, every other
// paragraph holding one, typed and multiple-choice in turn, loaded into a 600 x 400 gap fill
// offscreen, against Qt alone: the same words measured and drawn with one QPainter onto an
// image of the final picture's size allocated once, the same simple wrapping at the margin, and
// as many bare gap controls (edits and combo boxes) created and placed, the last run's freed as
// the gap fill frees its old gaps; between two runs both deliver their posted events. The ratio
// of the two is printed at the end of the run (the target is 1.3 at most); with repetitions
// (--benchmark_repetitions=8) the fastest of each counts.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ka/base/memory_stream.h"
#include "platform/graphics/qt_font.h"
#include "platform/gui/system_metrics.h"
#include "ratio_reporter.h"
#include "vexa/exercises/gapfill.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr int kParagraphs = 400;
constexpr int kWordsPerParagraph = 30;
constexpr int kMargin = 8;

constexpr int kVocabularySize = 600;

// Words of one to four syllables, as many different ones as a long text has.
std::vector<std::string> Vocabulary() {
  const char* const syllables[] = {"ka", "lo", "mi", "ten", "sar", "vo", "ri", "dun", "pe", "gla", "u", "shor"};
  std::vector<std::string> words;
  for (int i = 0; static_cast<int>(words.size()) < kVocabularySize; ++i) {
    std::string word;
    for (int n = i + 1; n > 0 && word.size() < 12; n /= static_cast<int>(std::size(syllables))) {
      word += syllables[n % std::size(syllables)];
    }
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  }
  return words;
}

struct Paragraph {
  std::vector<std::string> words;
  bool hasGap = false;
  bool multiGap = false;
};

std::vector<Paragraph> Paragraphs() {
  const std::vector<std::string> vocabulary = Vocabulary();
  std::vector<Paragraph> paragraphs;
  unsigned next = 1;
  for (int p = 0; p < kParagraphs; ++p) {
    Paragraph paragraph;
    for (int w = 0; w < kWordsPerParagraph; ++w) {
      next = next * 1103515245 + 12345;
      paragraph.words.push_back(vocabulary[(next >> 16) % vocabulary.size()]);
    }
    paragraph.hasGap = p % 2 == 0;
    paragraph.multiGap = p % 4 == 2;
    paragraphs.push_back(paragraph);
  }
  return paragraphs;
}

std::string Markup(const std::vector<Paragraph>& paragraphs) {
  std::string text;
  for (const Paragraph& paragraph : paragraphs) {
    for (size_t w = 0; w < paragraph.words.size(); ++w) {
      if (paragraph.hasGap && w == paragraph.words.size() / 2) {
        text += paragraph.multiGap ? "<gap type=\"multi\" items=\"went*|gone|go\"> "
                                   : "<gap type=\"write\" items=\"went|has gone\"> ";
      }
      text += paragraph.words[w] + " ";
    }
    text += "\r\n";
  }
  return text;
}

// What the event loop does between two loads: the events that new controls post are delivered
// and the controls that were let go are freed.
void RunPostedEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Scene {
  Scene() : gapfill(new vx::TVxGapfill(&window)) {
    window.resize(kWidth, kHeight);
    gapfill->setGeometry(0, 0, kWidth, kHeight);
    window.show();
    QCoreApplication::processEvents();
  }
  QWidget window;
  vx::TVxGapfill* gapfill;
};

void BM_GapfillLoad(benchmark::State& state) {
  Scene scene;
  ka::MemoryStream stream(Markup(Paragraphs()));
  for (auto _ : state) {
    stream.SetPosition(0);
    scene.gapfill->LoadFromStream(stream);
    RunPostedEvents();
  }
  state.counters["gaps"] = scene.gapfill->GapCount();
  state.counters["picture_height"] = scene.gapfill->Picture().Height();
}
BENCHMARK(BM_GapfillLoad)->Unit(benchmark::kMillisecond);

void BM_QPainterYardstick(benchmark::State& state) {
  Scene scene;
  ka::MemoryStream stream(Markup(Paragraphs()));
  scene.gapfill->LoadFromStream(stream);
  QImage image(scene.gapfill->Picture().Width(), scene.gapfill->Picture().Height(), QImage::Format_RGB32);
  const QFont font = plat::ToQFont(scene.gapfill->TextFont());
  const QFontMetrics metrics(font);
  const int lineHeight = metrics.height();
  const int right = kWidth - plat::VerticalScrollBarWidth() - kMargin;
  struct Line {
    std::vector<QString> words;
    bool hasGap, multiGap;
  };
  std::vector<Line> lines;
  for (const Paragraph& paragraph : Paragraphs()) {
    Line line{{}, paragraph.hasGap, paragraph.multiGap};
    for (const std::string& word : paragraph.words) line.words.push_back(QString::fromLatin1(word.c_str()));
    lines.push_back(std::move(line));
  }
  const QString blank(" ");
  std::vector<std::unique_ptr<QWidget>> controls;
  for (auto _ : state) {
    controls.clear();
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = kMargin;
    for (const Line& line : lines) {
      int x = kMargin;
      for (size_t w = 0; w < line.words.size(); ++w) {
        if (line.hasGap && w == line.words.size() / 2) {
          QWidget* control = line.multiGap ? static_cast<QWidget*>(new QComboBox(scene.gapfill))
                                           : static_cast<QWidget*>(new QLineEdit(scene.gapfill));
          control->move(x, y);
          control->show();
          controls.emplace_back(control);
          x += 80;
        }
        const QString& word = line.words[w];
        const int width = metrics.horizontalAdvance(word);
        if (x != kMargin && x + width >= right) {
          x = kMargin;
          y += lineHeight;
        }
        painter.fillRect(x, y, width, lineHeight, Qt::white);
        painter.drawText(x, y + metrics.ascent(), word);
        x += metrics.horizontalAdvance(word + blank);
      }
      y += lineHeight;
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
    RunPostedEvents();
  }
}
BENCHMARK(BM_QPainterYardstick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  vexa_bench::RatioReporter reporter("BM_GapfillLoad", "BM_QPainterYardstick", "gap fill load / QPainter yardstick",
                                     1.3);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
