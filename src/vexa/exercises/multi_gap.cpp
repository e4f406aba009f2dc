#include "vexa/exercises/multi_gap.h"

#include <string>
#include <vector>

#include "platform/gui/system_metrics.h"

namespace vx {

TVxMultiGap::TVxMultiGap(std::string_view items, const plat::Font& gapFont, plat::Canvas& canvas,
                         QWidget& parent)
    : model_(items), list_(plat::NewDropDownList(parent)) {
  list_->SetFont(gapFont);
  list_->SetVisibleItems(kMultiGapVisibleEntries);
  std::vector<std::string> texts;
  for (const TVxGapEntry& entry : model_.Entries()) texts.push_back(entry.text);
  list_->SetItems(texts);
  list_->SetWidth(model_.Width(GapFontWidth(canvas, gapFont), plat::VerticalScrollBarWidth()));
  list_->Select(TVxMultiGapModel::kEmptyEntry);
  list_->SetOnSelect([this] { ResetColors(); });
  list_->SetOnDropDown([this] { ResetColors(); });
  list_->SetOnKeyUp([this](int32_t key, const plat::ShiftState& shift) { KeyUp(key, shift); });
}

void TVxMultiGap::ResetColors() { SetNormalColors(plat::kBlack, list_->BackgroundColor()); }

void TVxMultiGap::Clear() { list_->Select(TVxMultiGapModel::kEmptyEntry); }

bool TVxMultiGap::IsCorrect() const { return model_.IsCorrect(list_->Selected()); }

void TVxMultiGap::ShowAnswer() { list_->Select(model_.ShowAnswer(list_->Selected())); }

void TVxMultiGap::SetColors(plat::Color fontColor, plat::Color backgroundColor) {
  list_->SetBackgroundColor(backgroundColor);
  list_->SetFontColor(fontColor);
}

}  // namespace vx
