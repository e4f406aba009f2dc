#pragma once

// The one formatter for texts that a course may replace (the installer's texts): a text of
// format specifiers filled from a list of values, where the text, not the code, decides which
// specifiers appear. Nothing the text holds can make it read past its values or misread one:
// a specifier whose value is missing or of another kind is printed as written and reported.
//
// A specifier is "%" [index ":"] ["-"] [width] ["." precision] type, the type one of (upper or
// lower case):
//   d  integer in decimal; the precision is the least number of digits (zeros in front)
//   u  integer in decimal, taken as unsigned 64-bit
//   x  integer in upper-case hexadecimal, taken as unsigned 64-bit; precision as for d
//   s  text; the precision is the most characters taken
//   f  real in fixed point; the precision is the number of decimals (default 2)
//   n  as f, with "," between groups of three digits
//   m  as n (a money amount, without a currency sign)
//   e  real in scientific notation with precision significant digits (default 15) and an
//      exponent of a sign and at least three digits ("1.50000000000000E+003")
//   g  real in the shorter of fixed and scientific notation, precision significant digits
//      (default 15), trailing zeros removed
// and "%%" stands for "%". Specifiers take the values in order; an index takes the value of
// that number (from 0), and the specifiers after it go on from the next one. A width pads to
// that many characters with blanks in front, or behind after "-". Values no specifier takes are
// ignored. Reals print "." as the point whatever the locale, and "INF", "-INF" or "NAN" when not
// finite. Widths and precisions above kMaxFormatWidth count as malformed.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace ka {

inline constexpr int kMaxFormatWidth = 1000;

// One value for a specifier: an integer, a real or a text.
class FormatArg {
 public:
  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T value)
      : value_(static_cast<int64_t>(value)) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(const std::string& text) : value_(text) {}
  FormatArg(const char* text) : value_(std::string(text)) {}

  const std::variant<int64_t, double, std::string>& Value() const { return value_; }

 private:
  std::variant<int64_t, double, std::string> value_;
};

struct FormattedText {
  std::string text;
  // One line per specifier printed as written, saying why (for the developer's log).
  std::vector<std::string> problems;
};

FormattedText FormatText(std::string_view format, std::span<const FormatArg> args);

}  // namespace ka
