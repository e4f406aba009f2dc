// Test main for binaries that build widgets or paint: gtest_discover_tests runs the binary at build
// time without the test environment, so the offscreen platform is chosen here when none is set.

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
