// The HTML view on Qt's text browser, offscreen: link looks, BODY colours, pictures asked of the
// source by their names as written, nothing read from files, hot-spot clicks that navigate
// nowhere, anchors without regard to case, the selection, plain text and printing.

#include "platform/html/qt_html_view.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFrame>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ka/base/exception.h"
#include "platform/graphics/qt_color.h"
#include "platform/text/qt_text.h"
#include "support/recording_printer.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

std::string PngOf(QColor color, int width = 40, int height = 30) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Answers from a table and remembers every name it was asked for.
class TablePictures : public HtmlPictureSource {
 public:
  std::optional<std::string_view> Picture(std::string_view storedName) override {
    asked.emplace_back(storedName);
    if (raises) throw ka::Exception("cannot read");
    const auto it = pictures.find(std::string(storedName));
    if (it == pictures.end()) return std::nullopt;
    return std::string_view(it->second);
  }

  std::map<std::string, std::string> pictures;
  std::vector<std::string> asked;
  bool raises = false;
};

struct Look {
  QColor color;
  bool underline = false;
  friend bool operator==(const Look&, const Look&) = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
  return out << look.color.name().toStdString() << (look.underline ? " underlined" : " plain");
}

class QtHtmlViewTest : public ::testing::Test {
 protected:
  QtHtmlViewTest() {
    parent.resize(400, 300);
    view->SetBounds(0, 0, 400, 300);
    parent.show();
  }

  QTextBrowser& Browser() const { return *parent.findChild<QTextBrowser*>(); }
  QTextDocument& Document() const { return *Browser().document(); }

  // The look of the first fragment whose text contains text.
  Look LookOf(const QString& text) const {
    for (QTextBlock block = Document().begin(); block.isValid(); block = block.next()) {
      for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        if (!it.fragment().text().contains(text)) continue;
        const QTextCharFormat format = it.fragment().charFormat();
        return {format.foreground().color(), format.fontUnderline()};
      }
    }
    ADD_FAILURE() << "no fragment with " << text.toStdString();
    return {};
  }

  // A point inside the first occurrence of the text, in viewport coordinates.
  QPoint PointIn(const QString& text) const {
    QTextCursor found = Document().find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside(&Document());
    inside.setPosition(found.selectionStart() + 1);
    return Browser().cursorRect(inside).center();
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

  QWidget parent;
  TablePictures pictures;
  std::unique_ptr<HtmlView> view = NewHtmlView(parent, pictures);
};

