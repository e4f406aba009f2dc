// Unpacking a course part: an archive is written only when every entry passes its check and its
// data reads whole, so damaged and hostile archives leave the program directory as it was.

#include "vexa/dialogs/extract_rar_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/fs/file_system.h"
#include "platform/ini/ini_file.h"
#include "support/rar_writer.h"
#include "support/scoped_file_size_limit.h"
#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::RarWriter;
using vexa_test::ReadWholeFile;
namespace fs = std::filesystem;

class ExtractRarArchiveTest : public ::testing::Test {
 protected:
  ExtractRarArchiveTest() { dir_.Write("program/kolt.vxa", "base part"); }

  bool Extract(const std::string& bytes) {
    dir_.Write("~42.tmp", bytes);
    return ExtractRarArchive(dir_ / "~42.tmp", program_);
  }

  // Every path below the program directory.
  std::set<std::string> Contents() const {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(program_)) {
      paths.insert(fs::relative(entry.path(), program_).string());
    }
    return paths;
  }

  vexa_test::ScratchDirectory dir_;
  std::string program_ = dir_ / "program";
};

TEST_F(ExtractRarArchiveTest, AGoodArchiveIsUnpackedBelowTheDirectory) {
  EXPECT_TRUE(Extract(RarWriter()
                          .AddFile("kolt.x02", "patch part")
                          .AddDirectory("extra")
                          .AddFile("extra\\notes.htm", "<p>notes</p>")
                          .Bytes()));
  EXPECT_EQ(Contents(), (std::set<std::string>{"kolt.vxa", "kolt.x02", "extra", "extra/notes.htm"}));
  EXPECT_EQ(ReadWholeFile(program_ + "/kolt.x02"), "patch part");
  EXPECT_EQ(ReadWholeFile(program_ + "/extra/notes.htm"), "<p>notes</p>");
}

TEST_F(ExtractRarArchiveTest, ArchivesThatFailTheFirstPassWriteNothing) {
  const std::string good = RarWriter().AddFile("kolt.x02", "patch part").AddFile("b.sce", std::string(3000, 'b')).Bytes();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() - 1500)},
      {"leaving the directory", RarWriter().AddFile("kolt.x02", "p").AddFile("..\\..\\.profile", "x").Bytes()},
      {"absolute", RarWriter().AddFile("kolt.x02", "p").AddFile("/etc/cron.d/x", "x").Bytes()},
      {"a link", RarWriter().AddFile("kolt.x02", "p").AddSymlink("media", "/home").Bytes()},
      {"a special entry", RarWriter().AddFile("kolt.x02", "p").AddUnixEntry("pipe", 010644).Bytes()},
      {"the program", RarWriter().AddFile("kolt.x02", "p").AddFile(plat::ExtractFileName(plat::ExecutablePath()), "x").Bytes()},
      {"the ini file", RarWriter().AddFile("kolt.x02", "p").AddFile(plat::ExtractFileName(plat::ProgramIniPath()), "x").Bytes()},
      {"the Ogg library", RarWriter().AddFile("kolt.x02", "p").AddFile("LibOggAudio.so", "x").Bytes()},
      {"a shared library", RarWriter().AddFile("kolt.x02", "p").AddFile("libvorbis.so.0.4.9", "x").Bytes()},
      {"no archive", "not a RAR archive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Extract(c.bytes));
    EXPECT_EQ(Contents(), std::set<std::string>{"kolt.vxa"});
  }
}

TEST_F(ExtractRarArchiveTest, AnEntryThatFailsWhileWrittenLeavesTheEntriesBeforeIt) {
  const std::string bytes = RarWriter().AddFile("small.sce", "scene").AddFile("big.vxa", std::string(50000, 'v')).Bytes();
  dir_.Write("~42.tmp", bytes);
  {
    vexa_test::ScopedFileSizeLimit limit(10000);
    EXPECT_FALSE(ExtractRarArchive(dir_ / "~42.tmp", program_));
  }
  EXPECT_EQ(Contents(), (std::set<std::string>{"kolt.vxa", "small.sce"}));

  std::string damaged = bytes;
  damaged[damaged.size() - 100] ^= 1;  // in the data of big.vxa, whose CRC then fails
  fs::remove(program_ + "/small.sce");
  EXPECT_FALSE(Extract(damaged));
  EXPECT_EQ(Contents(), (std::set<std::string>{"kolt.vxa", "small.sce"}));
}

TEST(InstallEntryFault, RefusesWhatWouldLeaveTheDirectoryOrReplaceTheProgram) {
  const std::vector<std::string> programFiles = {"kolt", "kolt.ini"};
  using Kind = plat::RarEntryKind;
  const struct {
    const char* name;
    Kind kind;
    bool refused;
  } cases[] = {
      {"kolt.x02", Kind::File, false},       {"scenes\\unit1.sce", Kind::File, false},
      {"scenes", Kind::Directory, false},    {"sub/kolt", Kind::File, false},
      {"sub/liboggaudio.so", Kind::File, false}, {"kolt.ini.txt", Kind::File, false},
      {"notes.so.txt", Kind::File, false},   {"KOLT", Kind::File, true},
      {"Kolt.Ini", Kind::File, true},        {"kolt", Kind::Directory, true},
      {".\\kolt", Kind::File, true},         {"liboggaudio.so", Kind::File, true},
      {"libx.so.6", Kind::File, true},       {"..\\x", Kind::File, true},
      {"", Kind::File, true},                {"c:\\x", Kind::File, true},
      {"a/link", Kind::Link, true},          {"dev", Kind::Special, true},
  };
  for (const auto& c : cases) {
    const std::string fault = InstallEntryFault({c.name, c.kind, 0}, programFiles);
    EXPECT_EQ(!fault.empty(), c.refused) << c.name << ": " << fault;
  }
}

}  // namespace
}  // namespace vx
