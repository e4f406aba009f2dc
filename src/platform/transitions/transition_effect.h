#pragma once

// Scene transitions: the picture a surface shows is captured before a scene changes, the
// surface goes on showing that picture while the new scene is built underneath, and the new
// picture then replaces it, either dissolving in block by block (the fuse) or at once (the
// flicker-free swap).

#include <memory>

namespace plat {

enum class TransitionKind { Fuse, FlickerFree };

inline constexpr int kFuseDurationMs = 500;

class TransitionEffect {
 public:
  virtual ~TransitionEffect() = default;

  // Captures what the surface shows now; from here until Execute (or the effect's end) the
  // surface keeps showing that picture, whatever is drawn on it meanwhile. Preparing again
  // captures again.
  virtual void Prepare() = 0;
  virtual void SetDuration(int milliseconds) = 0;
  virtual int Duration() const = 0;
  // Brings the surface's current picture in over the captured one and returns when it shows;
  // processes no input meanwhile. Without a captured picture it does nothing.
  virtual void Execute() = 0;
};

}  // namespace plat
