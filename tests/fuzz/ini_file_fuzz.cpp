// Arbitrary ini text read with the profile rules. The text the file writes back reads as the
// original did, for every section and key the text names; writing one key then reads back
// exactly the value written (trimmed, on one line) and leaves every other key as it was. The
// value is the text's last line. As the program's ini file, every setting reads within the
// value buffer, and the media directory's files are looked up by the names the text holds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ini/ini_file.h"
#include "platform/text/ansi_text.h"
#include "support/scratch_directory.h"
#include "vexa/res/ini_settings.h"

namespace {

constexpr size_t kMaxNames = 16;
constexpr std::string_view kWrittenKey = "MediaDir";

const vexa_test::ScratchDirectory* folder = nullptr;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Every "[section]" header's name with every "key=" of the text, a few of each.
std::vector<std::pair<std::string, std::string>> NamedPairs(std::string_view text) {
  std::vector<std::string> sections{std::string(plat::kProgramIniSection)};
  std::vector<std::string> keys{std::string(kWrittenKey)};
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.starts_with('[') && line.find(']') != std::string_view::npos && sections.size() < kMaxNames) {
      sections.emplace_back(Trim(line.substr(1, line.rfind(']') - 1)));
    } else if (line.find('=') != std::string_view::npos && keys.size() < kMaxNames) {
      keys.emplace_back(Trim(line.substr(0, line.find('='))));
    }
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& section : sections) {
    for (const std::string& key : keys) pairs.emplace_back(section, key);
  }
  return pairs;
}

std::string LastLine(std::string_view text) {
  const size_t lineBreak = text.find_last_of("\r\n");
  return std::string(Trim(lineBreak == std::string_view::npos ? text : text.substr(lineBreak + 1)));
}

bool IsWrittenKey(const std::string& section, const std::string& key) {
  return plat::AnsiSameText(section, plat::kProgramIniSection) && plat::AnsiSameText(key, kWrittenKey);
}

void CheckProgramSettings(std::string_view text, const std::vector<std::pair<std::string, std::string>>& pairs) {
  const vx::TVxIniSettings settings(folder->Write("kolt.ini", text), folder->Path());
  for (const std::string& directory : {settings.GetMediaDir(), settings.GetUsersDir()}) {
    if (directory.size() > folder->Path().size() + vx::kIniValueBufferSize) __builtin_trap();
  }
  for (const auto& [section, key] : pairs) {
    if (section != plat::kProgramIniSection) break;
    if (settings.GetIniSetting(key).size() >= vx::kIniValueBufferSize) __builtin_trap();
    settings.FindMediaFile(key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = new vexa_test::ScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const plat::IniFile ini(text);
  const plat::IniFile reread(ini.Text());
  const auto pairs = NamedPairs(text);
  for (const auto& [section, key] : pairs) {
    if (ini.ReadRaw(section, key) != reread.ReadRaw(section, key)) __builtin_trap();
  }

  plat::IniFile written = ini;
  const std::string value = LastLine(text);
  written.Write(plat::kProgramIniSection, kWrittenKey, value);
  if (written.ReadRaw(plat::kProgramIniSection, kWrittenKey) != value) __builtin_trap();
  if (plat::IniFile(written.Text()).ReadRaw(plat::kProgramIniSection, kWrittenKey) != value) __builtin_trap();
  for (const auto& [section, key] : pairs) {
    if (!IsWrittenKey(section, key) && written.ReadRaw(section, key) != ini.ReadRaw(section, key)) __builtin_trap();
  }
  CheckProgramSettings(text, pairs);
  return 0;
}
