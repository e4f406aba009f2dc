#pragma once

// Numbers as script texts: integers in decimal or with "$" in hexadecimal, real numbers with "."
// as the decimal point, and fixed-point output. The same rules on every machine, whatever the
// locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ka/base/exception.h"
#include "ka/text_utils.h"

namespace ka {

// The floating-point errors of arithmetic on script values.
class EZeroDivide : public Exception {
 public:
  using Exception::Exception;
};
class EOverflow : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr std::string_view kZeroDivideText = "Floating point division by zero";
inline constexpr std::string_view kOverflowText = "Floating point overflow";

// "'text' is not a valid integer value", the message of StrToInt's EConvertError.
std::string InvalidIntegerText(std::string_view text);

// A decimal integer, or with "$" (or "0x") before the digits a hexadecimal one of up to eight
// digits, which wraps to a negative value from $80000000 on. Blanks may precede it and a sign
// may precede the digits; nothing may follow them. Anything else, and a decimal value outside
// the 32-bit range, raises EConvertError.
int32_t StrToInt(std::string_view text);

// A real number as the whole text: optional blanks, an optional sign, digits with at most one
// ".", at least one digit, an optional exponent ("e" or "E", an optional sign, digits), optional
// blanks. Nothing for any other text, and for values beyond the double range.
std::optional<double> ParseReal(std::string_view text);

// The value in fixed-point notation with the given number of decimals (0 to 18; others are
// taken as the nearest) and "." as the point: the value is first taken to 15 significant
// digits and then rounded to the decimals, halves away from zero, as the platform's formatting
// did. A value that rounds to zero has no sign. Raises EOverflow for a value that is not finite.
std::string FormatFixed(double value, int decimals);

}  // namespace ka
