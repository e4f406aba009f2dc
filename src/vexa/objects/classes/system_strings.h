#pragma once

// The text, list and number services of the System object, as functions of their arguments.
// Positions are 0-based and -1 means "not found".

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// The separator of the list messages: a text of one character is that character, a text of
// "$" and two hexadecimal digits the character of that code (other digits raise the conversion
// error), any other text the character 0.
char ParseCharArg(std::string_view text);

// The position of the first occurrence of part (case-sensitive); -1 when absent or empty.
int32_t StrIndex(std::string_view text, std::string_view part);
// Up to count characters from index (an index below 0 counts as 0); empty past the end.
std::string StrCopy(std::string_view text, int32_t index, int32_t count);
// The text without up to count characters from index; unchanged for an index outside it.
std::string StrDelete(std::string_view text, int32_t index, int32_t count);
// Every occurrence of search replaced, left to right, case-sensitive; an empty search changes
// nothing.
std::string StrReplace(std::string_view text, std::string_view search,
                       std::string_view replacement);
// Without the characters of code 0 to 32 at both ends.
std::string TrimBlanks(std::string_view text);
// Upper-case hexadecimal of the 32 bits, zero-padded to at least digits digits.
std::string IntToHex(int32_t value, int32_t digits);
// The CRC-32 of the text's bytes as a signed value.
int32_t Crc32Value(std::string_view text);

// Products and quotients of two real numbers given as texts with "." as the point, in
// fixed-point with the decimals and every "." replaced by the separator (which may be longer or
// empty); empty when an operand is no number. A zero divider raises ka::EZeroDivide.
std::string MulSceneVar(std::string_view value, std::string_view multiplier, int32_t decimals,
                        std::string_view separator);
std::string DivSceneVar(std::string_view value, std::string_view divider, int32_t decimals,
                        std::string_view separator);

// The random integer from min to max; the engine probe's pair gives 1.
int32_t GetRandom(int32_t min, int32_t max);

}  // namespace vx
