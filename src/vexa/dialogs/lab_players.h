#pragma once

// The program's two lab-player controllers, OrvasiController and PemuliController. They are made
// at the start of a run, the Orvasi one first, so that a scene change closes its player first,
// and freed at the run's end, which gives the learner's own player settings back. One set at a
// time, installed for its lifetime.

#include "vexa/dialogs/orvasi_controller.h"
#include "vexa/dialogs/pemuli_controller.h"

namespace vx {

class TVxLabPlayers {
 public:
  TVxLabPlayers();
  ~TVxLabPlayers();
  TVxLabPlayers(const TVxLabPlayers&) = delete;
  TVxLabPlayers& operator=(const TVxLabPlayers&) = delete;

 private:
  friend TVxOrvasiController& OrvasiController();
  friend TVxPemuliController& PemuliController();

  TVxOrvasiController orvasi_;
  TVxPemuliController pemuli_;
};

// The controllers of the run; an assertion failure when there are none.
TVxOrvasiController& OrvasiController();
TVxPemuliController& PemuliController();

}  // namespace vx
