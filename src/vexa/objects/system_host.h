#pragma once

// What the System object takes from the program around it: the engine configuration, the main
// form, the scene view and the view's background. The scene view installs its host when it
// exists; messages that need the host raise an assertion failure without one, as the input lock
// does without a main form, and a System object made without one starts with the automatic user.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"
#include "platform/transitions/transition_effect.h"
#include "vexa/vm/object.h"

namespace ka {
class TBackground;
}

namespace vx {

class TVxSystemHost {
 public:
  virtual ~TVxSystemHost() = default;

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
};

// The installed host, or nullptr.
TVxSystemHost* CurrentSystemHost();

// Installs the host for the whole process; nullptr removes it. The caller keeps ownership and
// must outlive its installation.
void InstallSystemHost(TVxSystemHost* host);

}  // namespace vx
