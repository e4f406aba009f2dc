#pragma once

// The scene surface: a window that shows a bitmap and, above it, its sprites in z-order
// (sprite.h). Every change is composed off screen in a back buffer; when the outermost update
// bracket closes, the one dirty rectangle is rendered and copied to the window before EndUpdate
// returns, so that blocking waits and animations show each step without processing events.
// The window is never erased and paints everything itself, so updates do not flicker.
//
// The background routes the left mouse button to the topmost sprite under the mouse (press,
// moves and release go to the pressed sprite), keeps the hover sprite while no button is held,
// and, on the developer display, draws a debug overlay and a message log over the scene.

#include <QWidget>
#include <cstdint>
#include <string_view>

#include "ka/geometry.h"
#include "ka/message_log.h"
#include "ka/sprite.h"
#include "ka/sprite_list.h"
#include "ka/update_bracket.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace ka {

inline constexpr std::string_view kTooManyEndUpdateText =
    "TBackground: Too many calls to EndUpdate";

// The system's window colour, where the bitmap does not reach unless a colour is set.
inline constexpr plat::Color kWindowColor = plat::kWhite;

inline constexpr int kBackgroundInitialWidth = 200;
inline constexpr int kBackgroundInitialHeight = 100;

class TBackground : public QWidget {
 public:
  explicit TBackground(QWidget* parent = nullptr);
  // Opens a bracket that is never closed, then takes every sprite still on the background off
  // it (their owners free them).
  ~TBackground() override;

  // On: the control takes the bitmap's size whenever the bitmap changes.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  const plat::Bitmap& Bitmap() const { return bitmap_; }
  // Copies the bitmap, resizes when AutoSize is on and repaints everything.
  void SetBitmap(const plat::Bitmap& bitmap);
  plat::Color Color() const { return color_; }
  void SetColor(plat::Color value);

  void BeginUpdate();
  void InvalidateArea(const TRect& area);
  // Raises kTooManyEndUpdateText when no bracket is open.
  void EndUpdate();
  bool Updating() const { return bracket_.IsOpen(); }

  TSprite* Sprites(int index) const { return sprites_.Items(index); }
  int SpriteCount() const { return sprites_.Count(); }
  // Background coordinates.
  TSprite* SpriteAt(int32_t x, int32_t y) const;

  void AddLogMessage(uint8_t type, std::string_view text);
  bool LogVisible() const { return logVisible_; }
  const TMessageLog& Log() const { return log_; }
  // Between the small and the big log; repaints everything.
  void ToggleLogSize();

  // Idle, without hover or captured sprite, and without any event.
  void ResetMouseState();
  int CaptureCount() const { return captureCount_; }
  TSprite* CapturedSprite() const { return captured_; }
  TSprite* HoverSprite() const { return hover_; }

  TRect ClientRect() const { return {0, 0, width(), height()}; }
  // The composed scene; only what was rendered is current.
  const plat::Bitmap& BackBuffer() const { return backBuffer_; }

 protected:
  // The left button's press and release and every move, in background coordinates; the
  // window's mouse events arrive here.
  virtual void MouseDown(TMouseButton button, const TShiftState& shift, int32_t x, int32_t y);
  virtual void MouseMove(const TShiftState& shift, int32_t x, int32_t y);
  virtual void MouseUp(TMouseButton button, const TShiftState& shift, int32_t x, int32_t y);
  // Called when the mouse enters or leaves the window; leaving does not end the hover.
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}

  void RenderArea(const TRect& area);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  friend class TSprite;

  void BitmapChanged();
  void AdjustSize();
  void InvalidateClient();
  void SetLogVisible(bool value);
  void DrawOverlay();
  void DrawLog();
  void Present(const TRect& area);

  bool autoSize_ = true;
  plat::Bitmap bitmap_;
  plat::Bitmap backBuffer_;
  plat::Canvas canvas_{backBuffer_};
  plat::Color color_ = kWindowColor;
  TUpdateBracket bracket_;
  bool logVisible_ = true;
  TMessageLog log_;
  int captureCount_ = 0;
  TSprite* captured_ = nullptr;
  TSprite* hover_ = nullptr;
  TSpriteList sprites_;
  // A paint request of the window is composing; its own painter copies the result.
  bool painting_ = false;
  // The window is being repainted with the area just rendered.
  bool presenting_ = false;
  TRect presented_;
};

// An update bracket of a background for the scope's lifetime, closed on every path; nothing
// without a background.
class TUpdateLock {
 public:
  explicit TUpdateLock(TBackground* background);
  ~TUpdateLock();
  TUpdateLock(const TUpdateLock&) = delete;
  TUpdateLock& operator=(const TUpdateLock&) = delete;

 private:
  TBackground* background_;
};

}  // namespace ka
