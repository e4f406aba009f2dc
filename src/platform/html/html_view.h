#pragma once

// A view of HTML pages on a window: layout, scrolling, anchors, selection, hot-spot clicks and
// printing. Pages are 8-bit (Windows-1252) text given by the caller; the view reads nothing by
// itself, neither files nor the network: every picture a page names is asked of the picture
// source its creator gives, style sheets and other loads a page asks for get nothing, and a
// link is never followed (a click on one only reaches the hot-spot callback).
//
// Link looks follow the course pages' conventions: each link is underlined unless the page's
// BODY options (its X-BODY-OPTS attribute) contain "no-link-underline", and takes the colour
// that the link colour rule gives for its target, else the BODY's LINK colour, else blue.
// BODY's TEXT and BGCOLOR colours apply to the page when they read as colours (html_color.h),
// else the view's default text colour and background.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/color.h"
#include "platform/gui/mouse_button.h"
#include "platform/gui/shift_state.h"

class QWidget;

namespace plat {

class HtmlPictureSource {
 public:
  virtual ~HtmlPictureSource() = default;

  // The bytes of the picture a page names by that stored name (entities decoded, otherwise as
  // the page wrote it), valid until the next call; none when there is no such picture or it
  // cannot be read, and the page then shows an empty place. An error it raises counts as
  // none: the view shows no picture for it and lets the error go no further.
  virtual std::optional<std::string_view> Picture(std::string_view storedName) = 0;
};

inline constexpr Color kDefaultLinkColor = kBlue;
inline constexpr std::string_view kDefaultHtmlFontName = "Times New Roman";
inline constexpr int kDefaultHtmlFontSize = 12;
// The font of plain text and of preformatted text, at the default font's size, until another is
// set.
inline constexpr std::string_view kPreformattedFontName = "Courier New";
// The body option that turns off the underline of links; searched with case.
inline constexpr std::string_view kNoLinkUnderlineOption = "no-link-underline";

class HtmlView {
 public:
  virtual ~HtmlView() = default;

  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // A single border, or none.
  virtual void SetBordered(bool bordered) = 0;

  // The background where the page sets none, at once.
  virtual void SetDefaultBackground(Color color) = 0;
  // The colour of text that the page does not colour: at once for plain text, from the next
  // page on for HTML.
  virtual void SetDefaultTextColor(Color color) = 0;
  // The font of text that the page sets no font for; an empty name or a size of 0 keeps that
  // part as it is.
  virtual void SetDefaultFont(std::string_view name, int size) = 0;
  // The font of plain text and of preformatted text, at the default font's size; an empty name
  // keeps it.
  virtual void SetPreformattedFont(std::string_view name) = 0;
  // The colour that a link's target asks for, or none; asked for each link of every page.
  virtual void SetLinkColorRule(
      std::function<std::optional<Color>(std::string_view href)> rule) = 0;

  // Shows a page, from its top. Markup is shown as the text browser reads it: bad markup is
  // no error.
  virtual void LoadHtml(std::string_view page) = 0;
  // Shows plain text in the preformatted font.
  virtual void LoadPlainText(std::string_view text) = 0;
  // Shows nothing.
  virtual void Clear() = 0;
  // The X-BODY-OPTS value of the page shown, "" for a page without it and for plain text.
  virtual const std::string& BodyOptions() const = 0;

  // Scrolls to the anchor with that name, found without regard to case; a leading "#" is not
  // part of the name. False, and nothing moves, when the page has no such anchor.
  virtual bool JumpToAnchor(std::string_view name) = 0;
  virtual void ScrollToTop() = 0;

  // Whether the learner can select text. Turning it off drops the selection.
  virtual void SetSelectable(bool selectable) = 0;
  // The selected text: paragraph and line breaks as CR LF, pictures left out; "" when nothing
  // is selected or selection is off.
  virtual std::string SelectedText() const = 0;

  // Prints the pages fromPage to toPage of the document as one job titled title, on the
  // installed printer (platform/print/printer.h), which raises EPrintError when it cannot.
  virtual void Print(std::string_view title, int fromPage, int toPage) = 0;

  // A click of the left button released over a link, with the link's target exactly as the
  // page wrote it (entities decoded). The view follows no link. The callback may destroy the
  // view.
  virtual void SetOnHotSpotClick(std::function<void(const std::string& href)> onClick) = 0;
  // Any mouse button released over the page, before a hot-spot click it makes; x and y count
  // from the top left of the page's visible area. The callback may destroy the view.
  virtual void SetOnMouseUp(
      std::function<void(MouseButton button, const ShiftState& shift, int x, int y)> onMouseUp) = 0;
};

// A view on the parent window, shown at once: no border, white background, black text in
// "Times New Roman" 12, text selectable, no page.
std::unique_ptr<HtmlView> NewHtmlView(QWidget& parent, HtmlPictureSource& pictures);

}  // namespace plat
