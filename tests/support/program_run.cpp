/*
 * Starts a child with posix_spawn, its standard output tied to a pipe whose read end stays here
 * and does not block. There is no reader thread: output is collected only when Wait, WaitForLine
 * or Output drains the pipe. exitCode_ is set once the child has been reaped, and from then on its
 * pid is no longer used for waiting or signalling.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace vexa_test {
namespace {

constexpr std::chrono::milliseconds kPollInterval(10);

// Copies the environment without the variables named in the changes, then appends those that have
// a value, so no name appears twice through a change.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    if (!changes.count(name)) result.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) result.push_back(name + "=" + *value);
  }
  return result;
}

// The pointers refer into texts, which must outlive them and stay unchanged; the closing null ends
// the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A child killed by SIGKILL, signal 9, gives 137.
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

ProgramRun::ProgramRun(const std::string& program, const std::vector<std::string>& arguments,
                           const EnvironmentChanges& environment) {
  int pipeFds[2];
  // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 puts on standard
  // output does not inherit the flag and stays open.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = ChangedEnvironment(environment);
  const int error = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, Pointers(argv).data(),
                                  Pointers(envp).data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (error != 0) {
    ::close(pipeFds[0]);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
  }
  outputFd_ = pipeFds[0];
  ::fcntl(outputFd_, F_SETFL, O_NONBLOCK);
}

ProgramRun::~ProgramRun() {
  // Without an exit code the child has not been reaped, so it is killed and then waited for, which
  // leaves no zombie.
  if (!exitCode_) {
    ::kill(pid_, SIGKILL);
    int status;
    ::waitpid(pid_, &status, 0);
  }
  ::close(outputFd_);
}

std::optional<int> ProgramRun::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!exitCode_) {
    // Draining on every round keeps the child from blocking on a full pipe and so never ending.
    Drain();
    int status;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      exitCode_ = ExitCodeOf(status);
      break;
    }
    // Checked after waitpid, so even a time-out of 0 polls the child once.
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
  // Picks up what the child wrote between the last drain and its end.
  Drain();
  return exitCode_;
}

const std::string& ProgramRun::Output() {
  Drain();
  return output_;
}

bool ProgramRun::WaitForLine(const std::string& start, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Wait drains the pipe as well, so when the child has ended, its last output is searched
    // before giving up.
    const bool ended = Wait(std::chrono::milliseconds(0)).has_value();
    // A match counts at the very start or right after a newline; the line itself may still be
    // incomplete.
    if (output_.starts_with(start) || output_.find("\n" + start) != std::string::npos) return true;
    if (ended || std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

void ProgramRun::Signal(int signal) {
  // After reaping, the system may give the pid to another process.
  if (!exitCode_) ::kill(pid_, signal);
}

void ProgramRun::Drain() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(outputFd_, buffer, sizeof buffer);
    // Covers an empty pipe, where the read fails at once, as well as its end.
    if (n <= 0) return;
    output_.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace vexa_test
