#pragma once

// Where the controls of the choice and status boxes go: fixed pixel rules from the label's and
// the buttons' sizes, shared by the Qt boxes and their tests.

#include <vector>

namespace plat {

struct BoxRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const BoxRect&, const BoxRect&) = default;
};

struct BoxSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const BoxSize&, const BoxSize&) = default;
};

// The size every box button has: the toolkit's default button.
inline constexpr BoxSize kBoxButtonSize{75, 25};

struct BoxLayout {
  BoxRect label;
  std::vector<BoxRect> buttons;  // in caption order
  BoxRect bevel;                 // the sunken frame around the contents
  BoxSize client;
};

// The choice box of buttonCount buttons (ChoiceBoxColumns per row) under a label of that size:
// the label at x 18, centred on a band 32 pixels high from y 18 when it is lower than that; the
// gap g is half the button height; the rows start under the label after g, centred under it
// when the label is wider than the block; the client reaches the label's right edge plus 2g and,
// for three or more columns, the last column plus 2g. A client narrower than its buttons is
// widened to the rightmost button plus 2g.
BoxLayout LayoutChoiceBox(int buttonCount, BoxSize label, BoxSize button = kBoxButtonSize);

// The status box: the label at (20, 20), 40 pixels more than the label each way (at least 60
// wide).
BoxLayout LayoutStatusBox(BoxSize label);

}  // namespace plat
