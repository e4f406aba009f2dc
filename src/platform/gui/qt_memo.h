#pragma once

#include <QPointer>
#include <QTextEdit>

#include "platform/gui/memo.h"

namespace plat {

// The memo as a plain-text QTextEdit child of a parent widget.
class QtMemo final : public Memo {
 public:
  explicit QtMemo(QWidget& parent);
  // The widget disappears at once but is freed by the event loop, because the memo may be
  // destroyed while the widget is still handling an event.
  ~QtMemo() override;
  QtMemo(const QtMemo&) = delete;
  QtMemo& operator=(const QtMemo&) = delete;

  void SetBounds(int left, int top, int width, int height) override;
  bool Visible() const override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetReadOnly(bool readOnly) override;
  void SetBackgroundColor(Color color) override;
  std::string Text() const override;
  void SetText(std::string_view text) override;
  void Print(std::string_view title) override;
  void Focus() override;

 private:
  // Gone only with its parent; this memo then has nothing left to do.
  QPointer<QTextEdit> edit_;
};

inline constexpr int kMemoSize = 100;

}  // namespace plat
