#include "vexa/script/method.h"

#include <algorithm>

#include "vexa/core/split_params.h"

namespace vx {
namespace {

constexpr std::string_view kTooFewText = "Too few parameters; ";
constexpr std::string_view kTooManyText = "Too many parameters; ";
constexpr std::string_view kFoundText = " found, total of ";
constexpr std::string_view kRequiredText = " required";
constexpr std::string_view kAllowedText = " allowed";
constexpr std::string_view kUnlimitedMark = "...";
constexpr std::string_view kEitherEqualsMark = "==";

std::string CountText(int64_t found, int32_t min, int32_t max, int32_t limit,
                      std::string_view kindText, std::string_view boundText) {
  std::string range =
      min == max ? std::to_string(limit) : std::to_string(min) + ".." + std::to_string(max);
  return std::string(kindText) + std::to_string(found) + std::string(kFoundText) + range +
         std::string(boundText);
}

// The allowed-values entry of one parameter word.
std::string AllowedEntry(std::string_view word) {
  const size_t equals = word.find('=');
  if (equals == std::string_view::npos) return {};
  // The slashes at both ends let a search for a framed value match whole values: "mode=on/off"
  // gives "/on/off/", in which "/o/" is not found.
  std::string entry = "/" + std::string(word.substr(equals + 1)) + "/";
  // For "op==" the text after the first "=" is "=", so the entry starts as "/=/" and becomes
  // "/=/==/" here.
  if (word.ends_with(kEitherEqualsMark)) entry += std::string(kEitherEqualsMark) + "/";
  return entry;
}

}  // namespace

bool CheckParamCount(int64_t found, int32_t min, int32_t max, std::string& message) {
  if (found < min) {
    message = CountText(found, min, max, min, kTooFewText, kRequiredText);
    return false;
  }
  if (found > max) {
    message = CountText(found, min, max, max, kTooManyText, kAllowedText);
    return false;
  }
  return true;
}

TVxMethod::TVxMethod(std::string name, std::string spec, int32_t data)
    : name_(std::move(name)), spec_(std::move(spec)), data_(data) {}

const TVxMethod::Derived& TVxMethod::Parsed() {
  if (parsed_) return derived_;
  Derived derived;
  if (!spec_.empty()) {
    // Blanks separate words, so "a b ?c" with two blanks and one "?" gives a maximum of 3 and a
    // minimum of 2.
    const auto blanks = std::count(spec_.begin(), spec_.end(), ' ');
    const auto optional = std::count(spec_.begin(), spec_.end(), '?');
    derived.max = static_cast<int32_t>(blanks + 1);
    derived.min = static_cast<int32_t>(derived.max - optional);
    if (spec_.find(kUnlimitedMark) != std::string::npos) {
      derived.max = kUnlimitedParams;
    } else {
      SplitParams(spec_, derived.allowedValues);
      for (std::string& word : derived.allowedValues) word = AllowedEntry(word);
    }
  }
  // Stored only after the whole parse succeeds: if the tokenizer raises an error, parsed_ stays
  // false and the next call parses again.
  derived_ = std::move(derived);
  parsed_ = true;
  return derived_;
}

bool TVxMethod::CheckParams(const std::vector<std::string>& params, std::string& message) {
  const Derived& derived = Parsed();
  if (!CheckParamCount(static_cast<int64_t>(params.size()), derived.min, derived.max, message))
    return false;
  if (derived.max == kUnlimitedParams) return true;
  // Optional parameters may be absent, so the value check stops at the last one given.
  const size_t restricted = std::min(params.size(), derived.allowedValues.size());
  for (size_t k = 0; k < restricted; ++k) {
    const std::string& allowed = derived.allowedValues[k];
    if (allowed.empty()) continue;
    if (allowed.find("/" + params[k] + "/") != std::string::npos) continue;
    message = std::string(kInvalidParameterText) + std::to_string(k + 1) +
              std::string(kCorrectUsageText) + "\r\n" + name_ + " " + spec_;
    return false;
  }
  return true;
}

}  // namespace vx