TEST_F(QtHtmlViewTest, CreationValues) {
  EXPECT_FALSE(Browser().openLinks());
  EXPECT_FALSE(Browser().openExternalLinks());
  EXPECT_EQ(Browser().frameStyle(), QFrame::NoFrame);
  EXPECT_EQ(Browser().palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(Browser().palette().color(QPalette::Text), QColor(Qt::black));
  EXPECT_TRUE(Browser().textInteractionFlags() & Qt::TextSelectableByMouse);
  EXPECT_EQ(QFontInfo(Document().defaultFont()).family(), "Liberation Serif");
  EXPECT_EQ(QFontInfo(Document().defaultFont()).pixelSize(), 16);
  EXPECT_TRUE(view->Visible());
  EXPECT_TRUE(Browser().isVisible());
}

TEST_F(QtHtmlViewTest, GeometryBorderAndVisibility) {
  view->SetBounds(10, 20, 150, 100);
  EXPECT_EQ(Browser().geometry(), QRect(10, 20, 150, 100));
  view->SetBordered(true);
  EXPECT_NE(Browser().frameStyle(), QFrame::NoFrame);
  EXPECT_GT(Browser().frameWidth(), 0);
  view->SetBordered(false);
  EXPECT_EQ(Browser().frameWidth(), 0);
  view->SetVisible(false);
  EXPECT_FALSE(view->Visible());
  EXPECT_FALSE(Browser().isVisibleTo(&parent));
  view->SetVisible(true);
  EXPECT_TRUE(view->Visible());
}

struct LinkColorCase {
  std::string name;
  std::string body;
  QColor plainLink;
};

TEST_F(QtHtmlViewTest, LinksTakeTheRuleColourElseTheBodyLinkColourElseBlue) {
  std::vector<std::string> hrefs;
  view->SetLinkColorRule([&](std::string_view href) -> std::optional<Color> {
    hrefs.emplace_back(href);
    if (href == "own.htm?c=1") return RgbColor(0x12, 0x34, 0x56);
    return std::nullopt;
  });
  const LinkColorCase cases[] = {
      {"no LINK", "<body>", QColor(0, 0, 0xFF)},
      {"LINK", "<body link=\"#00AA00\">", QColor(0, 0xAA, 0)},
      {"LINK by name", "<body LINK=maroon>", QColor(0x80, 0, 0)},
      {"LINK that is no colour", "<body link=chartreuse>", QColor(0, 0, 0xFF)},
  };
  for (const LinkColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    hrefs.clear();
    view->LoadHtml(c.body + "<p><a href=\"own.htm?c=1\">own</a> <a href='plain.htm'>plain</a> "
                            "<a href=\"plain.htm\">again <b>bold</b></a> <a name=n>anchor</a> text</p>");
    EXPECT_EQ(LookOf("own"), (Look{QColor(0x12, 0x34, 0x56), true}));
    EXPECT_EQ(LookOf("plain"), (Look{c.plainLink, true}));
    EXPECT_EQ(LookOf("bold"), (Look{c.plainLink, true}));
    EXPECT_EQ(LookOf("nchor"), (Look{QColor(Qt::black), false})) << "an anchor without a target is no link";
    EXPECT_EQ(hrefs, (std::vector<std::string>{"own.htm?c=1", "plain.htm", "plain.htm", "plain.htm"}));
  }
}

TEST_F(QtHtmlViewTest, NoLinkUnderlineIsACaseSensitivePartOfTheBodyOptionsOfThePageShown) {
  const std::pair<std::string, bool> cases[] = {
      {"no-link-underline", false},
      {"compact no-link-underline", false},
      {"xno-link-underlinex", false},
      {"No-Link-Underline", true},
      {"", true},
  };
  for (const auto& [options, underline] : cases) {
    SCOPED_TRACE(options);
    view->LoadHtml("<body x-body-opts=\"" + options + "\"><a href=a.htm>link</a>");
    EXPECT_EQ(view->BodyOptions(), options);
    EXPECT_EQ(LookOf("link").underline, underline);
  }
  view->LoadHtml("<body x-body-opts=no-link-underline><a href=a.htm>link</a>");
  view->LoadHtml("<body><a href=a.htm>next</a>");
  EXPECT_EQ(view->BodyOptions(), "") << "a new page starts without the options of the one before";
  EXPECT_TRUE(LookOf("next").underline);
}

TEST_F(QtHtmlViewTest, BodyTextAndBackgroundColoursThatReadAsColours) {
  view->SetDefaultTextColor(RgbColor(0, 0x80, 0));
  view->LoadHtml("<body text=\"#102030\" bgcolor=yellow><p>words <font color=red>red</font></p>");
  EXPECT_EQ(LookOf("words").color, QColor(0x10, 0x20, 0x30));
  EXPECT_EQ(LookOf("red").color, QColor(0xFF, 0, 0));
  EXPECT_EQ(Document().rootFrame()->frameFormat().background().color(), QColor(0xFF, 0xFF, 0));

  view->LoadHtml("<body text=chartreuse bgcolor=chartreuse><p>words</p>");
  EXPECT_EQ(LookOf("words").color, QColor(0, 0x80, 0)) << "the default text colour";
  EXPECT_EQ(Document().rootFrame()->frameFormat().background().style(), Qt::NoBrush) << "the default background";
  view->SetDefaultBackground(RgbColor(0x40, 0x50, 0x60));
  EXPECT_GT(PixelsOf(QColor(0x40, 0x50, 0x60)), 300 * 200);
}

TEST_F(QtHtmlViewTest, PicturesAreAskedOfTheSourceByTheirNamesAsWrittenAndShown) {
  pictures.pictures["images\\pic one.gif"] = PngOf(Qt::red);
  pictures.pictures["Pic%20Two.GIF"] = PngOf(Qt::blue);
  pictures.pictures["a&b.png"] = PngOf(Qt::green);
  view->LoadHtml("<body><p><img src=\"images\\pic one.gif\"><p><img src='Pic%20Two.GIF'><p><img src=\"a&amp;b.png\">"
                 "<p><img src=missing.gif width=30 height=20><p>after</p>");
  EXPECT_EQ(PixelsOf(Qt::red), 40 * 30);
  EXPECT_EQ(PixelsOf(Qt::blue), 40 * 30);
  EXPECT_EQ(PixelsOf(Qt::green), 40 * 30);
  EXPECT_EQ(std::set<std::string>(pictures.asked.begin(), pictures.asked.end()),
            (std::set<std::string>{"images\\pic one.gif", "Pic%20Two.GIF", "a&b.png", "missing.gif"}));
}

TEST_F(QtHtmlViewTest, APictureThatCannotBeHadLeavesAnEmptyPlace) {
  pictures.pictures["broken.gif"] = "not a picture";
  view->LoadHtml("<body><img src=missing.gif><img src=broken.gif><p>after</p>");
  EXPECT_EQ(PixelsOf(Qt::black) > 0, true) << "the text still shows";
  EXPECT_EQ(Document().toPlainText().contains("after"), true);
  pictures.raises = true;
  pictures.pictures["red.png"] = PngOf(Qt::red);
  view->LoadHtml("<body><img src=red.png><p>after</p>");
  EXPECT_EQ(PixelsOf(Qt::red), 0);
  EXPECT_EQ(pictures.asked.back(), "red.png");
}

TEST_F(QtHtmlViewTest, LocalFilesAndWebAddressesAreNeverRead) {
  vexa_test::ScratchDirectory scratch;
  const std::string red = scratch.Write("red.png", PngOf(Qt::red));
  const std::string css = scratch.Write("style.css", "p { color: #ff0000; background-color: #ff0000 }");
  const std::string page = "<html><head><link rel=stylesheet href=\"" + css + "\"><link rel=stylesheet href=\"file://" +
                           css + "\"><style>@import url(\"" + css + "\");</style></head>"
                           "<body background=\"" + red + "\"><img src=\"" + red + "\"><img src=\"file://" + red +
                           "\"><img src=\"http://127.0.0.1:9/red.png\"><p style=\"background-image: url(" + red +
                           ")\">words</p><table><tr><td background=\"file://" + red + "\">cell</td></tr></table>";
  // The browser takes the name of a resource it gets no picture for as a file name.
  scratch.Write("vxres:3", PngOf(Qt::red));
  const std::filesystem::path directory = std::filesystem::current_path();
  std::filesystem::current_path(scratch.Path());
  view->LoadHtml(page + "<img src=missing.gif>");
  EXPECT_EQ(PixelsOf(Qt::red), 0);
  std::filesystem::current_path(directory);
  EXPECT_EQ(LookOf("words").color, QColor(Qt::black));
  EXPECT_EQ(std::set<std::string>(pictures.asked.begin(), pictures.asked.end()),
            (std::set<std::string>{red, "file://" + red, "http://127.0.0.1:9/red.png", "missing.gif"}))
      << "picture sources reach the source as written, and nothing else does";
}

TEST_F(QtHtmlViewTest, AHotSpotClickGivesTheRawTargetAndNavigatesNowhere) {
  std::vector<std::string> clicks;
  std::vector<std::tuple<MouseButton, bool, int, int>> ups;
  view->SetOnHotSpotClick([&](const std::string& href) { clicks.push_back(href); });
  view->SetOnMouseUp([&](MouseButton button, const ShiftState& shift, int x, int y) {
    ups.emplace_back(button, shift.shift, x, y);
  });
  view->LoadHtml("<body><p><a href=\"glossary.htm?target=word%20list#top\">glossary</a> plain "
                 "<a href=\"file:///etc/hostname\">file</a> <a href=\"a&amp;b c\\d.htm\">odd</a></p>");
  const QString before = Document().toHtml();
  const QPoint point = PointIn("glossary");
  QTest::mouseClick(Browser().viewport(), Qt::LeftButton, Qt::ShiftModifier, point);
  QTest::mouseClick(Browser().viewport(), Qt::LeftButton, Qt::NoModifier, PointIn("file"));
  QTest::mouseClick(Browser().viewport(), Qt::LeftButton, Qt::NoModifier, PointIn("odd"));
  QTest::mouseClick(Browser().viewport(), Qt::LeftButton, Qt::NoModifier, PointIn("plain"));
  QTest::mouseClick(Browser().viewport(), Qt::RightButton, Qt::NoModifier, PointIn("glossary"));
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks, (std::vector<std::string>{"glossary.htm?target=word%20list#top", "file:///etc/hostname",
                                              "a&b c\\d.htm"}));
  ASSERT_EQ(ups.size(), 5u);
  EXPECT_EQ(ups[0], std::make_tuple(MouseButton::Left, true, point.x(), point.y()));
  EXPECT_EQ(std::get<0>(ups[4]), MouseButton::Right);
  EXPECT_TRUE(Browser().source().isEmpty());
  EXPECT_EQ(Document().toHtml(), before) << "the page is still the same";
}

