#pragma once

// The System object's host in the running program: the engine configuration, the application
// title with the main form's caption, the scene view with its background, to which the two
// window messages are posted, where that view lies on the screen, the script trace window, and
// the installer of missing course parts.

#include "vexa/view/background_host.h"

namespace vx {

class TVxView;

class TVxViewHost final : public TVxBackgroundHost {
 public:
  // The view must outlive the host.
  explicit TVxViewHost(TVxView& view);

  bool UsersLogIn() const override;
  bool LoggingEnabled() const override;
  std::string ProductName() const override;
  int SceneWidth() const override;
  int SceneHeight() const override;
  std::string ApplicationTitle() const override;
  void SetTitle(std::string_view title) override;
  void SetViewColor(plat::Color color) override;
  void PostTransition(TVxHandle system, int32_t routine) override;
  void PostCallNotify(TVxHandle system, int32_t routine) override;
  ka::TRect SceneViewScreenRect() const override;
  void ToggleTraceWindow() override;
  bool TraceWindowVisible() const override;
  void AddTraceLine(std::string_view line) override;
  // The installer's dialogue over the main form, the view's top-level window.
  void InstallMissingPart(std::string_view productName, std::string_view primary,
                          std::string_view secondary, std::string_view manual) override;

 private:
  TVxView& view_;
};

}  // namespace vx
