#include "app/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "ka/debug.h"
#include "platform/gui/qt_input_lock.h"
#include "platform/gui/qt_num_lock.h"
#include "platform/gui/qt_shift_state.h"
#include "platform/gui/qt_virtual_key.h"
#include "platform/text/qt_text.h"
#include "vexa/objects/framework/system_view_interfaces.h"
#include "vexa/view/application.h"
#include "vexa/view/view.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/director.h"
#include "vexa/vm/quit.h"

namespace vx {

QPoint FormPosition(int screenWidth, int screenHeight, int outerWidth, int outerHeight) {
  return {std::max(0, (screenWidth - outerWidth) / 2),
          std::max(0, (screenHeight - kFormBottomReserve - outerHeight) / 2)};
}

TVxForm::TVxForm(int32_t sceneWidth, int32_t sceneHeight, StartEnvironment& environment,
                 ObjectManagerFactory createObjectManager)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint),
      environment_(environment),
      createObjectManager_(std::move(createObjectManager)) {
  setWindowTitle(plat::ToQString(ApplicationTitle()));
  setFixedSize(sceneWidth, sceneHeight);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  // Without a window manager no frame ever comes, and this is the place.
  Centre();

  // The input lock filters after the key preview is installed, so it sees the keys first and
  // drops them while input is locked.
  qApp->installEventFilter(this);
  inputLock_ = std::make_unique<plat::QtInputLock>(this);
  plat::InstallInputLock(inputLock_.get());

  view_ = new TVxView(this, sceneWidth, sceneHeight);
  view_->SetOnQuit([this](TVxView&) { Quit(); });
  PublishMainForm(this);
  StartDirector();
}

TVxForm::~TVxForm() {
  FreeDirector();
  if (MainForm() == this) PublishMainForm(nullptr);
  if (plat::CurrentInputLock() == inputLock_.get()) plat::InstallInputLock(nullptr);
  qApp->removeEventFilter(this);
}

void TVxForm::Centre() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QSize outer = frameGeometry().size();
  move(FormPosition(screen->geometry().width(), screen->geometry().height(), outer.width(),
                    outer.height()));
}

void TVxForm::CentreOnceOnTheFrame() {
  if (centredOnTheFrame_ || frameGeometry().size() == size()) return;
  centredOnTheFrame_ = true;
  Centre();
}

void TVxForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  CentreOnceOnTheFrame();
}

// A window manager moves the window when it frames it.
void TVxForm::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  CentreOnceOnTheFrame();
}

void TVxForm::StartDirector() {
  director_ = std::make_unique<TVxDirector>(view_, createObjectManager_, environment_);
  view_->SetDirector(director_.get());
  director_->SetOnStop([this](TVxDirector&) { FreeDirector(); });
  director_->Start();
}

void TVxForm::FreeDirector() {
  if (!director_) return;
  view_->SetDirector(nullptr);
  ReleaseDirector(std::move(director_));
}

void TVxForm::Quit() {
  if (quitting_) return;
  quitting_ = true;
  RequestQuit();
  // A close from outside (the window manager, a signal) ends the session that the course
  // program would have ended before asking to quit.
  if (TVxViewToSystem* system = PublishedSystem(); system && director_) system->EndSession();
  FreeDirector();
  close();
  // Also ends the loops of modal boxes that are open, so that every run can return.
  QCoreApplication::exit(0);
}

void TVxForm::closeEvent(QCloseEvent* event) {
  event->accept();
  Quit();
}

void TVxForm::KeyUp(int32_t key, const plat::ShiftState& shift) {
  if (ka::IsDeveloperMode() && key == plat::kVkNumLock) {
    ka::SetDebugOverlay(plat::IsNumLockOn());
    for (QWidget* window : QApplication::topLevelWidgets()) window->update();
    return;
  }
  if (ka::IsDebugOverlayOn() && key == plat::kVkF8) {
    view_->Background()->ToggleLogSize();
    return;
  }
  TVxViewToSystem* system = PublishedSystem();
  if (!system || !director_) return;
  RunGuarded(director_->Processor(), [&] { system->HandleKey(key, shift); });
}

bool TVxForm::IsInForm(QObject* receiver) const {
  if (!receiver->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(receiver);
  return widget == this || isAncestorOf(widget);
}

bool TVxForm::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::KeyRelease || !IsInForm(receiver)) return false;
  const auto* keyEvent = static_cast<const QKeyEvent*>(event);
  // Qt hands a release on to a parent of the widget before; a release at the same widget is a
  // new one, whose event may lie where the last one lay.
  const bool handedOn = event == lastRelease_ && lastReleaseReceiver_ &&
                        receiver != lastReleaseReceiver_ &&
                        static_cast<QWidget*>(receiver)->isAncestorOf(
                            static_cast<QWidget*>(lastReleaseReceiver_.data()));
  lastRelease_ = event;
  lastReleaseReceiver_ = receiver;
  if (handedOn) return false;
  // X11 repeats a held key as release and press pairs; Windows sends one release at the end.
  if (keyEvent->isAutoRepeat()) return false;
  const int32_t key = plat::VirtualKeyOf(*keyEvent);
  if (key != 0)
    KeyUp(key, plat::ToShiftState(keyEvent->modifiers(), QGuiApplication::mouseButtons(), false));
  return false;
}

}  // namespace vx
