// The gap-fill control offscreen, measured with the metrics of its resolved fonts: creation,
// layout of words and gaps, the gap controls, checking and colouring, answers, the Enter key,
// focus, the input lock, and the texts it refuses.

#include "vexa/exercises/gapfill.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ka/base/memory_stream.h"
#include "platform/graphics/qt_color.h"
#include "platform/graphics/qt_font.h"
#include "platform/gui/qt_input_lock.h"
#include "platform/gui/system_metrics.h"
#include "platform/picture/picture_error.h"
#include "platform/text/qt_text.h"
#include "vexa/exercises/gap_text_layout.h"

namespace vx {
namespace {

constexpr plat::Color kYellow = plat::RgbColor(255, 255, 0);

class GapfillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(640, 480);
    // A hidden widget gets its resize events only when it is shown.
    window.show();
    ASSERT_EQ(QFontInfo(plat::ToQFont(gapfill->TextFont())).family(), "Liberation Sans");
    ASSERT_EQ(QFontInfo(plat::ToQFont(gapfill->GapFont())).family(), "Liberation Sans");
  }

  void Load(const std::string& text) {
    ka::MemoryStream stream(text);
    gapfill->LoadFromStream(stream);
  }

  QFontMetrics TextMetrics() const { return QFontMetrics(plat::ToQFont(gapfill->TextFont())); }
  QFontMetrics GapMetrics() const { return QFontMetrics(plat::ToQFont(gapfill->GapFont())); }
  int TextWidth(const char* text) const { return TextMetrics().horizontalAdvance(text); }
  int TextHeight() const { return TextMetrics().ascent() + TextMetrics().descent(); }

  QList<QLineEdit*> Edits() const { return gapfill->findChildren<QLineEdit*>(); }
  QList<QComboBox*> Lists() const { return gapfill->findChildren<QComboBox*>(); }
  QScrollArea* ScrollBox() const { return gapfill->findChild<QScrollArea*>(); }

  static plat::Color FontColor(const QWidget* control, QPalette::ColorRole role = QPalette::Text) {
    return plat::FromQColor(control->palette().color(role));
  }
  static plat::Color Background(const QWidget* control, QPalette::ColorRole role = QPalette::Base) {
    return plat::FromQColor(control->palette().color(role));
  }

  QWidget window;
  TVxGapfill* gapfill = new TVxGapfill(&window);
};

TEST_F(GapfillTest, StartsAsA300By200WhiteControlWithoutText) {
  EXPECT_EQ(gapfill->size(), QSize(300, 200));
  EXPECT_EQ(gapfill->Color(), plat::kWhite);
  EXPECT_EQ(gapfill->TextFont(), (plat::Font{"Arial", 10, 0, plat::kBlack}));
  EXPECT_EQ(gapfill->GapFont(), (plat::Font{"Arial", 10, plat::kFontBold, plat::kBlack}));
  EXPECT_EQ(gapfill->LineSpacing(), 100);
  EXPECT_EQ(gapfill->WrongFontColor(), plat::kRed);
  EXPECT_EQ(gapfill->WrongColor(), plat::kWhite);
  EXPECT_FALSE(gapfill->EnterFiresEvent());
  EXPECT_FALSE(gapfill->SpellByDefault());
  EXPECT_EQ(gapfill->GapCount(), 0);
  ASSERT_NE(ScrollBox(), nullptr);
  EXPECT_EQ(ScrollBox()->geometry(), QRect(0, 0, 300, 200));
  gapfill->setGeometry(10, 20, 250, 150);
  EXPECT_EQ(ScrollBox()->geometry(), QRect(0, 0, 250, 150)) << "the scroll box covers the client area";
}

