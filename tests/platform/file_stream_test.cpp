/*
 * Checks the file stream against real files in a scratch directory: opening modes, seeking, name
 * lookup without regard to case, and the exception raised for each kind of failure. Writers sit in
 * an inner scope so that the stream is destroyed before the file is read back.
 */
#include "platform/fs/file_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScratchDirectory;
namespace fs = std::filesystem;

TEST(FileStream, WritesReadsAndSeeksAFile) {
  ScratchDirectory dir;
  {
    FileStream out(dir / "data.bin", FileStream::Mode::Create);
    out.WriteBuffer("hello world", 11);
    EXPECT_EQ(out.Size(), 11);
  }
  FileStream in(dir / "DATA.BIN", FileStream::Mode::OpenRead);
  EXPECT_EQ(in.Path(), dir / "data.bin");
  // Five back from the end of 11 bytes is position 6, where "world" starts.
  EXPECT_EQ(in.Seek(-5, ka::SeekOrigin::End), 6);
  char buffer[16] = {};
  EXPECT_EQ(in.Read(buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer, 5), "world");
  // A seek to before the start stops at 0. From there 11 bytes remain, so asking for exactly 12
  // must raise.
  EXPECT_EQ(in.Seek(-100, ka::SeekOrigin::Current), 0);
  EXPECT_THROW(in.ReadBuffer(buffer, 12), ka::EReadError);
}

TEST(FileStream, CreateTruncatesAnExistingCaseVariant) {
  ScratchDirectory dir;
  std::string path = dir.Write("Log.txt", "old old old");
  {
    FileStream out(dir / "LOG.TXT", FileStream::Mode::Create);
    out.WriteBuffer("new", 3);
  }
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_FALSE(fs::exists(dir / "LOG.TXT"));
}

TEST(FileStream, OpenReadWriteKeepsTheContent) {
  ScratchDirectory dir;
  std::string path = dir.Write("x.bin", "abcdef");
  {
    FileStream io(path, FileStream::Mode::OpenReadWrite);
    io.SetPosition(2);
    io.WriteBuffer("XY", 2);
  }
  EXPECT_EQ(ReadWholeFile(path), "abXYef");
}

TEST(FileStream, OpenErrorsNameThePathAndTheReason) {
  ScratchDirectory dir;
  // The backslash must appear in the message just as the caller wrote it, not as the slash used
  // for opening.
  std::string missing = dir.Path() + "\\none.txt";
  try {
    FileStream in(missing, FileStream::Mode::OpenRead);
    FAIL() << "opened a missing file";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + missing + "\". No such file or directory");
  }
  dir.MakeDirectory("folder");
  // POSIX can open a directory for reading, so the stream has to refuse it itself.
  EXPECT_THROW(FileStream(dir / "folder", FileStream::Mode::OpenRead), EFOpenError);
  EXPECT_EQ(OpenErrorText("a", EACCES), "Cannot open file \"a\". Permission denied");
}

TEST(FileStream, CreateDoesNotFollowALinkToANewFile) {
  ScratchDirectory dir;
  std::string target = dir / "elsewhere";
  // The link's target does not exist, so a plain creating open would make a file there.
  fs::create_symlink(target, dir / "log.txt");
  try {
    FileStream out(dir / "log.txt", FileStream::Mode::Create);
    FAIL() << "created through a link";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message().rfind("Cannot create file \"" + (dir / "log.txt") + "\". ", 0), 0u);
  }
  EXPECT_FALSE(fs::exists(target));
}

TEST(FileStream, CreateInAMissingDirectoryRaises) {
  ScratchDirectory dir;
  EXPECT_THROW(FileStream(dir / "none/x.txt", FileStream::Mode::Create), EFCreateError);
}

TEST(FileStream, AFullDeviceRaisesWriteError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Linux fails writes to this device with "no space left", so the error must surface in
  // WriteBuffer itself and not at a later flush.
  FileStream full("/dev/full", FileStream::Mode::OpenReadWrite);
  EXPECT_THROW(full.WriteBuffer("x", 1), ka::EWriteError);
}

}  // namespace
}  // namespace plat
