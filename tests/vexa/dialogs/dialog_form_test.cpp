// The image dialog's real window offscreen, on a course archive of its own: clicks released over
// the picture, the hot spots and the auto-close timer (fired by hand) deciding when it may close,
// every other close refused, its size and place, the text box by each prefix, and a picture that
// cannot be loaded.

#include "vexa/dialogs/dialog_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ka/debug.h"
#include "ka/debug_drawing.h"
#include "platform/graphics/qt_font.h"
#include "platform/graphics/qt_color.h"
#include "platform/gui/timer.h"
#include "support/ark_writer.h"
#include "support/manual_timer.h"
#include "support/picture_writer.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/debug_log_capture.h"
#include "vexa/html/html_viewer.h"
#include "vexa/res/file_vxa.h"
#include "vexa/res/multi_vxa.h"
#include "vexa/res/res_manager.h"

namespace vx {
namespace {

constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 30;

// A grey 24-bit BMP of 40 x 30 (rows of 120 bytes need no padding).
std::string GreyPicture() {
  vexa_test::BmpSpec bmp;
  bmp.width = kPictureWidth;
  bmp.height = kPictureHeight;
  bmp.pixels = std::string(kPictureWidth * 3 * kPictureHeight, '\x80');
  return vexa_test::WriteBmp(bmp);
}

class DialogFormTest : public ::testing::Test {
 protected:
  DialogFormTest() {
    plat::SetTimerFactoryForTesting([this](std::function<void()> onTick) {
      auto timer = std::make_unique<vexa_test::ManualTimer>(std::move(onTick));
      timer_ = timer.get();
      return timer;
    });
  }
  ~DialogFormTest() override { plat::SetTimerFactoryForTesting({}); }

  bool WriteCourse() const {
    vexa_test::ArkWriter archive(3);
    archive.Add("card.bmp", GreyPicture()).Add("page.htm", "<p>from the page</p>").Add("broken.bmp", "BM nothing");
    archive.WriteFile(scratch / "course.vxa");
    return true;
  }

  TVxResServices Services() {
    TVxResServices services;
    services.createArchiveSet = [this] {
      auto set = std::make_unique<TVxMultiVxa>();
      set->AddPart(std::make_unique<TVxFileVxa>(scratch / "course.vxa"));
      return set;
    };
    services.findMediaFile = [](std::string_view) { return std::string(); };
    return services;
  }

  // A form on the dialog, shown as its modal run would show it.
  TVxDialogForm& Show(const TVxDialog& dialog) {
    form = std::make_unique<TVxDialogForm>(dialog, manager);
    form->show();
    return *form;
  }

  static TVxDialog Card(std::string hotSpots, int32_t delay = 0) {
    TVxDialog dialog;
    dialog.imageResName = "card.img";
    dialog.hotSpots = std::move(hotSpots);
    dialog.autoCloseDelayMs = delay;
    return dialog;
  }

  void ClickPicture(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&form->Picture(), button, Qt::NoModifier, at);
  }

  QTextBrowser& Browser() const { return *form->findChild<QTextBrowser*>(); }

  vexa_test::ScratchDirectory scratch;
  bool courseWritten = WriteCourse();
  TVxResManager manager{Services()};
  vexa_test::ManualTimer* timer_ = nullptr;
  std::unique_ptr<TVxDialogForm> form;
};

TEST_F(DialogFormTest, AClickOnAHotSpotClosesWithItsName) {
  Show(Card("yes/0/0/20/20/no/20/0/20/20"));
  ClickPicture({25, 5});
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->Result(), "no");
}

TEST_F(DialogFormTest, AnyButtonsReleaseIsAClick) {
  Show(Card("yes/0/0/20/20"));
  ClickPicture({5, 5}, Qt::RightButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->Result(), "yes");
}

TEST_F(DialogFormTest, AMissAndASpotWithoutNameKeepItOpen) {
  Show(Card("a/0/0/10/10//20/0/10/10"));
  ClickPicture({10, 5});
  ClickPicture({25, 5});
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->Result(), "");
  ClickPicture({9, 9});
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->Result(), "a");
}