TEST_F(QtHtmlViewTest, AViewDestroyedByItsOwnHotSpotCallbackGoesQuietly) {
  bool mouseUpAfter = false;
  view->LoadHtml("<a href=next.htm>next</a>");
  QPointer<QTextBrowser> browser = &Browser();
  const QPoint point = PointIn("next");
  view->SetOnMouseUp([&](MouseButton, const ShiftState&, int, int) { mouseUpAfter = view == nullptr; });
  view->SetOnHotSpotClick([&](const std::string&) { view.reset(); });
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  EXPECT_EQ(view, nullptr);
  EXPECT_FALSE(mouseUpAfter) << "the mouse-up comes before the hot-spot click";
  ASSERT_FALSE(browser.isNull());
  EXPECT_FALSE(browser->isVisibleTo(&parent));
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, point);  // nothing left to call
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(browser.isNull());
}

TEST_F(QtHtmlViewTest, AViewDestroyedByItsMouseUpCallbackMakesNoHotSpotClick) {
  int clicks = 0;
  view->LoadHtml("<a href=next.htm>next</a>");
  QPointer<QTextBrowser> browser = &Browser();
  view->SetOnHotSpotClick([&](const std::string&) { ++clicks; });
  view->SetOnMouseUp([&](MouseButton, const ShiftState&, int, int) { view.reset(); });
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, PointIn("next"));
  EXPECT_EQ(view, nullptr);
  EXPECT_EQ(clicks, 0);
}