TEST_F(GapfillTest, AnEmptyTextHasNoGapsAndAPictureOfTheClientHeight) {
  Load("");
  EXPECT_EQ(gapfill->GapCount(), 0);
  EXPECT_EQ(gapfill->Picture().Width(), 300 - plat::VerticalScrollBarWidth());
  EXPECT_EQ(gapfill->Picture().Height(), 200);
  EXPECT_EQ(gapfill->Check(true), 0);
  EXPECT_EQ(gapfill->FocusedGapComment(), "");
  EXPECT_EQ(gapfill->FocusedBestAnswer(), "");
  gapfill->FocusFirstGap();
}

TEST_F(GapfillTest, PlacesTheGapControlsOverTheirUnderlinesInTheTextsMetrics) {
  Load("She <gap type=\"write\" items=\"went|gone\" initialtext=\"w\"> <gap type=\"multi\" items=\"red|green*|blue\">\r\n"
       "home");
  ASSERT_EQ(gapfill->GapCount(), 2);
  ASSERT_EQ(Edits().size(), 1);
  ASSERT_EQ(Lists().size(), 1);
  QLineEdit* edit = Edits()[0];
  QComboBox* list = Lists()[0];
  EXPECT_EQ(edit->parentWidget(), ScrollBox()->widget()) << "the scroll box carries the gaps";
  EXPECT_EQ(list->parentWidget(), ScrollBox()->widget());

  const int th = TextHeight();
  const int editX = 8 + TextWidth("She ");
  const int editWidth = std::max(GapMetrics().horizontalAdvance("wentXX"), GapMetrics().horizontalAdvance("goneXX")) + 4;
  EXPECT_EQ(edit->geometry(), QRect(editX, 8, editWidth, th));
  EXPECT_FALSE(edit->hasFrame());
  EXPECT_TRUE(QFontInfo(edit->font()).bold());
  EXPECT_EQ(plat::FromQString(edit->text()), "w");

  const int listX = editX + editWidth + TextWidth(" ");
  const int listWidth = plat::VerticalScrollBarWidth() + GapMetrics().horizontalAdvance("greenXX") + 4;
  EXPECT_EQ(list->pos(), QPoint(listX, 8));
  EXPECT_EQ(list->width(), listWidth);
  EXPECT_FALSE(list->isEditable());
  EXPECT_EQ(list->maxVisibleItems(), 20);
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->itemText(0), "");
  EXPECT_EQ(list->itemText(1), "blue");
  EXPECT_EQ(list->itemText(2), "green") << "the mark never shows";
  EXPECT_EQ(list->itemText(3), "red");
  EXPECT_EQ(list->currentIndex(), 0);

  const plat::Bitmap& picture = gapfill->Picture();
  EXPECT_EQ(picture.Width(), 300 - plat::VerticalScrollBarWidth());
  EXPECT_EQ(picture.Height(), 200);
  for (const auto& [x, width] : {std::pair{editX, editWidth}, std::pair{listX, listWidth}}) {
    EXPECT_EQ(picture.Pixel(x, 8 + th), plat::kBlack);
    EXPECT_EQ(picture.Pixel(x + width - 1, 8 + th), plat::kBlack);
    EXPECT_EQ(picture.Pixel(x + width, 8 + th), plat::kWhite);
    EXPECT_EQ(picture.Pixel(x, 8 + th + 1), plat::kWhite) << "the line is one pixel high";
  }
}

TEST_F(GapfillTest, ALongTextScrollsWithItsGaps) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line\r\n";
  text += "<gap type=\"write\" items=\"end\">";
  Load(text);
  const int lh = TextHeight();
  EXPECT_EQ(gapfill->Picture().Height(), 8 + 40 * lh + lh + 2 + 8) << "cut to the text";
  EXPECT_EQ(ScrollBox()->widget()->height(), gapfill->Picture().Height());
  EXPECT_EQ(Edits()[0]->y(), 8 + 40 * lh);
  EXPECT_EQ(ScrollBox()->verticalScrollBar()->value(), 0);
  gapfill->FocusFirstGap();
  EXPECT_GT(ScrollBox()->verticalScrollBar()->value(), 0) << "the focused gap is scrolled into view";
}

