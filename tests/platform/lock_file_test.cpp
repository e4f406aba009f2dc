#include "platform/fs/lock_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/file_stream.h"
#include "support/child_process.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::ChildProcess;
using vexa_test::ReadWholeFile;
using vexa_test::ScratchDirectory;
namespace fs = std::filesystem;

TEST(LockFile, CreatesTheFileAndRemovesItOnRelease) {
  ScratchDirectory dir;
  std::string path = dir / "anna.lck";
  {
    LockFile lock(path);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(lock.Path(), path);
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST(LockFile, ReleaseReportsAFileThatCouldNotBeRemoved) {
  ScratchDirectory dir;
  std::string path = dir / "anna.lck";
  LockFile lock(path);
  // The first Release finds no file to delete and returns false, yet it counts as a release.
  fs::remove(path);
  EXPECT_FALSE(lock.Release());
  EXPECT_TRUE(lock.Release());  // already released
}

TEST(LockFile, ASecondLockInTheSameProcessIsRefused) {
  ScratchDirectory dir;
  LockFile first(dir / "anna.lck");
  EXPECT_THROW(LockFile second(dir / "anna.lck"), ELockHeld);
  EXPECT_TRUE(fs::exists(dir / "anna.lck"));
}

TEST(LockFile, CaseVariantsOfTheNameAreOneLock) {
  ScratchDirectory dir;
  LockFile first(dir / "Anna.lck");
  EXPECT_THROW(LockFile second(dir / "ANNA.LCK"), ELockHeld);
}

TEST(LockFile, AStaleFileIsTakenOverAndTruncated) {
  ScratchDirectory dir;
  std::string path = dir.Write("anna.lck", "left behind by a crash");
  LockFile lock(path);
  EXPECT_EQ(ReadWholeFile(path), "");
}

TEST(LockFile, ALinkInPlaceOfTheFileIsNotFollowed) {
  ScratchDirectory dir;
  std::string target = dir.Write("precious.txt", "data");
  fs::create_symlink(target, dir / "anna.lck");
  try {
    LockFile lock(dir / "anna.lck");
    ADD_FAILURE() << "locked through a link";
  } catch (const ELockHeld&) {
    ADD_FAILURE() << "a link is no other holder";
  } catch (const EFCreateError&) {
  }
  EXPECT_EQ(ReadWholeFile(target), "data");
}

TEST(LockFile, AnotherProcessHoldingTheLockMakesItFailWithoutTruncating) {
  ScratchDirectory dir;
  std::string path = dir / "anna.lck";
  ChildProcess child([&](ChildProcess& self) {
    LockFile lock(path);
    FileStream(path, FileStream::Mode::OpenReadWrite).WriteBuffer("held", 4);
    self.SignalParent();
    self.WaitForParent();
    return 0;
  });
  ASSERT_TRUE(child.WaitForChild());
  EXPECT_THROW(LockFile lock(path), ELockHeld);
  EXPECT_EQ(ReadWholeFile(path), "held");
  child.SignalChild();
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_NO_THROW(LockFile lock(path));
}

TEST(LockFile, AHolderKilledWithoutReleaseLeavesAFileThatCanBeLocked) {
  ScratchDirectory dir;
  std::string path = dir / "anna.lck";
  ChildProcess child([&](ChildProcess& self) {
    LockFile lock(path);
    self.SignalParent();
    self.WaitForParent();
    return 0;
  });
  ASSERT_TRUE(child.WaitForChild());
  // A killed child runs no destructor, so the file stays but its lock goes with the process.
  child.Kill();
  child.Wait();
  ASSERT_TRUE(fs::exists(path));
  EXPECT_NO_THROW(LockFile lock(path));
}

}  // namespace
}  // namespace plat
