/*
 * Maps message names to Qt event types and queues messages as events of those types.
 */
#include "platform/gui/posted_message.h"

#include <QCoreApplication>
#include <map>
#include <string>

#include "platform/text/ansi_text.h"

namespace plat {

int RegisterPostedMessage(std::string_view name) {
  static std::map<std::string, int, AnsiLessText> registered;
  auto [entry, added] = registered.try_emplace(std::string(name), 0);
  // Only a new name takes a number from Qt; the 0 is a placeholder.
  if (added) entry->second = QEvent::registerEventType();
  return entry->second;
}

void PostMessage(QObject* receiver, int message, uint32_t wParam, int32_t lParam) {
  // Qt's event queue takes ownership of the event.
  QCoreApplication::postEvent(receiver, new PostedMessageEvent(message, wParam, lParam));
}

}  // namespace plat
