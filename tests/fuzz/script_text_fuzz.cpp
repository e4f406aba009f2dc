// The texts a course program hands to the System object as numbers, keystrokes and included
// scripts: each either gives its value or raises its own error, never anything else. The first
// byte picks the reader, the rest is its text.
//   StrToInt: a value, or the conversion error naming the text.
//   ParseReal and FormatFixed: an optional value that formats without leading blanks.
//   ParseSendKeys: strokes, or the keystroke error quoting the text.
//   ExpandIncludes: the text split at "\n" into files a.inc, b.inc, ... (blank lines end a
//   file) expands, or raises the resource error of a cycle or of a missing file.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ka/number_text.h"
#include "platform/keys/send_keys.h"
#include "vexa/objects/include_loader/include_loader.h"
#include "vexa/res/res_manager.h"

namespace {

std::map<std::string, std::vector<std::string>> Files(std::string_view text) {
  std::map<std::string, std::vector<std::string>> files;
  char name = 'a';
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(start, end - start));
    if (line.empty()) {
      files[std::string(1, name) + ".inc"] = lines;
      lines.clear();
      ++name;
    } else {
      lines.push_back(line);
    }
    start = end + 1;
  }
  files[std::string(1, name) + ".inc"] = lines;
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      try {
        ka::StrToInt(text);
      } catch (const ka::EConvertError& error) {
        if (error.Message() != ka::InvalidIntegerText(text)) __builtin_trap();
      }
      break;
    case 1:
      if (const std::optional<double> value = ka::ParseReal(text)) {
        const std::string fixed = ka::FormatFixed(*value, static_cast<int>(size % 20));
        if (fixed.empty() || fixed[0] == ' ') __builtin_trap();
      }
      break;
    case 2:
      try {
        if (plat::ParseSendKeys(text).size() > text.size() * 10000) __builtin_trap();
      } catch (const plat::ESendKeysError&) {
      }
      break;
    default: {
      const auto files = Files(text);
      try {
        vx::ExpandIncludes("a.inc", [&](std::string_view name) {
          auto found = files.find(std::string(name));
          if (found == files.end()) throw vx::EVxResError("missing");
          return found->second;
        });
      } catch (const vx::EVxResError&) {
      }
    }
  }
  return 0;
}
