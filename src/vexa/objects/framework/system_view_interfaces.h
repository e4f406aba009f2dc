#pragma once

// The two interfaces between the scene view and the System object, one for each direction.
//
// TVxViewToSystem is what the view and the main form ask of the System object: its handle (the
// view's WParam check), the scene transition, the deferred call, the key-up callback and the
// session's end. The System object publishes itself when it is created and withdraws when it is
// destroyed; until then the view ignores its messages and the form drops its keys.
//
// TVxSystemToView is what the System object asks of the program around it: the engine
// configuration, the main form, the scene view and the view's background, and the installer of
// missing course parts, whose windows belong to the view's side. The scene view installs its
// host when it exists; messages that need the host raise an assertion failure without one, as
// the input lock does without a main form, and a System object made without one starts with the
// automatic user.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ka/geometry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"
#include "platform/gui/shift_state.h"
#include "platform/transitions/transition_effect.h"
#include "vexa/vm/object.h"

namespace ka {
class TBackground;
}

namespace vx {

class TVxViewToSystem {
 public:
  virtual ~TVxViewToSystem() = default;

  virtual int32_t Handle() const = 0;

  // Leaves the current scene and, unless the routine is 0, builds and starts the new one;
  // returns the transition's elapsed milliseconds.
  virtual int32_t PerformTransition(int32_t sceneRoutine) = 0;

  // Pushes the value and runs the routine.
  virtual void CallScriptProc(int32_t routine, int32_t value) = 0;

  // A key-up that the main form does not handle itself: a Windows virtual-key code.
  virtual void HandleKey(int32_t key, const plat::ShiftState& shift) = 0;

  // The program ends: a session that the session log holds open ends there, as when the course
  // program logs its end.
  virtual void EndSession() = 0;
};

// The published System object, or nullptr.
TVxViewToSystem* PublishedSystem();
void PublishSystem(TVxViewToSystem* system);

class TVxSystemToView {
 public:
  virtual ~TVxSystemToView() = default;

  // The engine configuration: whether users log in by name (the user mode "N"), whether the
  // session log is written, the product name and the scene size.
  virtual bool UsersLogIn() const = 0;
  virtual bool LoggingEnabled() const = 0;
  virtual std::string ProductName() const = 0;
  virtual int SceneWidth() const = 0;
  virtual int SceneHeight() const = 0;

  // The application title; setting it also sets the main form's caption.
  virtual std::string ApplicationTitle() const = 0;
  virtual void SetTitle(std::string_view title) = 0;

  virtual void SetViewColor(plat::Color color) = 0;
  // Posts the view's transition message, or its call-notify message, with the System object's
  // handle and the routine. When the message arrives and still names the System object, the
  // view calls PerformTransition(routine) (routine 0: and then ends the program), or
  // CallScriptProc(routine, 0), under the bytecode guard.
  virtual void PostTransition(TVxHandle system, int32_t routine) = 0;
  virtual void PostCallNotify(TVxHandle system, int32_t routine) = 0;

  // The view's background: the scene surface, on which script objects put their sprites;
  // nullptr for a host without a real one.
  virtual ka::TBackground* SceneBackground() const = 0;
  virtual plat::Color BackgroundColor() const = 0;
  virtual void SetBackgroundColor(plat::Color color) = 0;
  // An empty bitmap empties the background's bitmap.
  virtual void SetBackgroundBitmap(const plat::Bitmap& bitmap) = 0;
  virtual void BeginBackgroundUpdate() = 0;
  // Raises "TBackground: Too many calls to EndUpdate" when no bracket is open; the outermost
  // one repaints at once.
  virtual void EndBackgroundUpdate() = 0;
  // Forgets the pressed, captured and hovered sprites.
  virtual void ResetBackgroundMouseState() = 0;
  // A disabled background drops the learner's input to it.
  virtual void SetBackgroundEnabled(bool enabled) = 0;
  // A line of the developer display's message log (types: 1 audio, 2 debug, 3 session log,
  // 4 scene-script warnings; others as they are).
  virtual void AddOverlayMessage(int32_t type, std::string_view text) = 0;
  // A transition effect on the background's client rectangle.
  virtual std::unique_ptr<plat::TransitionEffect> NewTransitionEffect(plat::TransitionKind kind,
                                                                      int milliseconds) = 0;

  // The scene view's rectangle in screen coordinates; its top left is the client origin that
  // turns the course's view coordinates into screen coordinates for the lab players' windows. A
  // host without a view on a screen gives an empty rectangle at the screen's origin.
  virtual ka::TRect SceneViewScreenRect() const { return {}; }

  // The script trace window of developer mode, which the System object shows and hides and the
  // scene-script interpreters of class 24 write into while it is shown. A host without one
  // shows none and drops the lines.
  virtual void ToggleTraceWindow() {}
  virtual bool TraceWindowVisible() const { return false; }
  virtual void AddTraceLine(std::string_view /*line*/) {}

  // Installs a missing part of the course: the learner is asked, and the part is downloaded and
  // unpacked, or the manual location opened, with the installer's boxes. Returns when the
  // dialogue has ended; the message loop runs meanwhile, so other events run nested. A host
  // without an installer installs nothing.
  virtual void InstallMissingPart(std::string_view /*productName*/, std::string_view /*primary*/,
                                  std::string_view /*secondary*/, std::string_view /*manual*/) {}
};

// The installed host, or nullptr.
TVxSystemToView* CurrentSystemHost();

// Installs the host for the whole process; nullptr removes it. The caller keeps ownership and
// must outlive its installation.
void InstallSystemHost(TVxSystemToView* host);

}  // namespace vx
