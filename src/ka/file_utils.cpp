#include "ka/file_utils.h"

#include "ka/base/exception.h"
#include "ka/base/text_lines.h"
#include "ka/random.h"
#include "platform/clock/clock.h"
#include "platform/text/ansi_text.h"

namespace ka {
namespace {

constexpr int kUniqueFileAttempts = 1000;

std::vector<std::string>& Params() {
  static std::vector<std::string> params;
  return params;
}

bool IsSambaBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The result is a view into the given text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSambaBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSambaBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Section and parameter names of the Samba configuration ignore case and every blank.
std::string SambaName(std::string_view text) {
  std::string name;
  for (char c : text) {
    if (!IsSambaBlank(c)) name += plat::AnsiToLower(c);
  }
  return name;
}

// The logical lines of the Samba configuration: a line ending in "\" goes on in the next one.
std::vector<std::string> SambaLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& whole : SplitTextLines(text)) {
    std::string_view piece = whole;
    if (!piece.empty() && piece.back() == '\\') {
      line.append(piece.substr(0, piece.size() - 1));
      continue;
    }
    line.append(piece);
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// A hidden entry needs the hidden flag as well as the flag for its kind, file or directory.
bool IsWanted(const plat::DirEntry& entry, unsigned attributes) {
  if (entry.isHidden && !(attributes & kFileAttrHidden)) return false;
  return attributes & (entry.isDirectory ? kFileAttrDirectories : kFileAttrFiles);
}

}  // namespace

std::string GetSpecialFolderPath(int folderId) {
  return folderId == kFolderDesktopDirectory ? plat::DesktopDirectory() : std::string();
}

std::string GetDesktopDir() { return GetSpecialFolderPath(kFolderDesktopDirectory); }

std::string GetTempDir() { return plat::TempDirectory(); }

std::string GetWindowsDir() { return plat::ProgramDataDirectory(); }

// Joins the prefix, the tick count modulo 1000, a random number and the suffix: "~", 57, 4021 and
// ".tmp" give "~574021.tmp". A name is returned only once CreateNewFile reports success; after
// 1000 failed attempts the result is empty.
std::string CreateUniqueFile(std::string_view prefix, std::string_view suffix) {
  for (int attempt = 0; attempt < kUniqueFileAttempts; ++attempt) {
    std::string name(prefix);
    name += std::to_string(plat::TickCount() % 1000);
    name += std::to_string(Random(10000));
    name += suffix;
    if (plat::CreateNewFile(name)) return name;
  }
  return "";
}

std::string CreateTempFile(std::string_view suffix) {
  // The prefix carries the folder, so the file lands in the temporary directory.
  return CreateUniqueFile(plat::JoinPath(GetTempDir(), "~"), suffix);
}

std::string GetNetworkWorkgroup(std::string_view sambaConfigPath) {
  std::string text;
  try {
    text = plat::ReadFileContents(sambaConfigPath);
  } catch (const Exception&) {
    return "";
  }
  // Parameters before the first section belong to [global], as Samba reads them.
  bool inGlobal = true;
  std::string workgroup;
  for (const std::string& rawLine : SambaLines(text)) {
    std::string_view line = Trimmed(rawLine);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      inGlobal =
          close != std::string_view::npos && SambaName(line.substr(1, close - 1)) == "global";
      continue;
    }
    size_t equals = line.find('=');
    if (!inGlobal || equals == std::string_view::npos) continue;
    if (SambaName(line.substr(0, equals)) == "workgroup") {
      workgroup = plat::Utf8ToAnsi(Trimmed(line.substr(equals + 1)));
    }
  }
  return workgroup;
}

// Filtered entries do not reach the callback, and list is merely handed through to it. False means
// that the callback asked to stop, even at the last entry; an empty directory gives true.
bool ForEachFile(std::string_view mask, unsigned attributes, std::vector<std::string>& list,
                 const ForEachFileCallback& callback) {
  std::string directory = plat::ExtractFileDir(mask);
  for (const plat::DirEntry& entry : plat::ListDirectory(directory, plat::ExtractFileName(mask))) {
    if (!IsWanted(entry, attributes)) continue;
    bool stop = false;
    callback(plat::JoinPath(directory, entry.name), entry, list, stop);
    if (stop) return false;
  }
  return true;
}

std::string LowerExt(std::string_view fileName) {
  std::string name = plat::ExtractFileName(fileName);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : plat::AnsiLowerCase(name.substr(dot));
}

void InitParams(int argc, const char* const* argv) {
  // A second call replaces the parameters instead of adding to them.
  Params().clear();
  for (int i = 0; i < argc; ++i) Params().push_back(plat::Utf8ToAnsi(argv[i]));
}

// Index 0 is not counted: an argc of 3 gives 2, and an empty list gives 0 instead of -1.
int GetParamCount() { return Params().empty() ? 0 : static_cast<int>(Params().size()) - 1; }

std::string GetParamStr(int n) {
  // Asks the platform instead of the list, so index 0 works even before InitParams.
  if (n == 0) return plat::ExecutablePath();
  if (n < 0 || n > GetParamCount()) return "";
  return Params()[static_cast<size_t>(n)];
}

}  // namespace ka
