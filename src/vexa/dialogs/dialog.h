#pragma once

// The image dialog's parameters: a borderless modal window with one picture, optionally an HTML
// text box on it, that gives back the name of the hot spot the learner clicks. Execute shows it
// through the installed image dialogs (image_dialogs.h); the window itself is TVxDialogForm.

#include <cstdint>
#include <string>
#include <string_view>

#include "ka/geometry.h"
#include "platform/graphics/color.h"

namespace vx {

class TVxDialog {
 public:
  // The screen rectangle the window is centred in; an empty one means the whole screen.
  ka::TRect area;
  // ".img" name; empty: no picture.
  std::string imageResName;
  // 0 takes the picture's width or height.
  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  plat::Color windowBgColor = plat::kBlack;
  // Pixels added to the centred position.
  int32_t windowHorzAdjust = 0;
  int32_t windowVertAdjust = 0;
  // The text box's source with its prefix ("FILE:", "HTML:" or "TEXT:"); empty: no text box.
  std::string text;
  // Inside the window; an empty rectangle means (0, 0, 20, 20).
  ka::TRect textBox;
  plat::Color textBoxColor = plat::kWhite;
  // Empty keeps the view's default font; a size of 0 its default size.
  std::string textFontName;
  int32_t textFontSize = 0;
  plat::Color textFontColor = plat::kBlack;
  // The hot-spot list (hot_spot_list.h); empty: any click closes.
  std::string hotSpots;
  // 0: no auto-close; otherwise the window closes after the absolute value in milliseconds, and
  // a negative value also makes it ignore clicks.
  int32_t autoCloseDelayMs = 0;

  // Shows the window modally; the name of the hot spot whose click closed it, or "" when it
  // closed otherwise. A picture that cannot be loaded raises the picture loader's error, and no
  // window is left open.
  std::string Execute() const;
};

// Where the window's top-left corner goes: centred in the area (the screen when the area is
// empty), moved by the adjustments, then kept inside the screen, left and top edges first.
ka::TPoint DialogPosition(const ka::TRect& area, int32_t width, int32_t height, int32_t horzAdjust,
                          int32_t vertAdjust, const ka::TRect& screen);

// The text box's bounds as the dialog uses them.
ka::TRect TextBoxBounds(const ka::TRect& textBox);

// The text-box source: its prefix, case-sensitive at the very start, and the content after it.
enum class TVxTextSourceKind { File, Html, Text, Invalid };
struct TVxTextSource {
  TVxTextSourceKind kind = TVxTextSourceKind::Invalid;
  std::string_view content;  // from the sixth character; empty for an invalid source
};
TVxTextSource ReadTextSource(std::string_view text);

// What the text box shows for a source without one of the three prefixes.
inline constexpr std::string_view kTextPrefixErrorPage =
    "<b>ERROR:</b><br>Text parameter must be prefixed with FILE:, HTML: or TEXT:.";
inline constexpr plat::Color kTextPrefixErrorBackground = plat::kRed;
inline constexpr plat::Color kTextPrefixErrorTextColor = 0x00FFFF;  // yellow

}  // namespace vx
