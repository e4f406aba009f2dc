#include "vexa/graphics/custom_control.h"

namespace vx {

void TVxCustomControl::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  hide();
  if (runningEvents_ == 0) delete this;
}

TVxCustomControl::EventScope::~EventScope() {
  if (--control_.runningEvents_ == 0 && control_.destroyed_) delete &control_;
}

}  // namespace vx
