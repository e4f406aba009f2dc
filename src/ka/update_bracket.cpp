/*
 * Counts nested brackets and unites the invalidated areas, so that rendering is due once, at the
 * outermost Close.
 */
#include "ka/update_bracket.h"

#include "ka/internal_check.h"
#include "ka/rect_utils.h"

namespace ka {

void TUpdateBracket::Open() {
  if (depth_ == 0) dirty_ = {};
  ++depth_;
}

void TUpdateBracket::Invalidate(const TRect& area) { dirty_ = UnionRect(dirty_, area); }

bool TUpdateBracket::Close() {
  InternalCheck(depth_ > 0, "TUpdateBracket::Close");
  --depth_;
  // The area stays readable until the next outermost Open.
  return depth_ == 0 && !IsRectEmpty(dirty_);
}

}  // namespace ka
