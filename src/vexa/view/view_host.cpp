#include "vexa/view/view_host.h"

#include "platform/gui/posted_message.h"
#include "vexa/dialogs/installer.h"
#include "vexa/shell/config.h"
#include "vexa/view/application.h"
#include "vexa/view/trace_window.h"
#include "vexa/view/view.h"
#include "vexa/view/window_messages.h"

namespace vx {

TVxViewHost::TVxViewHost(TVxView& view) : TVxBackgroundHost(*view.Background()), view_(view) {}

bool TVxViewHost::UsersLogIn() const { return GetConfig().UsesSharedUsersDirectory(); }
bool TVxViewHost::LoggingEnabled() const { return GetConfig().Logging(); }
std::string TVxViewHost::ProductName() const { return GetConfig().ProductName(); }
int TVxViewHost::SceneWidth() const { return GetConfig().SceneWidth(); }
int TVxViewHost::SceneHeight() const { return GetConfig().SceneHeight(); }
std::string TVxViewHost::ApplicationTitle() const { return vx::ApplicationTitle(); }
void TVxViewHost::SetTitle(std::string_view title) { SetApplicationTitle(title); }
void TVxViewHost::SetViewColor(plat::Color color) { view_.SetColor(color); }

void TVxViewHost::PostTransition(TVxHandle system, int32_t routine) {
  plat::PostMessage(&view_, GetTransitionToMsg(), static_cast<uint32_t>(system), routine);
}

void TVxViewHost::PostCallNotify(TVxHandle system, int32_t routine) {
  plat::PostMessage(&view_, GetCallNotifyHandlerMsg(), static_cast<uint32_t>(system), routine);
}

ka::TRect TVxViewHost::SceneViewScreenRect() const {
  const QPoint origin = view_.mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y(), origin.x() + view_.width(), origin.y() + view_.height()};
}

void TVxViewHost::ToggleTraceWindow() { vx::ToggleTraceWindow(); }
bool TVxViewHost::TraceWindowVisible() const { return IsTraceWindowVisible(); }
void TVxViewHost::AddTraceLine(std::string_view line) { TraceLine(line); }

void TVxViewHost::InstallMissingPart(std::string_view productName, std::string_view primary,
                                     std::string_view secondary, std::string_view manual) {
  vx::InstallMissingPart(view_.window(), productName, primary, secondary, manual);
}

}  // namespace vx