// Mended: a malformed group used to fail at every click of a window that could not be closed. It
// is skipped when the window is built, and the developer finds it in the debug log.
TEST_F(DialogFormTest, WithOnlyMalformedGroupsAnyClickCloses) {
  const DebugLogCapture log;
  Show(Card("a/0/zero/10/10"));
  EXPECT_NE(log.Text().find(SkippedHotSpotText("a/0/zero/10/10")), std::string::npos) << log.Text();
  ClickPicture({30, 25});
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->Result(), "");
}

TEST_F(DialogFormTest, ANegativeDelayIgnoresClicksAndTheTimerClosesWithNothing) {
  Show(Card("a/0/0/40/30", -3000));
  ASSERT_NE(timer_, nullptr);
  EXPECT_EQ(timer_->Interval(), 3000);
  ClickPicture({5, 5});
  EXPECT_TRUE(form->isVisible()) << "clicks are ignored";
  EXPECT_TRUE(timer_->Fire());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->Result(), "");
}

TEST_F(DialogFormTest, APositiveDelayWithoutHotSpotsClosesAtTheFirstClick) {
  Show(Card("", 2000));
  ASSERT_NE(timer_, nullptr);
  EXPECT_EQ(timer_->Interval(), 2000);
  ClickPicture({30, 25});
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->Result(), "");
  EXPECT_FALSE(timer_->Enabled()) << "the timer does not fire into a closed window";
}

TEST_F(DialogFormTest, WithoutDelayThereIsNoTimer) {
  Show(Card("a/0/0/10/10"));
  EXPECT_EQ(timer_, nullptr);
}

TEST_F(DialogFormTest, EscapeAndTheWindowManagersCloseAreRefused) {
  Show(Card("a/0/0/10/10"));
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  ClickPicture({1, 1});
  EXPECT_FALSE(form->isVisible());
}

TEST_F(DialogFormTest, TakesThePicturesSizeUnlessGivenOne) {
  Show(Card(""));
  EXPECT_EQ(form->size(), QSize(kPictureWidth, kPictureHeight));
  EXPECT_EQ(form->Picture().geometry(), QRect(0, 0, kPictureWidth, kPictureHeight));
  TVxDialog sized = Card("");
  sized.windowWidth = 100;
  sized.windowHeight = 0;
  Show(sized);
  EXPECT_EQ(form->size(), QSize(100, kPictureHeight));
  EXPECT_EQ(form->Picture().size(), QSize(100, kPictureHeight));
}

// The whole screen, as the rule has it, and the window without a frame.
TEST_F(DialogFormTest, IsPlacedByTheRuleOnTheWholeScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  TVxDialog dialog = Card("");
  dialog.windowHorzAdjust = 3;
  Show(dialog);
  EXPECT_EQ(form->pos(), QPoint(screen.left() + (screen.width() - kPictureWidth) / 2 + 3,
                                screen.top() + (screen.height() - kPictureHeight) / 2));
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(form->isModal());
}

TEST_F(DialogFormTest, AMissingOrBrokenPictureRaisesAndLeavesNoWindow) {
  TVxDialog missing;
  missing.imageResName = "gone.img";
  EXPECT_THROW(TVxDialogForm(missing, manager), EVxResError);
  TVxDialog broken;
  broken.imageResName = "broken.img";
  EXPECT_ANY_THROW(TVxDialogForm(broken, manager));
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    EXPECT_EQ(dynamic_cast<TVxDialogForm*>(widget), nullptr);
  }
}

