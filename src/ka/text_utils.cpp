#include "ka/text_utils.h"

namespace ka {
namespace {

// Without the cast, codes 128 to 255 would be negative where char is signed and would count as
// blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::vector<std::string> SplitByChar(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;  // a final separator leaves start at the end: its empty piece is dropped
  }
  return pieces;
}

void SplitByString(std::string_view text, std::string_view separator,
                   std::vector<std::string>& list) {
  list.clear();
  if (text.empty()) return;
  size_t start = 0;
  if (!separator.empty()) {
    for (size_t end; (end = text.find(separator, start)) != std::string_view::npos;
         start = end + separator.size()) {
      list.emplace_back(text.substr(start, end - start));
    }
  }
  list.emplace_back(text.substr(start));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  for (size_t found; (found = text.find(from, start)) != std::string_view::npos;
       start = found + from.size()) {
    out.append(text.substr(start, found - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

// The result points into the caller's characters and must not outlive them.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string CompactSpaces(std::string_view text) {
  text = Trim(text);
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsBlank(text[i]) && i + 1 < text.size() && IsBlank(text[i + 1]))
      continue;  // keep the run's last
    result += text[i];
  }
  return result;
}

std::string CompactLower(std::string_view text) {
  std::string result = CompactSpaces(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::string IntToStrZero(int32_t value, int width) {
  std::string digits = std::to_string(value);
  // This also returns for zero and negative widths, which the cast to size_t below would turn into
  // huge lengths.
  if (width <= static_cast<int>(digits.size())) return digits;
  return std::string(static_cast<size_t>(width) - digits.size(), '0') + digits;
}

std::string StripTrailingBackslash(std::string_view text) {
  if (!text.empty() && text.back() == '\\') text.remove_suffix(1);
  return std::string(text);
}

int PosFrom(std::string_view text, std::string_view sub, int start) {
  // The range test comes before the cast and the subtraction, so start - 1 is a valid index below.
  if (sub.empty() || start < 1 || static_cast<size_t>(start) > text.size()) return 0;
  // Converts from 1-based to 0-based and back: "bc" in "abcabc" from 3 searches at index 2, finds
  // index 4 and returns 5.
  size_t found = text.find(sub, static_cast<size_t>(start) - 1);
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

bool TextToBool(std::string_view text) {
  if (text == kTrueText) return true;
  if (text == kFalseText) return false;
  std::string message(kInvalidBooleanText);
  message += '"';
  message += text;
  message += '"';
  message += kBooleanWordsText;
  throw EConvertError(message);
}

std::string BoolToText(bool value) { return std::string(value ? kTrueText : kFalseText); }

}  // namespace ka
