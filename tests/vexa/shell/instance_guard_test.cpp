/*
 * Checks the guard that lets one instance per program name run. The file name of the program
 * becomes a mutex name, that becomes a lock file in the runtime directory, and the InstanceLock
 * passed in holds the claim for as long as it lives. Where no lock can be taken for other reasons,
 * the program may still start, but without a guard.
 */
#include "vexa/shell/instance_guard.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ScratchDirectory;

TEST(InstanceGuard, MutexNameIsThePrefixAndTheUpperCasedFileName) {
  EXPECT_EQ(InstanceMutexName("/opt/kurs.img/kolt"), "TAVRIMEX/KOLT");
  EXPECT_EQ(InstanceMutexName("/home/anna/Kolt-Deutsch"), "TAVRIMEX/KOLT-DEUTSCH");
}

TEST(InstanceGuard, LockFileNameReplacesSlashes) {
  EXPECT_EQ(InstanceLockFileName("TAVRIMEX/KOLT"), "TAVRIMEX_KOLT");
}

TEST(InstanceGuard, SecondInstanceOfTheSameNameIsRefusedWhileTheFirstHoldsIt) {
  ScratchDirectory runtime;
  plat::InstanceLock first;
  ASSERT_TRUE(IsFirstInstance("/a/kolt", runtime.Path(), first));
  plat::InstanceLock copyElsewhere;
  // Directory and case differ, yet both paths give TAVRIMEX/KOLT and so the same lock file.
  EXPECT_FALSE(IsFirstInstance("/b/KOLT", runtime.Path(), copyElsewhere));
  EXPECT_TRUE(std::filesystem::exists(runtime / "TAVRIMEX_KOLT"));
}

TEST(InstanceGuard, ProgramsOfOtherNamesRunSideBySide) {
  ScratchDirectory runtime;
  plat::InstanceLock kolt;
  plat::InstanceLock other;
  EXPECT_TRUE(IsFirstInstance("/a/kolt", runtime.Path(), kolt));
  EXPECT_TRUE(IsFirstInstance("/a/kolt2", runtime.Path(), other));
}

TEST(InstanceGuard, GuardGoesWithItsHolder) {
  ScratchDirectory runtime;
  {
    plat::InstanceLock first;
    ASSERT_TRUE(IsFirstInstance("/a/kolt", runtime.Path(), first));
  }
  // The first lock ended with the block above, so the name is free again.
  plat::InstanceLock next;
  EXPECT_TRUE(IsFirstInstance("/a/kolt", runtime.Path(), next));
}

TEST(InstanceGuard, LockFileIsPrivate) {
  ScratchDirectory runtime;
  plat::InstanceLock lock;
  ASSERT_TRUE(IsFirstInstance("/a/kolt", runtime.Path(), lock));
  struct stat info;
  ASSERT_EQ(::stat((runtime / "TAVRIMEX_KOLT").c_str(), &info), 0);
  // The mask keeps the permission bits only; the owner may read and write, nobody else anything.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(InstanceGuard, LinkInPlaceOfTheLockFileIsNotFollowed) {
  ScratchDirectory runtime;
  const std::string target = runtime.Write("elsewhere", "keep");
  std::filesystem::create_symlink(target, runtime / "TAVRIMEX_KOLT");
  plat::InstanceLock lock;
  EXPECT_TRUE(IsFirstInstance("/a/kolt", runtime.Path(), lock));
  // The answer is true without a lock being held, so callers cannot take true as proof of a guard.
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(vexa_test::ReadWholeFile(target), "keep");
}

TEST(InstanceGuard, RuntimeDirectoryWithoutRoomForALockGivesNoGuard) {
  plat::InstanceLock lock;
  // No file can be created there, which leads to a start without a guard, not a refusal.
  EXPECT_TRUE(IsFirstInstance("/a/kolt", "/proc/self", lock));
  EXPECT_FALSE(lock.Held());
}

}  // namespace
}  // namespace vx