// The window the program installs: shown modally on the process's resource manager until a
// click or the timer closes it, and freed before it returns.
TEST_F(DialogFormTest, TheInstalledDialogsRunTheWindowModallyToItsResult) {
  SetResManagerForTesting(&manager);
  TVxFormImageDialogs dialogs;
  QTimer::singleShot(0, [] {
    auto* shown = dynamic_cast<TVxDialogForm*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(&shown->Picture(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 5));
  });
  EXPECT_EQ(dialogs.Execute(Card("yes/0/0/20/20/no/20/0/20/20")), "no");
  QTimer::singleShot(0, [this] { ASSERT_TRUE(timer_ && timer_->Fire()); });
  EXPECT_EQ(dialogs.Execute(Card("yes/0/0/20/20", -100)), "");
  SetResManagerForTesting(nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

struct TextBoxRow {
  const char* name;
  const char* text;
  const char* shown;  // the document's plain text
};

const TextBoxRow kTextBoxRows[] = {
    {"File", "FILE:page.htm", "from the page"},
    {"Html", "HTML:<b>bold</b> text", "bold text"},
    {"Text", "TEXT:<b>as typed</b>", "<b>as typed</b>"},
};

class DialogTextBox : public DialogFormTest, public ::testing::WithParamInterface<TextBoxRow> {};

// Each prefix loads its content with the dialog's colours and font, set before the page loads;
// for plain text the font name is the preformatted font's.
TEST_P(DialogTextBox, LoadsTheSourceWithTheTextBoxSettings) {
  const TextBoxRow& row = GetParam();
  TVxDialog dialog = Card("");
  dialog.text = row.text;
  dialog.textBox = {4, 5, 34, 25};
  dialog.textBoxColor = 0x00FF00;
  dialog.textFontColor = 0xFF0000;
  dialog.textFontName = "Arial";
  dialog.textFontSize = 14;
  Show(dialog);
  ASSERT_NE(form->TextBox(), nullptr);
  EXPECT_EQ(Browser().geometry(), QRect(4, 5, 30, 20));
  EXPECT_EQ(Browser().palette().color(QPalette::Base), plat::ToQColor(0x00FF00));
  EXPECT_EQ(Browser().palette().color(QPalette::Text), plat::ToQColor(0xFF0000));
  const QFont expected = plat::ToQFont(plat::Font{"Arial", 14});
  EXPECT_EQ(Browser().document()->defaultFont().family(), expected.family());
  EXPECT_EQ(Browser().document()->defaultFont().pixelSize(), expected.pixelSize());
  EXPECT_EQ(Browser().document()->toPlainText().trimmed().toStdString(), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, DialogTextBox, ::testing::ValuesIn(kTextBoxRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFormTest, ALowerCasePrefixShowsTheErrorPageInYellowOnRed) {
  TVxDialog dialog = Card("");
  dialog.text = "html:<b>x</b>";
  dialog.textFontName = "Arial";
  Show(dialog);
  EXPECT_EQ(Browser().document()->toPlainText().toStdString(),
            "ERROR:\nText parameter must be prefixed with FILE:, HTML: or TEXT:.");
  EXPECT_EQ(Browser().palette().color(QPalette::Base), plat::ToQColor(kTextPrefixErrorBackground));
  EXPECT_EQ(Browser().palette().color(QPalette::Text), plat::ToQColor(kTextPrefixErrorTextColor));
  EXPECT_EQ(Browser().geometry(), QRect(0, 0, 20, 20)) << "no bounds given";
  EXPECT_NE(Browser().document()->defaultFont().family(), plat::ToQFont(plat::Font{"Arial", 12}).family())
      << "the error page keeps the view's font";
}

TEST_F(DialogFormTest, ClicksInTheTextBoxDoNotCount) {
  TVxDialog dialog = Card("");
  dialog.text = "TEXT:words";
  dialog.textBox = {0, 0, 20, 20};
  Show(dialog);
  QTest::mouseClick(Browser().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(form->isVisible());
  ClickPicture({30, 25});
  EXPECT_FALSE(form->isVisible());
}

TEST_F(DialogFormTest, WithoutATextThereIsNoTextBox) {
  Show(Card(""));
  EXPECT_EQ(form->TextBox(), nullptr);
  EXPECT_EQ(form->findChild<QTextBrowser*>(), nullptr);
}

// With the developer overlay on, each complete hot spot is outlined on the picture.
TEST_F(DialogFormTest, TheDeveloperOverlayOutlinesTheHotSpots) {
  ka::SetDeveloperModeForTesting(true);
  ka::SetDebugOverlay(true);
  Show(Card("a/5/5/10/10/b/1"));
  const QImage shot = form->Picture().grab().toImage();
  ka::SetDeveloperModeForTesting(std::nullopt);
  const QColor odd = plat::ToQColor(ka::kDebugRectOddColor);
  const QColor even = plat::ToQColor(ka::kDebugRectEvenColor);
  int outlined = 0;
  for (int x = 5; x < 15; ++x) {
    const QColor pixel = shot.pixelColor(x, 5);
    outlined += pixel == odd || pixel == even ? 1 : 0;
  }
  EXPECT_GT(outlined, 0);
  EXPECT_EQ(shot.pixelColor(20, 20), QColor(0x80, 0x80, 0x80)) << "inside nothing is drawn";
}

}  // namespace
}  // namespace vx
