#include "vexa/shell/read_setting.h"

#include <charconv>

#include "ka/assertion.h"
#include "ka/text_utils.h"
#include "platform/dialogs/dialogs.h"
#include "vexa/core/split_params.h"

namespace vx {
namespace {

int32_t ParseDecimal(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars takes a minus sign but no plus; "+-5" must not pass.
  const bool doubleSign = digits.size() < text.size() && digits.starts_with('-');
  if (digits.empty() || doubleSign || error != std::errc() ||
      end != digits.data() + digits.size()) {
    throw ka::EConvertError(InvalidIntegerText(text));
  }
  return value;
}

}  // namespace

std::string OnlyOneParameterText(int lineNumber) {
  return "Error in vexa.cfg line #" + std::to_string(lineNumber) + ": Only one parameter allowed.";
}

std::string InvalidIntegerText(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

std::string ReadSetting(const std::vector<std::string>& lines, std::string_view key,
                        std::string_view defaultValue) {
  const std::string prefix = std::string(key) + " ";
  for (size_t i = lines.size(); i-- > 0;) {
    if (!lines[i].starts_with(prefix)) continue;
    std::vector<std::string> tokens;
    SplitParams(std::string_view(lines[i]).substr(prefix.size()), tokens);
    if (tokens.size() != 1) {
      plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error,
                                            OnlyOneParameterText(static_cast<int>(i) + 1));
      throw ka::EAssertionFailure(kConfigUnit, __LINE__);
    }
    return tokens.front();
  }
  return std::string(defaultValue);
}

bool ReadBoolSetting(const std::vector<std::string>& lines, std::string_view key,
                     bool defaultValue) {
  return ka::TextToBool(ReadSetting(lines, key, ka::BoolToText(defaultValue)));
}

int32_t ReadIntSetting(const std::vector<std::string>& lines, std::string_view key,
                       int32_t defaultValue) {
  return ParseDecimal(ReadSetting(lines, key, std::to_string(defaultValue)));
}

}  // namespace vx
