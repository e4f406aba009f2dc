// The glossary and comment windows offscreen, on a resource manager over a scratch course and the
// fake media engine under the comment window's player: their layout, the glossary's entries and
// its links into itself, the comment's steps with and without sound and text, the close button,
// and dragging by the background picture.

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/fake_media_engine.h"
#include "support/picture_writer.h"
#include "support/recording_dialogs.h"
#include "support/scratch_directory.h"
#include "ka/ark_reader.h"
#include "vexa/graphics/button.h"
#include "vexa/html/comment_form.h"
#include "vexa/html/glossary_form.h"
#include "vexa/media/media_controls.h"
#include "vexa/media/std_media_player.h"
#include "vexa/res/dir_vxa.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/multi_vxa.h"
#include "vexa/res/res_manager.h"

namespace vx {
namespace {

// Links at the top, then entries far enough apart that each anchor scrolls the view elsewhere.
std::string GlossaryPage() {
  std::string page = "<html><body>";
  for (const char* link : {"#verb", "glossary.htm#verb", "GLOSSARY.HTM?target=verb", "other.htm#verb"}) {
    page += "<p><a href=\"" + std::string(link) + "\">" + link + "</a></p>";
  }
  const auto filler = [&page] {
    for (int i = 0; i < 40; ++i) page += "<p>filler line</p>";
  };
  filler();
  page += "<p><a name=\"NoUn\">noun</a>: a word for a thing</p>";
  filler();
  page += "<p><a name=\"VeRb\">verb</a>: a word for a deed</p>";
  filler();
  return page + "</body></html>";
}

// The text button's centre on the strip of six buttons of 10 x 10 pixels.
constexpr QPoint kTextButtonCentre{15, 5};

class FloatingWindowTest : public ::testing::Test {
 protected:
  FloatingWindowTest() {
    SetIniSettingsForTesting(&ini_);
    scratch_.Write("media/_glosbg.bmp", vexa_test::WriteFrameStripBmp({0x404040}, 236, 226));
    scratch_.Write("media/_commbg.bmp", vexa_test::WriteFrameStripBmp({0x404040}, 236, 248));
    scratch_.Write("media/_mbtns.bmp", vexa_test::WriteFrameStripBmp({0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00}, 10, 30));
    scratch_.Write("media/glossary.htm", GlossaryPage());
    scratch_.Write("media/c1.htm", "<p>first comment</p>");
    scratch_.Write("media/c2.htm", "<p>second comment</p>");
    scratch_.Write("media/c1.wav", "sound one");
    scratch_.Write("media/c2.wav", "sound two");
    TVxResServices services;
    services.createArchiveSet = [this] {
      auto set = std::make_unique<TVxMultiVxa>();
      set->AddPart(std::make_unique<TVxDirVxa>(scratch_ / "media"));
      return set;
    };
    services.findMediaFile = [this](std::string_view name) {
      const std::string path = scratch_ / ("media/" + std::string(name));
      return std::filesystem::exists(path) ? path : std::string();
    };
    resources_ = std::make_unique<TVxResManager>(std::move(services));
  }
  ~FloatingWindowTest() override { SetIniSettingsForTesting(nullptr); }

  TVxGlossaryForm& Glossary() {
    glossary_ = std::make_unique<TVxGlossaryForm>(nullptr, *resources_);
    glossary_->LoadContent();
    return *glossary_;
  }
  TVxCommentForm& Comment() {
    comment_ = std::make_unique<TVxCommentForm>(nullptr, *resources_, [this] { return ownerLives_; });
    comment_->LoadContent();
    return *comment_;
  }

