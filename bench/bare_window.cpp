// The yardstick of the start-up benchmark: a bare Qt window of the scene's size (width and
// height as arguments) that prints the same time stamps as the player.

#include <QApplication>
#include <QWidget>
#include <string>

#include "app/startup_times.h"

int main(int argc, char** argv) {
  if (vx::StartupTimesWanted()) vx::PrintStartupTime("main");
  QApplication application(argc, argv);
  if (vx::StartupTimesWanted()) vx::PrintFirstPaintTime();
  QWidget window;
  window.setFixedSize(argc > 2 ? std::stoi(argv[1]) : 640, argc > 2 ? std::stoi(argv[2]) : 480);
  QPalette black = window.palette();
  black.setColor(QPalette::Window, Qt::black);
  window.setPalette(black);
  window.setAutoFillBackground(true);
  window.show();
  return application.exec();
}
