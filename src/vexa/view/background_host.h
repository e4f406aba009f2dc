#pragma once

// The half of the System object's host that the scene view's background provides: colour,
// bitmap, update brackets, mouse state, input, the message log and the transition effects, on
// the sprite engine's background. The scene view derives its host from it and adds the
// configuration, the titles and its posted messages.

#include "ka/background.h"
#include "vexa/objects/framework/system_view_interfaces.h"

namespace vx {

class TVxBackgroundHost : public TVxSystemToView {
 public:
  // The background must outlive the host.
  explicit TVxBackgroundHost(ka::TBackground& background) : background_(background) {}

  ka::TBackground* SceneBackground() const override { return &background_; }
  plat::Color BackgroundColor() const override { return background_.Color(); }
  void SetBackgroundColor(plat::Color color) override { background_.SetColor(color); }
  void SetBackgroundBitmap(const plat::Bitmap& bitmap) override { background_.SetBitmap(bitmap); }
  void BeginBackgroundUpdate() override { background_.BeginUpdate(); }
  void EndBackgroundUpdate() override { background_.EndUpdate(); }
  void ResetBackgroundMouseState() override { background_.ResetMouseState(); }
  void SetBackgroundEnabled(bool enabled) override { background_.setEnabled(enabled); }
  void AddOverlayMessage(int32_t type, std::string_view text) override;
  std::unique_ptr<plat::TransitionEffect> NewTransitionEffect(plat::TransitionKind kind,
                                                              int milliseconds) override;

  ka::TBackground& Background() const { return background_; }

 private:
  ka::TBackground& background_;
};

}  // namespace vx
