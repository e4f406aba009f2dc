#pragma once

// Messages the engine posts to its own windows and receives later from the event loop: each is
// a Qt event type registered by name, carrying two 32-bit values (WParam, LParam).

#include <QEvent>
#include <QObject>
#include <cstdint>
#include <string_view>

namespace plat {

class PostedMessageEvent final : public QEvent {
 public:
  PostedMessageEvent(int message, uint32_t wParam, int32_t lParam)
      : QEvent(static_cast<QEvent::Type>(message)), wParam_(wParam), lParam_(lParam) {}

  int Message() const { return static_cast<int>(type()); }
  uint32_t WParam() const { return wParam_; }
  int32_t LParam() const { return lParam_; }

 private:
  uint32_t wParam_;
  int32_t lParam_;
};

// The message number for a name; the same name (compared without regard to case) gives the same
// number for the life of the process, different names different numbers.
int RegisterPostedMessage(std::string_view name);

// Queues the message for receiver; its event() gets a PostedMessageEvent when the event loop,
// or a nested ProcessMessages, comes to it.
void PostMessage(QObject* receiver, int message, uint32_t wParam, int32_t lParam);

}  // namespace plat
