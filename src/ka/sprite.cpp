#include "ka/sprite.h"

#include <string>
#include <vector>

#include "ka/background.h"
#include "ka/base/exception.h"
#include "ka/ka_list2.h"
#include "ka/rect_utils.h"

namespace ka {
namespace {

// Sprite events run on the GUI thread only, so one count and one list serve every background.
int gEventDepth = 0;
std::vector<TSprite*>& PendingRelease() {
  static std::vector<TSprite*> sprites;
  return sprites;
}

}  // namespace

TSpriteEventScope::TSpriteEventScope() { ++gEventDepth; }

TSpriteEventScope::~TSpriteEventScope() {
  if (--gEventDepth > 0) return;
  std::vector<TSprite*> released;
  // The shared list is emptied before the deletions, so a destructor that opens and closes a scope
  // of its own does not find these sprites there and free them a second time.
  released.swap(PendingRelease());
  for (TSprite* sprite : released) delete sprite;
}

TSprite::~TSprite() = default;

void TSprite::Destroy() {
  if (destroyed_) return;
  // Set first, so that a second Destroy during the same event neither queues nor frees the sprite
  // again.
  destroyed_ = true;
  if (background_ != nullptr) {
    if (background_->captured_ == this) background_->captured_ = nullptr;
    if (background_->hover_ == this) background_->hover_ = nullptr;
  }
  SetBackground(nullptr);
  ClearEvents();
  if (gEventDepth > 0) {
    PendingRelease().push_back(this);
  } else {
    delete this;
  }
}

void TSprite::ClearEvents() {
  OnBeginMove = nullptr;
  OnEndMove = nullptr;
  OnMouseClick = nullptr;
  OnMouseDown = nullptr;
  OnMouseEnter = nullptr;
  OnMouseLeave = nullptr;
  OnMouseMove = nullptr;
  OnMouseUp = nullptr;
  OnMove = nullptr;
}

void TSprite::SetBackground(TBackground* value) {
  if (value == background_) return;
  if (TBackground* old = background_) {
    // A sprite on another background, or on none, takes no more input from this one.
    if (old->hover_ == this) old->hover_ = nullptr;
    if (old->captured_ == this) old->captured_ = nullptr;
    TUpdateLock lock(old);
    old->sprites_.Remove(this);
    if (old->parentWidget() != nullptr) old->InvalidateClient();
  }
  background_ = value;
  if (value != nullptr) {
    TUpdateLock lock(value);
    value->sprites_.Add(this);
    value->InvalidateArea(GetBoundsRect());
  }
}

void TSprite::RepaintArea(const TRect& area) {
  if (background_ == nullptr) return;
  TUpdateLock lock(background_);
  background_->InvalidateArea(area);
}

void TSprite::SetEnabled(bool value) {
  enabled_ = value;
  RepaintArea(GetBoundsRect());
}

void TSprite::SetLeft(int32_t value) {
  if (value == left_) return;
  // The old and the new bounds both need painting, or the image would stay behind at the old
  // place; this lock encloses both RepaintArea calls.
  TUpdateLock lock(background_);
  RepaintArea(GetBoundsRect());
  left_ = value;
  RepaintArea(GetBoundsRect());
}

void TSprite::SetTop(int32_t value) {
  if (value == top_) return;
  TUpdateLock lock(background_);
  RepaintArea(GetBoundsRect());
  top_ = value;
  RepaintArea(GetBoundsRect());
}

void TSprite::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  RepaintArea(GetBoundsRect());
}

// Without effect here: the size comes from the derived class's GetWidth and GetHeight. For a class
// that overrides neither size setter, SetBounds only moves the sprite.
void TSprite::SetWidth(int32_t) {}

void TSprite::SetHeight(int32_t) {}

TBackground& TSprite::RequireBackground() const {
  if (background_ == nullptr) throw Exception(std::string(kBackgroundNotAssignedText));
  return *background_;
}

int32_t TSprite::ZOrder() const { return RequireBackground().sprites_.IndexOf(this); }

void TSprite::SetZOrder(int32_t value) {
  TBackground& background = RequireBackground();
  if (value < 0 || value >= background.SpriteCount()) throw EListIndexError(value);
  TUpdateLock lock(&background);
  background.sprites_.Remove(this);
  // The index counts after the removal, so it is the final place: with A, B, C, moving A to 2
  // first leaves B, C and then gives B, C, A.
  background.sprites_.Insert(value, this);
  background.InvalidateArea(GetBoundsRect());
}

void TSprite::BringToFront() {
  TBackground& background = RequireBackground();
  if (ZOrder() == background.SpriteCount() - 1) return;
  TUpdateLock lock(&background);
  background.sprites_.Remove(this);
  background.sprites_.Add(this);
  background.InvalidateArea(GetBoundsRect());
}

