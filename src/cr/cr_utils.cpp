#include "cr/cr_utils.h"

#include <algorithm>

#include "ka/rect_utils.h"
#include "ka/text_utils.h"
#include "platform/text/ansi_text.h"

namespace cr {
namespace {

bool EndsSection(std::string_view line) { return line.starts_with('[') || line.ends_with(']'); }

}  // namespace

std::vector<std::string> GetSection(const std::vector<std::string>& lines, std::string_view name) {
  const std::string header = "[" + std::string(name) + "]";
  auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& each) {
    return plat::AnsiSameText(each, header);
  });
  if (line == lines.end()) return {};
  ++line;
  return {line, std::find_if(line, lines.end(),
                             [](const std::string& each) { return EndsSection(each); })};
}

void RemoveBlankAndPrefixedLines(std::vector<std::string>& lines, std::string_view prefix) {
  std::erase_if(lines, [&](const std::string& line) {
    return ka::Trim(line).empty() || line.starts_with(prefix);
  });
}

int FindLinePrefix(const std::vector<std::string>& lines, std::string_view prefix) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(prefix)) return static_cast<int>(i);
  }
  return -1;
}

int64_t RectArea(const ka::TRect& rect) {
  if (ka::IsRectEmpty(rect)) return 0;
  return (int64_t{rect.Right} - rect.Left) * (int64_t{rect.Bottom} - rect.Top);
}

}  // namespace cr
