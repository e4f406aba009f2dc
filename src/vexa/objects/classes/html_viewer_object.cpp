#include "vexa/objects/classes/html_viewer_object.h"

#include <string>

#include "ka/assertion.h"
#include "ka/background.h"
#include "ka/base/text_lines.h"
#include "vexa/dialogs/print_html_view.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/objects/framework/shift_state.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"

namespace vx {

namespace {

constexpr int kCreatedSize = 100;

}  // namespace

void TVxHtmlViewerObject::OnCreate() {
  ka::TBackground* background = Background();
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  viewer_ = std::make_unique<TVxHTMLViewer>(*background, ResManager());
  viewer_->View().SetBounds(0, 0, kCreatedSize, kCreatedSize);
  viewer_->View().SetOnMouseUp([this](plat::MouseButton button, const plat::ShiftState& shift,
                                      int x, int y) { MouseUp(button, shift, x, y); });
  viewer_->View().SetOnHotSpotClick([this](const std::string& href) { HotSpotClick(href); });
}

void TVxHtmlViewerObject::OnDestroy() { viewer_.reset(); }

// When a routine destroys the view, the object and its control go as the routine returns;
// nothing here touches either afterwards.
void TVxHtmlViewerObject::HotSpotClick(const std::string& href) {
  // The routine owns the source; without one nobody would free it.
  if (hotSpotRoutine_ == 0) return;
  RunGuarded(Manager().Processor(), [&] { RunEventRoutine(hotSpotRoutine_, {NewString(href)}); });
}

void TVxHtmlViewerObject::MouseUp(plat::MouseButton button, const plat::ShiftState& shift, int x,
                                  int y) {
  RunGuardedEventRoutine(mouseUpRoutine_,
                         {static_cast<int32_t>(button), ShiftStateToInt(shift), x, y});
}

void TVxHtmlViewerObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_HTML_VIEWER_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxHtmlViewerObject::MsgSetBounds() {
  const int32_t height = PopInt();
  const int32_t width = PopInt();
  const int32_t top = PopInt();
  const int32_t left = PopInt();
  viewer_->View().SetBounds(left, top, width, height);
}

// The name follows the page only once it shows, so that after a failed load the name does not
// claim a page that is not there and loading it again without reload is tried anew.
void TVxHtmlViewerObject::MsgLoadPage() {
  const std::string name = PopString();
  viewer_->LoadFromResource(name);
  resName_ = name;
}

void TVxHtmlViewerObject::MsgClear() {
  viewer_->View().Clear();
  resName_.clear();
}

void TVxHtmlViewerObject::MsgGetVisible() { PushBool(viewer_->View().Visible()); }

void TVxHtmlViewerObject::MsgSetVisible() { viewer_->View().SetVisible(PopBool()); }

void TVxHtmlViewerObject::MsgGetResName() { PushString(resName_); }

void TVxHtmlViewerObject::MsgGetHotSpotRoutine() { PushInt(hotSpotRoutine_); }

void TVxHtmlViewerObject::MsgSetHotSpotRoutine() { hotSpotRoutine_ = PopInt(); }

void TVxHtmlViewerObject::MsgSetBordered() { viewer_->View().SetBordered(PopBool()); }

void TVxHtmlViewerObject::MsgSetSelectable() { viewer_->View().SetSelectable(PopBool()); }

void TVxHtmlViewerObject::MsgGetSelectedText() { PushString(viewer_->View().SelectedText()); }

void TVxHtmlViewerObject::MsgSetMouseUpRoutine() { mouseUpRoutine_ = PopInt(); }

void TVxHtmlViewerObject::MsgShowLines() {
  viewer_->View().LoadHtml(
      ka::JoinTextLines(PopObject<TVxStringListObject>(TVxStringListObject::kClassIndex).Texts()));
}

void TVxHtmlViewerObject::MsgSetDefaultBackground() {
  viewer_->View().SetDefaultBackground(PopInt());
}

void TVxHtmlViewerObject::MsgPrint() { PrintHtmlView(*viewer_, PopString()); }

}  // namespace vx
