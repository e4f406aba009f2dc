#pragma once

// The signals by which a session asks a program to end: SIGTERM (logout, shutdown), SIGINT
// (Ctrl+C in a terminal) and SIGHUP (the terminal went away). Their default action ends the
// process at once; while an object of this class lives, each of them instead reaches the Qt
// event loop, which calls the handler on the GUI thread, so the program can end in order.
// The signal handler only writes a byte into a pipe that the event loop watches (nothing else
// is safe in a signal handler). Each signal is handled so once: a second one of the same kind
// has its default action again, so a program whose event loop no longer runs can still be
// ended. Needs a QCoreApplication; one object at a time.

#include <functional>
#include <memory>

namespace plat {

class QtTerminationSignals {
 public:
  // Raises std::runtime_error when the pipe or a signal action cannot be set up.
  explicit QtTerminationSignals(std::function<void()> onSignal);
  // Gives the signals their default actions back.
  ~QtTerminationSignals();
  QtTerminationSignals(const QtTerminationSignals&) = delete;
  QtTerminationSignals& operator=(const QtTerminationSignals&) = delete;

 private:
  class Notifier;
  std::unique_ptr<Notifier> notifier_;
};

}  // namespace plat
