#include "ka/background.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <string>

#include "ka/base/exception.h"
#include "ka/debug.h"
#include "ka/debug_drawing.h"
#include "ka/rect_utils.h"
#include "ka/sprite_debug.h"
#include "platform/clock/local_time.h"
#include "platform/gui/qt_mouse.h"

namespace ka {
namespace {

// The log's own font: Arial 8 points, bold.
constexpr std::string_view kLogFontName = "Arial";
constexpr int kLogFontSize = 8;

// Half the crosshair of a sprite centre: it runs from 4 pixels before the centre to 4 after.
constexpr int kCrosshairReach = 4;

TPoint PositionOf(const QMouseEvent& event) {
  const QPoint point = event.position().toPoint();
  return {point.x(), point.y()};
}

// Sets a flag for the scope's lifetime.
class TFlagScope {
 public:
  explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  // Writes false, not the earlier value, so nested scopes must not share a flag.
  ~TFlagScope() { flag_ = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TUpdateLock::TUpdateLock(TBackground* background) : background_(background) {
  if (background_ != nullptr) background_->BeginUpdate();
}

TUpdateLock::~TUpdateLock() {
  if (background_ != nullptr) background_->EndUpdate();
}

TBackground::TBackground(QWidget* parent) : QWidget(parent) {
  // Never erased: every pixel comes from the back buffer.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Without tracking, Qt reports moves only while a button is held, and the hover sprite could not
  // follow the mouse.
  setMouseTracking(true);
  resize(kBackgroundInitialWidth, kBackgroundInitialHeight);
}

TBackground::~TBackground() {
  // An inner bracket closed during the loop is then not the outermost, so nothing is rendered
  // while sprites leave. The loop ends only because SetBackground(nullptr) takes the sprite out of
  // sprites_.
  bracket_.Open();
  while (sprites_.Count() > 0) sprites_.Items(0)->SetBackground(nullptr);
}

void TBackground::SetAutoSize(bool value) {
  autoSize_ = value;
  AdjustSize();
}

void TBackground::SetBitmap(const plat::Bitmap& bitmap) {
  bitmap_ = bitmap;
  bitmap_.MakeRgb32();
  BitmapChanged();
}

void TBackground::BitmapChanged() {
  // One bracket spans both steps, and AdjustSize goes first so that ClientRect already has the new
  // size.
  TUpdateLock lock(this);
  AdjustSize();
  InvalidateClient();
}

void TBackground::AdjustSize() {
  if (!autoSize_ || bitmap_.Empty()) return;
  if (bitmap_.Width() != width() || bitmap_.Height() != height()) {
    setGeometry(x(), y(), bitmap_.Width(), bitmap_.Height());
  }
}

void TBackground::SetColor(plat::Color value) {
  if (value == color_) return;
  color_ = value;
  TUpdateLock lock(this);
  InvalidateClient();
}

void TBackground::InvalidateClient() { InvalidateArea(ClientRect()); }

void TBackground::BeginUpdate() { bracket_.Open(); }

void TBackground::InvalidateArea(const TRect& area) { bracket_.Invalidate(area); }

void TBackground::EndUpdate() {
  if (!bracket_.IsOpen()) throw Exception(std::string(kTooManyEndUpdateText));
  if (bracket_.Close()) RenderArea(bracket_.DirtyArea());
}

TSprite* TBackground::SpriteAt(int32_t x, int32_t y) const {
  return TopmostSpriteAt(sprites_, {x, y});
}

void TBackground::RenderArea(const TRect& requested) {
  if (backBuffer_.Width() != width() || backBuffer_.Height() != height())
    backBuffer_.SetSize(width(), height());
  // Nothing outside the window can show, so composing stops at its edges.
  const TRect area = IntersectRect(requested, ClientRect());
  if (IsRectEmpty(area)) return;
  const TRect bitmapArea =
      bitmap_.Empty() ? TRect{} : TRect{0, 0, bitmap_.Width(), bitmap_.Height()};
  if (area.Right > bitmapArea.Right || area.Bottom > bitmapArea.Bottom) {
    canvas_.brush = {color_, plat::BrushStyle::Solid};
    canvas_.FillRect(area.Left, area.Top, area.Right, area.Bottom);
  }
  if (!IsRectEmpty(bitmapArea)) {
    canvas_.copyMode = plat::CopyMode::SrcCopy;
    canvas_.CopyRect(ToCanvasRect(area), bitmap_, ToCanvasRect(area));
  }
  for (int i = 0; i < sprites_.Count(); ++i) {
    TSprite* sprite = sprites_.Items(i);
    if (sprite->Visible() && RectsIntersect(sprite->GetBoundsRect(), area))
      sprite->Paint(canvas_, area);
  }
  if (IsDebugOverlayOn()) {
    DrawOverlay();
    if (logVisible_ && DebugOverlayPhase() != 2) DrawLog();
  }
  Present(area);
}

void TBackground::Present(const TRect& area) {
  // Inside a paint event the handler's own painter copies the buffer afterwards; a repaint from
  // here would recurse.
  if (painting_) return;
  presented_ = area;
  TFlagScope presenting(presenting_);
  repaint(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
}

void TBackground::paintEvent(QPaintEvent* event) {
  const QRect rect = event->rect();
  // QRect's right and bottom are inclusive, TRect's exclusive: left 10 and width 5 give right()
  // 14, hence Right 15.
  const TRect area{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
  if (!presenting_ || !RectContains(presented_, area)) {
    // The order of these two locals matters. The lock is destroyed first, and its EndUpdate
    // renders while painting_ is still true, so Present does nothing. The block ends before
    // drawImage, which therefore copies the fresh pixels.
    TFlagScope painting(painting_);
    TUpdateLock lock(this);
    InvalidateArea(area);
  }
  QPainter painter(this);
  painter.drawImage(rect, backBuffer_.Image(), rect);
}

void TBackground::DrawOverlay() {
  const int phase = DebugOverlayPhase();
  for (int i = 0; i < sprites_.Count(); ++i) {
    TSprite* sprite = sprites_.Items(i);
    if (!sprite->Visible()) continue;
    const TPoint centre = sprite->GetCenterPoint();
    if (DrawDebugCenterPoints()) {
      canvas_.pen = {plat::kWhite, plat::PenStyle::Solid};
      // The extra 1 makes up for the end point that is not drawn: a centre at 10 gives 6 to 15,
      // pixels 6 to 14. The sums are done in 64 bits because a centre near the int32_t limits
      // would overflow.
      canvas_.Line(centre.X, WrapInt32(int64_t{centre.Y} - kCrosshairReach), centre.X,
                   WrapInt32(int64_t{centre.Y} + kCrosshairReach + 1));
      canvas_.Line(WrapInt32(int64_t{centre.X} - kCrosshairReach), centre.Y,
                   WrapInt32(int64_t{centre.X} + kCrosshairReach + 1), centre.Y);
      canvas_.SetPixel(centre.X, centre.Y, plat::kBlack);
    }
    DrawDebugRect(canvas_, sprite->GetBoundsRect());
    // captured_ keeps its value after the release, so captureCount_ has to confirm that the press
    // still lasts.
    if (phase == 2 && captureCount_ > 0 && sprite == captured_) {
      DrawDebugRings(canvas_, centre, std::min(sprite->GetWidth(), sprite->GetHeight()) / 2);
    }
  }
}

void TBackground::DrawLog() {
  canvas_.font.name = kLogFontName;
  canvas_.font.size = kLogFontSize;
  canvas_.font.style = plat::kFontBold;
  canvas_.brush.style = plat::BrushStyle::Solid;
  const int shown = log_.ShownCount();
  int y = 0;
  // Takes the last lines of the log: with 30 lines and 10 shown, 20 to 29, the last at the bottom.
  for (int i = log_.Count() - shown; i < log_.Count(); ++i) {
    const TLogLine& line = log_.Line(i);
    const TLogColors colors = LogLineColors(line.type);
    canvas_.brush.color = colors.background;
    canvas_.font.color = colors.text;
    const std::string text = " " + line.text + " ";
    canvas_.TextOut(0, y, text);
    y += canvas_.TextHeight(text);
  }
}

void TBackground::AddLogMessage(uint8_t type, std::string_view text) {
  TUpdateLock lock(this);
  // The two switch messages change the log's visibility and are not stored in it.
  if (text == kLogOffMessage) {
    SetLogVisible(false);
    return;
  }
  if (text == kLogOnMessage) {
    SetLogVisible(true);
    return;
  }
  log_.Add({LogLineText(type, text, plat::LocalNow()), type});
  // These are RenderArea's conditions for drawing the log, so a line that cannot show causes no
  // rendering. The height is taken after Add and thus includes the new line.
  if (IsDebugOverlayOn() && logVisible_ && DebugOverlayPhase() != 2)
    InvalidateArea({0, 0, width(), log_.ShownCount() * kLogLineHeight});
}

void TBackground::SetLogVisible(bool value) {
  if (value == logVisible_) return;
  logVisible_ = value;
  // Opens no bracket of its own; AddLogMessage holds one around the call.
  InvalidateClient();
}

void TBackground::ToggleLogSize() {
  log_.ToggleSize();
  TUpdateLock lock(this);
  InvalidateClient();
}

void TBackground::ResetMouseState() {
  captureCount_ = 0;
  captured_ = nullptr;
  hover_ = nullptr;
}

void TBackground::MouseDown(TMouseButton button, const TShiftState& shift, int32_t x, int32_t y) {
  if (button != TMouseButton::Left || captureCount_ != 0) return;
  TSpriteEventScope scope;
  captured_ = SpriteAt(x, y);
  captureCount_ = 1;
  if (TSprite* sprite = captured_)
    sprite->MouseDown(button, shift, sprite->ToSpriteX(x), sprite->ToSpriteY(y));
}

void TBackground::MouseMove(const TShiftState& shift, int32_t x, int32_t y) {
  TSpriteEventScope scope;
  if (captureCount_ > 0) {
    if (TSprite* sprite = captured_)
      sprite->MouseMove(shift, sprite->ToSpriteX(x), sprite->ToSpriteY(y));
    return;
  }
  TSprite* const under = SpriteAt(x, y);
  TSprite* const old = hover_;
  const auto enter = [&] {
    under->MouseEnter();
    under->MouseMove(shift, under->ToSpriteX(x), under->ToSpriteY(y));
  };
  if (old == nullptr) {
    if (under != nullptr) enter();
  } else if (under == nullptr) {
    old->MouseLeave();
  } else if (under == old) {
    under->MouseMove(shift, under->ToSpriteX(x), under->ToSpriteY(y));
  } else {
    old->MouseLeave();
    enter();
  }
  // A handler may have destroyed the sprite or taken it off the background meanwhile.
  hover_ =
      under != nullptr && !under->IsDestroyed() && under->Background() == this ? under : nullptr;
}

void TBackground::MouseUp(TMouseButton button, const TShiftState& shift, int32_t x, int32_t y) {
  if (button != TMouseButton::Left) return;
  TSpriteEventScope scope;
  if (TSprite* sprite = captured_)
    sprite->MouseUp(button, shift, sprite->ToSpriteX(x), sprite->ToSpriteY(y));
  if (captureCount_ > 0) --captureCount_;
}

void TBackground::mousePressEvent(QMouseEvent* event) {
  if (const auto button = plat::ToMouseButton(event->button())) {
    const TPoint at = PositionOf(*event);
    MouseDown(*button, plat::MouseShiftState(*event), at.X, at.Y);
  }
}

// The second press of a double click is a press with the double-click flag.
void TBackground::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TBackground::mouseMoveEvent(QMouseEvent* event) {
  const TPoint at = PositionOf(*event);
  MouseMove(plat::MouseShiftState(*event), at.X, at.Y);
}

void TBackground::mouseReleaseEvent(QMouseEvent* event) {
  if (const auto button = plat::ToMouseButton(event->button())) {
    const TPoint at = PositionOf(*event);
    MouseUp(*button, plat::MouseShiftState(*event), at.X, at.Y);
  }
}

void TBackground::enterEvent(QEnterEvent*) { MouseEnter(); }

void TBackground::leaveEvent(QEvent*) { MouseLeave(); }

}  // namespace ka
