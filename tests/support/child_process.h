#pragma once

// A forked child process for tests of what several processes do to the same files: the child
// runs a function and leaves with its result through _exit (no destructors, no test runner
// code); two pipes let parent and child wait for each other.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace vexa_test {

class ChildProcess {
 public:
  // Forks; the child runs body and exits with its result (an exception exits with 99).
  explicit ChildProcess(const std::function<int(ChildProcess&)>& body) {
    if (::pipe(toParent_) != 0 || ::pipe(toChild_) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      ::close(toParent_[0]);
      ::close(toChild_[1]);
      int code = 99;
      try {
        code = body(*this);
      } catch (...) {
      }
      ::_exit(code);
    }
    ::close(toParent_[1]);
    ::close(toChild_[0]);
  }
  ~ChildProcess() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(toParent_[0]);
    ::close(toChild_[1]);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Child side.
  void SignalParent() { Send(toParent_[1]); }
  bool WaitForParent() { return Receive(toChild_[0]); }
  // Writes a 32-bit number to the parent.
  void Report(int value) {
    if (::write(toParent_[1], &value, sizeof value) != sizeof value) ::_exit(98);
  }

  // Parent side. WaitForChild is false when the child ended without signalling.
  void SignalChild() { Send(toChild_[1]); }
  bool WaitForChild() { return Receive(toParent_[0]); }
  // Reads the next number the child reported; false when it ended first.
  bool ReadReport(int& value) {
    return ::read(toParent_[0], &value, sizeof value) == sizeof value;
  }
  // Reads every number the child reported until it ended; calls seen for each.
  void ReadReports(const std::function<void(int)>& seen) {
    int value = 0;
    while (ReadReport(value)) seen(value);
  }

  void Kill() { ::kill(pid_, SIGKILL); }

  // The exit code, or -signal when the child was killed.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  static void Send(int fd) {
    char byte = 1;
    if (::write(fd, &byte, 1) != 1) ::_exit(97);
  }
  static bool Receive(int fd) {
    char byte = 0;
    return ::read(fd, &byte, 1) == 1;
  }

  int toParent_[2] = {-1, -1};
  int toChild_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool reaped_ = false;
};

}  // namespace vexa_test
