#pragma once

// The program's Qt application object. Qt ends the process with abort() when its platform
// cannot start: no display, or one that does not answer. Made here, that ends the process with
// one line on standard error that names the problem, and the exit status 1.

#include <memory>
#include <string_view>

class QApplication;

namespace plat {

inline constexpr std::string_view kNoDisplayText = "cannot start without a usable display";
inline constexpr int kNoDisplayExitCode = 1;

// argc and argv as main has them; Qt takes its own options out. Without a display it does not
// return: it writes "program: cannot start without a usable display (Qt's reason)" and exits.
// What Qt says while it starts is held back until it has started, then passed on as usual.
// Numbers of the C library then follow the C locale again (LC_NUMERIC), as the media engine needs.
std::unique_ptr<QApplication> NewQtApplication(int& argc, char** argv);

}  // namespace plat