TEST_F(QtHtmlViewTest, AnchorsAreFoundWithoutRegardToCase) {
  std::string page = "<body>";
  for (int i = 0; i < 100; ++i) page += "<p>line " + std::to_string(i) + "</p>";
  page += "<p><a name=\"VeRb\">verbs</a></p>";
  for (int i = 0; i < 100; ++i) page += "<p>more " + std::to_string(i) + "</p>";
  view->LoadHtml(page);
  QScrollBar& bar = *Browser().verticalScrollBar();
  ASSERT_EQ(bar.value(), 0);
  EXPECT_TRUE(view->JumpToAnchor("verb"));
  const int atVerb = bar.value();
  EXPECT_GT(atVerb, 0);
  EXPECT_NEAR(Browser().cursorRect(Document().find("verbs")).top(), 0, 30) << "the anchor is at the top";
  view->ScrollToTop();
  EXPECT_EQ(bar.value(), 0);
  EXPECT_TRUE(view->JumpToAnchor("#VERB"));
  EXPECT_EQ(bar.value(), atVerb);
  view->ScrollToTop();
  EXPECT_FALSE(view->JumpToAnchor("noun"));
  EXPECT_FALSE(view->JumpToAnchor("verbs"));
  EXPECT_EQ(bar.value(), 0);
}

TEST_F(QtHtmlViewTest, SelectedTextIsWindows1252WithCrLfBreaksAndWithoutPictures) {
  pictures.pictures["p.png"] = PngOf(Qt::red, 4, 4);
  view->LoadHtml("<body><p>Caf\xE9 <img src=p.png>\x93quoted\x94</p><p>one<br>two</p>");
  EXPECT_EQ(view->SelectedText(), "");
  Browser().selectAll();
  EXPECT_EQ(view->SelectedText(), "Caf\xE9 \x93quoted\x94\r\none\r\ntwo");
  view->SetSelectable(false);
  EXPECT_EQ(view->SelectedText(), "");
  EXPECT_FALSE(Browser().textCursor().hasSelection());
  EXPECT_FALSE(Browser().textInteractionFlags() & Qt::TextSelectableByMouse);
  Browser().selectAll();
  EXPECT_EQ(view->SelectedText(), "") << "selection is off";
  view->SetSelectable(true);
  Browser().selectAll();
  EXPECT_NE(view->SelectedText(), "");
}

