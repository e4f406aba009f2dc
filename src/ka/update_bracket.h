#pragma once

// The update bracket of a background: how deep brackets are open and the one rectangle that
// everything invalidated since the outermost bracket opened adds up to.

#include "ka/geometry.h"

namespace ka {

class TUpdateBracket {
 public:
  // Opening the outermost bracket forgets what was invalidated before.
  void Open();
  // An empty rectangle adds nothing.
  void Invalidate(const TRect& area);
  // Closes one level (one must be open). True when it was the outermost and something is dirty:
  // then DirtyArea is to be rendered.
  bool Close();

  bool IsOpen() const { return depth_ > 0; }
  int Depth() const { return depth_; }
  const TRect& DirtyArea() const { return dirty_; }

 private:
  int depth_ = 0;
  TRect dirty_;
};

}  // namespace ka
