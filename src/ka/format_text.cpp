#include "ka/format_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "ka/number_text.h"

namespace ka {
namespace {

constexpr int kDefaultFixedDecimals = 2;
constexpr int kDefaultSignificantDigits = 15;
constexpr int kMaxSignificantDigits = 18;
constexpr int kExponentDigits = 3;

struct Specifier {
  std::optional<int> index;
  bool leftAlign = false;
  std::optional<int> width;
  std::optional<int> precision;
  char type = 0;  // lower case
  std::string_view written;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Digits at pos; nothing when there are none or their value passes kMaxFormatWidth.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, bool& tooLarge) {
  if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
  int value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    if (value <= kMaxFormatWidth) value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  if (value > kMaxFormatWidth) tooLarge = true;
  return value;
}

// The specifier that starts with the "%" at start, or nothing when the text there is none.
std::optional<Specifier> ParseSpecifier(std::string_view text, size_t start, bool& tooLarge) {
  Specifier spec;
  size_t pos = start + 1;
  std::optional<int> number = ReadNumber(text, pos, tooLarge);
  if (number && pos < text.size() && text[pos] == ':') {
    spec.index = number;
    ++pos;
    number.reset();
  }
  if (!number) {
    if (pos < text.size() && text[pos] == '-') {
      spec.leftAlign = true;
      ++pos;
    }
    number = ReadNumber(text, pos, tooLarge);
  }
  spec.width = number;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    spec.precision = ReadNumber(text, pos, tooLarge).value_or(0);
  }
  if (pos >= text.size()) return std::nullopt;
  spec.type = Lower(text[pos]);
  if (std::string_view("dusxfnmeg").find(spec.type) == std::string_view::npos) return std::nullopt;
  spec.written = text.substr(start, pos + 1 - start);
  return spec;
}

std::string Padded(std::string digits, char fill, int width) {
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<size_t>(width) - digits.size(), fill);
  return digits;
}

std::string Decimal(int64_t value, std::optional<int> precision) {
  const uint64_t magnitude =
      value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return (value < 0 ? "-" : "") + Padded(std::to_string(magnitude), '0', precision.value_or(0));
}

std::string Hexadecimal(uint64_t value, std::optional<int> precision) {
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789ABCDEF"[value % 16]);
    value /= 16;
  } while (value != 0);
  return Padded(std::move(digits), '0', precision.value_or(0));
}

// "," between groups of three in the integer part of a fixed-point text.
std::string Grouped(const std::string& fixed) {
  const size_t digitsStart = fixed.starts_with('-') ? 1 : 0;
  const size_t digitsEnd = std::min(fixed.find('.'), fixed.size());
  std::string out = fixed.substr(0, digitsStart);
  for (size_t i = digitsStart; i < digitsEnd; ++i) {
    if (i > digitsStart && (digitsEnd - i) % 3 == 0) out += ',';
    out += fixed[i];
  }
  return out + fixed.substr(digitsEnd);
}

// printf's "%.*e" of the value, split into its mantissa text and decimal exponent.
std::pair<std::string, int> ScientificParts(double value, int significant) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
  std::string text = buffer;
  const size_t e = text.find('e');
  return {text.substr(0, e), std::stoi(text.substr(e + 1))};
}

std::string ExponentText(int exponent) {
  return std::string(exponent < 0 ? "E-" : "E+") +
         Padded(std::to_string(std::abs(exponent)), '0', kExponentDigits);
}

std::string WithoutTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

int SignificantDigits(std::optional<int> precision) {
  return std::clamp(precision.value_or(kDefaultSignificantDigits), 1, kMaxSignificantDigits);
}

std::string General(double value, int significant) {
  if (value == 0) return "0";
  auto [mantissa, exponent] = ScientificParts(value, significant);
  if (exponent < -5 || exponent >= significant)
    return WithoutTrailingZeros(mantissa) + ExponentText(exponent);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::max(significant - 1 - exponent, 0), value);
  return WithoutTrailingZeros(buffer);
}

std::string Real(double value, const Specifier& spec) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  switch (spec.type) {
    case 'e': {
      auto [mantissa, exponent] = ScientificParts(value, SignificantDigits(spec.precision));
      return mantissa + ExponentText(exponent);
    }
    case 'g': return General(value, SignificantDigits(spec.precision));
    case 'f': return FormatFixed(value, spec.precision.value_or(kDefaultFixedDecimals));
    default: return Grouped(FormatFixed(value, spec.precision.value_or(kDefaultFixedDecimals)));
  }
}

const char* KindName(char type) {
  if (type == 's') return "text";
  if (type == 'd' || type == 'u' || type == 'x') return "integer";
  return "real";
}

// The specifier's text, or nothing when the value is not of its kind.
std::optional<std::string> Convert(const Specifier& spec, const FormatArg& arg) {
  const auto& value = arg.Value();
  switch (spec.type) {
    case 's': {
      const auto* text = std::get_if<std::string>(&value);
      if (!text) return std::nullopt;
      if (spec.precision && static_cast<size_t>(*spec.precision) < text->size())
        return text->substr(0, *spec.precision);
      return *text;
    }
    case 'd':
    case 'u':
    case 'x': {
      const auto* integer = std::get_if<int64_t>(&value);
      if (!integer) return std::nullopt;
      if (spec.type == 'd') return Decimal(*integer, spec.precision);
      if (spec.type == 'x') return Hexadecimal(static_cast<uint64_t>(*integer), spec.precision);
      return Padded(std::to_string(static_cast<uint64_t>(*integer)), '0',
                    spec.precision.value_or(0));
    }
    default: {
      const auto* real = std::get_if<double>(&value);
      if (!real) return std::nullopt;
      return Real(*real, spec);
    }
  }
}

std::string Aligned(std::string text, const Specifier& spec) {
  const size_t width = static_cast<size_t>(spec.width.value_or(0));
  if (text.size() >= width) return text;
  if (spec.leftAlign) return text.append(width - text.size(), ' ');
  return text.insert(0, width - text.size(), ' ');
}

}  // namespace

FormattedText FormatText(std::string_view format, std::span<const FormatArg> args) {
  FormattedText result;
  size_t next = 0;  // the value the next specifier without an index takes
  for (size_t pos = 0; pos < format.size();) {
    const size_t percent = format.find('%', pos);
    result.text.append(format.substr(pos, percent - pos));
    if (percent == std::string_view::npos) break;
    if (percent + 1 < format.size() && format[percent + 1] == '%') {
      result.text += '%';
      pos = percent + 2;
      continue;
    }
    bool tooLarge = false;
    const std::optional<Specifier> spec = ParseSpecifier(format, percent, tooLarge);
    if (!spec || tooLarge) {
      result.text += '%';
      result.problems.push_back("malformed format specifier at offset " + std::to_string(percent) +
                                " in \"" + std::string(format) + "\"");
      pos = percent + 1;
      continue;
    }
    const size_t index = spec->index ? static_cast<size_t>(*spec->index) : next;
    next = index + 1;
    std::optional<std::string> converted;
    if (index < args.size()) converted = Convert(*spec, args[index]);
    if (converted) {
      result.text += Aligned(std::move(*converted), *spec);
    } else {
      result.text += spec->written;
      result.problems.push_back("format specifier \"" + std::string(spec->written) + "\" in \"" +
                                std::string(format) + "\" has no " + KindName(spec->type) +
                                " value (value " + std::to_string(index) + " of " +
                                std::to_string(args.size()) + ")");
    }
    pos = percent + spec->written.size();
  }
  return result;
}

}  // namespace ka
