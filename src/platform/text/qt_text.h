#pragma once

// Qt boundary of the 8-bit text module: Windows-1252 bytes to and from QString.

#include <QString>
#include <string>
#include <string_view>

namespace plat {

QString ToQString(std::string_view ansi);

// Characters without a Windows-1252 form become "?".
std::string FromQString(const QString& text);

}  // namespace plat
