#include "vexa/objects/classes/crossword_object.h"

#include <string>
#include <utility>

#include "ka/assertion.h"
#include "ka/background.h"
#include "vexa/core/debug_log.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"

namespace vx {

void TVxCrosswordObject::OnCreate() {
  ka::TBackground* background = Background();
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  control_ = cr::NewCrosswordControl(*background);
  control_->SetOnWordChanged([this] { WordChanged(); });
}

void TVxCrosswordObject::OnDestroy() { control_.reset(); }

void TVxCrosswordObject::WordChanged() {
  if (wordRoutine_ == 0) return;
  // When the routine destroys the crossword, the object and its control go as the routine
  // returns; nothing here touches either afterwards.
  RunGuarded(Manager().Processor(), [this] {
    const TVxHandle word = NewString(control_->CurrentWord());
    const TVxHandle cue = NewString(control_->CurrentCue());
    RunEventRoutine(wordRoutine_, {word, cue});
  });
}

void TVxCrosswordObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_CROSSWORD_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxCrosswordObject::MsgSetPosition() {
  control_->SetTop(PopInt());
  control_->SetLeft(PopInt());
}

// The new data goes to the view only when it has loaded and fits; until then a failure frees it
// and leaves the crossword shown. The view owns it from SetData on, word routine or not.
void TVxCrosswordObject::MsgLoad() {
  const std::unique_ptr<ka::Stream> stream = ResManager().OpenResource(PopString());
  auto data = std::make_unique<cr::TCrCrosswordData>();
  data->LoadFromStream(*stream, [](std::string_view notice) { TryWriteDebugLog(notice); });
  control_->CheckFits(*data);
  loaded_ = true;
  control_->SetData(std::move(data));
}

void TVxCrosswordObject::MsgFocus() { control_->Focus(); }

void TVxCrosswordObject::MsgIsSolved() { PushBool(loaded_ && control_->IsSolved()); }

void TVxCrosswordObject::MsgSetWordRoutine() { wordRoutine_ = PopInt(); }

void TVxCrosswordObject::MsgSetColors() {
  const plat::Color gridLineColor = PopInt();
  control_->SetColors(PopInt(), gridLineColor);
}

void TVxCrosswordObject::MsgGetCueCount() { PushInt(control_->Data().CueCount()); }

}  // namespace vx
