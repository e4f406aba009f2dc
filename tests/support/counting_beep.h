#pragma once

// Counts the exclamation beeps sounded while it lives, in place of the sound.

#include "platform/gui/beep.h"

namespace vexa_test {

class CountingBeep {
 public:
  CountingBeep() {
    plat::SetExclamationBeepForTesting([this] { ++count_; });
  }
  ~CountingBeep() { plat::SetExclamationBeepForTesting(nullptr); }
  CountingBeep(const CountingBeep&) = delete;
  CountingBeep& operator=(const CountingBeep&) = delete;

  int Count() const { return count_; }

 private:
  int count_ = 0;
};

}  // namespace vexa_test