TEST_F(GapfillTest, CheckCountsTheRightGapsAndColoursTheWrongOnesWhenAsked) {
  gapfill->SetWrongColor(kYellow);
  Load("<gap type=\"write\" items=\"went\"> <gap type=\"write\" items=\"gone\"> <gap type=\"multi\" items=\"a|b*\">");
  QLineEdit* right = Edits()[0];
  QLineEdit* wrong = Edits()[1];
  QComboBox* list = Lists()[0];
  right->setText("WENT");
  wrong->setText("gonx");

  EXPECT_EQ(gapfill->Check(false), 1);
  EXPECT_EQ(right->text(), "went") << "a right answer shows the alternative's spelling";
  EXPECT_EQ(wrong->text(), "gon(x)") << "the text is rewritten without marking";
  for (QWidget* control : {static_cast<QWidget*>(wrong), static_cast<QWidget*>(list)}) {
    EXPECT_EQ(FontColor(control, control == list ? QPalette::ButtonText : QPalette::Text), plat::kBlack);
    EXPECT_EQ(Background(control, control == list ? QPalette::Button : QPalette::Base), plat::kWhite);
  }

  EXPECT_EQ(gapfill->Check(true), 1);
  EXPECT_EQ(wrong->text(), "gon(x)") << "checked again, only the learner's own characters count";
  EXPECT_EQ(FontColor(wrong), plat::kRed);
  EXPECT_EQ(Background(wrong), kYellow);
  EXPECT_EQ(FontColor(list, QPalette::ButtonText), plat::kRed);
  EXPECT_EQ(Background(list, QPalette::Button), kYellow);
  EXPECT_EQ(FontColor(right), plat::kBlack);
  EXPECT_EQ(Background(right), plat::kWhite);

  list->setCurrentIndex(2);
  EXPECT_EQ(gapfill->Check(true), 2);
}

TEST_F(GapfillTest, TypingTurnsTheFontBlackButTheWrongBackgroundStaysUntilTheColoursAreReset) {
  gapfill->SetWrongColor(kYellow);
  gapfill->SetColor(plat::kGreen);
  gapfill->SetTextFont({"Arial", 10, 0, plat::kBlue});
  Load("<gap type=\"write\" items=\"went\"> <gap type=\"multi\" items=\"a|b*\">");
  QLineEdit* edit = Edits()[0];
  QComboBox* list = Lists()[0];
  EXPECT_EQ(FontColor(edit), plat::kBlue) << "the normal colours are the text's";
  EXPECT_EQ(Background(edit), plat::kGreen);
  QTest::keyClicks(edit, "wen");
  ASSERT_EQ(gapfill->Check(true), 0);
  ASSERT_EQ(FontColor(edit), plat::kRed);

  QTest::keyClicks(edit, "t");
  EXPECT_EQ(FontColor(edit), plat::kBlack);
  EXPECT_EQ(Background(edit), kYellow);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(FontColor(list, QPalette::ButtonText), plat::kBlack);
  EXPECT_EQ(Background(list, QPalette::Button), kYellow);

  gapfill->ResetGapColors();
  for (QWidget* control : {static_cast<QWidget*>(edit), static_cast<QWidget*>(list)}) {
    EXPECT_EQ(FontColor(control, control == list ? QPalette::ButtonText : QPalette::Text), plat::kBlue);
    EXPECT_EQ(Background(control, control == list ? QPalette::Button : QPalette::Base), plat::kGreen);
  }
}

