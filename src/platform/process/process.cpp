#include "platform/process/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"

extern char** environ;

namespace plat {
namespace {

constexpr std::string_view kDocumentOpener = "xdg-open";

// Children stay here until they are reaped, so that a process id is never signalled after the
// system may have given it to another process.
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

void ReapFinishedChildren() {
  // With WNOHANG, waitpid gives 0 for a child that still runs, and that one stays. An id means it
  // was reaped just now, and -1 that there is nothing left to wait for; both drop out of the list.
  std::erase_if(Children(), [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  std::string native = NativePath(path);
  return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(native.c_str(), X_OK) == 0;
}

// "scheme:" of at least two characters, so that a drive letter ("C:") is not taken for one.
bool IsUrl(std::string_view target) {
  size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  auto isSchemeChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
  };
  return std::all_of(target.begin(), target.begin() + colon, isSchemeChar) &&
         ((target[0] >= 'a' && target[0] <= 'z') || (target[0] >= 'A' && target[0] <= 'Z'));
}

// A bare program name on the PATH, as a shell would find it (8-bit path).
std::optional<std::string> FindOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view list = path ? path : "/usr/local/bin:/usr/bin:/bin";
  for (size_t start = 0; start <= list.size();) {
    size_t end = std::min(list.find(':', start), list.size());
    std::string directory = Utf8ToAnsi(list.substr(start, end - start));
    start = end + 1;
    if (directory.empty()) continue;
    if (std::optional<std::string> found = ResolveExisting(JoinPath(directory, name))) {
      if (IsExecutableFile(*found)) return AbsolutePath(*found);
    }
  }
  return std::nullopt;
}

// Every code returned here is below 33, so ShellSucceeded is false for it. ShellOpen relies on
// ENOEXEC keeping a code of its own: it is the sign to try the document handler.
int CodeForSpawnError(int error) {
  switch (error) {
    case ENOENT: return kShellFileNotFound;
    case ENOTDIR: return kShellPathNotFound;
    case EACCES:
    case EPERM: return kShellAccessDenied;
    case ENOMEM:
    case E2BIG: return kShellOutOfMemory;
    case ENOEXEC: return kShellBadFormat;
    default: return kShellOutOfResources;
  }
}

// The code for a path that does not exist: its directory missing, or only the file.
int CodeForMissing(std::string_view path) {
  std::string directory = ExtractFileDir(path);
  return !directory.empty() && !DirectoryExists(directory) ? kShellPathNotFound
                                                           : kShellFileNotFound;
}

// Owns the two posix_spawn objects for one start. Copying is disabled because each copy would
// destroy the same resources again.
class SpawnSettings {
 public:
  explicit SpawnSettings(const std::string& nativeDirectory) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    if (!nativeDirectory.empty()) {
      // The change of directory happens in the child, so this process keeps its own. A failure is
      // kept for Spawn to check, as a constructor returns no value.
      error_ = posix_spawn_file_actions_addchdir_np(&actions_, nativeDirectory.c_str());
    }
    // The child starts with no blocked signals and default handlers for the ones this program
    // ignores (a broken pipe, the file-size limit).
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    // Without these flags posix_spawn would ignore the mask and the default set stored above.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  const posix_spawnattr_t* Attributes() const { return &attributes_; }
  int Error() const { return error_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
  int error_ = 0;
};

// Spawns an existing executable (8-bit path) with 8-bit arguments in a resolved directory.
StartResult Spawn(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& directory) {
  ReapFinishedChildren();
  std::vector<std::string> nativeArguments{NativePath(program)};
  for (const std::string& argument : arguments) nativeArguments.push_back(AnsiToUtf8(argument));
  std::vector<char*> argv;
  // The pointers lead into the strings of nativeArguments, so they are taken only once that vector
  // is complete; a later push_back could move the strings and leave them dangling.
  for (std::string& argument : nativeArguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  SpawnSettings settings(directory.empty() ? std::string() : NativePath(directory));
  if (settings.Error() != 0) return {CodeForSpawnError(settings.Error()), 0};
  pid_t child = 0;
  // posix_spawn does not search the PATH, so argv[0] has to be a full path by now.
  int error = ::posix_spawn(&child, argv[0], settings.Actions(), settings.Attributes(), argv.data(),
                            environ);
  if (error != 0) return {CodeForSpawnError(error), 0};
  Children().push_back(child);
  return {kShellSuccess, child};
}

// The working directory resolved; nothing when it is given and does not exist.
std::optional<std::string> ResolveWorkingDirectory(std::string_view workingDirectory) {
  // An empty string tells Spawn to leave the directory alone, which differs from the empty
  // optional for a directory that does not exist.
  if (workingDirectory.empty()) return std::string();
  std::optional<std::string> resolved = ResolveExisting(workingDirectory);
  if (!resolved || !DirectoryExists(*resolved)) return std::nullopt;
  return resolved;
}

}  // namespace

// As an example, the text a "b c" d\"e gives three arguments: a, then b c, then d"e.
std::vector<std::string> SplitCommandLine(std::string_view parameters) {
  std::vector<std::string> arguments;
  size_t i = 0;
  for (;;) {
    while (i < parameters.size() && IsBlank(parameters[i])) ++i;
    // Checked after the blanks are skipped, so trailing blanks add no empty argument.
    if (i == parameters.size()) return arguments;
    std::string argument;
    bool inQuotes = false;
    while (i < parameters.size() && (inQuotes || !IsBlank(parameters[i]))) {
      size_t backslashes = 0;
      while (i < parameters.size() && parameters[i] == '\\') {
        ++backslashes;
        ++i;
      }
      if (i < parameters.size() && parameters[i] == '"') {
        // Three backslashes and a quote give one backslash and a literal quote; two give one
        // backslash, and the quote then opens or closes a group.
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          argument += '"';
        } else if (inQuotes && i + 1 < parameters.size() && parameters[i + 1] == '"') {
          argument += '"';
          ++i;
        } else {
          inQuotes = !inQuotes;
        }
        ++i;
      } else {
        argument.append(backslashes, '\\');
        // After a run of backslashes the next character is left for the outer loop, which must
        // first check for the end of the text or a separating blank.
        if (backslashes == 0) argument += parameters[i++];
      }
    }
    // Pushed even when empty, so a pair of quotes with nothing inside passes an empty argument.
    arguments.push_back(std::move(argument));
  }
}

StartResult StartProgram(std::string_view program, const std::vector<std::string>& arguments,
                         std::string_view workingDirectory, bool /*hidden*/) {
  std::optional<std::string> directory = ResolveWorkingDirectory(workingDirectory);
  if (!directory) return {kShellPathNotFound, 0};
  std::optional<std::string> resolved = ResolveExisting(program);
  if (!resolved) return {CodeForMissing(program), 0};
  if (!IsExecutableFile(*resolved)) return {kShellAccessDenied, 0};
  return Spawn(AbsolutePath(*resolved), arguments, *directory);
}

int OpenDocument(std::string_view target, std::string_view workingDirectory) {
  std::optional<std::string> directory = ResolveWorkingDirectory(workingDirectory);
  if (!directory) return kShellPathNotFound;
  std::string argument(target);
  if (!IsUrl(target)) {
    std::optional<std::string> resolved = ResolveExisting(target);
    if (!resolved) return CodeForMissing(target);
    // Absolute, so that a name starting with "-" cannot pass for an option of the opener.
    argument = AbsolutePath(*resolved);
  }
  std::optional<std::string> opener = FindOnPath(kDocumentOpener);
  if (!opener) return kShellNoAssociation;
  return Spawn(*opener, {argument}, *directory).code;
}

int ShellOpen(std::string_view file, const std::vector<std::string>& arguments,
              std::string_view workingDirectory, bool hidden) {
  if (file.empty()) return kShellFileNotFound;
  if (IsUrl(file)) return OpenDocument(file, workingDirectory);
  std::optional<std::string> directory = ResolveWorkingDirectory(workingDirectory);
  if (!directory) return kShellPathNotFound;

  std::string path = IsAbsolutePath(file) ? std::string(file) : JoinPath(*directory, file);
  std::optional<std::string> found = ResolveExisting(path);
  bool bareName = ExtractFileDir(file).empty();
  if (!found && bareName) found = FindOnPath(file);
  if (!found) return CodeForMissing(path);

  if (IsExecutableFile(*found)) {
    int code = StartProgram(*found, arguments, *directory, hidden).code;
    // Media on FAT, NTFS or disc file systems marks every file executable: a document that the
    // system cannot run goes to its handler like any other.
    if (code != kShellBadFormat) return code;
  }
  return OpenDocument(*found, *directory);
}

bool CloseProgram(ProcessId process, int timeoutMilliseconds) {
  auto& children = Children();
  auto child = std::find(children.begin(), children.end(), static_cast<pid_t>(process));
  if (process <= 0 || child == children.end()) return false;
  if (::waitpid(process, nullptr, WNOHANG) == 0) {
    ::kill(process, SIGTERM);
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (::waitpid(process, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  children.erase(child);
  return true;
}

}  // namespace plat
