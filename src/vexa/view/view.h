#pragma once

// The scene view: a black control that fills the main form's client area and owns the scene
// background. It receives the two posted messages of the System object (window_messages.h) and
// acts on them only when their WParam is the published System object; their work runs under the
// bytecode guard, so an error in it is reported in an error box and the program goes on.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/graphics/color.h"
#include "vexa/graphics/background.h"

namespace plat {
class PostedMessageEvent;
}

namespace vx {

class TVxViewToSystem;
class TVxDirector;
class TVxViewHost;

class TVxView : public QWidget {
 public:
  using QuitHandler = std::function<void(TVxView& sender)>;

  // Bounds (0, 0, width, height) in the parent, and so has the background. The view installs
  // itself as the System object's host for its lifetime.
  TVxView(QWidget* parent, int32_t width, int32_t height);
  ~TVxView() override;

  TVxBackground* Background() const { return background_; }

  // Where the background does not cover the view; black at the start.
  plat::Color Color() const;
  void SetColor(plat::Color color);

  // Fired after a transition message with routine 0 has left the current scene.
  void SetOnQuit(QuitHandler handler) { onQuit_ = std::move(handler); }

  // The director whose machine the messages' bytecode runs on; nullptr while there is none, and
  // then the messages change nothing.
  void SetDirector(TVxDirector* director) { director_ = director; }

 protected:
  bool event(QEvent* event) override;

 private:
  // The System object when the message comes from it and a director runs, else nullptr.
  TVxViewToSystem* Sender(const plat::PostedMessageEvent& message) const;
  void HandleTransitionTo(const plat::PostedMessageEvent& message);
  void HandleCallNotifyHandler(const plat::PostedMessageEvent& message);

  TVxBackground* background_;
  std::unique_ptr<TVxViewHost> host_;
  TVxDirector* director_ = nullptr;
  QuitHandler onQuit_;
};

}  // namespace vx
