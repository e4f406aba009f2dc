#include "ka/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ka/text_utils.h"

namespace ka {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int kSignificantDigits = 15;
constexpr int kMaxDecimals = 18;

}  // namespace

std::string InvalidIntegerText(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid integer value";
  return message;
}

int32_t StrToInt(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  bool hex = false;
  if (at < text.size() && text[at] == '$') {
    hex = true;
    ++at;
  } else if (text.size() - at >= 2 && text[at] == '0' &&
             (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    hex = true;
    at += 2;
  }
  const size_t digitsStart = at;
  uint64_t value = 0;
  for (; at < text.size(); ++at) {
    const int digit = hex ? HexDigit(text[at]) : (IsDigit(text[at]) ? text[at] - '0' : -1);
    if (digit < 0) break;
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    if (value > 0xFFFFFFFFu) throw EConvertError(InvalidIntegerText(text));
  }
  if (at == digitsStart || at != text.size()) throw EConvertError(InvalidIntegerText(text));
  if (hex) {
    const uint32_t bits = static_cast<uint32_t>(value);
    return static_cast<int32_t>(negative ? 0u - bits : bits);
  }
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (value > limit) throw EConvertError(InvalidIntegerText(text));
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(value))
                  : static_cast<int32_t>(value);
}

std::optional<double> ParseReal(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  const std::string_view number = text.substr(first, last - first);
  size_t at = 0;
  if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
  int digits = 0;
  bool point = false;
  for (; at < number.size(); ++at) {
    if (IsDigit(number[at])) {
      ++digits;
    } else if (number[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    ++at;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
    const size_t exponentStart = at;
    while (at < number.size() && IsDigit(number[at])) ++at;
    if (at == exponentStart) return std::nullopt;
  }
  if (at != number.size()) return std::nullopt;
  // from_chars takes no "+"; the syntax has been checked, so it reads the whole rest.
  const std::string_view magnitude = number.substr(number[0] == '+' ? 1 : 0);
  double value = 0;
  auto [end, error] = std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), value);
  if (error != std::errc() || end != magnitude.data() + magnitude.size()) return std::nullopt;
  return value;
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) throw EOverflow(std::string(kOverflowText));
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  // The 15 significant digits and the decimal exponent of the first one.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1, std::fabs(value));
  std::string digits;
  for (const char* c = scientific; *c != 'e'; ++c) {
    if (IsDigit(*c)) digits += *c;
  }
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  // Digit i of `digits` has the weight 10^(exponent - i); keep those down to 10^-decimals.
  const int kept = exponent + 1 + decimals;
  std::string fixed;  // the kept digits as one integer, most significant first
  if (kept >= 0) {
    fixed = digits.substr(0, std::min<size_t>(digits.size(), static_cast<size_t>(kept)));
    if (static_cast<int>(fixed.size()) < kept)
      fixed.append(static_cast<size_t>(kept) - fixed.size(), '0');
    const bool roundUp =
        static_cast<size_t>(kept) < digits.size() && digits[static_cast<size_t>(kept)] >= '5';
    if (roundUp) {
      int i = static_cast<int>(fixed.size()) - 1;
      for (; i >= 0 && fixed[static_cast<size_t>(i)] == '9'; --i)
        fixed[static_cast<size_t>(i)] = '0';
      if (i >= 0) {
        ++fixed[static_cast<size_t>(i)];
      } else {
        fixed.insert(fixed.begin(), '1');
      }
    }
  }
  if (static_cast<int>(fixed.size()) <= decimals) {
    fixed.insert(0, static_cast<size_t>(decimals) + 1 - fixed.size(), '0');
  }
  const size_t whole = fixed.size() - static_cast<size_t>(decimals);
  std::string result = fixed.substr(0, whole);
  if (decimals > 0) result += "." + fixed.substr(whole);
  const bool zero = std::all_of(fixed.begin(), fixed.end(), [](char c) { return c == '0'; });
  if (std::signbit(value) && !zero) result.insert(0, 1, '-');
  return result;
}

}  // namespace ka
