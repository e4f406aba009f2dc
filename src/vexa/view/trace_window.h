#pragma once

// The script trace window of developer mode: a separate window listing, with time stamps, the
// scene-script lines as the interpreter runs them and the variables it writes. It is created on
// first demand and costs nothing while hidden: callers ask IsTraceWindowVisible before they
// compose any trace text. The form itself is trace_form.h.

#include <string_view>

class QWidget;

namespace vx {

// The main form, above which the trace window is placed when it is first created; the trace
// window is freed with it.
void SetTraceWindowMainForm(QWidget* mainForm);

// Hides the window when it is shown; otherwise creates it when needed (moving the main form to
// the top of the screen and placing the window below it) and shows it.
void ToggleTraceWindow();

bool IsTraceWindowVisible();

// Adds a line, preceded by a separator line when more than a second passed since the last.
void TraceLine(std::string_view text);

}  // namespace vx
