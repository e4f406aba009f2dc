// The RAR layer over libarchive: the four calls and their result codes, extraction below the
// destination with "\" as a separator, and the entries it refuses to write.

#include "platform/rar/rar_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/rar_writer.h"
#include "support/scoped_file_size_limit.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::RarWriter;
using vexa_test::ReadWholeFile;
using vexa_test::ScratchDirectory;
namespace fs = std::filesystem;

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The results of reading every header and processing each entry with the operation, one
// "name:result" per entry and "end:N" for the result that ended the walk.
std::vector<std::string> Walk(const std::string& archive, int operation, const std::string& destination) {
  RarOpenArchiveData open{archive, kRarOmExtract};
  RarHandle handle = RAROpenArchive(open);
  if (!handle) return {"open:" + std::to_string(open.openResult)};
  std::vector<std::string> results;
  for (;;) {
    RarHeaderData header;
    const int read = RARReadHeader(handle, header);
    if (read != kRarSuccess) {
      results.push_back("end:" + std::to_string(read));
      break;
    }
    results.push_back(header.fileName + ":" + std::to_string(RARProcessFile(handle, operation, destination)));
  }
  EXPECT_EQ(RARCloseArchive(handle), kRarSuccess);
  return results;
}

class RarArchiveTest : public ::testing::Test {
 protected:
  std::string Archive(const RarWriter& writer) {
    writer.WriteFile(archive_);
    return archive_;
  }
  std::string Archive(const std::string& bytes) {
    std::ofstream(archive_, std::ios::binary) << bytes;
    return archive_;
  }

  ScratchDirectory dir_;
  std::string archive_ = dir_ / "part.rar";
  std::string target_ = dir_.MakeDirectory("program");
};

TEST_F(RarArchiveTest, ExtractsFilesAndDirectoriesBelowTheDestination) {
  const std::string picture(70000, '\x7f');
  const auto archive = Archive(RarWriter()
                                   .AddFile("kolt.x02", "ARK2 part")
                                   .AddDirectory("unit1")
                                   .AddFile("unit1\\pictures\\big.jpg", picture)
                                   .AddFile("empty.txt", ""));
  EXPECT_EQ(Walk(archive, kRarExtract, target_),
            (std::vector<std::string>{"kolt.x02:0", "unit1:0", "unit1/pictures/big.jpg:0", "empty.txt:0", "end:10"}));
  EXPECT_EQ(ReadWholeFile(target_ + "/kolt.x02"), "ARK2 part");
  EXPECT_EQ(ReadWholeFile(target_ + "/unit1/pictures/big.jpg"), picture);
  EXPECT_EQ(ReadWholeFile(target_ + "/empty.txt"), "");
  EXPECT_EQ(ModeOf(target_ + "/kolt.x02"), kRarFileMode);
  EXPECT_EQ(ModeOf(target_ + "/unit1"), kRarDirectoryMode);
  EXPECT_EQ(ModeOf(target_ + "/unit1/pictures"), kRarDirectoryMode);
}

TEST_F(RarArchiveTest, HeadersGiveTheNameKindAndSize) {
  RarOpenArchiveData open{Archive(RarWriter().AddDirectory("d").AddFile("d\\f.sce", "12345").AddSymlink("l", "/etc")
                                      .AddUnixEntry("p", 010644)),
                          kRarOmExtract};
  RarHandle handle = RAROpenArchive(open);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(open.openResult, kRarSuccess);
  const struct {
    const char* name;
    RarEntryKind kind;
    int64_t size;
  } expected[] = {{"d", RarEntryKind::Directory, 0}, {"d/f.sce", RarEntryKind::File, 5},
                  {"l", RarEntryKind::Link, 0},      {"p", RarEntryKind::Special, 0}};
  for (const auto& entry : expected) {
    RarHeaderData header;
    ASSERT_EQ(RARReadHeader(handle, header), kRarSuccess);
    EXPECT_EQ(header.fileName, entry.name);
    EXPECT_EQ(header.kind, entry.kind) << entry.name;
    EXPECT_EQ(header.unpackedSize, entry.size) << entry.name;
  }
  RarHeaderData end;
  EXPECT_EQ(RARReadHeader(handle, end), kRarEndArchive);
  RARCloseArchive(handle);
}

TEST_F(RarArchiveTest, SkippingWritesNothing) {
  const auto archive = Archive(RarWriter().AddFile("a.sce", "scene").AddFile("b\\c.sce", "more"));
  EXPECT_EQ(Walk(archive, kRarSkip, target_), (std::vector<std::string>{"a.sce:0", "b/c.sce:0", "end:10"}));
  EXPECT_TRUE(fs::is_empty(target_));
}

