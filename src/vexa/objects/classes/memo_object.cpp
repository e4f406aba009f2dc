#include "vexa/objects/classes/memo_object.h"

#include "ka/assertion.h"
#include "ka/background.h"
#include "ka/base/text_lines.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/res/res_manager.h"

namespace vx {

void TVxMemoObject::OnCreate() {
  ka::TBackground* background = Background();
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  memo_ = plat::NewMemo(*background);
}

void TVxMemoObject::OnDestroy() { memo_.reset(); }

void TVxMemoObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_MEMO_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxMemoObject::MsgSetBounds() {
  const int32_t height = PopInt();
  const int32_t width = PopInt();
  const int32_t top = PopInt();
  const int32_t left = PopInt();
  memo_->SetBounds(left, top, width, height);
}

void TVxMemoObject::MsgGetVisible() { PushBool(memo_->Visible()); }

void TVxMemoObject::MsgSetVisible() { memo_->SetVisible(PopBool()); }

void TVxMemoObject::MsgClear() { memo_->SetText(""); }

void TVxMemoObject::MsgPrint() { memo_->Print(PopString()); }

void TVxMemoObject::MsgSetColor() { memo_->SetBackgroundColor(PopInt()); }

void TVxMemoObject::MsgFocus() { memo_->Focus(); }

void TVxMemoObject::MsgLoadLines() {
  memo_->SetText(ka::JoinTextLines(ResManager().LoadStringsResource(PopString())));
}

void TVxMemoObject::MsgSetReadOnly() { memo_->SetReadOnly(PopBool()); }

void TVxMemoObject::MsgSetEnabled() { memo_->SetEnabled(PopBool()); }

}  // namespace vx