TEST_F(GapfillTest, ClearAnswersAndShowAnswers) {
  Load("<gap type=\"write\" items=\"went|gone\"> <gap type=\"write\" items=\"\"> <gap type=\"multi\" items=\"a|b*|c*\">");
  Edits()[0]->setText("gone");
  Edits()[1]->setText("x");
  gapfill->ShowAnswers();
  EXPECT_EQ(Edits()[0]->text(), "gone") << "a right answer stays";
  EXPECT_EQ(Edits()[1]->text(), "?????");
  EXPECT_EQ(Lists()[0]->currentText(), "b");
  EXPECT_EQ(gapfill->Check(false), 2);
  gapfill->ClearAnswers();
  EXPECT_EQ(Edits()[0]->text(), "");
  EXPECT_EQ(Edits()[1]->text(), "");
  EXPECT_EQ(Lists()[0]->currentIndex(), 0);
}

TEST_F(GapfillTest, EnterAloneMovesTheFocusToTheNextGapAndFromTheLastToTheFirst) {
  Load("<gap type=\"write\" items=\"a\"> <gap type=\"multi\" items=\"b\">\r\n<gap type=\"write\" items=\"c\">");
  QWidget* gaps[] = {Edits()[0], Lists()[0], Edits()[1]};
  gapfill->FocusFirstGap();
  ASSERT_EQ(window.focusWidget(), gaps[0]);
  for (int i : {1, 2, 0}) {
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), gaps[i]);
  }
  QTest::keyClick(window.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(window.focusWidget(), gaps[1]) << "the keypad's Enter";
}

TEST_F(GapfillTest, EnterWithShiftCtrlOrAltDoesNothing) {
  int events = 0;
  gapfill->OnGapEnter = [&](TVxGapfill&) { ++events; };
  Load("<gap type=\"write\" items=\"a\"> <gap type=\"write\" items=\"b\">");
  for (bool firesEvent : {false, true}) {
    gapfill->SetEnterFiresEvent(firesEvent);
    for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
      SCOPED_TRACE(testing::Message() << "modifier " << modifier << (firesEvent ? ", firing" : ""));
      gapfill->FocusFirstGap();
      QTest::keyClick(Edits()[0], Qt::Key_Return, modifier);
      EXPECT_EQ(window.focusWidget(), Edits()[0]);
      EXPECT_EQ(events, 0);
    }
  }
}

TEST_F(GapfillTest, EnterFiresTheEventInsteadOfMovingOnWhenAsked) {
  std::vector<TVxGapfill*> senders;
  gapfill->OnGapEnter = [&](TVxGapfill& sender) { senders.push_back(&sender); };
  gapfill->SetEnterFiresEvent(true);
  Load("<gap type=\"write\" items=\"a\"> <gap type=\"multi\" items=\"b\">");
  gapfill->FocusFirstGap();
  QTest::keyClick(Edits()[0], Qt::Key_Return);
  QTest::keyClick(Lists()[0], Qt::Key_Return);
  EXPECT_EQ(senders, (std::vector<TVxGapfill*>{gapfill, gapfill}));
  EXPECT_EQ(window.focusWidget(), Edits()[0]);
  QTest::keyPress(Edits()[0], Qt::Key_Return);
  EXPECT_EQ(senders.size(), 2u) << "the event comes with the release";
  QTest::keyRelease(Edits()[0], Qt::Key_Return);
  EXPECT_EQ(senders.size(), 3u);
}

TEST_F(GapfillTest, AnEnterHandlerMayDestroyTheControl) {
  gapfill->SetEnterFiresEvent(true);
  gapfill->OnGapEnter = [](TVxGapfill& sender) { sender.Destroy(); };
  Load("<gap type=\"write\" items=\"a\">");
  QPointer<TVxGapfill> alive(gapfill);
  QPointer<QLineEdit> edit(Edits()[0]);
  // Under the sanitizers, a touch of the freed control or gap fails here.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(edit.isNull());
}

