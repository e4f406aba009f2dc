#pragma once

// A multiple-choice gap: a drop-down list in the gap font from which the learner picks the
// answer, its entries sorted after an empty one (multi_gap_model.h).

#include <memory>
#include <string_view>

#include "platform/graphics/canvas.h"
#include "platform/gui/drop_down_list.h"
#include "vexa/exercises/gap.h"
#include "vexa/exercises/multi_gap_model.h"

class QWidget;

namespace vx {

// How many entries the opened list shows.
inline constexpr int kMultiGapVisibleEntries = 20;

class TVxMultiGap final : public TIVxGap {
 public:
  // The list, a child of the parent with the empty entry selected, is as wide as a scroll bar,
  // the widest entry in the gap font followed by "XX", and 4. Picking an entry and opening the
  // list turn its font black on its current background.
  TVxMultiGap(std::string_view items, const plat::Font& gapFont, plat::Canvas& canvas,
              QWidget& parent);

  bool Check() override { return IsCorrect(); }
  // Selects the empty entry.
  void Clear() override;
  bool IsCorrect() const override;
  // Unless the selected entry is right: the first right entry, else the empty one.
  void ShowAnswer() override;
  std::string BestAnswer() const override { return {}; }
  int Width() const override { return list_->Width(); }
  void SetPos(int x, int y) override { list_->SetPos(x, y); }
  void SetFocus() override { list_->Focus(); }
  bool Focused() const override { return list_->Focused(); }

 protected:
  void SetColors(plat::Color fontColor, plat::Color backgroundColor) override;

 private:
  void ResetColors();

  TVxMultiGapModel model_;
  std::unique_ptr<plat::DropDownList> list_;
};

}  // namespace vx
