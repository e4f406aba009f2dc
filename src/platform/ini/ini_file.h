#pragma once

// Ini files with the rules of the Windows profile-string calls, on 8-bit text:
// - "[name]" opens a section; the name is the text between "[" and the last "]", trimmed;
// - "key=value": key and value are trimmed of blanks and control white space; the value is kept
//   byte for byte otherwise ("\" and "," mean nothing), and one pair of matching enclosing
//   quotes (' or ") is removed when the value is read;
// - sections and keys compare without regard to case, and the first of several equal ones wins;
// - lines starting with ";", lines without "=" and keys before the first section are ignored.
// Lines end with CR LF, CR or LF when read (ka/base/text_lines.h) and with CR LF when written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string_view text);

  // The file's content; a missing or unreadable file reads as an empty one.
  static IniFile Load(std::string_view path);
  // The file's content before a rewrite: an empty one when the file is missing, and raises when
  // it exists but cannot be read, so that a rewrite never replaces a file it could not read.
  static IniFile LoadForRewrite(std::string_view path);

  // The trimmed value with its quotes, or nothing when the section or key is absent.
  std::optional<std::string> ReadRaw(std::string_view section, std::string_view key) const;
  // The value with one pair of matching enclosing quotes removed.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // The keys of the section in order, each once (as its first line spells it); none when the
  // section is absent.
  std::vector<std::string> Keys(std::string_view section) const;

  // Replaces the key's line in its section, or adds the key at the end of the section, or adds
  // the section at the end of the file. Other lines stay as they were. The value is one line.
  void Write(std::string_view section, std::string_view key, std::string_view value);
  // Removes every line of the key from the section that reads find; false when it had none.
  bool Remove(std::string_view section, std::string_view key);

  std::string Text() const;

  // Replaces the file as a whole (file_system.h ReplaceFileContents).
  void Save(std::string_view path) const;

 private:
  // Index of the header line of the first section of that name, or -1.
  int FindSection(std::string_view section) const;
  // Index of the first line of the key inside the section that starts after sectionLine, or -1.
  int FindKey(int sectionLine, std::string_view key) const;
  // Index of the next section header after line, or the line count.
  int SectionEnd(int sectionLine) const;

  std::vector<std::string> lines_;
};

// The profile-string calls: one value with the default when it is absent (or the file is
// missing or unreadable), and one write, which raises when the existing file cannot be read or
// the new one not written.
std::string ReadProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view defaultValue);
void WriteProfileString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value);

// The ini file beside the executable: its path with the extension ".ini"; every setting of the
// program lies in its section "Settings".
std::string ProgramIniPath();
inline constexpr std::string_view kProgramIniSection = "Settings";

}  // namespace plat
