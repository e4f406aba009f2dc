#pragma once

// A caption drawn over a rectangle: its text split into lines at "<BR>" (there is no word
// wrap), each line clipped to the rectangle, aligned horizontally and vertically with offsets
// from the anchor, with an optional shadow copy and an optional solid background behind the
// text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ka/geometry.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"

namespace ka {

// Splits the caption into lines; it is matched case-sensitively.
inline constexpr std::string_view kLineBreakMarker = "<BR>";

// Read as left, right and centre horizontally and as top, bottom and centre vertically.
enum class TAlignment : uint8_t { Left = 0, Right = 1, Center = 2 };

class TCustomDrawText {
 public:
  // White Arial 9 points.
  TCustomDrawText();

  const std::string& Text() const { return text_; }
  // An empty text has no lines; a final "<BR>" gives a last empty line.
  void SetText(std::string_view text);
  const std::vector<std::string>& Lines() const { return lines_; }

  // Behind the text when Opaque.
  plat::Color Color() const { return color_; }
  void SetColor(plat::Color value);
  bool Opaque() const { return opaque_; }
  void SetOpaque(bool value);
  const plat::Font& Font() const { return font_; }
  void SetFont(const plat::Font& value);
  int32_t HorzAdjust() const { return horzAdjust_; }
  void SetHorzAdjust(int32_t value);
  TAlignment HorzAlignment() const { return horzAlignment_; }
  void SetHorzAlignment(TAlignment value);
  plat::Color ShadowColor() const { return shadowColor_; }
  void SetShadowColor(plat::Color value);
  // No shadow while both are 0.
  int32_t ShadowDX() const { return shadowDX_; }
  void SetShadowDX(int32_t value);
  int32_t ShadowDY() const { return shadowDY_; }
  void SetShadowDY(int32_t value);
  int32_t VertAdjust() const { return vertAdjust_; }
  void SetVertAdjust(int32_t value);
  TAlignment VertAlignment() const { return vertAlignment_; }
  void SetVertAlignment(TAlignment value);

  // Fired after every change made through a setter, also when the value stays the same.
  std::function<void(TCustomDrawText& sender)> OnChange;

  // Draws the caption inside area; the canvas's brush and font are as before afterwards.
  void Draw(plat::Canvas& canvas, const TRect& area) const;

  // Where the text pass draws each line inside area (the shadow pass adds the shadow offset),
  // for lines of the given widths and one line height.
  std::vector<TPoint> LineOrigins(const std::vector<int>& lineWidths, int lineHeight,
                                  const TRect& area) const;

  // Pixel width of the whole text as one line ("<BR>" included) in the caption font; the
  // canvas's font is as before afterwards.
  int TextWidth(plat::Canvas& canvas) const;
  // Pixel width of the widest line in the caption font; 0 without lines.
  int MaxLineWidth() const;

 private:
  void Changed();
  void DrawLines(plat::Canvas& canvas, const TRect& area, const std::vector<TPoint>& origins,
                 int32_t dx, int32_t dy) const;

  std::string text_;
  std::vector<std::string> lines_;
  plat::Color color_ = plat::kBlack;
  bool opaque_ = false;
  plat::Font font_;
  int32_t horzAdjust_ = 0;
  TAlignment horzAlignment_ = TAlignment::Left;
  plat::Color shadowColor_ = plat::kBlack;
  int32_t shadowDX_ = 0;
  int32_t shadowDY_ = 0;
  int32_t vertAdjust_ = 0;
  TAlignment vertAlignment_ = TAlignment::Left;
};

// The caption class that sprites carry; it adds nothing.
using TDrawText = TCustomDrawText;

}  // namespace ka
