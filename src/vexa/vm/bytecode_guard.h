#pragma once

// The one way native code runs bytecode. Every native entry (an event, a timer, a posted
// message, the init routine) wraps the code that pushes the routine's arguments, runs it and takes
// its result in RunGuarded. Nothing inside a run catches an error; the guard does:
//   1. it puts the machine back as it was at its own entry: IP, FP, run depth and stack height
//      (so the arguments the entry pushed go too, and nothing piles up from one error to the
//      next); a guard nested in a modal loop restores only its own runs, and the run active
//      under it goes on with its own frame;
//   2. it lets every registered release hook give back what the failed run took since that entry
//      (the input lock, for instance);
//   3. it reports the error: in an error box for an event, or, for the init routine, by the same
//      box followed by the end of the program with a non-zero exit code. An ESilentAbort has been
//      reported by whoever raised it and shows no box.
// A guarded entry counts towards the machine's bound on native nesting (TVxProcessor::Nesting)
// for as long as it lasts, its box included. Beyond the bound the entry is refused: its body
// does not run and RunGuarded returns false without a box, as the entry that reached the bound
// is reporting it.
//
// Teardown of the machine must wait until no bytecode runs; DeferUntilOutsideBytecode holds it
// until the outermost guarded entry has returned.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ka/base/exception.h"
#include "vexa/vm/processor.h"

namespace vx {

enum class BytecodeEntry {
  Event,    // an error is shown in an error box and the program goes on
  Startup,  // an error ends the program after its report
};

inline constexpr int kStartupErrorExitCode = 1;

// Leaves the running bytecode and the current event after its own report (a script error that
// has shown its box): the guard recovers as from any error but shows nothing.
class ESilentAbort : public ka::Exception {
 public:
  ESilentAbort() : ka::Exception("Operation aborted") {}
};

// Something a failed run may leave held. Mark tells how much is held now (taken at every guarded
// entry); ReleaseTo gives back whatever was taken since that mark, after an error.
struct ReleaseHook {
  std::function<int64_t()> mark;
  std::function<void(int64_t mark)> releaseTo;
};

// Keeps a release hook registered for its own lifetime.
class ReleaseHookRegistration {
 public:
  explicit ReleaseHookRegistration(ReleaseHook hook);
  ~ReleaseHookRegistration();
  ReleaseHookRegistration(const ReleaseHookRegistration&) = delete;
  ReleaseHookRegistration& operator=(const ReleaseHookRegistration&) = delete;

 private:
  int id_;
};

// What the guard does at its entry and after an error; RunGuarded is the interface.
class GuardedEntry {
 public:
  explicit GuardedEntry(TVxProcessor& processor);
  ~GuardedEntry();
  GuardedEntry(const GuardedEntry&) = delete;
  GuardedEntry& operator=(const GuardedEntry&) = delete;

  // False beyond the bound on native nesting: the entry does nothing, not even at its end.
  bool Admitted() const { return admitted_; }
  void Recover(BytecodeEntry kind, std::exception_ptr error);

 private:
  TVxProcessor& processor_;
  bool admitted_;
  MachineState state_;
  std::vector<std::pair<int, int64_t>> marks_;  // hook id, its mark at the entry
};

// Runs body (which pushes arguments, runs bytecode and takes results) under the guard. True
// when it finished, false after an error that has been recovered from and reported, and when
// the entry was refused beyond the bound on native nesting.
template <class Body>
bool RunGuarded(TVxProcessor& processor, Body&& body, BytecodeEntry kind = BytecodeEntry::Event) {
  GuardedEntry entry(processor);
  if (!entry.Admitted()) return false;
  try {
    body();
    return true;
  } catch (...) {
    entry.Recover(kind, std::current_exception());
    return false;
  }
}

// The text the report shows for an error.
std::string ErrorReportText(std::exception_ptr error);

// True while a guarded entry is running.
bool BytecodeActive();

// Runs the action now when no guarded entry is running, else right after the outermost one has
// returned.
void DeferUntilOutsideBytecode(std::function<void()> action);

// How the program ends after a start-up error; tests put a recorder here (nullptr: std::exit).
// When the function returns, RunGuarded returns false as for an event.
void SetProgramExitForTesting(std::function<void(int exitCode)> exit);

}  // namespace vx
