#include "vexa/exercises/write_gap.h"

#include "vexa/exercises/answer_matching.h"

namespace vx {
namespace {
constexpr std::string_view kMeasuredText = "Q";
}  // namespace

TVxWriteGap::TVxWriteGap(std::string_view items, const plat::Font& gapFont, plat::Canvas& canvas,
                         QWidget& parent)
    : model_(items), edit_(plat::NewEditBox(parent)) {
  edit_->SetBorder(false);
  edit_->SetFont(gapFont);
  edit_->SetHeight(canvas.TextHeight(kMeasuredText));
  edit_->SetWidth(model_.Width(GapFontWidth(canvas, gapFont)));
  edit_->SetOnChange([this] { SetNormalColors(plat::kBlack, edit_->BackgroundColor()); });
  edit_->SetOnKeyUp([this](int32_t key, const plat::ShiftState& shift) { KeyUp(key, shift); });
}

bool TVxWriteGap::Check() {
  TVxWriteGapModel::TCheckResult result = model_.Check(edit_->Text());
  edit_->SetText(result.text);
  return result.correct;
}

void TVxWriteGap::Clear() { edit_->SetText({}); }

bool TVxWriteGap::IsCorrect() const { return model_.IsCorrect(edit_->Text()); }

void TVxWriteGap::ShowAnswer() { edit_->SetText(model_.ShowAnswer(edit_->Text())); }

std::string TVxWriteGap::BestAnswer() const {
  return BestMatchingAlternative(model_.Alternatives(), edit_->Text());
}

void TVxWriteGap::SetColors(plat::Color fontColor, plat::Color backgroundColor) {
  edit_->SetBackgroundColor(backgroundColor);
  edit_->SetFontColor(fontColor);
}

}  // namespace vx
