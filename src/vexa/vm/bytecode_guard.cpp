#include "vexa/vm/bytecode_guard.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "ka/base/exception.h"
#include "platform/dialogs/dialogs.h"

namespace vx {

namespace {

// The text of an error that is not one of the engine's exceptions and carries no message.
constexpr std::string_view kUnknownErrorText = "Unknown error";

struct GuardRegistry {
  std::map<int, ReleaseHook> hooks;  // in registration order
  int nextId = 0;
  int activeEntries = 0;
  std::vector<std::function<void()>> deferred;
  std::function<void(int)> exit;
};

GuardRegistry& Registry() {
  static GuardRegistry registry;
  return registry;
}

// Flushes the C streams itself, because _Exit runs no destructors and no atexit handlers.
[[noreturn]] void EndProgram(int exitCode) {
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

bool IsSilentAbort(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ESilentAbort&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Each action leaves the queue before it runs, since it may start a guarded entry of its own,
// whose end drains the same queue. Errors stop here: the caller is a destructor, and an escaping
// exception would terminate the program.
void RunDeferredActions() {
  GuardRegistry& registry = Registry();
  while (!registry.deferred.empty()) {
    std::function<void()> action = std::move(registry.deferred.front());
    registry.deferred.erase(registry.deferred.begin());
    try {
      action();
    } catch (...) {
      plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error,
                                            ErrorReportText(std::current_exception()));
    }
  }
}

}  // namespace

// Ids are counted up and not reused, so an old mark cannot be matched to a newer hook.
ReleaseHookRegistration::ReleaseHookRegistration(ReleaseHook hook) : id_(Registry().nextId++) {
  Registry().hooks.emplace(id_, std::move(hook));
}

ReleaseHookRegistration::~ReleaseHookRegistration() { Registry().hooks.erase(id_); }

GuardedEntry::GuardedEntry(TVxProcessor& processor)
    : processor_(processor),
      admitted_(processor.EnterGuardedNesting()),
      state_(processor.SaveState()) {
  if (!admitted_) return;
  GuardRegistry& registry = Registry();
  marks_.reserve(registry.hooks.size());
  for (auto& [id, hook] : registry.hooks) marks_.push_back({id, hook.mark()});
  ++registry.activeEntries;
}

GuardedEntry::~GuardedEntry() {
  if (!admitted_) return;
  processor_.LeaveGuardedNesting();
  if (--Registry().activeEntries == 0) RunDeferredActions();
}

// Runs while this entry is still counted, so deferred actions wait until the report is over. The
// machine and the hooks are restored before the box opens.
void GuardedEntry::Recover(BytecodeEntry kind, std::exception_ptr error) {
  processor_.RestoreState(state_);
  // Hooks registered after the entry had nothing to give back at it.
  for (const auto& [id, mark] : marks_) {
    // Looked up again by id, as the failed run may have removed the hook.
    const auto hook = Registry().hooks.find(id);
    if (hook != Registry().hooks.end()) hook->second.releaseTo(mark);
  }
  if (!IsSilentAbort(error))
    plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, ErrorReportText(error));
  if (kind == BytecodeEntry::Startup) {
    if (Registry().exit)
      Registry().exit(kStartupErrorExitCode);
    else
      EndProgram(kStartupErrorExitCode);
  }
}

std::string ErrorReportText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return std::string(kUnknownErrorText);
  }
}

bool BytecodeActive() { return Registry().activeEntries > 0; }

void DeferUntilOutsideBytecode(std::function<void()> action) {
  if (!BytecodeActive()) {
    action();
    return;
  }
  Registry().deferred.push_back(std::move(action));
}

void SetProgramExitForTesting(std::function<void(int exitCode)> exit) {
  Registry().exit = std::move(exit);
}

}  // namespace vx
