#include "platform/fs/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "ka/base/text_lines.h"
#include "platform/fs/file_replacement.h"
#include "platform/fs/file_stream.h"
#include "platform/text/ansi_text.h"

namespace plat {
namespace {

constexpr std::string_view kProgramName = "vexa";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string WithSlashes(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

size_t LastSeparator(std::string_view path) {
  // i stays one above the index looked at, so the unsigned counter stops at 0 without wrapping and
  // an empty path gives npos.
  for (size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return i - 1;
  }
  return std::string_view::npos;
}

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the end so that the last component is closed like the others. Empty runs
  // are dropped: "a//b\c" gives "a", "b", "c".
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (i > start) parts.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool StatOf(const std::string& path, struct stat& st) {
  // An empty path stands for the current directory, the form in which ResolveExisting starts a
  // relative path.
  return ::stat(NativePath(path.empty() ? "." : path).c_str(), &st) == 0;
}

bool EntryExists(const std::string& path, bool mustBeDirectory) {
  struct stat st;
  // stat follows links, so a dangling link counts as absent here.
  return StatOf(path, st) && (!mustBeDirectory || S_ISDIR(st.st_mode));
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Calls visit(8-bit name) for every entry of a directory but "." and "..", skipping names that
// have no 8-bit form.
template <typename Visit>
void ForEachEntryName(const std::string& directory, Visit visit) {
  DirHandle dir(::opendir(NativePath(directory.empty() ? "." : directory).c_str()));
  // A directory that cannot be opened looks like an empty one to the callers.
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string_view native = entry->d_name;
    if (native == "." || native == "..") continue;
    std::string name = Utf8ToAnsi(native);
    // The name must survive the round trip: otherwise NativePath would later turn the 8-bit form
    // into the name of a different entry.
    if (AnsiToUtf8(name) != native) continue;
    visit(std::move(name));
  }
}

// The entry of the directory whose name equals the given one without regard to case; among
// several the first in byte order, so the choice does not depend on the order of readdir.
std::optional<std::string> FindCaseVariant(const std::string& directory, std::string_view name,
                                           bool mustBeDirectory) {
  std::vector<std::string> variants;
  ForEachEntryName(directory, [&](std::string entry) {
    if (AnsiSameText(entry, name)) variants.push_back(std::move(entry));
  });
  // Byte order puts capitals first, so "README" is preferred to "ReadMe".
  std::sort(variants.begin(), variants.end());
  for (std::string& variant : variants) {
    // The type is checked in sorted order: with a plain file "DATA" and a directory "Data", a
    // search for a directory passes over the first and takes the second.
    if (!mustBeDirectory || EntryExists(JoinPath(directory, variant), true)) return variant;
  }
  return std::nullopt;
}

// A mask matched against a name, both already folded to lower case. "*" backtracks to the
// latest star only, which is enough for a pattern without other special characters.
bool GlobMatch(std::string_view name, std::string_view mask) {
  size_t n = 0, m = 0;
  size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    // The star is tested before the literal comparison, as a "*" in the name itself would
    // otherwise use it up as an ordinary character.
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (starMask != std::string_view::npos) {
      // Lets the latest star take one more character and restarts behind it. With "*ab" against
      // "aab", the "b" fails on the second "a"; the star then takes the first "a" and "ab" matches
      // the rest.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // The name is used up, so what is left of the mask may only have been stars: "a**" matches "a",
  // "a?" does not.
  return m == mask.size();
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The UTF-8 value of an environment variable when it holds an absolute path, else "".
std::string AbsoluteFromEnvironment(const char* name) {
  std::string value = Environment(name);
  // A relative value counts as unset, since its meaning would change with the current directory.
  return !value.empty() && value[0] == '/' ? value : std::string();
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // The loop stops at one character, so the root stays "/".
  return path;
}

std::string HomeDirectoryNative() {
  std::string home = AbsoluteFromEnvironment("HOME");
  if (!home.empty()) return WithoutTrailingSlashes(home);
  // Reached when HOME is unset or relative. The entry lies in storage owned by the C library, so
  // the directory is copied out at once.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

std::string XdgBaseNative(const char* variable, std::string_view fallbackUnderHome) {
  std::string base = AbsoluteFromEnvironment(variable);
  if (!base.empty()) return WithoutTrailingSlashes(base);
  return HomeDirectoryNative() + "/" + std::string(fallbackUnderHome);
}

// Creates every missing directory of a native path with mode 0700, as the XDG rules ask.
void MakeDirectoriesNative(const std::string& path) {
  // Starts at 1 to skip the root, then makes each prefix in turn: "/home", "/home/a",
  // "/home/a/.config". Results are ignored because mkdir fails on directories that already exist;
  // a real failure shows only when the directory is used.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0700);
  }
}

std::string ProgramDirectoryUnder(const char* variable, std::string_view fallbackUnderHome) {
  std::string native = XdgBaseNative(variable, fallbackUnderHome) + "/" + std::string(kProgramName);
  MakeDirectoriesNative(native);
  return Utf8ToAnsi(native);
}

// The desktop line of the user-dirs file, which names localised folders: XDG_DESKTOP_DIR="..."
// holding an absolute path or one that starts with "$HOME/".
std::string DesktopFromUserDirsFile() {
  std::string file = XdgBaseNative("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs";
  std::string text;
  try {
    text = ReadFileContents(Utf8ToAnsi(file));
  } catch (const ka::Exception&) {
    return "";
  }
  constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
  for (const std::string& line : ka::SplitTextLines(text)) {
    if (!line.starts_with(kKey) || !line.ends_with('"')) continue;
    std::string value(line.substr(kKey.size(), line.size() - kKey.size() - 1));
    if (value.starts_with("$HOME/")) value = HomeDirectoryNative() + value.substr(5);
    if (!value.empty() && value[0] == '/') return WithoutTrailingSlashes(value);
  }
  return "";
}

}  // namespace

std::string NativePath(std::string_view path) { return AnsiToUtf8(WithSlashes(path)); }

std::string JoinPath(std::string_view directory, std::string_view name) {
  if (directory.empty()) return WithSlashes(name);
  if (name.empty()) return WithSlashes(directory);
  while (!directory.empty() && IsSeparator(directory.back())) directory.remove_suffix(1);
  while (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
  // A root directory has been stripped to nothing by now, so "/" and "a" give "/a" and not "//a".
  return WithSlashes(directory) + "/" + WithSlashes(name);
}

std::string ExtractFileDir(std::string_view path) {
  size_t separator = LastSeparator(path);
  if (separator == std::string_view::npos) return "";
  if (separator == 0) return "/";
  return WithSlashes(path.substr(0, separator));
}

std::string ExtractFileName(std::string_view path) {
  size_t separator = LastSeparator(path);
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  size_t separator = LastSeparator(path);
  size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
  size_t dot = path.rfind('.');
  std::string changed(path);
  // Comparing with nameStart rules out two dots: one in a directory, as in "a.b/file", and the
  // leading one of ".profile". In both cases the extension is appended. It is added as given, so
  // it must bring its own dot.
  if (dot != std::string_view::npos && dot > nameStart) changed.erase(dot);
  return changed + std::string(extension);
}

std::optional<std::string> ResolveExisting(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::string exact = WithSlashes(path);
  // An exact match needs no directory scan.
  if (EntryExists(exact, false)) return exact;

  std::vector<std::string> parts = Components(path);
  std::string resolved = IsSeparator(path.front()) ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    // Every component but the last has to be a directory for the walk to go on.
    bool mustBeDirectory = i + 1 < parts.size();
    std::string candidate = JoinPath(resolved, part);
    // "." and ".." are accepted unchecked, since ForEachEntryName leaves them out and no variant
    // could be found; the check after the loop covers the finished path.
    if (part == "." || part == ".." || EntryExists(candidate, mustBeDirectory)) {
      resolved = std::move(candidate);
      continue;
    }
    std::optional<std::string> variant = FindCaseVariant(resolved, part, mustBeDirectory);
    if (!variant) return std::nullopt;
    // The choice is final for this component: later ones are searched only below it, with no
    // return to another variant.
    resolved = JoinPath(resolved, *variant);
  }
  if (!EntryExists(resolved, false)) return std::nullopt;
  return resolved;
}

std::string ResolveForCreate(std::string_view path) {
  std::string name = ExtractFileName(path);
  std::string directory = ExtractFileDir(path);
  // The path is empty or ends in a separator, so there is no last component to match.
  if (name.empty()) return WithSlashes(path);
  // An unresolved directory is kept as given, and the caller's system call then fails on it.
  if (!directory.empty()) directory = ResolveExisting(directory).value_or(directory);
  std::string candidate = JoinPath(directory, name);
  struct stat st;
  // lstat makes a dangling link count as present, so the exact name is kept and no case variant is
  // taken in its place.
  if (::lstat(NativePath(candidate).c_str(), &st) == 0) return candidate;
  std::optional<std::string> variant = FindCaseVariant(directory, name, false);
  return variant ? JoinPath(directory, *variant) : candidate;
}

bool FileExists(std::string_view path) {
  std::optional<std::string> resolved = ResolveExisting(path);
  struct stat st;
  // Links are followed, so a link to a regular file counts, while directories and devices do not.
  return resolved && StatOf(*resolved, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
  std::optional<std::string> resolved = ResolveExisting(path);
  return resolved && EntryExists(*resolved, true);
}

int64_t FileSize(std::string_view path) {
  std::optional<std::string> resolved = ResolveExisting(path);
  struct stat st;
  if (!resolved || !StatOf(*resolved, st) || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

int64_t FileModificationTime(std::string_view path) {
  std::optional<std::string> resolved = ResolveExisting(path);
  struct stat st;
  if (!resolved || !StatOf(*resolved, st) || !S_ISREG(st.st_mode)) return -1;
  return st.st_mtime;
}

bool CreateNewFile(std::string_view path) {
  std::string target = ResolveForCreate(path);
  if (ExtractFileName(target).empty()) return false;
  int fd = ::open(NativePath(target).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0600);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

bool RemoveFile(std::string_view path) {
  std::string native = NativePath(ResolveForCreate(path));
  struct stat st;
  // lstat sees a link to a directory as a link, so the link can be removed; real directories are
  // refused.
  if (::lstat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(native.c_str()) == 0;
}

bool CreateDirectory(std::string_view path) {
  // An existing case variant becomes the target, so mkdir fails on it instead of making a second
  // directory that differs only in case.
  return ::mkdir(NativePath(ResolveForCreate(path)).c_str(), 0777) == 0;
}

bool CreateDirectoryPath(std::string_view path, unsigned mode) {
  if (DirectoryExists(path)) return true;
  const std::string parent = ExtractFileDir(path);
  if (!parent.empty() && parent != WithSlashes(path) && !CreateDirectoryPath(parent, mode))
    return false;
  const std::string native = NativePath(ResolveForCreate(path));
  if (::mkdir(native.c_str(), mode) == 0) return ::chmod(native.c_str(), mode) == 0;
  return errno == EEXIST && DirectoryExists(path);
}

std::vector<std::string> PathComponents(std::string_view path) { return Components(path); }

bool IsContainedPath(std::string_view path) {
  if (IsAbsolutePath(path)) return false;
  if (path.size() >= 2 && path[1] == ':') return false;
  for (const std::string& component : Components(path)) {
    if (component == "..") return false;
  }
  return true;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  std::string foldedName = AnsiLowerCase(name);
  std::string foldedMask = AnsiLowerCase(mask);
  if (GlobMatch(foldedName, foldedMask)) return true;
  // Second try without the final ".*": "readme.*" is matched as "readme", and "*.*" as "*".
  return foldedMask.ends_with(".*") &&
         GlobMatch(foldedName, std::string_view(foldedMask).substr(0, foldedMask.size() - 2));
}

std::vector<DirEntry> ListDirectory(std::string_view directory, std::string_view mask) {
  std::vector<DirEntry> entries;
  // ResolveExisting rejects an empty path, but here it means the current directory, so it is
  // passed on as it is.
  std::optional<std::string> resolved =
      directory.empty() ? std::optional<std::string>("") : ResolveExisting(directory);
  if (!resolved) return entries;
  ForEachEntryName(*resolved, [&](std::string name) {
    if (!MatchesMask(name, mask)) return;
    DirEntry entry;
    struct stat st;
    std::string native = NativePath(JoinPath(*resolved, name));
    // The fallback to lstat serves dangling links: they are still listed, as non-directories of
    // size 0. If both calls fail, the defaults of DirEntry remain.
    if (::stat(native.c_str(), &st) == 0 || ::lstat(native.c_str(), &st) == 0) {
      entry.isDirectory = S_ISDIR(st.st_mode);
      entry.size = S_ISREG(st.st_mode) ? st.st_size : 0;
    }
    // Has to come before the move below, which empties name.
    entry.isHidden = name[0] == '.';
    entry.name = std::move(name);
    entries.push_back(std::move(entry));
  });
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
    int order = AnsiCompareText(a.name, b.name);
    // Names that differ only in case compare as equal, so their bytes decide; the result then does
    // not depend on the order of readdir.
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return entries;
}

std::string ReadFileContents(std::string_view path) {
  // Reads until Read returns 0 instead of asking for the size first, so the content may grow or
  // have no known size. A failing read throws, and no partial content is returned.
  FileStream stream(path, FileStream::Mode::OpenRead);
  std::string bytes;
  char chunk[64 * 1024];
  while (int64_t n = stream.Read(chunk, sizeof chunk)) bytes.append(chunk, static_cast<size_t>(n));
  return bytes;
}

void ReplaceFileContents(std::string_view path, std::string_view bytes, NewFileAccess access) {
  FileReplacement file(path, access == NewFileAccess::OwnerOnly ? 0600 : 0644,
                       ReplacedFileMode::Kept);
  file.Write(bytes.data(), bytes.size());
  file.Commit();
}

std::string TempDirectory() {
  std::string value = AbsoluteFromEnvironment("TMPDIR");
  return Utf8ToAnsi(value.empty() ? "/tmp" : WithoutTrailingSlashes(value));
}

std::string DesktopDirectory() {
  std::string desktop = AbsoluteFromEnvironment("XDG_DESKTOP_DIR");
  // Each source is asked only when the one before gave nothing, so the environment variable
  // outranks the user-dirs file.
  if (desktop.empty()) desktop = DesktopFromUserDirsFile();
  if (desktop.empty()) desktop = HomeDirectoryNative() + "/Desktop";
  return Utf8ToAnsi(WithoutTrailingSlashes(desktop));
}

std::string ProgramDataDirectory() {
  return ProgramDirectoryUnder("XDG_DATA_HOME", ".local/share");
}

std::string ProgramStateDirectory() {
  return ProgramDirectoryUnder("XDG_STATE_HOME", ".local/state");
}

std::string ProgramConfigDirectory() { return ProgramDirectoryUnder("XDG_CONFIG_HOME", ".config"); }

std::string RuntimeDirectory() {
  std::string runtime = AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
  struct stat info;
  // The variable may outlive the directory it names, so its existence is checked; the fallback
  // creates its own directory on the way.
  if (!runtime.empty() && ::stat(runtime.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return Utf8ToAnsi(WithoutTrailingSlashes(runtime));
  }
  return ProgramStateDirectory();
}

std::string ExecutablePath() {
  std::string buffer(256, '\0');
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return "";
    // readlink neither ends the text with a null nor reports truncation. A completely filled
    // buffer may therefore be cut short: 256 bytes in a buffer of 256 are read again with 512.
    if (static_cast<size_t>(n) < buffer.size()) return Utf8ToAnsi(buffer.substr(0, n));
    buffer.resize(buffer.size() * 2);
  }
}

std::string ExecutableDirectory() { return ExtractFileDir(ExecutablePath()); }

std::string CurrentDirectory() {
  std::string buffer(256, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE alone means that the buffer is too small; any other error would repeat for ever.
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
  // c_str() ends the text at the null written by getcwd and leaves out the unused rest of the
  // buffer.
  return Utf8ToAnsi(buffer.c_str());
}

bool IsAbsolutePath(std::string_view path) { return !path.empty() && IsSeparator(path.front()); }

std::string AbsolutePath(std::string_view path) {
  return IsAbsolutePath(path) ? std::string(path) : JoinPath(CurrentDirectory(), path);
}

bool SetCurrentDirectory(std::string_view path) {
  std::optional<std::string> resolved = ResolveExisting(path);
  // The current directory belongs to the whole process, so this changes what relative paths mean
  // for every thread.
  return resolved && ::chdir(NativePath(*resolved).c_str()) == 0;
}

bool IsOnOpticalDisc(std::string_view path) {
  // Magic numbers of the statfs file-system types.
  constexpr long kIso9660 = 0x9660;
  constexpr long kUdf = 0x15013346;
  std::string native = NativePath(path);
  for (;;) {
    struct statfs info;
    if (::statfs(native.c_str(), &info) == 0) return info.f_type == kIso9660 || info.f_type == kUdf;
    // Nothing lies above these two, so the climb ends here; every other path gets shorter or
    // becomes "." in the next step.
    if (native == "/" || native == ".") return false;
    size_t slash = native.find_last_of('/');
    // Drops the last component: "/mnt/cd/x" is followed by "/mnt/cd", "/mnt" and "/", while a bare
    // name goes on to ".".
    native = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
  }
}

}  // namespace plat
