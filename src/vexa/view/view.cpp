#include "vexa/view/view.h"

#include <QPalette>

#include "platform/graphics/qt_color.h"
#include "platform/gui/posted_message.h"
#include "vexa/objects/framework/system_view_interfaces.h"
#include "vexa/view/view_host.h"
#include "vexa/view/window_messages.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/director.h"

namespace vx {

TVxView::TVxView(QWidget* parent, int32_t width, int32_t height) : QWidget(parent) {
  SetColor(plat::kBlack);
  setAutoFillBackground(true);
  setGeometry(0, 0, width, height);
  background_ = new TVxBackground(this);
  background_->setGeometry(0, 0, width, height);
  host_ = std::make_unique<TVxViewHost>(*this);
  InstallSystemHost(host_.get());
}

TVxView::~TVxView() {
  if (CurrentSystemHost() == host_.get()) InstallSystemHost(nullptr);
}

plat::Color TVxView::Color() const { return plat::FromQColor(palette().color(QPalette::Window)); }

void TVxView::SetColor(plat::Color color) {
  QPalette colored = palette();
  colored.setColor(QPalette::Window, plat::ToQColor(color));
  setPalette(colored);
}

bool TVxView::event(QEvent* event) {
  const int type = event->type();
  if (type == GetTransitionToMsg()) {
    HandleTransitionTo(static_cast<const plat::PostedMessageEvent&>(*event));
    return true;
  }
  if (type == GetCallNotifyHandlerMsg()) {
    HandleCallNotifyHandler(static_cast<const plat::PostedMessageEvent&>(*event));
    return true;
  }
  return QWidget::event(event);
}

TVxViewToSystem* TVxView::Sender(const plat::PostedMessageEvent& message) const {
  TVxViewToSystem* system = PublishedSystem();
  if (!system || !director_ || static_cast<int32_t>(message.WParam()) != system->Handle())
    return nullptr;
  return system;
}

void TVxView::HandleTransitionTo(const plat::PostedMessageEvent& message) {
  TVxViewToSystem* system = Sender(message);
  if (!system) return;
  const int32_t sceneRoutine = message.LParam();
  const bool left =
      RunGuarded(director_->Processor(), [&] { system->PerformTransition(sceneRoutine); });
  if (left && sceneRoutine == 0 && onQuit_) onQuit_(*this);
}

void TVxView::HandleCallNotifyHandler(const plat::PostedMessageEvent& message) {
  TVxViewToSystem* system = Sender(message);
  if (!system) return;
  const int32_t routine = message.LParam();
  RunGuarded(director_->Processor(), [&] { system->CallScriptProc(routine, 0); });
}

}  // namespace vx