TEST_F(GapfillTest, AnEnterHandlerMayLoadANewText) {
  gapfill->SetEnterFiresEvent(true);
  gapfill->OnGapEnter = [this](TVxGapfill&) { Load("<gap type=\"write\" items=\"b\">"); };
  Load("<gap type=\"write\" items=\"a\">");
  QTest::keyClick(Edits()[0], Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(gapfill->GapCount(), 1);
  EXPECT_EQ(Edits().size(), 1) << "the old gap's control is gone";
}

TEST_F(GapfillTest, ReportsTheFocusedGapsCommentAndBestAnswer) {
  gapfill->SetSpellByDefault(true);
  Load("<gap type=\"write\" items=\"went|gone\" comment=\"go.wav\"> <gap type=\"multi\" items=\"a*|b\">");
  EXPECT_EQ(gapfill->FocusedGap(), nullptr);
  EXPECT_EQ(gapfill->FocusedGapComment(), "");
  gapfill->FocusFirstGap();
  QTest::keyClicks(Edits()[0], "gox");
  EXPECT_EQ(gapfill->FocusedGapComment(), "go.wav");
  EXPECT_EQ(gapfill->FocusedBestAnswer(), "gone");
  Lists()[0]->setFocus();
  EXPECT_NE(gapfill->FocusedGap(), nullptr);
  EXPECT_EQ(gapfill->FocusedGapComment(), kSpellComment);
  EXPECT_EQ(gapfill->FocusedBestAnswer(), "") << "a multiple-choice gap has no best answer";
}

TEST_F(GapfillTest, ALockedGapFillTakesNoTyping) {
  plat::QtInputLock lock(&window);
  Load("<gap type=\"write\" items=\"a\">");
  gapfill->FocusFirstGap();
  lock.Lock();
  QTest::keyClicks(Edits()[0], "xy");
  EXPECT_EQ(Edits()[0]->text(), "");
  lock.Unlock();
  QTest::keyClicks(Edits()[0], "xy");
  EXPECT_EQ(Edits()[0]->text(), "xy");
}

TEST_F(GapfillTest, ALoadReplacesTheGapsAndClearLeavesNone) {
  Load("<gap type=\"write\" items=\"a\"> <gap type=\"write\" items=\"b\">");
  Load("<gap type=\"multi\" items=\"c\">");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(gapfill->GapCount(), 1);
  EXPECT_TRUE(Edits().empty());
  gapfill->Clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(gapfill->GapCount(), 0);
  EXPECT_TRUE(Lists().empty());
  EXPECT_EQ(gapfill->Picture().Height(), 200);
}

TEST_F(GapfillTest, ReadsFromTheStreamsPosition) {
  ka::MemoryStream stream("skipped <gap type=\"write\" items=\"a\">\n<gap type=\"write\" items=\"b\">");
  stream.SetPosition(stream.Size() - 30);
  gapfill->LoadFromStream(stream);
  EXPECT_EQ(gapfill->GapCount(), 1);
}

TEST_F(GapfillTest, AControlNarrowerThanTheScrollBarLaysOutIntoAPictureOnePixelWide) {
  gapfill->resize(plat::VerticalScrollBarWidth() - 5, 100);
  Load("a <gap type=\"write\" items=\"b\">");
  EXPECT_EQ(gapfill->Picture().Width(), 1);
  EXPECT_EQ(gapfill->GapCount(), 1);
}

TEST_F(GapfillTest, ATextTooLargeForAPictureFailsToLoadAndLeavesNothing) {
  Load("<gap type=\"write\" items=\"a\">");
  gapfill->SetLineSpacing(1e7);
  try {
    Load("<gap type=\"write\" items=\"b\">\r\nmore");
    ADD_FAILURE() << "loaded";
  } catch (const EVxGapTextTooLarge& error) {
    EXPECT_EQ(error.Message(), kGapTextTooLargeText);
  }
  EXPECT_EQ(gapfill->GapCount(), 0);
  EXPECT_TRUE(gapfill->Picture().Empty());
  gapfill->SetLineSpacing(100);
  Load("<gap type=\"write\" items=\"b\">");
  EXPECT_EQ(gapfill->GapCount(), 1);
}

}  // namespace
}  // namespace vx
