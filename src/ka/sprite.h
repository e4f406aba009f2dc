#pragma once

// A windowless picture on a background (background.h). The background paints its sprites in
// z-order, routes the left mouse button to the topmost one under the mouse, and lets sprites be
// dragged. Every change is made inside an update bracket of the background, so that the
// outermost bracket paints the union of all changes at once.
//
// Coordinates handed to a sprite's mouse operations and events are sprite coordinates: the
// background's x minus Left, y minus Top.
//
// Sprites are freed with Destroy, never with delete: a handler may destroy the very sprite whose
// event it serves (a script object that ends itself on a click, say), and the sprite's own code
// still runs once the handler returns. While any sprite event runs, a destroyed sprite is only
// taken off its background and silenced; it is freed when the outermost event returns.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "ka/geometry.h"
#include "platform/graphics/canvas.h"
#include "platform/gui/mouse_button.h"
#include "platform/gui/shift_state.h"

namespace ka {

class TBackground;
class TSprite;

inline constexpr std::string_view kBackgroundNotAssignedText = "TSprite: Background not assigned";

// Where a sprite may be dragged unless told otherwise: the standard scene.
inline constexpr TRect kDefaultDragRect{0, 0, 640, 480};

using TMouseButton = plat::MouseButton;
using TShiftState = plat::ShiftState;

using TNotifyEvent = std::function<void(TSprite& sender)>;
using TMouseEvent = std::function<void(TSprite& sender, TMouseButton button,
                                       const TShiftState& shift, int32_t x, int32_t y)>;
using TMouseMoveEvent =
    std::function<void(TSprite& sender, const TShiftState& shift, int32_t x, int32_t y)>;
// The handler may change where a drag step goes and whether it happens.
using TMoveEvent =
    std::function<void(TSprite& sender, TPoint oldPosition, TPoint& newPosition, bool& canMove)>;

// Keeps sprites destroyed meanwhile alive until the outermost scope closes. Every sprite event
// and every mouse message of a background runs inside one.
class TSpriteEventScope {
 public:
  TSpriteEventScope();
  ~TSpriteEventScope();
  TSpriteEventScope(const TSpriteEventScope&) = delete;
  TSpriteEventScope& operator=(const TSpriteEventScope&) = delete;
};

class TSprite {
 public:
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  // Forgets the sprite on its background (as captured and hover sprite), takes it off, drops
  // every event handler and frees it, at once or after the running sprite events return.
  void Destroy();
  // Destroy was called; the sprite is only kept for the code of a running event.
  bool IsDestroyed() const { return destroyed_; }

  TBackground* Background() const { return background_; }
  virtual void SetBackground(TBackground* value);

  bool CanMove() const { return canMove_; }
  void SetCanMove(bool value) { canMove_ = value; }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);
  int32_t Left() const { return left_; }
  void SetLeft(int32_t value);
  int32_t Top() const { return top_; }
  void SetTop(int32_t value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool VisibleToMouse() const { return visibleToMouse_; }
  void SetVisibleToMouse(bool value) { visibleToMouse_ = value; }
  // Whether the sprite's own hit test may use its mask.
  bool MaskMouse() const { return maskMouse_; }
  void SetMaskMouse(bool value) { maskMouse_ = value; }
  // The sprite is the background's hover sprite.
  bool MouseOver() const { return mouseOver_; }
  // A drag is under way.
  bool Moving() const { return moving_; }
  int32_t Tag() const { return tag_; }
  void SetTag(int32_t value) { tag_ = value; }
  // The drag limit; an empty rectangle means no limit.
  const TRect& DragRect() const { return dragRect_; }
  void SetDragRect(const TRect& value) { dragRect_ = value; }
  // The centre when the last drag began.
  TPoint DragStartCenter() const { return dragStartCenter_; }

  virtual int32_t GetWidth() const = 0;
  virtual int32_t GetHeight() const = 0;
  virtual void SetWidth(int32_t value);
  virtual void SetHeight(int32_t value);

  // The index in the background's z-order; both raise kBackgroundNotAssignedText without a
  // background, and the setter refuses an index outside the list before it changes anything.
  int32_t ZOrder() const;
  void SetZOrder(int32_t value);
  void BringToFront();
  void SendToBack();

  // (Left, Top, Left + Width, Top + Height).
  TRect GetBoundsRect() const;
  TPoint GetCenterPoint() const;
  void SetCenterPoint(TPoint point);
  TPoint GetPosition() const { return {left_, top_}; }
  void SetPosition(TPoint point);
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);

  // Background coordinates to sprite coordinates.
  int32_t ToSpriteX(int32_t x) const;
  int32_t ToSpriteY(int32_t y) const;

  // Paints the part of the sprite inside area (background coordinates).
  virtual void Paint(plat::Canvas& canvas, const TRect& area) = 0;
  // Whether the sprite-coordinate point belongs to the sprite.
  virtual bool HitTest(int32_t x, int32_t y) = 0;

  // Mouse input as the background routes it.
  virtual void MouseDown(TMouseButton button, const TShiftState& shift, int32_t x, int32_t y);
  virtual void MouseMove(const TShiftState& shift, int32_t x, int32_t y);
  virtual void MouseUp(TMouseButton button, const TShiftState& shift, int32_t x, int32_t y);
  virtual void MouseEnter();
  virtual void MouseLeave();

  TNotifyEvent OnBeginMove;
  TNotifyEvent OnEndMove;
  TNotifyEvent OnMouseClick;
  TMouseEvent OnMouseDown;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMoveEvent OnMove;

 protected:
  TSprite() = default;
  virtual ~TSprite();

  virtual void DoBeginMove();
  virtual void DoEndMove();
  virtual void DoMouseClick();
  virtual void DoMove(TPoint oldPosition, TPoint& newPosition, bool& canMove);

  // One bracket of the background around invalidating area; nothing without a background.
  void RepaintArea(const TRect& area);

 private:
  friend class TSpriteEventScope;

  void ClearEvents();
  TBackground& RequireBackground() const;

  TBackground* background_ = nullptr;
  TPoint dragStartCenter_;
  bool canMove_ = false;
  bool enabled_ = true;
  int32_t left_ = 0;
  bool visibleToMouse_ = true;
  bool maskMouse_ = true;
  bool mouseOver_ = false;
  TPoint dragOffset_;
  TPoint lastDragPosition_;
  TRect dragRect_ = kDefaultDragRect;
  bool moving_ = false;
  int32_t tag_ = 0;
  int32_t top_ = 0;
  bool visible_ = true;
  bool destroyed_ = false;
};

// Owns a sprite and destroys it (with TSprite::Destroy) when it goes.
struct TSpriteDestroyer {
  void operator()(TSprite* sprite) const { sprite->Destroy(); }
};
template <class T>
using TSpriteOwner = std::unique_ptr<T, TSpriteDestroyer>;

template <class T, class... Args>
TSpriteOwner<T> MakeSprite(Args&&... args) {
  return TSpriteOwner<T>(new T(std::forward<Args>(args)...));
}

}  // namespace ka
