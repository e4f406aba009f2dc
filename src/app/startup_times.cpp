#include "app/startup_times.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vx {
namespace {

class FirstPaintWatcher final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::Paint && receiver->isWidgetType()) {
      PrintStartupTime("paint");
      // Unhooking at once keeps later paints from printing. Deletion waits for the event loop
      // because this object's own method is still running.
      QCoreApplication::instance()->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

}  // namespace

bool StartupTimesWanted() {
  return std::getenv(std::string(kStartupTimesVariable).c_str()) != nullptr;
}

void PrintStartupTime(std::string_view label) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const long long micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  // The explicit length is needed because a string_view need not end in a null character.
  std::printf("%.*s %lld\n", static_cast<int>(label.size()), label.data(), micros);
  std::fflush(stdout);
}

void PrintFirstPaintTime() {
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new FirstPaintWatcher(application));
}

}  // namespace vx
