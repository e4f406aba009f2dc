#include "platform/gui/qt_message_pump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdint>

namespace plat {

class QtMessagePump::DeliveryCounter final : public QObject {
 public:
  uint64_t Count() const { return count_; }

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    ++count_;
    // False lets the event go on to its receiver; the filter only counts.
    return false;
  }

 private:
  uint64_t count_ = 0;
};

QtMessagePump::QtMessagePump() : counter_(std::make_unique<DeliveryCounter>()) {
  QCoreApplication::instance()->installEventFilter(counter_.get());
}

QtMessagePump::~QtMessagePump() {
  // The instance is null once the application is destroyed.
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(counter_.get());
}

void QtMessagePump::ProcessMessages() {
  uint64_t before;
  do {
    before = counter_->Count();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  } while (counter_->Count() != before);
}

void QtMessagePump::WaitForMessages(int maxWaitMilliseconds) {
  QTimer wakeUp;
  wakeUp.setSingleShot(true);
  wakeUp.start(maxWaitMilliseconds);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace plat
