#include "platform/gui/qt_application_start.h"

#include <QApplication>
#include <QString>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace plat {
namespace {

// A message of Qt's start, kept to be passed on. Qt's file, function and category names are
// literals, so their pointers stay valid.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

struct StartMessages {
  std::mutex mutex;
  std::string program;
  QtMessageHandler previous = nullptr;
  std::vector<HeldMessage> held;
};

// Lives on after the start, for a message of another of Qt's threads that comes late.
StartMessages& Start() {
  static StartMessages start;
  return start;
}

// Qt names the display's problem in a message of its platform category ("qt.qpa.xcb: could not
// connect to display :1") before its fatal one, which only says that no platform started.
QString ReasonFor(const QString& fatalText) {
  for (const HeldMessage& message : Start().held) {
    if (message.category && QString::fromLatin1(message.category).startsWith(u"qt.qpa"))
      return message.text.trimmed();
  }
  return fatalText.section(u'\n', 0, 0).trimmed();
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  StartMessages& start = Start();
  const std::lock_guard lock(start.mutex);
  if (type != QtFatalMsg) {
    start.held.push_back(
        {type, context.file, context.line, context.function, context.category, text});
    return;
  }
  // Qt would abort now: its platform did not start.
  std::fprintf(stderr, "%s: %.*s (%s)\n", start.program.c_str(),
               static_cast<int>(kNoDisplayText.size()), kNoDisplayText.data(),
               ReasonFor(text).toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(kNoDisplayExitCode);
}

}  // namespace

std::unique_ptr<QApplication> NewQtApplication(int& argc, char** argv) {
  StartMessages& start = Start();
  start.program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : std::string();
  start.previous = qInstallMessageHandler(HoldStartMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  std::vector<HeldMessage> held;
  {
    const std::lock_guard lock(start.mutex);
    qInstallMessageHandler(start.previous);
    held = std::move(start.held);
  }
  for (const HeldMessage& message : held) {
    start.previous(
        message.type,
        QMessageLogContext(message.file, message.line, message.function, message.category),
        message.text);
  }
  // Qt takes the environment's locale for everything; the media engine (libmpv) starts only
  // under C numbers. Our own texts never read numbers through the C locale.
  std::setlocale(LC_NUMERIC, "C");
  return application;
}

}  // namespace plat
