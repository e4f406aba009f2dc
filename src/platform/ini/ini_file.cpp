#include "platform/ini/ini_file.h"

#include "ka/base/exception.h"
#include "ka/base/text_lines.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"

namespace plat {
namespace {

// The range covers codes 9 to 13: tab, line feed, vertical tab, form feed and carriage return.
// Bytes above 127 do not match, whether char is signed or not.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The section name of a header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  // The last bracket closes the name, and anything after it is ignored: "[a]b] x" names the
  // section "a]b".
  size_t close = trimmed.rfind(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

// Both views point into the parsed line, so they are valid only while that line is neither changed
// nor destroyed.
struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  // The first "=" separates, so "a=b=c" has the key "a" and the value "b=c". An empty value is
  // allowed, an empty key is not.
  size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::string_view key = Trim(trimmed.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return KeyLine{key, Trim(trimmed.substr(equals + 1))};
}

std::string Unquote(std::string_view value) {
  // The size test keeps a lone quote character from counting as both opening and closing quote; a
  // value of two quotes becomes empty.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::string KeyLineText(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

}  // namespace

IniFile::IniFile(std::string_view text) : lines_(ka::SplitTextLines(text)) {}

IniFile IniFile::Load(std::string_view path) {
  if (path.empty() || !FileExists(path)) return IniFile();
  try {
    return IniFile(ReadFileContents(path));
  } catch (const ka::Exception&) {
    return IniFile();
  }
}

IniFile IniFile::LoadForRewrite(std::string_view path) {
  return FileExists(path) ? IniFile(ReadFileContents(path)) : IniFile();
}

int IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::optional<std::string_view> name = SectionName(lines_[i]);
    // With two sections of the same name, keys found only in the second are never reached.
    if (name && AnsiSameText(*name, section)) return static_cast<int>(i);
  }
  return -1;
}

int IniFile::SectionEnd(int sectionLine) const {
  int i = sectionLine + 1;
  while (i < static_cast<int>(lines_.size()) && !SectionName(lines_[i])) ++i;
  return i;
}

int IniFile::FindKey(int sectionLine, std::string_view key) const {
  int end = SectionEnd(sectionLine);
  for (int i = sectionLine + 1; i < end; ++i) {
    std::optional<KeyLine> parsed = ParseKeyLine(lines_[i]);
    if (parsed && AnsiSameText(parsed->key, key)) return i;
  }
  return -1;
}

std::optional<std::string> IniFile::ReadRaw(std::string_view section, std::string_view key) const {
  int sectionLine = FindSection(section);
  if (sectionLine < 0) return std::nullopt;
  int keyLine = FindKey(sectionLine, key);
  if (keyLine < 0) return std::nullopt;
  return std::string(ParseKeyLine(lines_[keyLine])->value);
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
  std::optional<std::string> raw = ReadRaw(section, key);
  if (!raw) return std::nullopt;
  return Unquote(*raw);
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  const int sectionLine = FindSection(section);
  if (sectionLine < 0) return keys;
  const int end = SectionEnd(sectionLine);
  for (int i = sectionLine + 1; i < end; ++i) {
    const std::optional<KeyLine> parsed = ParseKeyLine(lines_[i]);
    if (parsed && FindKey(sectionLine, parsed->key) == i) keys.emplace_back(parsed->key);
  }
  return keys;
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  int sectionLine = FindSection(section);
  if (sectionLine < 0) {
    // Puts one blank line before the new section, unless the file is empty or already ends in one.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(KeyLineText(key, value));
    return;
  }
  int keyLine = FindKey(sectionLine, key);
  if (keyLine >= 0) {
    // Keeps the key's spelling from the file but drops the blanks around it: "Name = x" becomes
    // "Name=y". The new line is built completely before the assignment destroys the text that the
    // key view points into.
    lines_[keyLine] = KeyLineText(ParseKeyLine(lines_[keyLine])->key, value);
    return;
  }
  // After the section's last non-blank line, so the blank line before the next section stays.
  int insertAt = SectionEnd(sectionLine);
  while (insertAt > sectionLine + 1 && Trim(lines_[insertAt - 1]).empty()) --insertAt;
  // With the lines "[A]", "x=1", an empty line and "[B]", the section ends at index 3, the search
  // steps back to 2, and the key goes in before the empty line.
  lines_.insert(lines_.begin() + insertAt, KeyLineText(key, value));
}

bool IniFile::Remove(std::string_view section, std::string_view key) {
  int sectionLine = FindSection(section);
  if (sectionLine < 0) return false;
  bool removed = false;
  for (int keyLine; (keyLine = FindKey(sectionLine, key)) >= 0; removed = true) {
    lines_.erase(lines_.begin() + keyLine);
  }
  return removed;
}

std::string IniFile::Text() const { return ka::JoinTextLines(lines_); }

void IniFile::Save(std::string_view path) const { ReplaceFileContents(path, Text()); }

std::string ReadProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
  std::optional<std::string> value = IniFile::Load(path).Read(section, key);
  return value ? *value : std::string(defaultValue);
}

void WriteProfileString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value) {
  IniFile file = IniFile::LoadForRewrite(path);
  file.Write(section, key, value);
  file.Save(path);
}

std::string ProgramIniPath() { return ChangeFileExt(ExecutablePath(), ".ini"); }

}  // namespace plat