  static QTextBrowser& BrowserOf(const QWidget& form) { return *form.findChild<QTextBrowser*>(); }
  static int ScrollOf(const QWidget& form) { return BrowserOf(form).verticalScrollBar()->value(); }
  // Where the browser puts an anchor of the page shown, the view back at the top afterwards.
  static int ScrollOfAnchor(const QWidget& form, const QString& anchor) {
    QTextBrowser& browser = BrowserOf(form);
    browser.scrollToAnchor(anchor);
    const int value = browser.verticalScrollBar()->value();
    browser.verticalScrollBar()->setValue(0);
    return value;
  }
  static void ClickLink(const QWidget& form, const QString& text) {
    QTextBrowser& browser = BrowserOf(form);
    const QTextCursor found = browser.document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside(browser.document());
    inside.setPosition(found.selectionStart() + 1);
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, browser.cursorRect(inside).center());
  }
  static void SendMouse(QWidget& widget, QEvent::Type type, QPoint local, QPoint global) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }
  // Presses at a point of the widget, moves the mouse by the offset and releases there.
  static void DragBy(QWidget& widget, QPoint at, QPoint offset) {
    const QPoint global = widget.mapToGlobal(at);
    SendMouse(widget, QEvent::MouseButtonPress, at, global);
    SendMouse(widget, QEvent::MouseMove, at + offset / 2, global + offset / 2);
    SendMouse(widget, QEvent::MouseMove, at + offset, global + offset);
    SendMouse(widget, QEvent::MouseButtonRelease, at + offset, global + offset);
  }
  std::vector<std::string> EngineCalls() const { return engines_.Last().calls; }
  std::string MediaPath(std::string_view name) const { return scratch_ / ("media/" + std::string(name)); }

  vexa_test::FakeMediaEngines engines_;
  plat::InstalledRecordingDialogs boxes_;
  bool ownerLives_ = true;

 private:
  vexa_test::ScratchDirectory scratch_;
  TVxIniSettings ini_{"", scratch_.Path()};
  std::unique_ptr<TVxResManager> resources_;
  std::unique_ptr<TVxGlossaryForm> glossary_;
  std::unique_ptr<TVxCommentForm> comment_;
};

// --- Layout.

TEST_F(FloatingWindowTest, BothWindowsAreHiddenBorderlessToolWindowsOnTopWithTheirLayout) {
  struct Layout {
    QWidget* form;
    QSize size;
    QRect closeButton;
    QRect view;
  };
  TVxGlossaryForm& glossary = Glossary();
  TVxCommentForm& comment = Comment();
  const Layout layouts[] = {
      {&glossary, {236, 226}, {189, 7, 42, 25}, {6, 47, 224, 173}},
      {&comment, {236, 248}, {210, 7, 23, 53}, {6, 73, 224, 168}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.size.height());
    QWidget& form = *layout.form;
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.isWindow());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.windowType(), Qt::Tool);
    EXPECT_EQ(form.size(), layout.size);
    EXPECT_EQ(form.grab().toImage().pixelColor(1, 1), QColor(0x40, 0x40, 0x40)) << "background picture";
    const TVxButton* close = form.findChild<TVxButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->geometry(), layout.closeButton);
    EXPECT_TRUE(close->Transparent());
    EXPECT_EQ(close->cursor().shape(), Qt::PointingHandCursor);
    const QTextBrowser& browser = BrowserOf(form);
    EXPECT_EQ(browser.geometry(), layout.view);
    EXPECT_EQ(browser.frameShape(), QFrame::NoFrame);
  }
  EXPECT_TRUE(BrowserOf(glossary).isVisibleTo(&glossary));
  EXPECT_FALSE(BrowserOf(comment).isVisibleTo(&comment)) << "the comment text is hidden at first";
  EXPECT_EQ(comment.Strip().pos(), QPoint(61, 24));
  EXPECT_EQ(comment.Strip().size(), QSize(60, 10)) << "the strip shows _mbtns.img";
  EXPECT_EQ(comment.Player().geometry(), QRect(-1000, -1000, 1, 1));
}

// --- The glossary.

struct EntryCase {
  const char* name;
  const char* link;
  const char* anchor;  // where the view ends up; "" for the top
};

