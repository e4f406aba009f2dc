#pragma once

// Text helpers shared by every subsystem. All text is 8-bit; "blank characters" here are the
// codes 0 to 32, and the case helpers touch A to Z only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ka/base/exception.h"

namespace ka {

// Raised when a text does not convert to the value asked for.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The two fixed parts around the quoted text in TextToBool's error message.
inline constexpr std::string_view kInvalidBooleanText = "Invalid Boolean value ";
inline constexpr std::string_view kBooleanWordsText = " (must be \"true\" or \"false\")";

inline constexpr std::string_view kTrueText = "true";
inline constexpr std::string_view kFalseText = "false";

// The pieces between separators, in order. The empty text gives no pieces, and the empty piece
// after a final separator is dropped (every other empty piece is kept).
std::vector<std::string> SplitByChar(std::string_view text, char separator);

// Replaces the list by the pieces between occurrences of separator. The last piece is always
// added, even when empty; the empty text gives no pieces. An empty separator never occurs.
void SplitByString(std::string_view text, std::string_view separator,
                   std::vector<std::string>& list);

// The value of a hexadecimal digit of either case, -1 for any other character.
int HexDigit(char c);

// Every occurrence of from replaced by to, searched for from left to right after the text put
// in; an empty from occurs nowhere.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The text without blank characters at both ends.
std::string_view Trim(std::string_view text);

// Removes blank characters at both ends and reduces every inner run of them to the run's last
// character (a blank followed by a tab becomes the tab).
std::string CompactSpaces(std::string_view text);

// CompactSpaces, then A to Z in lower case; every other character stays.
std::string CompactLower(std::string_view text);

// The decimal value right-aligned in width characters, the leading blanks turned to "0". A minus
// sign stays where the alignment put it (-5 in 4 gives "00-5"); a longer number is not cut.
std::string IntToStrZero(int32_t value, int width);

// The text without one final backslash.
std::string StripTrailingBackslash(std::string_view text);

// The 1-based position of the first occurrence of sub that begins at start or later; 0 when
// there is none, when sub is empty or when start is below 1.
int PosFrom(std::string_view text, std::string_view sub, int start);

// True for exactly "true", false for exactly "false" (case matters); any other text raises
// EConvertError.
bool TextToBool(std::string_view text);

std::string BoolToText(bool value);

}  // namespace ka
