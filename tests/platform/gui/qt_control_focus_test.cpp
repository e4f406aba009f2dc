// Giving a control the focus: what stops it is the control and its parents below the window,
// never the window's own state.

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gui/qt_control_focus.h"

namespace plat {
namespace {

// A window with a panel holding an edit; the window itself is never shown.
struct Form {
  QWidget window;
  QWidget* panel = new QWidget(&window);
  QLineEdit* edit = new QLineEdit(panel);
};

TEST(FocusControl, MakesTheControlItsWindowsFocusedControlEvenWhileTheWindowIsHidden) {
  Form form;
  FocusControl(*form.edit);
  EXPECT_EQ(form.window.focusWidget(), form.edit);
}

TEST(FocusControl, RefusesAControlThatIsHiddenOrDisabledByItselfOrThroughAParent) {
  const struct {
    const char* name;
    std::function<void(Form&)> spoil;
  } cases[] = {
      {"hidden control", [](Form& f) { f.edit->hide(); }},
      {"disabled control", [](Form& f) { f.edit->setEnabled(false); }},
      {"hidden parent", [](Form& f) { f.panel->hide(); }},
      {"disabled parent", [](Form& f) { f.panel->setEnabled(false); }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Form form;
    row.spoil(form);
    try {
      FocusControl(*form.edit);
      ADD_FAILURE() << "focused";
    } catch (const EFocusError& error) {
      EXPECT_EQ(error.Message(), kCannotFocusText);
    }
    EXPECT_NE(form.window.focusWidget(), form.edit);
  }
}

}  // namespace
}  // namespace plat
