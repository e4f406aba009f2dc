#pragma once

// The keys file: built-in constants that a site may replace (the archive cipher's constants, the
// engine probe's values). The environment setting VEXA_KEYS_FILE names it; without the setting
// every constant keeps its built-in default. The format is 8-bit text, one "Name=Value" line per
// key, names compared without regard to case; blank lines and lines starting with "#" or ";"
// are skipped, as is everything around a name or value that is blank. Each owner of constants
// reads its own names and ignores the others.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ka/base/exception.h"

namespace ka {

inline constexpr const char* kKeysFileVariable = "VEXA_KEYS_FILE";

// A keys file whose text or values cannot be used. The message names the file and the line or key.
class EKeysFileError : public Exception {
 public:
  using Exception::Exception;
};

class KeysFile {
 public:
  KeysFile() = default;

  // Parses the text of a keys file; origin names it in error messages. A line that is neither
  // blank, a comment nor "Name=Value" raises EKeysFileError.
  static KeysFile Parse(std::string_view text, std::string_view origin);

  // The value of the last line for the name; nothing when the file has none.
  std::optional<std::string> Value(std::string_view name) const;

  const std::string& Origin() const { return origin_; }

  // The text for an error in the named key: "Invalid keys file "origin": name: reason".
  std::string ErrorText(std::string_view name, std::string_view reason) const;

 private:
  std::string origin_;
  std::vector<std::pair<std::string, std::string>> values_;
};

// The keys file of the process, read once on first use from the file that VEXA_KEYS_FILE names;
// an empty one when the setting is unset or empty. A file that cannot be read or parsed raises
// EKeysFileError, on this and on every later call.
const KeysFile& ProcessKeysFile();

}  // namespace ka
