#pragma once

// The learner's mouse and key input to the main window. While it is locked, that input is
// dropped, not queued; posted messages and timers still run. The main window installs its lock
// (qt_input_lock.h) when it exists; without one there is no main window to lock.

namespace plat {

class InputLock {
 public:
  virtual ~InputLock() = default;

  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  virtual bool IsLocked() const = 0;
};

// The main window's lock, or nullptr while there is no main window.
InputLock* CurrentInputLock();

// Installs the main window's lock; nullptr removes it. The caller keeps ownership and must
// outlive its installation.
void InstallInputLock(InputLock* lock);

}  // namespace plat
