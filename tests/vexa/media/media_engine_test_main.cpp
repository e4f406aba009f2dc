// The main of the media engine's tests: Qt starts as the program starts it, which leaves the C
// numbers that libmpv needs.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "platform/gui/qt_application_start.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::unique_ptr<QApplication> application = plat::NewQtApplication(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
