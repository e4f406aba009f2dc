#include "vexa/objects/classes/gapfill_object.h"

#include <memory>
#include <string>

#include "ka/assertion.h"
#include "ka/background.h"
#include "ka/base/memory_stream.h"
#include "vexa/exercises/gapfill.h"
#include "vexa/objects/classes/font_object.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

// One of the control's two fonts; a change shows at the control's next load or check.
class TVxGapfillFont final : public TVxFontTarget {
 public:
  using Getter = const plat::Font& (TVxGapfill::*)() const;
  using Setter = void (TVxGapfill::*)(const plat::Font&);
  TVxGapfillFont(TVxGapfill& gapfill, Getter get, Setter set)
      : gapfill_(gapfill), get_(get), set_(set) {}
  plat::Font GetFont() const override { return (gapfill_.*get_)(); }
  void SetFont(const plat::Font& font) override { (gapfill_.*set_)(font); }

 private:
  TVxGapfill& gapfill_;
  Getter get_;
  Setter set_;
};

}  // namespace

void TVxGapfillObject::OnCreate() {
  ka::TBackground* background = Background();
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  gapfill_ = new TVxGapfill(background);
  gapfill_->OnGapEnter = [this](TVxGapfill&) { Enter(); };
  gapfill_->show();
  textFontObject_ = NewFontObject(&TVxGapfill::TextFont, &TVxGapfill::SetTextFont);
  gapFontObject_ = NewFontObject(&TVxGapfill::GapFont, &TVxGapfill::SetGapFont);
}

TVxHandle TVxGapfillObject::NewFontObject(const plat::Font& (TVxGapfill::*get)() const,
                                          void (TVxGapfill::*set)(const plat::Font&)) {
  auto& font = dynamic_cast<TVxFontObject&>(Manager().NewObject(TVxFontObject::kClassIndex));
  font.SetSceneScoped(false);
  font.SetFont(std::make_unique<TVxGapfillFont>(*gapfill_, get, set));
  return font.Handle();
}

void TVxGapfillObject::OnDestroy() {
  DestroyFontObject(gapFontObject_);
  DestroyFontObject(textFontObject_);
  gapfill_->OnGapEnter = nullptr;
  gapfill_->Destroy();
  gapfill_ = nullptr;
}

void TVxGapfillObject::DestroyFontObject(TVxHandle handle) {
  // Gone already when the program destroyed it itself; handles are never used twice.
  if (Manager().Find(handle)) Manager().SendMsg(handle, kMsgDestroy);
}

void TVxGapfillObject::Enter() {
  // When the routine destroys the gap fill, its control is freed as its key event returns.
  RunGuardedEventRoutine(enterRoutine_);
}

void TVxGapfillObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_GAPFILL_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxGapfillObject::MsgSetSpellByDefault() { gapfill_->SetSpellByDefault(PopBool()); }

void TVxGapfillObject::MsgGetSpellByDefault() { PushBool(gapfill_->SpellByDefault()); }

void TVxGapfillObject::MsgCheck() { PushInt(gapfill_->Check(PopBool())); }

void TVxGapfillObject::MsgClearAnswers() { gapfill_->ClearAnswers(); }

void TVxGapfillObject::MsgSetColor() { gapfill_->SetColor(PopInt()); }

void TVxGapfillObject::MsgGetColor() { PushInt(gapfill_->Color()); }

void TVxGapfillObject::MsgGetTextFont() { PushInt(textFontObject_); }

void TVxGapfillObject::MsgGetGapFont() { PushInt(gapFontObject_); }

void TVxGapfillObject::MsgGetEmptyText() { PushString({}); }

void TVxGapfillObject::MsgDiscardText() { PopString(); }

void TVxGapfillObject::MsgLoadResource() {
  const std::unique_ptr<ka::Stream> stream = ResManager().OpenResource(PopString());
  gapfill_->LoadFromStream(*stream);
}

void TVxGapfillObject::MsgSetLinkRoutine() { linkRoutine_ = PopInt(); }

void TVxGapfillObject::MsgGetLinkRoutine() { PushInt(linkRoutine_); }

void TVxGapfillObject::MsgShowAnswers() { gapfill_->ShowAnswers(); }

void TVxGapfillObject::MsgGetGapCount() { PushInt(gapfill_->GapCount()); }

void TVxGapfillObject::MsgResetGapColors() { gapfill_->ResetGapColors(); }

void TVxGapfillObject::MsgSetBounds() {
  const int32_t height = PopInt();
  const int32_t width = PopInt();
  const int32_t top = PopInt();
  const int32_t left = PopInt();
  gapfill_->setGeometry(left, top, width, height);
}

void TVxGapfillObject::MsgSetEnabled() { gapfill_->setEnabled(PopBool()); }

void TVxGapfillObject::MsgFocusFirstGap() { gapfill_->FocusFirstGap(); }

void TVxGapfillObject::MsgSetWrongColors() {
  const int32_t backgroundColour = PopInt();
  const int32_t fontColour = PopInt();
  gapfill_->SetWrongFontColor(fontColour);
  gapfill_->SetWrongColor(backgroundColour);
}

void TVxGapfillObject::MsgClear() { gapfill_->Clear(); }

void TVxGapfillObject::MsgSetVisible() { gapfill_->setVisible(PopBool()); }

void TVxGapfillObject::MsgGetFocusedGapComment() { PushString(gapfill_->FocusedGapComment()); }

void TVxGapfillObject::MsgLoadFromList() {
  const auto& list = PopObject<TVxStringListObject>(TVxStringListObject::kClassIndex);
  std::string text;
  for (const auto& item : list.Items()) text += item.text + "\r\n";
  ka::MemoryStream stream(std::move(text));
  gapfill_->LoadFromStream(stream);
}

void TVxGapfillObject::MsgGetFocusedBestAnswer() { PushString(gapfill_->FocusedBestAnswer()); }

void TVxGapfillObject::MsgSetEnterRoutine() {
  enterRoutine_ = PopInt();
  gapfill_->SetEnterFiresEvent(enterRoutine_ != 0);
}

void TVxGapfillObject::MsgSetLineSpacing() { gapfill_->SetLineSpacing(PopInt()); }

}  // namespace vx