TEST_F(FloatingWindowTest, ShowEntryScrollsToTheTargetsAnchorWithoutRegardToCaseAndShowsTheWindow) {
  const EntryCase cases[] = {
      {"target", "glossary.htm?target=verb", "VeRb"},
      {"upper-case target", "glossary.htm?type=glossary&target=NOUN", "NoUn"},
      {"leading hash", "glossary.htm?target=%23verb", "VeRb"},
      {"no target", "glossary.htm?type=glossary", ""},
  };
  TVxGlossaryForm& form = Glossary();
  form.ShowEntry("glossary.htm");
  const int noun = ScrollOfAnchor(form, "NoUn");
  const int verb = ScrollOfAnchor(form, "VeRb");
  ASSERT_GT(noun, 0);
  ASSERT_GT(verb, noun);
  for (const EntryCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    form.hide();
    form.ShowEntry("glossary.htm?target=noun");
    form.ShowEntry(entry.link);
    EXPECT_TRUE(form.isVisible());
    const std::string anchor = entry.anchor;
    EXPECT_EQ(ScrollOf(form), anchor.empty() ? 0 : anchor == "VeRb" ? verb : noun);
  }
}

TEST_F(FloatingWindowTest, ATargetThatNamesNoAnchorKeepsThePosition) {
  TVxGlossaryForm& form = Glossary();
  form.ShowEntry("glossary.htm?target=noun");
  const int noun = ScrollOf(form);
  ASSERT_GT(noun, 0);
  form.ShowEntry("glossary.htm?target=adverb");
  EXPECT_EQ(ScrollOf(form), noun);
}

struct LinkCase {
  const char* link;
  bool jumps;
};

// Links into the glossary jump to their fragment or their target; the window shows no other page.
TEST_F(FloatingWindowTest, GlossaryLinksIntoThePageJumpAndOthersDoNothing) {
  const LinkCase cases[] = {
      {"#verb", true},
      {"glossary.htm#verb", true},
      {"GLOSSARY.HTM?target=verb", true},
      {"other.htm#verb", false},
  };
  TVxGlossaryForm& form = Glossary();
  form.ShowEntry("glossary.htm");
  const int verb = ScrollOfAnchor(form, "VeRb");
  ASSERT_GT(verb, 0);
  for (const LinkCase& link : cases) {
    SCOPED_TRACE(link.link);
    form.ShowEntry("glossary.htm");
    ClickLink(form, link.link);
    EXPECT_EQ(ScrollOf(form), link.jumps ? verb : 0);
  }
  EXPECT_NE(BrowserOf(form).toPlainText().indexOf("a word for a deed"), -1) << "the page stays";
}

// --- The comment.

