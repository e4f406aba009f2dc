#include "platform/text/ansi_text.h"

#include <array>

namespace plat {
namespace {

// Unicode code points of the bytes 80 to 9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Both tables start as the identity, so a byte that no pair names maps to itself in either
// direction.
struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};

  constexpr CaseTables() {
    for (int i = 0; i < 256; ++i) {
      upper[i] = static_cast<unsigned char>(i);
      lower[i] = static_cast<unsigned char>(i);
    }
    auto pair = [this](int big, int small) {
      upper[small] = static_cast<unsigned char>(big);
      lower[big] = static_cast<unsigned char>(small);
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    // The loop stops at DE because DF + 32 would be FF, which belongs to 9F below. Skipping D7
    // leaves F7 unchanged as well.
    for (int c = 0xC0; c <= 0xDE; ++c) {
      if (c != 0xD7) pair(c, c + 32);
    }
    pair(0x8A, 0x9A);
    pair(0x8C, 0x9C);
    pair(0x8E, 0x9E);
    pair(0x9F, 0xFF);
  }
};

constexpr CaseTables kCase;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Three bytes are enough here, as the largest code point AnsiCharToUnicode gives is 2122. E9 takes
// the middle branch and becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input yields U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  unsigned char lead = Byte(text[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the payload bits of the lead byte: 1F, 0F or 07 for one, two or three further
  // bytes. E2 82 AC starts with 2, grows to 82 and ends as 20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts on it: E2 41 gives U+FFFD and
    // then "A".
    if (i >= text.size() || (Byte(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (Byte(text[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

char AnsiToUpper(char c) { return static_cast<char>(kCase.upper[Byte(c)]); }
char AnsiToLower(char c) { return static_cast<char>(kCase.lower[Byte(c)]); }

std::string AnsiUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiToUpper(c);
  return out;
}

std::string AnsiLowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiToLower(c);
  return out;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int x = kCase.lower[Byte(a[i])];
    int y = kCase.lower[Byte(b[i])];
    // Folding to lower case fixes where the characters between "Z" and "a" sort: "_" (5F) comes
    // before "z" (7A). Data sorted with this order depends on it.
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AnsiCompareText(a, b) == 0;
}

char32_t AnsiCharToUnicode(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) return kHighControlRange[c - 0x80];
  return c;
}

int UnicodeToAnsiChar(char32_t cp) {
  // Code points 80 to 9F are left to the table search: 81 is found there and keeps its value,
  // while 80 is not and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (size_t i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) AppendUtf8(out, AnsiCharToUnicode(Byte(c)));
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    int c = UnicodeToAnsiChar(NextCodePoint(utf8, i));
    out += c < 0 ? '?' : static_cast<char>(c);
  }
  return out;
}

}  // namespace plat
