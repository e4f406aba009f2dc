#pragma once

// What the tests tell the fake lab player (fake_player.cpp) through its environment, and what it
// records. Set the settings before the player starts (it inherits them), and read its record
// once it is on the screen:
//
//   ScopedEnvironment title(kFakePlayerTitle, "uPrax");
//   ScopedEnvironment record(kFakePlayerRecord, dir / "player.record");
//   ... start it ...
//   std::optional<FakePlayerRecord> started = WaitForFakePlayerRecord(dir / "player.record");

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vexa_test {

inline constexpr const char* kFakePlayerRecord = "VEXA_FAKE_PLAYER_RECORD";
inline constexpr const char* kFakePlayerTitle = "VEXA_FAKE_PLAYER_TITLE";
inline constexpr const char* kFakePlayerWmName = "VEXA_FAKE_PLAYER_WM_NAME";
inline constexpr const char* kFakePlayerCloseDelayMs = "VEXA_FAKE_PLAYER_CLOSE_DELAY_MS";
inline constexpr const char* kFakePlayerIgnoreClose = "VEXA_FAKE_PLAYER_IGNORE_CLOSE";

struct FakePlayerRecord {
  pid_t process = 0;
  std::vector<std::string> arguments;
};

// The record once it exists; nothing when none appears within the wait (a player that was never
// started).
inline std::optional<FakePlayerRecord> WaitForFakePlayerRecord(
    const std::string& path, std::chrono::milliseconds wait = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  FakePlayerRecord record;
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  record.process = static_cast<pid_t>(std::stol(line));
  while (std::getline(in, line)) record.arguments.push_back(line);
  return record;
}

}  // namespace vexa_test
