#pragma once

#include <QWidget>
#include <cstdint>
#include <string_view>

class QHideEvent;
class QPlainTextEdit;

namespace vx {

inline constexpr std::string_view kTraceWindowCaption = "Script Trace Window";
inline constexpr std::string_view kTraceClearedText =
    "======== LOG CLEARED BECAUSE IT REACHED 5000 LINES ========";
inline constexpr int kTraceMaxLines = 5000;
// The separator that TraceLine puts before a line after a pause of more than kTracePauseMs.
inline constexpr std::string_view kTraceSeparator = "----------------------------------------";
inline constexpr uint32_t kTracePauseMs = 1000;

// The trace window's form: a read-only text filling it, light grey, Arial 8. Hiding it (other
// than by minimising) discards its lines.
class TTraceForm : public QWidget {
  Q_OBJECT

 public:
  explicit TTraceForm(QWidget* owner = nullptr);

  // Appends "(hh:nn:ss.zzz)  text" and scrolls to it. The 5000th line since the last clearing
  // clears the window instead and leaves only the cleared notice, with its own time stamp.
  void Add(std::string_view text);
  void Clear();

  int LineCount() const { return lineCount_; }
  QPlainTextEdit* Edit() const { return edit_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void Append(std::string_view text);

  QPlainTextEdit* edit_;
  int lineCount_ = 0;
};

}  // namespace vx
