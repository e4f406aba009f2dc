#include "vexa/objects/classes/edit_object.h"

#include "ka/assertion.h"
#include "ka/background.h"
#include "vexa/objects/classes/font_object.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/vm/object_manager.h"

namespace vx {

// The box keeps no font description of its own that the script could read back, so the last
// font given to it is kept here; the box starts with the platform's default.
class TVxEditObject::EditFont final : public TVxFontTarget {
 public:
  explicit EditFont(plat::EditBox& box) : box_(box) {}
  plat::Font GetFont() const override { return font_; }
  void SetFont(const plat::Font& font) override {
    font_ = font;
    box_.SetFont(font);
  }

 private:
  plat::EditBox& box_;
  plat::Font font_;
};

inline constexpr int32_t kSingleBorder = 1;

void TVxEditObject::OnCreate() {
  ka::TBackground* background = Background();
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  editBox_ = plat::NewEditBox(*background);
  editBox_->SetOnEnter([this] { Enter(); });
  auto& font = dynamic_cast<TVxFontObject&>(Manager().NewObject(TVxFontObject::kClassIndex));
  font.SetSceneScoped(false);
  font.SetFont(std::make_unique<EditFont>(*editBox_));
  fontObject_ = font.Handle();
}

void TVxEditObject::OnDestroy() {
  // Gone already when the program destroyed it itself; handles are never used twice.
  if (Manager().Find(fontObject_)) Manager().SendMsg(fontObject_, kMsgDestroy);
  editBox_.reset();
}

void TVxEditObject::Enter() {
  // When the routine destroys the box, the object and its control go as the routine returns;
  // nothing here touches either afterwards.
  RunGuardedEventRoutine(enterRoutine_);
}

void TVxEditObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_EDIT_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxEditObject::MsgSetLeft() { editBox_->SetPos(PopInt(), editBox_->Top()); }

void TVxEditObject::MsgSetEnabled() { editBox_->SetEnabled(PopBool()); }

void TVxEditObject::MsgSetVisible() { editBox_->SetVisible(PopBool()); }

void TVxEditObject::MsgSetColor() { editBox_->SetBackgroundColor(PopInt()); }

void TVxEditObject::MsgSetBorder() { editBox_->SetBorder(PopInt() == kSingleBorder); }

void TVxEditObject::MsgSetText() { editBox_->SetText(PopString()); }

void TVxEditObject::MsgGetText() { PushString(editBox_->Text()); }

void TVxEditObject::MsgSetTop() { editBox_->SetPos(editBox_->Left(), PopInt()); }

void TVxEditObject::MsgSetWidth() { editBox_->SetWidth(PopInt()); }

void TVxEditObject::MsgSetHeight() { editBox_->SetHeight(PopInt()); }

void TVxEditObject::MsgGetFont() { PushInt(fontObject_); }

void TVxEditObject::MsgFocus() { editBox_->Focus(); }

void TVxEditObject::MsgSetEnterRoutine() { enterRoutine_ = PopInt(); }

void TVxEditObject::MsgSelectAll() { editBox_->SelectAll(); }

}  // namespace vx
