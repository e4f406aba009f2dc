// Showing a course page of about 200 KB with 40 JPEG pictures, stored with its pictures in an
// archive (method 3) and loaded through the course page view (TVxHTMLViewer.LoadFromResource:
// the page pass, the text conversion, the link looks, pictures through the resource manager),
// against a bare QTextBrowser given the same page text and the same picture bytes from memory
// through its own loadResource. Both are laid out whole at the same width, which is when the
// browser asks for its pictures. Offscreen; run build/<preset>/bin/html_load_bench.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTextBrowser>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/ark_writer.h"
#include "support/picture_writer.h"
#include "vexa/html/html_viewer.h"
#include "vexa/res/file_vxa.h"
#include "vexa/res/multi_vxa.h"
#include "vexa/res/res_manager.h"

namespace {

constexpr int kPictures = 40;
constexpr size_t kPageBytes = 200 * 1024;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::string PictureName(int i) { return "pic" + std::to_string(100 + i) + ".jpg"; }

// A photograph-like picture of its own for each number.
std::string PictureJpeg(int i) {
  constexpr int width = 160, height = 120;
  std::string pixels;
  uint32_t grain = 12345u + static_cast<uint32_t>(i);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      grain = grain * 1103515245u + 12345u;
      const int noise = static_cast<int>(grain >> 28) - 8;
      pixels += static_cast<char>(std::clamp((x + i * 7) * 255 / width + noise, 0, 255));
      pixels += static_cast<char>(std::clamp(y * 255 / height + noise, 0, 255));
      pixels += static_cast<char>(std::clamp((x + y + i * 11) % 256 - noise, 0, 255));
    }
  }
  return vexa_test::EncodeJpeg(width, height, vexa_test::JpegPixels::Rgb, pixels, 85);
}

// Sections of text with links (some coloured by the page), a table, and one picture each.
std::string Page() {
  std::string page = "<html><body text=\"#102030\" link=navy x-body-opts=\"compact\">";
  const size_t perSection = kPageBytes / kPictures;
  for (int i = 0; i < kPictures; ++i) {
    const size_t sectionEnd = page.size() + perSection;
    page += "<h2><a name=\"s" + std::to_string(i) + "\">Section " + std::to_string(i) + "</a></h2>";
    page += "<p><img src=\"" + PictureName(i) + "\" width=160 height=120 align=left>";
    page += "<table border=1 cellpadding=2><tr><td>Word</td><td>Meaning</td></tr><tr><td><b>word</b></td>"
            "<td><a href=\"glossary.htm?target=word" + std::to_string(i) + "\">see the glossary</a></td></tr></table>";
    int n = 0;
    while (page.size() < sectionEnd) {
      page += "<p>The learner reads sentence " + std::to_string(n) + " of this section, which has ";
      page += n % 3 == 0 ? "<a href=\"next.htm?x-link-color=%23FF8000&amp;n=" + std::to_string(n) + "\">a coloured link</a>"
                         : "<a href=\"page" + std::to_string(n) + ".htm\">a plain link</a>";
      page += " and some <i>more</i> words in it, so that lines wrap at the view's width.</p>";
      ++n;
    }
  }
  return page + "</body></html>";
}

std::string ArchivePath() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa_bench_html.vxa";
}

class BareBrowser : public QTextBrowser {
 public:
  explicit BareBrowser(QWidget* parent) : QTextBrowser(parent) {}
  std::map<QString, QByteArray> pictures;
  int loads = 0;

 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    if (type != QTextDocument::ImageResource) return QByteArray();
    const auto it = pictures.find(name.toString());
    if (it == pictures.end()) return QByteArray();
    ++loads;
    return QImage::fromData(it->second);
  }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_CoursePageAgainstBareBrowser(benchmark::State& state) {
  const std::string page = Page();
  vexa_test::ArkWriter archive(3);
  archive.Add("page.htm", page);
  for (int i = 0; i < kPictures; ++i) archive.Add(PictureName(i), PictureJpeg(i));
  archive.WriteFile(ArchivePath());
  vx::TVxResServices services;
  services.createArchiveSet = [] {
    auto set = std::make_unique<vx::TVxMultiVxa>();
    set->AddPart(std::make_unique<vx::TVxFileVxa>(ArchivePath()));
    return set;
  };
  services.findMediaFile = [](std::string_view) { return std::string(); };
  vx::TVxResManager manager(services);

  QWidget ourWindow, bareWindow;
  ourWindow.resize(kWidth, kHeight);
  bareWindow.resize(kWidth, kHeight);
  vx::TVxHTMLViewer viewer(ourWindow, manager);
  viewer.View().SetBounds(0, 0, kWidth, kHeight);
  QTextBrowser& ours = *ourWindow.findChild<QTextBrowser*>();
  auto* bare = new BareBrowser(&bareWindow);
  bare->setGeometry(0, 0, kWidth, kHeight);
  for (int i = 0; i < kPictures; ++i) {
    const std::string jpeg = PictureJpeg(i);
    bare->pictures[QString::fromStdString(PictureName(i))] = QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
  }
  ourWindow.show();
  bareWindow.show();
  QApplication::processEvents();

  double oursBest = 1e300, bareBest = 1e300;
  for (auto _ : state) {
    manager.SetImageCount(0);
    auto start = std::chrono::steady_clock::now();
    viewer.LoadFromResource("page.htm");
    benchmark::DoNotOptimize(ours.document()->size());
    const double oursSeconds = Seconds(std::chrono::steady_clock::now() - start);
    if (manager.ImageCount() != kPictures) throw std::runtime_error("the view did not load every picture");

    bare->loads = 0;
    start = std::chrono::steady_clock::now();
    bare->setHtml(QString::fromLatin1(page.data(), static_cast<qsizetype>(page.size())));
    benchmark::DoNotOptimize(bare->document()->size());
    const double bareSeconds = Seconds(std::chrono::steady_clock::now() - start);
    if (bare->loads != kPictures) throw std::runtime_error("the bare browser did not load every picture");

    oursBest = std::min(oursBest, oursSeconds);
    bareBest = std::min(bareBest, bareSeconds);
    state.SetIterationTime(oursSeconds + bareSeconds);
  }
  state.counters["page_kb"] = static_cast<double>(page.size()) / 1024;
  state.counters["ours_ms"] = oursBest * 1e3;
  state.counters["bare_ms"] = bareBest * 1e3;
  state.counters["ratio"] = oursBest / bareBest;
}

BENCHMARK(BM_CoursePageAgainstBareBrowser)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