TEST_F(RarArchiveTest, RefusesEntriesThatWouldLeaveTheDestinationOrAreNoPlainFiles) {
  dir_.Write("outside.txt", "kept");
  const auto archive = Archive(RarWriter()
                                   .AddFile("..\\outside.txt", "replaced")
                                   .AddFile("a/../../outside.txt", "replaced")
                                   .AddFile("/tmp/vexa-rar-absolute", "x")
                                   .AddFile("C:\\autoexec.bat", "x")
                                   .AddFile(".", "x")
                                   .AddSymlink("link", "/etc/passwd")
                                   .AddUnixEntry("fifo", 010644)
                                   .AddFile("fine.txt", "fine"));
  EXPECT_EQ(Walk(archive, kRarExtract, target_),
            (std::vector<std::string>{"../outside.txt:16", "a/../../outside.txt:16", "/tmp/vexa-rar-absolute:16",
                                      "C:/autoexec.bat:16", ".:16", "link:16", "fifo:16", "fine.txt:0", "end:10"}));
  EXPECT_EQ(ReadWholeFile(dir_ / "outside.txt"), "kept");
  EXPECT_FALSE(fs::exists("/tmp/vexa-rar-absolute"));
  std::vector<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(target_)) written.push_back(entry.path().filename().string());
  EXPECT_EQ(written, std::vector<std::string>{"fine.txt"});
}

TEST_F(RarArchiveTest, ReplacesAFileThatIsOpenWithoutChangingWhatItsReaderSees) {
  const std::string live = dir_.Write("program/kolt.x01", "live part");
  ::chmod(live.c_str(), 0600);
  std::ifstream reader(live, std::ios::binary);
  EXPECT_EQ(Walk(Archive(RarWriter().AddFile("KOLT.X01", "new part")), kRarExtract, target_),
            (std::vector<std::string>{"KOLT.X01:0", "end:10"}));
  EXPECT_EQ(ReadWholeFile(live), "new part");
  EXPECT_EQ(ModeOf(live), kRarFileMode);
  EXPECT_FALSE(fs::exists(target_ + "/KOLT.X01"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()), "live part");
}

TEST_F(RarArchiveTest, DamagedDataIsBadDataAndNeverReplacesTheOldFile) {
  const std::string old = dir_.Write("program/a.sce", "old");
  std::string bytes = RarWriter().AddFile("a.sce", "scene data").Bytes();
  bytes[bytes.find("scene data")] = 'S';
  const auto archive = Archive(bytes);
  EXPECT_EQ(Walk(archive, kRarExtract, target_), (std::vector<std::string>{"a.sce:12", "end:10"}));
  EXPECT_EQ(ReadWholeFile(old), "old");
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(target_), fs::directory_iterator()),
            std::vector<fs::path>{old});
}

TEST_F(RarArchiveTest, ATruncatedArchiveEndsWithAnErrorAlsoWhenItsDataIsSkipped) {
  const std::string bytes = RarWriter().AddFile("a.sce", "first").AddFile("b.sce", std::string(100000, 'b')).Bytes();
  const auto archive = Archive(bytes.substr(0, bytes.size() - 2000));
  for (int operation : {kRarSkip, kRarExtract}) {
    const std::vector<std::string> results = Walk(archive, operation, target_);
    ASSERT_GE(results.size(), 2u);
    EXPECT_EQ(results[0], "a.sce:0");
    EXPECT_EQ(results[1], "b.sce:12") << operation;
    EXPECT_FALSE(fs::exists(target_ + "/b.sce"));
  }
}

TEST_F(RarArchiveTest, ABlockThatClaimsMoreDataThanThereIsIsDamagedNotAHang) {
  std::string bytes = RarWriter().AddFile("abcd.sce", "scene").Bytes();
  constexpr size_t kFileBlock = 7 + 13;
  bytes[kFileBlock + 4] |= 0x01;                      // the large-file flag: a high size follows
  bytes.replace(kFileBlock + 32, 4, "\xff\xff\xff\xff");  // the high half of the packed size
  const std::vector<std::string> results = Walk(Archive(bytes), kRarExtract, target_);
  ASSERT_FALSE(results.empty());
  EXPECT_NE(results.back(), "end:10");
  EXPECT_TRUE(fs::is_empty(target_));
}

TEST_F(RarArchiveTest, AFullDiskIsAWriteError) {
  const auto archive = Archive(RarWriter().AddFile("big.vxa", std::string(100000, 'v')));
  {
    vexa_test::ScopedFileSizeLimit limit(1000);
    EXPECT_EQ(Walk(archive, kRarExtract, target_), (std::vector<std::string>{"big.vxa:19", "end:10"}));
  }
  EXPECT_TRUE(fs::is_empty(target_));
}

TEST_F(RarArchiveTest, AMissingFileAndAFileThatIsNoArchiveDoNotOpen) {
  EXPECT_EQ(Walk(dir_ / "none.rar", kRarExtract, target_), std::vector<std::string>{"open:15"});
  EXPECT_EQ(Walk(Archive(std::string("PK\x03\x04 not a rar archive at all")), kRarExtract, target_),
            std::vector<std::string>{"open:13"});
}

TEST(RarEntryRelativePath, JoinsTheComponentsWithSlashesOrRefuses) {
  const struct {
    const char* name;
    const char* relative;
  } cases[] = {
      {"a.sce", "a.sce"},   {"unit1\\a.jpg", "unit1/a.jpg"}, {"a//b", "a/b"},   {"./a/./b/", "a/b"},
      {"", ""},             {".", ""},                       {"..", ""},        {"a/../b", ""},
      {"a\\..\\..\\b", ""}, {"/etc/x", ""},                  {"\\x", ""},       {"c:x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RarEntryRelativePath(c.name), c.relative) << c.name;
}

}  // namespace
}  // namespace plat
