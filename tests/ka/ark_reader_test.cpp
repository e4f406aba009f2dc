#include "ka/ark_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ka/base/memory_stream.h"
#include "ka/cipher_keys.h"
#include "support/ark_writer.h"

namespace ka {
namespace {

using vexa_test::ArkWriter;

// The generator is seeded with a fixed number, so a failing run can be repeated with the same
// bytes.
std::string RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

// Expects a stream standing at its start. It asks for one byte more than Size() and cuts the
// result to the count Read returns, so a short read shows as a shorter string.
std::string ReadWhole(Stream& stream) {
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), static_cast<int64_t>(bytes.size()) + 1)));
  return bytes;
}

// Reading in steps of one byte makes the stream carry its cipher position from call to call, which
// one large read would not test.
std::string ReadByteByByte(Stream& stream) {
  std::string bytes;
  char c = 0;
  while (stream.Read(&c, 1) == 1) bytes += c;
  return bytes;
}

// Gives the message raised while the reader is constructed, or an empty string when the archive
// opens.
std::string ErrorOf(const std::string& archive) {
  MemoryStream file(archive);
  try {
    TKaArkReader reader(file);
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

class ArkReaderMethodTest : public ::testing::TestWithParam<uint8_t> {
 protected:
  const std::string intro_ = RandomBytes(5000, 1);
  const std::string script_ = "//!type JI3\r\nEND\r\n";
  const std::string music_ = RandomBytes(3000, 2);

  // The items are added out of alphabetical order, so the sorted positions the tests expect differ
  // from the order of writing.
  std::string Archive() const {
    return ArkWriter(GetParam()).Add("intro.jpg", intro_).Add("Music.OGG", music_).Add("main.sce", script_).Bytes();
  }
};

TEST_P(ArkReaderMethodTest, ReadsEveryItemWholeAndByteByByte) {
  MemoryStream file(Archive());
  TKaArkReader reader(file);
  ASSERT_EQ(reader.Count(), 3);
  EXPECT_EQ(reader.Names(0), "intro.jpg");
  EXPECT_EQ(reader.Names(1), "main.sce");
  EXPECT_EQ(reader.Names(2), "Music.OGG");
  EXPECT_EQ(reader.Method(), GetParam());
  for (const auto& [name, bytes] : {std::pair{"intro.jpg", intro_}, {"main.sce", script_}, {"Music.OGG", music_}}) {
    std::unique_ptr<TKaClientStream> item = reader.OpenItem(name);
    EXPECT_EQ(ReadWhole(*item), bytes) << name;
    // ReadWhole leaves the stream at its end; without going back, the second pass would read
    // nothing.
    item->Seek(0, SeekOrigin::Beginning);
    EXPECT_EQ(ReadByteByByte(*item), bytes) << name;
  }
}

TEST_P(ArkReaderMethodTest, OggItemsAreStoredAndReadPlainUnderAnyCase) {
  std::string archive = Archive();
  MemoryStream file(archive);
  TKaArkReader reader(file);
  const TKaArkItem& item = reader.Items(reader.IndexOf("music.ogg"));
  // Cutting the raw archive at the entry's offset and size shows that the offset counts from the
  // start of the file and that the stored bytes are not enciphered.
  EXPECT_EQ(archive.substr(static_cast<size_t>(item.Offset), static_cast<size_t>(item.Size)), music_);
  EXPECT_EQ(ReadWhole(*reader.OpenItem("music.ogg")), music_);
  EXPECT_EQ(ReadWhole(*reader.OpenItem("MUSIC.ogg")), music_);
}

TEST_P(ArkReaderMethodTest, EveryTruncationIsAReadError) {
  std::string archive = Archive();
  // Cuts inside the item data count too: the reader has to refuse them when it opens, not when the
  // item is read later.
  for (size_t length = 0; length < archive.size(); ++length) {
    MemoryStream file(archive.substr(0, length));
    ASSERT_THROW(TKaArkReader reader(file), EReadError) << "cut at " << length;
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, ArkReaderMethodTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Method" + std::to_string(info.param); });

TEST(ArkReader, MethodZeroStoresTheDirectoryUnchanged) {
  std::string archive = ArkWriter(0).Add("plain-name.txt", "plain bytes").Bytes();
  EXPECT_NE(archive.find("plain-name.txt"), std::string::npos);
  EXPECT_NE(archive.find("plain bytes"), std::string::npos);
  // The same name under method 3 must not be found, which shows that the directory is enciphered
  // along with the data.
  std::string enciphered = ArkWriter(3).Add("plain-name.txt", "plain bytes").Bytes();
  EXPECT_EQ(enciphered.find("plain-name.txt"), std::string::npos);
}

TEST(ArkReader, RefusesAFileThatIsNotAnArchive) {
  // The length is given because the text holds NUL bytes. The message shows the first four bytes
  // as a little-endian number: 50 4B 03 04 becomes $04034B50.
  EXPECT_EQ(ErrorOf(std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10)), "Unknown file format ($04034B50)");
}

TEST(ArkReader, RefusesAnUnknownCipherMethod) {
  std::string archive = ArkWriter(0).Add("a.txt", "a").Bytes();
  // Byte 4 holds the cipher method, and 4 is the first value past the known 0 to 3.
  archive[4] = 4;
  EXPECT_EQ(ErrorOf(archive), "Error #2719");
}

TEST(ArkReader, TheLaterOfTwoEntriesOfOneNameRemains) {
  MemoryStream file(ArkWriter(2).Add("a.txt", "first").Add("A.TXT", "second").Bytes());
  TKaArkReader reader(file);
  ASSERT_EQ(reader.Count(), 1);
  EXPECT_EQ(reader.Names(0), "A.TXT");
  EXPECT_EQ(ReadWhole(*reader.OpenItem("a.txt")), "second");
}

class ItemCountTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(ItemCountTest, ACountOfZeroOrBelowGivesAnEmptyArchive) {
  // The entry is still in the file; the count alone hides it, and a negative count must not be
  // taken as a huge unsigned one.
  MemoryStream file(ArkWriter(1).Add("a.txt", "a").SetCount(GetParam()).Bytes());
  TKaArkReader reader(file);
  EXPECT_EQ(reader.Count(), 0);
  try {
    reader.OpenItem("a.txt");
    FAIL() << "opened";
  } catch (const EResourceNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource \"a.txt\" not found");
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, ItemCountTest, ::testing::Values(0, -1, INT32_MIN),
                         [](const auto& info) { return "Count" + std::to_string(info.index); });

TEST(ArkReader, ACountBeyondTheFileIsAReadError) {
  // The archive has one entry, so 2 is the smallest count that runs past the end.
  for (int32_t count : {2, 1000, INT32_MAX}) {
    MemoryStream file(ArkWriter(3).Add("a.txt", "a").SetCount(count).Bytes());
    EXPECT_THROW(TKaArkReader reader(file), EReadError) << count;
  }
}

// Rewrites the enciphered directory offset at bytes 5 to 8.
std::string WithDirectoryOffset(std::string archive, int32_t offset) {
  // The shifts work on an unsigned value, so negative offsets split into bytes cleanly, lowest
  // byte first.
  uint32_t bits = static_cast<uint32_t>(offset);
  for (int i = 0; i < 4; ++i) archive[5 + static_cast<size_t>(i)] = static_cast<char>(bits >> (8 * i));
  // The cipher is told position 5, where these four bytes lie in the file, and takes its method
  // from byte 4.
  EncipherBuffer(static_cast<uint8_t>(archive[4]), 5, archive.data() + 5, 4);
  return archive;
}

TEST(ArkReader, ADirectoryOffsetOutsideTheFileIsAReadError) {
  std::string archive = ArkWriter(2).Add("a.txt", "abc").Bytes();
  // An offset equal to the file size is the first one with no byte left to read.
  for (int32_t offset : {-1, INT32_MIN, static_cast<int32_t>(archive.size()), INT32_MAX}) {
    MemoryStream file(WithDirectoryOffset(archive, offset));
    EXPECT_THROW(TKaArkReader reader(file), EReadError) << offset;
  }
}

struct DamagedEntryCase {
  const char* label;
  int32_t offset;
  int32_t size;
  std::string expected;  // what the window reads; the file's bytes 0..8 are "ARK2", method, D
};

class DamagedEntryTest : public ::testing::TestWithParam<DamagedEntryCase> {};

TEST_P(DamagedEntryTest, GivesAWindowInsideTheFile) {
  const DamagedEntryCase& c = GetParam();
  // The header takes bytes 0 to 8, so "0123456789" starts at 9, and the valid case at offset 12
  // with size 3 gives "345". Method 0 and the .ogg name both leave the bytes plain, so the window
  // shows the raw file.
  std::string archive = ArkWriter(0).Add("data.bin", "0123456789").AddEntry("bad.ogg", c.offset, c.size).Bytes();
  MemoryStream file(archive);
  TKaArkReader reader(file);
  std::unique_ptr<TKaClientStream> item = reader.OpenItem("bad.ogg");
  EXPECT_GE(item->Size(), 0);
  EXPECT_LE(item->Start() + item->Size(), static_cast<int64_t>(archive.size()));
  std::string read = ReadWhole(*item);
  // "<tail>" stands for all bytes after the header, directory included, since those are not known
  // when the table of cases is built.
  if (c.expected == "<tail>") {
    EXPECT_EQ(read, archive.substr(9));
  } else {
    EXPECT_EQ(read, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DamagedEntryTest,
    ::testing::Values(DamagedEntryCase{"NegativeOffset", -4, 10, ""},
                      DamagedEntryCase{"MostNegativeOffset", INT32_MIN, 10, ""},
                      DamagedEntryCase{"NegativeSize", 9, -1, ""},
                      DamagedEntryCase{"MostNegativeSize", 9, INT32_MIN, ""},
                      DamagedEntryCase{"OffsetBeyondTheFile", 1 << 30, 10, ""},
                      DamagedEntryCase{"SizeBeyondTheFile", 9, INT32_MAX, "<tail>"},
                      DamagedEntryCase{"Valid", 12, 3, "345"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ArkReader, ItemStreamsOverOneArchiveCanBeReadInTurn) {
  MemoryStream file(ArkWriter(3).Add("a.txt", "aaaa").Add("b.txt", "bbbb").Bytes());
  TKaArkReader reader(file);
  auto a = reader.OpenItem("a.txt");
  auto b = reader.OpenItem("b.txt");
  std::string mixed;
  char c = 0;
  // Both streams move the position of the same file, so each has to return to its own place before
  // every read; otherwise the letters would not alternate.
  for (int i = 0; i < 4; ++i) {
    a->Read(&c, 1);
    mixed += c;
    b->Read(&c, 1);
    mixed += c;
  }
  EXPECT_EQ(mixed, "abababab");
}

}  // namespace
}  // namespace ka
