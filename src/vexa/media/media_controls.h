#pragma once

// The control strip: a row of six bitmap buttons (play, text, stop, to start, back, forward)
// drawn from one bitmap of 6 columns and 3 rows of equal cells, column i for button i and row r
// for its look: 0 up, 1 down (pressed), 2 disabled. The strip is as high as a cell and as wide
// as the bitmap, one cell less while the text button is hidden; the buttons after a hidden text
// button move one column left. Where no button is drawn (a bitmap whose width is no multiple of
// 6, or cells of no size) the strip is black and hits nothing.
//
// A left press on an enabled button puts it down; with the mouse held it comes up while the
// pointer is off it and goes down again when it comes back; the release over it clicks it. The
// strip's handlers may destroy its owner: owners free the strip with DestroyLater.

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "platform/graphics/bitmap.h"

namespace vx {

enum class MediaButtonState : uint8_t { Up = 0, Down = 1, Disabled = 2 };

inline constexpr int kMediaButtonCount = 6;
inline constexpr int kPlayButton = 0;
inline constexpr int kTextButton = 1;
inline constexpr int kStopButton = 2;
inline constexpr int kToStartButton = 3;
inline constexpr int kBackButton = 4;
inline constexpr int kForwardButton = 5;
inline constexpr int kNoMediaButton = -1;

class TVxMediaControls final : public QWidget {
  // The meta-object data that qobject_cast and findChildren need.
  Q_OBJECT

 public:
  using TButtonClickEvent = std::function<void(TVxMediaControls& sender, int button)>;
  using TNotifyEvent = std::function<void(TVxMediaControls& sender)>;

  // Black and 0 x 0 until a bitmap is set; every button up and the text button shown.
  explicit TVxMediaControls(QWidget* parent = nullptr);
  TVxMediaControls(const TVxMediaControls&) = delete;
  TVxMediaControls& operator=(const TVxMediaControls&) = delete;

  const plat::Bitmap& Bitmap() const { return bitmap_; }
  // Takes the bitmap; the strip takes its size from it and is painted anew.
  void SetBitmap(const plat::Bitmap& bitmap);

  MediaButtonState ButtonState(int button) const { return states_[button]; }
  // Bit i is set when button i is not disabled.
  int EnabledMask() const;
  // A clear bit disables its button; a set bit brings a disabled button up and leaves an up or
  // down one as it is.
  void SetEnabledMask(int mask);
  void SetTextButtonEnabled(bool enabled);
  bool TextButtonVisible() const { return textButtonVisible_; }
  void SetTextButtonVisible(bool visible);

  // The button drawn at a point of the strip, or kNoMediaButton.
  int ButtonAt(QPoint point) const;

  // Any button's click; the text button's also fires OnTextButtonClick after it.
  TButtonClickEvent OnButtonClick;
  TNotifyEvent OnTextButtonClick;

  // Ends the strip for its owner: no handler fires any more, the strip is hidden at once and freed
  // when control returns to the event loop, so that a click that destroyed the strip's owner
  // lets the strip's own handling finish.
  void DestroyLater();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int CellWidth() const { return bitmap_.Width() / kMediaButtonCount; }
  int CellHeight() const { return bitmap_.Height() / 3; }
  // How many buttons the strip shows: none when the cells have no size.
  int DrawnButtonCount() const;
  void FitToBitmap();
  void SetButtonState(int button, MediaButtonState state);

  plat::Bitmap bitmap_;
  std::array<MediaButtonState, kMediaButtonCount> states_{};
  int pressed_ = kNoMediaButton;
  bool textButtonVisible_ = true;
};

}  // namespace vx
