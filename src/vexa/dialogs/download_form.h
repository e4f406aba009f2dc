#pragma once

// The small window of a running download: its status line, a progress bar, the estimated time
// left, the transfer rate and a Cancel button. It refuses every request to close it; only its
// owner's code takes it away.

#include <QWidget>
#include <string_view>

#include "vexa/dialogs/download_display.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vx {

inline constexpr int kDownloadFormWidth = 380;
inline constexpr int kDownloadFormHeight = 146;

// Client 380 x 146 in "MS Sans Serif" 8, centred on the screen, a dialog's title bar without
// buttons; the captions are installer texts 08, 11, 13 and 15.
class TVxDownloadForm final : public QWidget {
 public:
  explicit TVxDownloadForm(std::string_view caption);

  // The refresh: texts and bar as the display gives them.
  void Show(const TVxDownloadDisplay& display);

  // Set by a click on Cancel, false at creation.
  bool CancelRequested() const { return cancelRequested_; }
  void ClearCancel() { cancelRequested_ = false; }

  const QLabel& StatusLine() const { return *status_; }
  const QProgressBar& ProgressBar() const { return *progress_; }
  const QLabel& TimeLeft() const { return *timeLeft_; }
  const QLabel& Rate() const { return *rate_; }
  QPushButton& CancelButton() const { return *cancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* status_;
  QProgressBar* progress_;
  QLabel* timeLeft_;
  QLabel* rate_;
  QPushButton* cancel_;
  bool cancelRequested_ = false;
};

}  // namespace vx
