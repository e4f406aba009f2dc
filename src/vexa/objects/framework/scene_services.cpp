#include "vexa/objects/framework/scene_services.h"

#include <vector>

namespace vx {
namespace {

std::vector<TVxExternalPlayer*>& Players() {
  static std::vector<TVxExternalPlayer*> players;
  return players;
}

}  // namespace

void AddExternalPlayer(TVxExternalPlayer& player) { Players().push_back(&player); }

void RemoveExternalPlayer(TVxExternalPlayer& player) { std::erase(Players(), &player); }

void CloseExternalPlayers() {
  const std::vector<TVxExternalPlayer*> players = Players();
  for (TVxExternalPlayer* player : players) player->CloseIfRunning();
}

}  // namespace vx
