#include "platform/text/qt_text.h"

#include <QList>

#include "platform/text/ansi_text.h"

namespace plat {

QString ToQString(std::string_view ansi) {
  QString out;
  out.reserve(static_cast<qsizetype>(ansi.size()));
  for (char c : ansi)
    out.append(QChar(static_cast<char16_t>(AnsiCharToUnicode(static_cast<unsigned char>(c)))));
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  // UCS-4 joins surrogate pairs, so a character beyond FFFF becomes one "?" and not two.
  for (char32_t cp : text.toUcs4()) {
    int c = UnicodeToAnsiChar(cp);
    out += c < 0 ? '?' : static_cast<char>(c);
  }
  return out;
}

}  // namespace plat
