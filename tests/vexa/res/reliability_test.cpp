// Several processes on one learner's files: saves interrupted by SIGKILL must leave a whole
// file, and logins racing for one learner must never both hold it.

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <random>
#include <thread>

#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "support/child_process.h"
#include "support/scratch_directory.h"
#include "vexa/res/reg.h"
#include "vexa/res/user.h"

namespace vx {
namespace {

using vexa_test::ChildProcess;
using vexa_test::ScratchDirectory;
namespace fs = std::filesystem;

// Save number n holds this value, so a loaded file shows which save it came from and whether
// it is whole (the length varies from save to save).
std::string ContentOfSave(int n) {
  return std::to_string(n) + ":" + std::string(static_cast<size_t>(n * 37 % 5000), 'a' + n % 26);
}

int SaveNumberOf(const TVxReg& store) {
  std::string value = store.GetStr("progress", "0:");
  int n = std::stoi(value.substr(0, value.find(':')));
  EXPECT_EQ(value, n == 0 ? "0:" : ContentOfSave(n));
  return n;
}

TEST(CrashConsistency, KilledSavesLeaveTheLastOrThePreviousContent) {
  constexpr int kRounds = 200;
  ScratchDirectory dir;
  std::string path = dir / "anna.vxr";
  std::string beside = path + std::string(plat::kReplaceTempSuffix);
  std::mt19937 random(20041217);
  // About two saves' time on a disk that flushes in a few milliseconds.
  std::uniform_int_distribution<int> killAfterMicroseconds(0, 6000);

  int onDisk = 0;
  int killedMidSave = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ChildProcess saver([&](ChildProcess& self) {
      TVxReg store(path);
      for (int n = SaveNumberOf(store) + 1;; ++n) {
        store.SetStr("progress", ContentOfSave(n));
        self.Report(n);
      }
      return 0;
    });
    // The kill comes at a random moment once the saver is saving.
    int lastReported = onDisk;
    ASSERT_TRUE(saver.ReadReport(lastReported));
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
    saver.Kill();
    saver.ReadReports([&](int n) { lastReported = n; });
    saver.Wait();
    if (fs::exists(beside)) ++killedMidSave;

    TVxReg loaded(path);
    int saved = SaveNumberOf(loaded);
    EXPECT_TRUE(saved == lastReported || saved == lastReported + 1)
        << "saved " << saved << ", last reported " << lastReported;
    onDisk = saved;
  }
  // Kills that hit a save half-written are the point of the test.
  EXPECT_GT(killedMidSave, kRounds / 10);
}

struct RaceBoard {
  std::atomic<int> holders;
  std::atomic<int> overlaps;
  std::atomic<int> acquired[3];
};

TEST(LockRace, ProcessesRacingForOneLearnerNeverBothHoldIt) {
  ScratchDirectory users;
  void* shared = ::mmap(nullptr, sizeof(RaceBoard), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* board = new (shared) RaceBoard{};

  // Each process spells the learner differently: they are still one learner.
  const char* spellings[3] = {"Anna", "anna", "ANNA"};
  std::vector<std::unique_ptr<ChildProcess>> racers;
  for (int i = 0; i < 3; ++i) {
    racers.push_back(std::make_unique<ChildProcess>([&, i](ChildProcess&) {
      // Race for 1.5 s; a racer starved on a loaded machine goes on until it has held the lock
      // once (10 s at most), so the counts below speak of the lock, not of the scheduler.
      auto start = std::chrono::steady_clock::now();
      auto racing = [&] {
        auto elapsed = std::chrono::steady_clock::now() - start;
        return elapsed < std::chrono::milliseconds(1500) ||
               (board->acquired[i].load() == 0 && elapsed < std::chrono::seconds(10));
      };
      while (racing()) {
        try {
          TVxUser user(users.Path(), spellings[i]);
          if (board->holders.fetch_add(1) != 0) board->overlaps.fetch_add(1);
          board->acquired[i].fetch_add(1);
          std::this_thread::yield();
          board->holders.fetch_sub(1);
        } catch (const plat::EFCreateError&) {
        }
      }
      return 0;
    }));
  }
  for (auto& racer : racers) EXPECT_EQ(racer->Wait(), 0);

  EXPECT_EQ(board->overlaps.load(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_GT(board->acquired[i].load(), 0) << spellings[i];
  ::munmap(shared, sizeof(RaceBoard));
}

}  // namespace
}  // namespace vx
