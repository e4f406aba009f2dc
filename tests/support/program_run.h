#pragma once

// A program started by a test (never through a shell), with its own environment, its standard
// output (and, when asked, its standard error) collected through a pipe and its end awaited
// with a time-out. A child still running when the object goes is killed.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vexa_test {

// Changes to the test's environment: a value sets the variable, nothing removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// Whether the child's standard error goes to the test's (where sanitizer reports are seen) or
// is collected.
enum class ErrorOutput { Shown, Collected };

class ProgramRun {
 public:
  // Raises std::runtime_error when the program cannot be started.
  ProgramRun(const std::string& program, const std::vector<std::string>& arguments,
             const EnvironmentChanges& environment, ErrorOutput errorOutput = ErrorOutput::Shown);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  pid_t Pid() const { return pid_; }

  // The exit code (128 + the signal's number for a child ended by a signal) once it has ended
  // within the time-out; nothing while it runs on.
  std::optional<int> Wait(std::chrono::milliseconds timeout);

  // Everything the child has written to its standard output so far.
  const std::string& Output();
  // Everything it has written to its standard error so far, when that is collected.
  const std::string& ErrorText();

  // Waits until the output holds a line that starts with the text; false on the time-out or
  // when the child ends first.
  bool WaitForLine(const std::string& start, std::chrono::milliseconds timeout);

  void Signal(int signal);

 private:
  void Drain();

  pid_t pid_ = -1;
  int outputFd_ = -1;
  int errorFd_ = -1;
  std::string output_;
  std::string error_;
  std::optional<int> exitCode_;
};

}  // namespace vexa_test
