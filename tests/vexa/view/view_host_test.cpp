#include "vexa/view/view_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>

#include "platform/text/qt_text.h"
#include "vexa/objects/framework/system_view_interfaces.h"
#include "vexa/shell/config.h"
#include "vexa/view/application.h"
#include "vexa/view/trace_form.h"
#include "vexa/view/trace_window.h"
#include "vexa/view/view.h"

namespace vx {
namespace {

TEST(ViewHost, TheViewIsTheSystemObjectsHostForItsLifetime) {
  ASSERT_EQ(CurrentSystemHost(), nullptr);
  {
    TVxView view(nullptr, 64, 48);
    TVxSystemToView* host = CurrentSystemHost();
    ASSERT_NE(host, nullptr);
    host->SetViewColor(plat::kBlue);
    EXPECT_EQ(view.Color(), plat::kBlue);
    host->SetBackgroundColor(plat::kGreen);
    EXPECT_EQ(view.Background()->Color(), plat::kGreen);
    host->SetTitle("Deutsch 1");
    EXPECT_EQ(host->ApplicationTitle(), "Deutsch 1");
    EXPECT_EQ(ApplicationTitle(), "Deutsch 1");
  }
  EXPECT_EQ(CurrentSystemHost(), nullptr);
}

TEST(ViewHost, ConfigurationComesFromTheEngineConfiguration) {
  TVxView view(nullptr, 64, 48);
  const TVxSystemToView& host = *CurrentSystemHost();
  const TVxConfig& config = GetConfig();
  EXPECT_EQ(host.UsersLogIn(), config.UsesSharedUsersDirectory());
  EXPECT_EQ(host.LoggingEnabled(), config.Logging());
  EXPECT_EQ(host.ProductName(), config.ProductName());
  EXPECT_EQ(host.SceneWidth(), config.SceneWidth());
  EXPECT_EQ(host.SceneHeight(), config.SceneHeight());
}

TEST(ViewHost, TheTraceWindowIsTheHostsTraceWindow) {
  TVxView view(nullptr, 64, 48);
  TVxSystemToView& host = *CurrentSystemHost();
  ASSERT_FALSE(host.TraceWindowVisible());
  host.ToggleTraceWindow();
  ASSERT_TRUE(IsTraceWindowVisible());
  EXPECT_TRUE(host.TraceWindowVisible());
  host.AddTraceLine("[1] say hello");
  QString shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<TTraceForm*>(widget)) shown = form->Edit()->toPlainText();
  }
  EXPECT_TRUE(shown.endsWith(plat::ToQString("  [1] say hello"))) << plat::FromQString(shown);
  host.ToggleTraceWindow();
  EXPECT_FALSE(IsTraceWindowVisible());
}

}  // namespace
}  // namespace vx
