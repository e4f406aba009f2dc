#include "platform/dialogs/choice_box_layout.h"

#include <algorithm>

#include "platform/dialogs/choice_captions.h"

namespace plat {
namespace {

constexpr int kLabelLeft = 18;
constexpr int kLabelBandTop = 18;
constexpr int kLabelBandHeight = 32;
constexpr int kBevelInset = 3;
// Boxes with more buttons are never centred under their label.
constexpr int kMaxCentredButtons = 255;
constexpr int kStatusMargin = 20;

BoxRect Bevel(BoxSize client) {
  return {kBevelInset, kBevelInset, client.width - 2 * kBevelInset,
          client.height - 2 * kBevelInset};
}

// The width of a block of c columns that centring takes away.
int CentringWidth(int columns, int width, int gap) {
  switch (columns) {
    case 1: return width;
    case 2: return 2 * width + gap;
    case 3: return 3 * width + 3 * gap;
    default: return 4 * width + 4 * gap;
  }
}

}  // namespace

BoxLayout LayoutChoiceBox(int buttonCount, BoxSize label, BoxSize button) {
  BoxLayout layout;
  const int labelTop = label.height < kLabelBandHeight
                           ? kLabelBandTop + kLabelBandHeight / 2 - label.height / 2
                           : kLabelBandTop;
  layout.label = {kLabelLeft, labelTop, label.width, label.height};
  int y = labelTop + label.height;
  int x = kLabelLeft;
  const int right = kLabelLeft + label.width;
  const int gap = button.height / 2;
  const int columns = ChoiceBoxColumns(buttonCount);

  y += gap;
  if (columns * button.width + columns * gap < right && buttonCount <= kMaxCentredButtons) {
    x = (x + right - CentringWidth(columns, button.width, gap)) / 2;
  }
  const int rowStart = x;
  int widest = 0;
  int rightmostButton = 0;
  for (int i = 1; i <= buttonCount; ++i) {
    layout.buttons.push_back({x, y, button.width, button.height});
    rightmostButton = std::max(rightmostButton, x + button.width);
    if (i % columns == 0) {
      y += button.height + gap;
      x = rowStart;
    } else {
      x += button.width + gap;
      if (i == buttonCount) y += button.height + gap;
    }
    widest = std::max(widest, x);
  }
  if (buttonCount > 2 && buttonCount != 4) widest += button.width + 2 * gap;
  if (right + gap > widest) widest = right + 2 * gap;
  // With one, two or four buttons under a short label the rule above ends inside the last
  // column; the box must still show its buttons whole.
  widest = std::max(widest, rightmostButton + 2 * gap);
  layout.client = {widest, y};
  layout.bevel = Bevel(layout.client);
  return layout;
}

BoxLayout LayoutStatusBox(BoxSize label) {
  BoxLayout layout;
  layout.label = {kStatusMargin, kStatusMargin, label.width, label.height};
  layout.client = {std::max(kStatusMargin, label.width) + 2 * kStatusMargin,
                   label.height + 2 * kStatusMargin};
  layout.bevel = Bevel(layout.client);
  return layout;
}

}  // namespace plat
