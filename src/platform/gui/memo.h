#pragma once

// A multi-line text control on a window, in which the learner reads or writes a text. Texts are
// Windows-1252 with lines separated by CR LF. Created with its defaults: 100 x 100 at (0, 0),
// no border, white, black "Courier New" 10 point, both scroll bars, shown.

#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/color.h"

class QWidget;

namespace plat {

inline constexpr std::string_view kMemoFontName = "Courier New";
inline constexpr int kMemoFontSize = 10;

class Memo {
 public:
  virtual ~Memo() = default;

  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  virtual void SetBackgroundColor(Color color) = 0;

  virtual std::string Text() const = 0;
  // A text that ends with a line end has no empty line after it.
  virtual void SetText(std::string_view text) = 0;

  // Prints the whole text as one job titled title on the installed printer
  // (platform/print/printer.h), which raises EPrintError when it cannot.
  virtual void Print(std::string_view title) = 0;

  // Makes the memo its window's focused control; EFocusError (control_focus.h) when it or a
  // parent is hidden or disabled.
  virtual void Focus() = 0;
};

// The platform's memo, a child of the parent window.
std::unique_ptr<Memo> NewMemo(QWidget& parent);

}  // namespace plat