void TSprite::SendToBack() {
  TBackground& background = RequireBackground();
  if (ZOrder() == 0) return;
  TUpdateLock lock(&background);
  background.sprites_.Remove(this);
  background.sprites_.Insert(0, this);
  background.InvalidateArea(GetBoundsRect());
}

TRect TSprite::GetBoundsRect() const { return BoundsRect(left_, top_, GetWidth(), GetHeight()); }

TPoint TSprite::GetCenterPoint() const { return RectCenter(GetBoundsRect()); }

void TSprite::SetCenterPoint(TPoint point) {
  const TPoint centre = GetCenterPoint();
  SetPosition({WrapInt32(int64_t{left_} + point.X - centre.X),
               WrapInt32(int64_t{top_} + point.Y - centre.Y)});
}

void TSprite::SetPosition(TPoint point) {
  TUpdateLock lock(background_);
  SetLeft(point.X);
  SetTop(point.Y);
}

void TSprite::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  TUpdateLock lock(background_);
  SetLeft(left);
  SetTop(top);
  SetWidth(width);
  SetHeight(height);
}

int32_t TSprite::ToSpriteX(int32_t x) const { return WrapInt32(int64_t{x} - left_); }

int32_t TSprite::ToSpriteY(int32_t y) const { return WrapInt32(int64_t{y} - top_); }

void TSprite::DoBeginMove() {
  // Recorded before the handler runs, so that the handler can already read DragStartCenter.
  dragStartCenter_ = GetCenterPoint();
  if (OnBeginMove) OnBeginMove(*this);
}

void TSprite::DoEndMove() {
  if (OnEndMove) OnEndMove(*this);
}

void TSprite::DoMouseClick() {
  if (OnMouseClick) OnMouseClick(*this);
}

void TSprite::DoMove(TPoint oldPosition, TPoint& newPosition, bool& canMove) {
  if (OnMove) OnMove(*this, oldPosition, newPosition, canMove);
}

void TSprite::MouseDown(TMouseButton button, const TShiftState& shift, int32_t x, int32_t y) {
  TSpriteEventScope scope;
  if (destroyed_) return;
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
  // The handler may have destroyed the sprite or changed canMove_, so both are read only now.
  if (destroyed_ || button != TMouseButton::Left || !canMove_) return;
  moving_ = true;
  dragOffset_ = {x, y};
  lastDragPosition_ = GetPosition();
  BringToFront();
  DoBeginMove();
}

void TSprite::MouseMove(const TShiftState& shift, int32_t x, int32_t y) {
  TSpriteEventScope scope;
  if (destroyed_) return;
  if (OnMouseMove) OnMouseMove(*this, shift, x, y);
  if (destroyed_ || !moving_) return;
  TPoint next{WrapInt32(int64_t{left_} + x - dragOffset_.X),
              WrapInt32(int64_t{top_} + y - dragOffset_.Y)};
  if (!IsRectEmpty(dragRect_)) {
    // In this order, so that for a sprite larger than the limit the right and bottom edges win.
    if (next.X < dragRect_.Left) next.X = dragRect_.Left;
    if (int64_t{next.X} + GetWidth() > dragRect_.Right)
      next.X = WrapInt32(int64_t{dragRect_.Right} - GetWidth());
    if (next.Y < dragRect_.Top) next.Y = dragRect_.Top;
    if (int64_t{next.Y} + GetHeight() > dragRect_.Bottom)
      next.Y = WrapInt32(int64_t{dragRect_.Bottom} - GetHeight());
  }
  bool canMove = canMove_;
  DoMove(lastDragPosition_, next, canMove);
  if (destroyed_ || !canMove) return;
  SetPosition(next);
  lastDragPosition_ = GetPosition();
}

void TSprite::MouseUp(TMouseButton button, const TShiftState& shift, int32_t x, int32_t y) {
  TSpriteEventScope scope;
  if (destroyed_ || button != TMouseButton::Left) return;
  // One of three outcomes: a press that began a drag ends with DoEndMove, even if the mouse never
  // moved; otherwise an assigned OnMouseUp takes the place of the click; only with neither can
  // DoMouseClick run.
  if (moving_) {
    moving_ = false;
    DoEndMove();
  } else if (OnMouseUp) {
    OnMouseUp(*this, button, shift, x, y);
  } else if (x >= 0 && x < GetWidth() && y >= 0 && y < GetHeight()) {
    // The bounds decide, not the hit test: a release on a masked-out pixel still clicks.
    DoMouseClick();
  }
}

void TSprite::MouseEnter() {
  TSpriteEventScope scope;
  if (destroyed_) return;
  mouseOver_ = true;
  if (OnMouseEnter) OnMouseEnter(*this);
}

void TSprite::MouseLeave() {
  TSpriteEventScope scope;
  if (destroyed_) return;
  mouseOver_ = false;
  if (OnMouseLeave) OnMouseLeave(*this);
}

}  // namespace ka
