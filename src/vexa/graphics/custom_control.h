#pragma once

// The base of the controls whose handlers run the course program (the bitmap button and the
// person picture). A handler may destroy the very control whose event it serves (a picture
// object that ends itself on a click, say), and the control's own code still runs once the
// handler returns. So these controls are freed with Destroy, never with delete: while one of the
// control's events runs, a destroyed control is only hidden and fires nothing more, and it is
// freed when its outermost event returns.

#include <QWidget>

namespace vx {

class TVxCustomControl : public QWidget {
 public:
  explicit TVxCustomControl(QWidget* parent) : QWidget(parent) {}

  // Hides the control and frees it, at once or when its running events have returned.
  void Destroy();
  // Destroy was called; the control is only kept for the code of a running event.
  bool IsDestroyed() const { return destroyed_; }

 protected:
  // Every event of the control that fires a handler runs inside one, opened before the first
  // handler; the outermost frees the control when it was destroyed meanwhile, so nothing of the
  // event may follow it.
  class EventScope {
   public:
    explicit EventScope(TVxCustomControl& control) : control_(control) {
      ++control_.runningEvents_;
    }
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

   private:
    TVxCustomControl& control_;
  };

 private:
  int runningEvents_ = 0;
  bool destroyed_ = false;
};

}  // namespace vx
