#include "vexa/view/trace_window.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "platform/clock/clock.h"
#include "vexa/view/trace_form.h"

namespace vx {
namespace {

constexpr int kMainFormTop = 30;
constexpr int kWindowWidth = 800;
constexpr int kGapBelowMainForm = 10;
constexpr int kGapAtScreenBottom = 60;

struct TraceState {
  QPointer<QWidget> mainForm;
  QPointer<TTraceForm> window;
  uint32_t lastTick = 0;
};

TraceState& State() {
  static TraceState state;
  return state;
}

// Makes a shown window's frame (not only its inside) cover the bounds.
void SetFrameBounds(QWidget* window, const QRect& bounds) {
  QRect inside = window->geometry();
  QRect frame = window->frameGeometry();
  QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
                   frame.right() - inside.right(), frame.bottom() - inside.bottom());
  window->setGeometry(bounds.marginsRemoved(margins));
}

// Shows the new window below the main form, which moves to the top of the screen.
TTraceForm* ShowNewWindow() {
  QWidget* mainForm = State().mainForm;
  auto* window = new TTraceForm(mainForm);
  window->show();
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  int top = kGapBelowMainForm;
  if (mainForm) {
    mainForm->move(mainForm->x(), kMainFormTop);
    top += kMainFormTop + mainForm->frameGeometry().height();
  }
  int height = std::max(screen.height() - top - kGapAtScreenBottom, 0);
  SetFrameBounds(window, QRect(screen.width() - kWindowWidth, top, kWindowWidth, height));
  return window;
}

}  // namespace

void SetTraceWindowMainForm(QWidget* mainForm) { State().mainForm = mainForm; }

void ToggleTraceWindow() {
  TraceState& state = State();
  if (state.window && state.window->isVisible()) {
    state.window->hide();
    return;
  }
  if (state.window) {
    state.window->show();
  } else {
    state.window = ShowNewWindow();
  }
}

bool IsTraceWindowVisible() {
  const TraceState& state = State();
  return state.window && state.window->isVisible();
}

void TraceLine(std::string_view text) {
  TraceState& state = State();
  if (!state.window) return;
  uint32_t now = plat::TickCount();
  if (now - state.lastTick > kTracePauseMs) state.window->Add(kTraceSeparator);
  state.lastTick = now;
  state.window->Add(text);
}

}  // namespace vx
