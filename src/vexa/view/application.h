#pragma once

// The application's title and its main form, for the whole process. The title is what message
// boxes carry and, once the main form is published, its caption.

#include <string>
#include <string_view>

class QWidget;

namespace vx {

inline constexpr std::string_view kApplicationTitle = "Kolt";

std::string ApplicationTitle();
// Also the caption of the published main form. Needs a QGuiApplication.
void SetApplicationTitle(std::string_view title);

// The main form, or nullptr before it is published and after it is withdrawn (nullptr).
QWidget* MainForm();
void PublishMainForm(QWidget* form);

}  // namespace vx
