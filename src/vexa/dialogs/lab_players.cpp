#include "vexa/dialogs/lab_players.h"

#include <string_view>

#include "ka/assertion.h"

namespace vx {
namespace {

constexpr std::string_view kLabPlayersUnit = "VxLabPlayers";

TVxLabPlayers* gLabPlayers = nullptr;

TVxLabPlayers& Current() {
  ka::Assert(gLabPlayers != nullptr, kLabPlayersUnit);
  return *gLabPlayers;
}

}  // namespace

TVxLabPlayers::TVxLabPlayers() { gLabPlayers = this; }

TVxLabPlayers::~TVxLabPlayers() { gLabPlayers = nullptr; }

TVxOrvasiController& OrvasiController() { return Current().orvasi_; }
TVxPemuliController& PemuliController() { return Current().pemuli_; }

}  // namespace vx