TEST_F(FloatingWindowTest, ACommentWithSoundPlaysItAndShowsTheTextOnlyAtTheTextButton) {
  TVxCommentForm& form = Comment();
  form.ShowComment("x.htm?id=1&type=comment&text=c1.htm&sound=c1.wav");
  EXPECT_EQ(form.TextName(), "c1.htm");
  EXPECT_EQ(form.SoundName(), "c1.wav");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(EngineCalls(), (std::vector<std::string>{"open " + MediaPath("c1.wav"), "play"}));
  EXPECT_EQ(form.Player().GetState(), MediaPlayerState::Playing);
  QTextBrowser& browser = BrowserOf(form);
  EXPECT_EQ(browser.toPlainText().toStdString(), "first comment");
  EXPECT_FALSE(browser.isVisible());
  QTest::mouseClick(&form.Strip(), Qt::LeftButton, Qt::NoModifier, kTextButtonCentre);
  EXPECT_TRUE(browser.isVisible());
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(FloatingWindowTest, ACommentWithTextAloneShowsTheTextAtOnceAndPlaysNothing) {
  TVxCommentForm& form = Comment();
  form.ShowComment("x.htm?type=comment&text=c2.htm");
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(BrowserOf(form).isVisible());
  EXPECT_EQ(BrowserOf(form).toPlainText().toStdString(), "second comment");
  EXPECT_TRUE(EngineCalls().empty());
}

// As the Part has it: without a text the sound is not played either.
TEST_F(FloatingWindowTest, ACommentWithSoundAloneShowsAnEmptyWindowAndPlaysNothing) {
  TVxCommentForm& form = Comment();
  form.ShowComment("x.htm?type=comment&sound=c1.wav");
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(BrowserOf(form).isVisible());
  EXPECT_TRUE(EngineCalls().empty());
}

TEST_F(FloatingWindowTest, ANewCommentStopsThePreviousSoundFirst) {
  TVxCommentForm& form = Comment();
  form.ShowComment("x.htm?type=comment&text=c1.htm&sound=c1.wav");
  form.ShowComment("x.htm?type=comment&text=c2.htm&sound=c2.wav");
  EXPECT_EQ(EngineCalls(), (std::vector<std::string>{"open " + MediaPath("c1.wav"), "play", "stop", "close",
                                                      "open " + MediaPath("c2.wav"), "play"}));
  EXPECT_EQ(BrowserOf(form).toPlainText().toStdString(), "second comment");
  EXPECT_FALSE(BrowserOf(form).isVisible()) << "the new text waits for the text button";
}

// With the player closed the strip enables no button, so the text could never be reached.
TEST_F(FloatingWindowTest, ASoundThatCannotBeOpenedGivesItsBoxAndThenTheText) {
  TVxCommentForm& form = Comment();
  form.ShowComment("x.htm?type=comment&text=c1.htm&sound=missing.wav");
  ASSERT_EQ(boxes_.MessageBoxes().size(), 1u);
  EXPECT_EQ(boxes_.MessageBoxes()[0].first, plat::BoxKind::Error);
  EXPECT_EQ(boxes_.MessageBoxes()[0].second, "Cannot play audio \"missing.wav\".");
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(BrowserOf(form).isVisible());
  EXPECT_EQ(form.Strip().EnabledMask(), 0);
}

TEST_F(FloatingWindowTest, AMissingTextPageRaisesTheResourceManagersError) {
  TVxCommentForm& form = Comment();
  EXPECT_THROW(form.ShowComment("x.htm?type=comment&text=gone.htm&sound=c1.wav"), ka::EResourceNotFound);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(EngineCalls().empty());
}

// The owner was destroyed by bytecode that ran in the first pass of the messages: nothing more
// happens.
TEST_F(FloatingWindowTest, ACommentWhoseOwnerWentDuringThePassOfMessagesStops) {
  TVxCommentForm& form = Comment();
  ownerLives_ = false;
  form.ShowComment("x.htm?type=comment&text=c1.htm&sound=c1.wav");
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(EngineCalls().empty());
}

// --- Closing and dragging.

TEST_F(FloatingWindowTest, TheCloseButtonHidesTheWindowAndAPressOnItMovesNothing) {
  TVxCommentForm& form = Comment();
  form.ShowComment("x.htm?type=comment&text=c1.htm");
  form.move(100, 80);
  TVxButton& close = form.CloseButton();
  DragBy(close, QPoint(5, 5), QPoint(30, 6));
  EXPECT_EQ(form.pos(), QPoint(100, 80));
  EXPECT_TRUE(form.isVisible()) << "released beside the button";
  QTest::mouseClick(&close, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.pos(), QPoint(100, 80));
}

TEST_F(FloatingWindowTest, DraggingTheBackgroundPictureMovesTheWindow) {
  TVxGlossaryForm& form = Glossary();
  form.ShowEntry("glossary.htm");
  form.move(100, 80);
  DragBy(form, QPoint(100, 20), QPoint(30, 40));
  EXPECT_EQ(form.pos(), QPoint(130, 120));
  const QPoint before = form.pos();
  SendMouse(form, QEvent::MouseMove, QPoint(10, 10), form.mapToGlobal(QPoint(50, 50)));
  EXPECT_EQ(form.pos(), before) << "moves after the release";
}

}  // namespace
}  // namespace vx
