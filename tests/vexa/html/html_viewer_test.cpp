// The view of course pages on a real resource manager, offscreen: its creation look, pages and
// pictures from an archive (method 3) and from the media directory, the link looks that pages
// choose with "x-link-color" and X-BODY-OPTS, and what a page or picture that cannot be read
// does.

#include "vexa/html/html_viewer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ka/base/exception.h"
#include "support/ark_writer.h"
#include "support/scratch_directory.h"
#include "vexa/res/file_vxa.h"
#include "vexa/res/multi_vxa.h"
#include "vexa/res/res_manager.h"

namespace vx {
namespace {

std::string PngOf(QColor color) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A course archive and a media directory, and a view on a window over their manager.
class HtmlViewerTest : public ::testing::Test {
 protected:
  HtmlViewerTest() {
    parent.resize(400, 300);
    viewer.View().SetBounds(0, 0, 400, 300);
    parent.show();
  }

  // Before the manager reads them.
  bool WriteCourse() const {
    using namespace std::string_literals;
    vexa_test::ArkWriter archive(3);
    archive.Add("lesson.htm", "<body><p><img src=\"images\\pic one.gif\"><p><img src='Pic%20Two.GIF'><p>lesson");
    archive.Add("bad.htm", "<<b>bold</i><table><td>cell<img src=\"<\0>\"><a href=>x</a></\xFF"s);
    archive.Add("images\\pic one.gif", PngOf(Qt::red)).Add("Pic%20Two.GIF", PngOf(Qt::blue));
    archive.Add("photo.jpg", PngOf(Qt::green)).Add("damaged.gif", "GIF89a, then nothing");
    archive.AddEntry("cut.gif", 9, 1 << 20);
    archive.WriteFile(scratch / "course.vxa");
    scratch.Write("media/only here.png", PngOf(Qt::magenta));
    return true;
  }

  TVxResServices Services() {
    TVxResServices services;
    services.createArchiveSet = [this] {
      auto set = std::make_unique<TVxMultiVxa>();
      set->AddPart(std::make_unique<TVxFileVxa>(scratch / "course.vxa"));
      return set;
    };
    services.findMediaFile = [this](std::string_view name) {
      const std::string path = scratch / ("media/" + std::string(name));
      return std::filesystem::exists(path) ? path : std::string();
    };
    return services;
  }

  QTextBrowser& Browser() const { return *parent.findChild<QTextBrowser*>(); }

  QColor ColorOf(const QString& text) const { return FormatOf(text).foreground().color(); }
  bool UnderlineOf(const QString& text) const { return FormatOf(text).fontUnderline(); }

  QTextCharFormat FormatOf(const QString& text) const {
    for (QTextBlock block = Browser().document()->begin(); block.isValid(); block = block.next()) {
      for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().text().contains(text)) return it.fragment().charFormat();
      }
    }
    ADD_FAILURE() << "no fragment with " << text.toStdString();
    return {};
  }

  int PixelsOf(QColor color) {
    QCoreApplication::processEvents();
    const QImage shot = Browser().grab().toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) count += shot.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
  }

  vexa_test::ScratchDirectory scratch;
  bool courseWritten = WriteCourse();
  QWidget parent;
  TVxResManager manager{Services()};
  TVxHTMLViewer viewer{parent, manager};
};

TEST_F(HtmlViewerTest, ComesWithoutBorderWhiteAndBlackAndWithoutSelection) {
  EXPECT_EQ(Browser().frameWidth(), 0);
  EXPECT_EQ(Browser().palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(Browser().palette().color(QPalette::Text), QColor(Qt::black));
  EXPECT_FALSE(Browser().textInteractionFlags() & Qt::TextSelectableByMouse);
  EXPECT_TRUE(Browser().document()->isEmpty());
}

TEST_F(HtmlViewerTest, ShowsAStoredPageWithThePicturesItNamesByTheirStoredNames) {
  viewer.LoadFromResource("lesson.htm");
  EXPECT_TRUE(Browser().document()->toPlainText().contains("lesson"));
  EXPECT_EQ(PixelsOf(Qt::red), 40 * 30);
  EXPECT_EQ(PixelsOf(Qt::blue), 40 * 30);
}

TEST_F(HtmlViewerTest, APictureOnlyTheMediaDirectoryHoldsIsShown) {
  viewer.View().LoadHtml("<img src=\"only here.png\">");
  EXPECT_EQ(PixelsOf(Qt::magenta), 40 * 30);
}

TEST_F(HtmlViewerTest, PicturesThatCannotBeReadLeaveAnEmptyPlaceAndNoError) {
  for (const char* name : {"missing.gif", "damaged.gif", "cut.gif", "photo.img", "..\\course.vxa", "/etc/hostname"}) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(viewer.View().LoadHtml("<img src=\"" + std::string(name) + "\"><p>after"));
    EXPECT_EQ(PixelsOf(Qt::green), 0);
    EXPECT_TRUE(Browser().document()->toPlainText().contains("after"));
  }
  viewer.View().LoadHtml("<img src=photo.jpg>");
  EXPECT_EQ(PixelsOf(Qt::green), 40 * 30) << "the stored name of the picture that photo.img stands for";
}

