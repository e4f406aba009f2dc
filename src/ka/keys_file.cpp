#include "ka/keys_file.h"

#include <cstdlib>

#include "ka/base/text_lines.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"

namespace ka {
namespace {

// The cast keeps bytes from 0x80 up from turning negative where char is signed, which would trim
// them as blanks.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// The outcome of the one reading of the process's keys file: the file, or the error to raise.
struct LoadedKeysFile {
  KeysFile keys;
  std::string error;
};

// Failures are returned as text, not thrown: an exception leaving the initializer of the static in
// ProcessKeysFile would make the next call read the file again.
LoadedKeysFile LoadProcessKeysFile() {
  const char* path = std::getenv(kKeysFileVariable);
  if (path == nullptr || *path == '\0') return {};
  std::string ansiPath = plat::Utf8ToAnsi(path);
  std::string text;
  try {
    text = plat::ReadFileContents(ansiPath);
  } catch (const Exception& e) {
    return {{}, "Cannot read keys file \"" + ansiPath + "\": " + e.Message()};
  }
  try {
    return {KeysFile::Parse(text, ansiPath), {}};
  } catch (const EKeysFileError& e) {
    return {{}, e.Message()};
  }
}

}  // namespace

KeysFile KeysFile::Parse(std::string_view text, std::string_view origin) {
  KeysFile keys;
  keys.origin_ = origin;
  int lineNumber = 0;
  for (const std::string& whole : SplitTextLines(text)) {
    std::string_view line = TrimBlanks(whole);
    ++lineNumber;
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    size_t equals = line.find('=');
    std::string_view name =
        TrimBlanks(line.substr(0, equals == std::string_view::npos ? 0 : equals));
    if (name.empty()) {
      throw EKeysFileError("Invalid keys file \"" + keys.origin_ + "\": line " +
                           std::to_string(lineNumber) + " is not Name=Value");
    }
    keys.values_.emplace_back(std::string(name), std::string(TrimBlanks(line.substr(equals + 1))));
  }
  return keys;
}

std::optional<std::string> KeysFile::Value(std::string_view name) const {
  // Searching from the back lets the last of several lines with the same name win.
  for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
    if (plat::AnsiSameText(it->first, name)) return it->second;
  }
  return std::nullopt;
}

std::string KeysFile::ErrorText(std::string_view name, std::string_view reason) const {
  return "Invalid keys file \"" + origin_ + "\": " + std::string(name) + ": " + std::string(reason);
}

const KeysFile& ProcessKeysFile() {
  static const LoadedKeysFile loaded = LoadProcessKeysFile();
  if (!loaded.error.empty()) throw EKeysFileError(loaded.error);
  return loaded.keys;
}

}  // namespace ka
