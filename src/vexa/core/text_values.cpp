#include "vexa/core/text_values.h"

#include "ka/base/text_lines.h"
#include "ka/random.h"
#include "ka/text_utils.h"
#include "platform/text/ansi_text.h"

namespace vx {
namespace {

// The index of the first line whose name (the text before its first "=") is name, or -1.
int IndexOfName(const std::vector<std::string>& lines, std::string_view name) {
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t equals = lines[i].find('=');
    if (equals != std::string::npos &&
        plat::AnsiSameText(std::string_view(lines[i]).substr(0, equals), name)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

std::string FindTableRow(const std::vector<std::string>& list, std::string_view key) {
  for (const std::string& row : list) {
    std::string_view line(row);
    if (line.starts_with(key) && (line.size() == key.size() || line[key.size()] == '\t'))
      return row;
  }
  return {};
}

std::string GetTextValue(std::string_view text, std::string_view name) {
  const std::vector<std::string> lines = ka::SplitTextLines(text);
  int index = IndexOfName(lines, name);
  if (index < 0) return {};
  const std::string& line = lines[static_cast<size_t>(index)];
  return line.substr(line.find('=') + 1);
}

std::string SetTextValue(std::string_view text, std::string_view name, std::string_view value) {
  std::vector<std::string> lines = ka::SplitTextLines(text);
  int index = IndexOfName(lines, name);
  if (value.empty()) {
    if (index >= 0) lines.erase(lines.begin() + index);
  } else if (index < 0) {
    lines.push_back(std::string(name) + "=" + std::string(value));
  } else {
    std::string& line = lines[static_cast<size_t>(index)];
    line = line.substr(0, line.find('=') + 1) + std::string(value);
  }
  return ka::JoinTextLines(lines);
}

std::string MakeRandomPermutation(int32_t low, int32_t high, int digits,
                                  std::string_view separator) {
  std::vector<int32_t> left;
  for (int64_t n = low; n <= high; ++n) left.push_back(static_cast<int32_t>(n));
  std::string result;
  for (bool first = true; !left.empty(); first = false) {
    auto picked = left.begin() + ka::Random(static_cast<int32_t>(left.size()));
    if (!first) result += separator;
    result += ka::IntToStrZero(*picked, digits);
    left.erase(picked);
  }
  return result;
}

}  // namespace vx
