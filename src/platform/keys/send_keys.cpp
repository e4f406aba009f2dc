#include "platform/keys/send_keys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

#include "platform/gui/message_pump.h"
#include "platform/text/ansi_text.h"

namespace plat {
namespace {

// The function number is used only for NamedKey::Function and counts from 1: F5 is Key_F1 + 5 - 1.
Qt::Key QtKey(NamedKey key, int function) {
  switch (key) {
    case NamedKey::Backspace: return Qt::Key_Backspace;
    case NamedKey::Break: return Qt::Key_Pause;
    case NamedKey::CapsLock: return Qt::Key_CapsLock;
    case NamedKey::Delete: return Qt::Key_Delete;
    case NamedKey::Down: return Qt::Key_Down;
    case NamedKey::End: return Qt::Key_End;
    case NamedKey::Enter: return Qt::Key_Return;
    case NamedKey::Escape: return Qt::Key_Escape;
    case NamedKey::Help: return Qt::Key_Help;
    case NamedKey::Home: return Qt::Key_Home;
    case NamedKey::Insert: return Qt::Key_Insert;
    case NamedKey::Left: return Qt::Key_Left;
    case NamedKey::NumLock: return Qt::Key_NumLock;
    case NamedKey::PageDown: return Qt::Key_PageDown;
    case NamedKey::PageUp: return Qt::Key_PageUp;
    case NamedKey::PrintScreen: return Qt::Key_Print;
    case NamedKey::Right: return Qt::Key_Right;
    case NamedKey::ScrollLock: return Qt::Key_ScrollLock;
    case NamedKey::Tab: return Qt::Key_Tab;
    case NamedKey::Up: return Qt::Key_Up;
    case NamedKey::Function: return static_cast<Qt::Key>(Qt::Key_F1 + function - 1);
    case NamedKey::None: break;
  }
  return Qt::Key_unknown;
}

// Qt's key code of a character: the upper-case letter for letters, else its code point.
int CharacterKey(char32_t code) {
  if (code >= 'a' && code <= 'z') return static_cast<int>(code - 'a' + 'A');
  return static_cast<int>(code);
}

QString StrokeText(const KeyStroke& stroke) {
  switch (stroke.key) {
    case NamedKey::None:
      return QString(QChar(
          static_cast<char16_t>(AnsiCharToUnicode(static_cast<unsigned char>(stroke.character)))));
    case NamedKey::Enter: return QStringLiteral("\r");
    case NamedKey::Tab: return QStringLiteral("\t");
    case NamedKey::Backspace: return QStringLiteral("\b");
    case NamedKey::Escape: return QString(QChar(0x1B));
    default: return {};
  }
}

}  // namespace

void SendKeys(std::string_view keys, bool wait) {
  const std::vector<KeyStroke> strokes = ParseSendKeys(keys);
  if (strokes.empty() || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
    return;
  QPointer<QObject> target = QGuiApplication::focusObject();
  if (!target) return;
  for (const KeyStroke& stroke : strokes) {
    Qt::KeyboardModifiers modifiers;
    if (stroke.shift) modifiers |= Qt::ShiftModifier;
    if (stroke.ctrl) modifiers |= Qt::ControlModifier;
    if (stroke.alt) modifiers |= Qt::AltModifier;
    const int key =
        stroke.key == NamedKey::None
            ? CharacterKey(AnsiCharToUnicode(static_cast<unsigned char>(stroke.character)))
            : QtKey(stroke.key, stroke.function);
    const QString text = stroke.ctrl || stroke.alt ? QString() : StrokeText(stroke);
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
  }
  if (wait) ProcessMessages();
}

}  // namespace plat