TEST_F(HtmlViewerTest, AMissingPageRaisesTheResourceManagersErrorAndThePageStays) {
  viewer.LoadFromResource("lesson.htm");
  try {
    viewer.LoadFromResource("nothere.htm");
    ADD_FAILURE() << "no error";
  } catch (const ka::Exception& e) {
    EXPECT_EQ(e.Message(), "Resource \"nothere.htm\" not found");
  }
  EXPECT_TRUE(Browser().document()->toPlainText().contains("lesson"));
  EXPECT_THROW(viewer.LoadFromResource("photo.img"), ka::Exception) << "no name resolution";
}

TEST_F(HtmlViewerTest, BadMarkupIsShownAsTheBrowserReadsIt) {
  EXPECT_NO_THROW(viewer.LoadFromResource("bad.htm"));
  EXPECT_TRUE(Browser().document()->toPlainText().contains("bold"));
}

struct LinkLookCase {
  std::string name;
  std::string body;
  std::string href;
  QColor color;
  bool underline;
};

TEST_F(HtmlViewerTest, LinkLooksChosenByThePage) {
  const QColor blue(0, 0, 0xFF), green(0, 0xAA, 0);
  const LinkLookCase cases[] = {
      {"named colour", "<body>", "next.htm?x-link-color=red", QColor(0xFF, 0, 0), true},
      {"encoded #", "<body link=\"#00AA00\">", "next.htm?x-link-color=%23FF8000", QColor(0xFF, 0x80, 0), true},
      {"hex without #", "<body>", "next.htm?a=1&x-link-color=102030", QColor(0x10, 0x20, 0x30), true},
      {"not one of the sixteen", "<body link=\"#00AA00\">", "next.htm?x-link-color=chartreuse", green, true},
      {"three digits", "<body link=\"#00AA00\">", "next.htm?x-link-color=%23F80", green, true},
      {"empty value", "<body link=\"#00AA00\">", "next.htm?x-link-color=", green, true},
      {"parameter names have case", "<body link=\"#00AA00\">", "next.htm?X-Link-Color=red", green, true},
      {"after the fragment", "<body>", "next.htm#x?x-link-color=navy", QColor(0, 0, 0x80), true},
      {"BODY LINK", "<body link=teal>", "next.htm", QColor(0, 0x80, 0x80), true},
      {"nothing chosen", "<body>", "next.htm", blue, true},
      {"no underline", "<body x-body-opts=\"no-link-underline\">", "next.htm", blue, false},
      {"no underline among options", "<body x-body-opts=\"compact no-link-underline\">", "next.htm?x-link-color=red",
       QColor(0xFF, 0, 0), false},
      {"options have case", "<body x-body-opts=\"No-Link-Underline\">", "next.htm", blue, true},
  };
  for (const LinkLookCase& c : cases) {
    SCOPED_TRACE(c.name);
    viewer.View().LoadHtml(c.body + "<p>before <a href=\"" + c.href + "\">link</a> after");
    EXPECT_EQ(ColorOf("link"), c.color);
    EXPECT_EQ(UnderlineOf("link"), c.underline);
    EXPECT_EQ(ColorOf("after"), QColor(Qt::black));
  }
}

TEST_F(HtmlViewerTest, EachPageStartsWithoutTheBodyOptionsOfTheOneBefore) {
  viewer.View().LoadHtml("<body x-body-opts=no-link-underline><a href=a.htm>first</a>");
  EXPECT_FALSE(UnderlineOf("first"));
  viewer.View().LoadHtml("<body><a href=b.htm>second</a>");
  EXPECT_TRUE(UnderlineOf("second"));
  EXPECT_EQ(viewer.View().BodyOptions(), "");
}

TEST(LinkColorOf, Table) {
  const std::pair<std::string, std::optional<plat::Color>> cases[] = {
      {"a.htm?x-link-color=red", plat::RgbColor(0xFF, 0, 0)},
      {"a.htm?x-link-color=%23ff8000", plat::RgbColor(0xFF, 0x80, 0)},
      {"?x-link-color=Aqua&x-link-color=olive", plat::RgbColor(0x80, 0x80, 0)},
      {"a.htm?x-link-color=chartreuse", std::nullopt},
      {"a.htm?x-link-color", std::nullopt},
      {"a.htm", std::nullopt},
      {"a.htm#x-link-color=red", std::nullopt},
  };
  for (const auto& [href, color] : cases) {
    SCOPED_TRACE(href);
    EXPECT_EQ(LinkColorOf(href), color);
  }
}

}  // namespace
}  // namespace vx
