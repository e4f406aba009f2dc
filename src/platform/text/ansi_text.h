#pragma once

// The one conversion and case module for 8-bit text.
//
// Every text inside the engine (files, literals, scripts, keys, names) is Windows-1252 held in a
// std::string. It becomes UTF-8 only where it meets the Linux file system and Unicode only where
// it meets Qt (qt_text.h). Comparisons "without regard to case" fold through one fixed table, the
// same on every machine whatever the locale.

#include <string>
#include <string_view>

namespace plat {

// Case mapping of one Windows-1252 byte: A-Z, the accented letters C0-DE/E0-FE (but the
// multiplication and division signs), and the pairs S/s caron, OE/oe, Z/z caron, Y/y diaeresis.
char AnsiToUpper(char c);
char AnsiToLower(char c);

std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);

// Compares after folding both texts to lower case: < 0, 0 or > 0, bytes ordered as unsigned.
// Used for every comparison, sort and binary search that ignores case.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);

// Strict weak order for sorted containers that ignore case.
struct AnsiLessText {
  bool operator()(std::string_view a, std::string_view b) const {
    return AnsiCompareText(a, b) < 0;
  }
};

// The Unicode code point of a Windows-1252 byte. The five bytes that the code page leaves
// undefined (81, 8D, 8F, 90, 9D) map to the C1 controls of the same value, so every byte
// round-trips.
char32_t AnsiCharToUnicode(unsigned char c);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int UnicodeToAnsiChar(char32_t codePoint);

// File-system boundary. Bytes without a Windows-1252 form become "?" on the way back.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace plat
