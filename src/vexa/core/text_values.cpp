/*
 * Looks up and edits small texts held in strings. Property text is cut into views of its lines,
 * one helper finds the first line of a name, and the getter and the setter both build on that
 * pair, so they agree on which line counts. The setter joins all the lines again, which also turns
 * bare LF endings into CR LF.
 */
#include "vexa/core/text_values.h"

#include "ka/random.h"
#include "ka/text_utils.h"
#include "platform/text/ansi_text.h"

namespace vx {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The lines of a property text; a final line break ends the last line rather than starting
// an empty one.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Without a further LF, end is the text's size, so start passes it and the loop stops:
    // "a=1\nb=2" gives two lines, and so does "a=1\nb=2\n".
    start = end + 1;
  }
  return lines;
}

// The index of the first line whose name (the text before its first "=") is name, or -1.
int IndexOfName(const std::vector<std::string_view>& lines, std::string_view name) {
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t equals = lines[i].find('=');
    if (equals != std::string_view::npos && plat::AnsiSameText(lines[i].substr(0, equals), name)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

std::string FindTableRow(const std::vector<std::string>& list, std::string_view key) {
  for (const std::string& row : list) {
    std::string_view line(row);
    // The size test comes first so that key.size() is a valid index. Key "ab" finds "ab" and
    // "ab\tx" but passes over "abc".
    if (line.starts_with(key) && (line.size() == key.size() || line[key.size()] == '\t')) return row;
  }
  return {};
}

std::string GetTextValue(std::string_view text, std::string_view name) {
  std::vector<std::string_view> lines = Lines(text);
  int index = IndexOfName(lines, name);
  if (index < 0) return {};
  std::string_view line = lines[static_cast<size_t>(index)];
  return std::string(line.substr(line.find('=') + 1));
}

std::string SetTextValue(std::string_view text, std::string_view name, std::string_view value) {
  std::vector<std::string_view> lines = Lines(text);
  int index = IndexOfName(lines, name);
  std::string changedLine;  // outlives the views in lines
  if (value.empty()) {
    // Only this line goes; a later line with the same name then becomes the one that decides.
    if (index >= 0) lines.erase(lines.begin() + index);
  } else if (index < 0) {
    changedLine = std::string(name) + "=" + std::string(value);
    lines.push_back(changedLine);
  } else {
    std::string_view line = lines[static_cast<size_t>(index)];
    // The cut runs through the first "=", so "Size=a=b" set to "c" becomes "Size=c".
    changedLine = std::string(line.substr(0, line.find('=') + 1)) + std::string(value);
    lines[static_cast<size_t>(index)] = changedLine;
  }
  std::string result;
  for (std::string_view line : lines) {
    result += line;
    result += kLineBreak;
  }
  return result;
}

std::string MakeRandomPermutation(int32_t low, int32_t high, int digits, std::string_view separator) {
  std::vector<int32_t> left;
  // The 64-bit counter can step past the largest int32_t, so the loop ends even when high is that
  // value.
  for (int64_t n = low; n <= high; ++n) left.push_back(static_cast<int32_t>(n));
  std::string result;
  for (bool first = true; !left.empty(); first = false) {
    auto picked = left.begin() + ka::Random(static_cast<int32_t>(left.size()));
    if (!first) result += separator;
    result += ka::IntToStrZero(*picked, digits);
    // Erasing the drawn number keeps it from being drawn twice. It comes after the number is
    // written because it invalidates picked.
    left.erase(picked);
  }
  return result;
}

}  // namespace vx