TEST_F(QtHtmlViewTest, PlainTextShowsAsItIsInThePreformattedFont) {
  view->LoadHtml("<body x-body-opts=no-link-underline>page");
  view->LoadPlainText("a <b>b</b> &amp; \xE9\r\nnext");
  EXPECT_EQ(Document().toPlainText(), ToQString("a <b>b</b> &amp; \xE9\nnext"));
  EXPECT_EQ(QFontInfo(Document().defaultFont()).family(), "Liberation Mono");
  EXPECT_EQ(QFontInfo(Document().defaultFont()).pixelSize(), 16);
  EXPECT_EQ(view->BodyOptions(), "");
  view->LoadHtml("<pre>code</pre><p>text</p>");
  EXPECT_EQ(QFontInfo(Document().defaultFont()).family(), "Liberation Serif");
}

TEST_F(QtHtmlViewTest, DefaultFontKeepsWhatIsNotGiven) {
  view->SetDefaultFont("Arial", 0);
  EXPECT_EQ(QFontInfo(Document().defaultFont()).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(Document().defaultFont()).pixelSize(), 16);
  view->SetDefaultFont("", 10);
  EXPECT_EQ(QFontInfo(Document().defaultFont()).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(Document().defaultFont()).pixelSize(), 13);
  view->LoadPlainText("text");
  EXPECT_EQ(QFontInfo(Document().defaultFont()).pixelSize(), 13);
}

TEST_F(QtHtmlViewTest, PreformattedFontIsReplacedForPlainTextAndPreBlocks) {
  view->SetPreformattedFont("Arial");
  view->LoadPlainText("text");
  EXPECT_EQ(QFontInfo(Document().defaultFont()).family(), "Liberation Sans");
  view->SetPreformattedFont("");
  EXPECT_EQ(QFontInfo(Document().defaultFont()).family(), "Liberation Sans") << "an empty name keeps it";
  view->LoadHtml("<pre>code</pre>");
  EXPECT_NE(Document().defaultStyleSheet().indexOf("Liberation Sans"), -1) << Document().defaultStyleSheet().toStdString();
  EXPECT_EQ(QFontInfo(Document().defaultFont()).family(), "Liberation Serif") << "the page's default font stays";
}

TEST_F(QtHtmlViewTest, ClearShowsNothingAndForgetsThePage) {
  view->LoadHtml("<body x-body-opts=compact>words");
  view->Clear();
  EXPECT_TRUE(Document().isEmpty());
  EXPECT_EQ(view->BodyOptions(), "");
}

TEST_F(QtHtmlViewTest, PrintsTheDocumentOnTheInstalledPrinter) {
  vexa_test::ScratchDirectory scratch;
  InstalledRecordingPrinter printer(scratch.Path());
  pictures.pictures["p.png"] = PngOf(Qt::red);
  std::string page = "<body><img src=p.png>";
  for (int i = 0; i < 200; ++i) page += "<p>line " + std::to_string(i) + "</p>";
  view->LoadHtml(page);
  const size_t asked = pictures.asked.size();
  view->Print("Lesson \xE9", 2, 3);
  ASSERT_EQ(printer.Jobs().size(), 1u);
  const PrintedJob& job = printer.Jobs()[0];
  EXPECT_EQ(job.title, "Lesson \xE9");
  EXPECT_EQ(job.fromPage, 2);
  EXPECT_EQ(job.toPage, 3);
  EXPECT_EQ(job.pages, 2);
  const std::string pdf = vexa_test::ReadWholeFile(job.pdfPath);
  EXPECT_TRUE(pdf.starts_with("%PDF"));
  EXPECT_EQ(PdfPageCount(pdf), 2);
  EXPECT_GT(pictures.asked.size(), asked) << "the printed copy asks for its pictures again";
  EXPECT_EQ(pictures.asked.back(), "p.png");
}

}  // namespace
}  // namespace plat
