#pragma once

// The main form: one fixed-size window whose client area is exactly the configured scene, filled
// by the scene view. Creating it starts the course program: the init routine has run when the
// constructor returns. The form routes key releases to the System object, handles the two
// developer keys, and quits the program in order, also when the window manager closes it.

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/gui/shift_state.h"
#include "vexa/vm/object_manager_interface.h"
#include "vexa/vm/start_environment.h"

namespace plat {
class QtInputLock;
}

namespace vx {

class TVxDirector;
class TVxView;

// The height kept free below a centred form (the task bar's share of the screen).
inline constexpr int kFormBottomReserve = 34;

// Where a form of the outer size goes on a screen: centred, never above or left of the screen.
QPoint FormPosition(int screenWidth, int screenHeight, int outerWidth, int outerHeight);

class TVxForm : public QWidget {
 public:
  // The environment must outlive the form. The caption is the application title.
  TVxForm(int32_t sceneWidth, int32_t sceneHeight, StartEnvironment& environment,
          ObjectManagerFactory createObjectManager);
  ~TVxForm() override;

  TVxView* View() const { return view_; }
  // The course program's director, or nullptr once it has been freed.
  TVxDirector* Director() const { return director_.get(); }

  // The program's orderly end: the quit flag, the end of an open session in the session log,
  // the director's teardown (once no bytecode runs any more), then the window closes and the
  // message loop ends.
  void Quit();
  // Frees the director (once no bytecode runs) and forgets it at once.
  void FreeDirector();

  // What a key release does: the developer's NumLock and F8, otherwise the System object's key
  // callback. The key is a Windows virtual-key code.
  void KeyUp(int32_t key, const plat::ShiftState& shift);

 protected:
  // Key preview: the form sees the key releases of all its controls first.
  bool eventFilter(QObject* receiver, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void StartDirector();
  bool IsInForm(QObject* receiver) const;
  // Places the form by the position rule for its outer size as far as it is known.
  void Centre();
  // A window manager frames the window only after it is shown, and Qt reports no frame before;
  // once the frame is known, this centres the form once more. A window moved later stays.
  void CentreOnceOnTheFrame();

  StartEnvironment& environment_;
  ObjectManagerFactory createObjectManager_;
  TVxView* view_;
  std::unique_ptr<plat::QtInputLock> inputLock_;
  std::unique_ptr<TVxDirector> director_;
  bool quitting_ = false;
  bool centredOnTheFrame_ = false;
  // The release last routed and the widget it was at: Qt hands a release that a control does
  // not accept on to its parents, through the filter again.
  const QEvent* lastRelease_ = nullptr;
  QPointer<QObject> lastReleaseReceiver_;
};

}  // namespace vx
