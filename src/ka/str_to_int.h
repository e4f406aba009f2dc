#pragma once

// The integer conversion of texts that scripts and the System object use: blanks before the
// number, an optional sign, then decimal digits, or "$" and hexadecimal digits (either case).
// Decimal values must fit in a signed 32-bit integer; hexadecimal ones may use all 32 bits, so
// "$FFFFFFFF" is -1. The empty text, anything after the digits and values out of range are
// not integers.

#include <cstdint>
#include <string_view>

namespace ka {

// True with the value, or false leaving value unchanged.
bool TryStrToInt(std::string_view text, int32_t& value);

}  // namespace ka
