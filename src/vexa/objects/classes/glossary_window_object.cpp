#include "vexa/objects/classes/glossary_window_object.h"

#include "ka/background.h"
#include "platform/gui/message_pump.h"
#include "vexa/html/glossary_form.h"
#include "vexa/res/res_manager.h"

namespace vx {

void TVxGlossaryWindowObject::OnCreate() {
  ka::TBackground* background = Background();
  form_ = new TVxGlossaryForm(background != nullptr ? background->window() : nullptr, ResManager());
  form_->LoadContent();
  form_->move(form_->ScreenWidth() - form_->width(), 0);
  plat::ProcessMessages();
}

void TVxGlossaryWindowObject::OnDestroy() {
  if (form_ != nullptr) form_->DestroyLater();
  form_ = nullptr;
}

void TVxGlossaryWindowObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_GLOSSARY_WINDOW_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxGlossaryWindowObject::MsgShowEntry() { form_->ShowEntry(PopString()); }

}  // namespace vx
