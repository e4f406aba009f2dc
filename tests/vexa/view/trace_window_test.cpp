#include "vexa/view/trace_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <memory>

#include "platform/clock/clock.h"
#include "platform/clock/local_time.h"
#include "platform/text/qt_text.h"
#include "vexa/view/trace_form.h"

namespace vx {
namespace {

QString Stamped(const char* time, std::string_view text) {
  return QString("(%1)  ").arg(time) + plat::ToQString(text);
}

QStringList Lines(const TTraceForm& form) {
  QString text = form.Edit()->toPlainText();
  return text.isEmpty() ? QStringList() : text.split('\n');
}

class TraceClock : public ::testing::Test {
 protected:
  TraceClock() {
    plat::SetLocalNowOverride([] { return plat::LocalDateTime{2004, 12, 17, 9, 5, 3, 7}; });
    plat::SetTickCountOverride([this] { return ticks_; });
  }
  ~TraceClock() override {
    plat::SetLocalNowOverride({});
    plat::SetTickCountOverride({});
  }

  uint32_t ticks_ = 0;
};

class TraceForm : public TraceClock {
 protected:
  TTraceForm form_;
};

TEST_F(TraceForm, IsAReadOnlyLightGreyTextWithItsCaption) {
  EXPECT_EQ(form_.windowTitle(), "Script Trace Window");
  EXPECT_TRUE(form_.Edit()->isReadOnly());
  EXPECT_EQ(form_.Edit()->palette().color(QPalette::Base), QColor(224, 224, 224));
  EXPECT_EQ(form_.Edit()->font().family(), "Arial");
  EXPECT_EQ(form_.Edit()->font().pointSize(), 8);
  EXPECT_EQ(form_.Edit()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(form_.Edit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_FALSE(form_.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form_.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(TraceForm, LinesCarryTheTimeWithMilliseconds) {
  form_.Add("[1] goto start");
  EXPECT_EQ(Lines(form_), QStringList{Stamped("09:05:03.007", "[1] goto start")});
  EXPECT_EQ(form_.LineCount(), 1);
}

TEST_F(TraceForm, TheFiveThousandthLineLeavesOnlyTheClearedNotice) {
  for (int i = 1; i < kTraceMaxLines; ++i) form_.Add("line " + std::to_string(i));
  ASSERT_EQ(form_.Edit()->blockCount(), kTraceMaxLines - 1);
  form_.Add("the line that clears");
  EXPECT_EQ(Lines(form_), QStringList{Stamped("09:05:03.007", kTraceClearedText)});
  EXPECT_EQ(form_.LineCount(), 0);
}

TEST_F(TraceForm, ScrollsToTheNewestLine) {
  form_.resize(300, 100);
  form_.show();
  for (int i = 0; i < 200; ++i) form_.Add("line");
  QScrollBar* bar = form_.Edit()->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(TraceForm, HidingDiscardsTheLines) {
  form_.show();
  form_.Add("x");
  form_.hide();
  EXPECT_EQ(form_.Edit()->toPlainText(), "");
  EXPECT_EQ(form_.LineCount(), 0);
}

class TraceWindow : public TraceClock {
 protected:
  TraceWindow() {
    mainForm_->resize(640, 480);
    mainForm_->show();
    mainForm_->move(100, 200);
    SetTraceWindowMainForm(mainForm_.get());
  }
  // The trace window goes with its main form.
  ~TraceWindow() override { SetTraceWindowMainForm(nullptr); }

  static TTraceForm* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* form = qobject_cast<TTraceForm*>(widget)) return form;
    }
    return nullptr;
  }

  std::unique_ptr<QWidget> mainForm_ = std::make_unique<QWidget>();
};

TEST_F(TraceWindow, FirstShowPlacesItBelowTheMainFormMovedToTheTop) {
  EXPECT_FALSE(IsTraceWindowVisible());
  ToggleTraceWindow();
  ASSERT_TRUE(IsTraceWindowVisible());
  TTraceForm* window = Window();
  ASSERT_NE(window, nullptr);
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(mainForm_->y(), 30);
  EXPECT_EQ(mainForm_->x(), 100);
  int top = 30 + mainForm_->frameGeometry().height() + 10;
  EXPECT_EQ(window->frameGeometry(),
            QRect(screen.width() - 800, top, 800, std::max(screen.height() - top - 60, 0)));
}

TEST_F(TraceWindow, TogglingHidesAndEmptiesItAndShowsItAgainInPlace) {
  ToggleTraceWindow();
  TraceLine("one");
  ToggleTraceWindow();
  EXPECT_FALSE(IsTraceWindowVisible());
  TTraceForm* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Edit()->toPlainText(), "");

  QPoint placed = window->pos();
  mainForm_->move(100, 300);
  ToggleTraceWindow();
  EXPECT_TRUE(IsTraceWindowVisible());
  EXPECT_EQ(Window(), window);
  EXPECT_EQ(mainForm_->y(), 300);  // placed only at creation
  EXPECT_EQ(window->pos(), placed);
}

TEST_F(TraceWindow, SeparatorAfterAPauseOfMoreThanASecond) {
  ToggleTraceWindow();
  ticks_ = 50000;
  TraceLine("a");  // long after the start
  ticks_ += 999;
  TraceLine("b");
  ticks_ += 1001;
  TraceLine("c");
  ticks_ += 1000;
  TraceLine("d");
  const char* time = "09:05:03.007";
  EXPECT_EQ(Lines(*Window()),
            (QStringList{Stamped(time, kTraceSeparator), Stamped(time, "a"), Stamped(time, "b"),
                         Stamped(time, kTraceSeparator), Stamped(time, "c"), Stamped(time, "d")}));
}

}  // namespace
}  // namespace vx
