#include "ka/cipher_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "ka/ark_cipher_constants.h"
#include "support/scratch_directory.h"

namespace ka {
namespace {

std::string RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

// The methods written out as they are defined, counters stepping byte by byte, to check the
// table-driven implementation against.
std::string ReferenceEncipher(uint8_t method, int64_t position, std::string bytes) {
  using namespace ark_cipher;
  // Both counters follow from the absolute position, so enciphering can begin anywhere in a
  // stream. Stepping them with a wrap to 0 keeps them equal to (position + i) modulo their own
  // period.
  int c1 = static_cast<int>(position % kCounterModulus);
  int c2 = static_cast<int>(position % static_cast<int64_t>(kCounterTable.size()));
  for (char& c : bytes) {
    auto b = static_cast<uint8_t>(c);
    // At most one of the three conditions holds, so a method other than 1, 2 or 3 passes the byte
    // through unchanged.
    if (method == 1) b ^= kXorByte;
    if (method == 2) b = static_cast<uint8_t>(b ^ c1 ^ kCounterTable[static_cast<size_t>(c2)]);
    if (method == 3) b = kSubstitution[b];
    c = static_cast<char>(b);
    if (++c1 == kCounterModulus) c1 = 0;
    if (++c2 == static_cast<int>(kCounterTable.size())) c2 = 0;
  }
  return bytes;
}

// The text is taken by value because the buffer is changed in place; the caller's string stays
// available for comparison.
std::string Encipher(uint8_t method, int64_t position, std::string bytes) {
  EncipherBuffer(method, position, bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

std::string Decipher(uint8_t method, int64_t position, std::string bytes) {
  DecipherBuffer(method, position, bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

struct PositionCase {
  uint8_t method;
  int64_t position;
};

class CipherMethodTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(CipherMethodTest, EnciphersAsDefinedAndDeciphersBack) {
  const auto [method, position] = GetParam();
  // Longer than one period of method 2 (lcm of the moduli), so the wrap is crossed.
  std::string plain = RandomBytes(130000, static_cast<uint32_t>(position));
  std::string enciphered = Encipher(method, position, plain);
  EXPECT_EQ(enciphered, ReferenceEncipher(method, position, plain));
  EXPECT_EQ(Decipher(method, position, enciphered), plain);
}

// Deciphering must depend on nothing but the bytes and their absolute position. A piece that
// starts at offset start is therefore given position + start, and even one-byte calls have to add
// up to the whole text, which rules out counters carried over from an earlier call.
TEST_P(CipherMethodTest, AnyRangeDeciphersOnItsOwn) {
  const auto [method, position] = GetParam();
  std::string plain = RandomBytes(600, 7);
  std::string enciphered = Encipher(method, position, plain);
  for (size_t start : {size_t{0}, size_t{1}, size_t{238}, size_t{251}, size_t{599}}) {
    std::string tail = Decipher(method, position + static_cast<int64_t>(start), enciphered.substr(start));
    ASSERT_EQ(tail, plain.substr(start)) << "from " << start;
  }
  std::string byteByByte;
  for (size_t i = 0; i < enciphered.size(); ++i) {
    byteByByte += Decipher(method, position + static_cast<int64_t>(i), enciphered.substr(i, 1));
  }
  EXPECT_EQ(byteByByte, plain);
}

// The two largest positions do not fit a signed 32-bit integer, so a position narrowed on the way
// would be exposed. Test names are built from method and position, as in Method2At238; positions
// must be non-negative, since a minus sign is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Methods, CipherMethodTest,
    ::testing::Values(PositionCase{0, 5}, PositionCase{1, 5}, PositionCase{1, 123457},
                      PositionCase{2, 0}, PositionCase{2, 5}, PositionCase{2, 238}, PositionCase{2, 59988},
                      PositionCase{2, (int64_t{1} << 33) + 7}, PositionCase{3, 5},
                      PositionCase{3, 4000000000}),
    [](const auto& info) {
      return "Method" + std::to_string(info.param.method) + "At" + std::to_string(info.param.position);
    });

TEST(CipherMethods, MethodZeroAndUnknownMethodsLeaveTheBytes) {
  std::string plain = RandomBytes(300, 3);
  for (uint8_t method : {0, 4, 255}) {
    EXPECT_EQ(Encipher(method, 9, plain), plain) << int(method);
    EXPECT_EQ(Decipher(method, 9, plain), plain) << int(method);
  }
}

TEST(CipherMethods, SubstitutionCoversEveryByteValue) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string enciphered = Encipher(3, 0, all);
  std::sort(enciphered.begin(), enciphered.end());
  // Equal sorted strings mean that each of the 256 values comes out exactly once. The input is
  // sorted too because char may be signed, in which case bytes from 0x80 up sort before 0x00.
  std::string sortedAll = all;
  std::sort(sortedAll.begin(), sortedAll.end());
  EXPECT_EQ(enciphered, sortedAll);
}

// Works with the given keys instead of the constants of the process, so different key sets can be
// tried side by side.
std::string Apply(const CipherKeys& keys, uint8_t method, int64_t position, std::string bytes) {
  keys.Encipher(method, position, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int64_t>(bytes.size()));
  return bytes;
}

TEST(CipherKeys, AKeysFileReplacesTheConstantsItNames) {
  std::string reversed;
  for (int b = 255; b >= 0; --b) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", b);
    reversed += hex;
  }
  // The reversed table runs from FF down to 00, so byte b is replaced by 255 - b.
  CipherKeys keys = CipherKeys::FromKeysFile(KeysFile::Parse(
      "CipherXorByte=01\nCipherCounterModulus=1\nCipherCounterTable=05 06\nCipherSubstitution=" + reversed,
      "k"));
  // 'A' is 0x41 and 'B' is 0x42; XOR with 01 gives 0x40 and 0x43, which are '@' and 'C'.
  EXPECT_EQ(Apply(keys, 1, 0, "AB"), "@C");
  // c1 is always 0; c2 alternates between the table's two bytes.
  EXPECT_EQ(Apply(keys, 2, 1, std::string("\0\0\0", 3)), "\x06\x05\x06");
  // The explicit length of 3 is needed because a zero byte would otherwise end the literal.
  EXPECT_EQ(Apply(keys, 3, 0, std::string("\x00\x01\xFF", 3)), std::string("\xFF\xFE\x00", 3));
  std::string round = Apply(keys, 3, 0, "text");
  keys.Decipher(3, 0, reinterpret_cast<uint8_t*>(round.data()), 4);
  EXPECT_EQ(round, "text");
}

TEST(CipherKeys, ConstantsTheKeysFileDoesNotNameKeepTheirDefaults) {
  // An unknown name such as Other is accepted. The XOR byte is replaced here, so only methods 2
  // and 3, which do not use it, are compared with the defaults.
  CipherKeys keys = CipherKeys::FromKeysFile(KeysFile::Parse("CipherXorByte=01\nOther=1", "k"));
  std::string plain = RandomBytes(1000, 11);
  EXPECT_EQ(Apply(keys, 2, 77, plain), ReferenceEncipher(2, 77, plain));
  EXPECT_EQ(Apply(keys, 3, 77, plain), ReferenceEncipher(3, 77, plain));
}

// The label becomes the test name, text is the content of the keys file, and message is the part
// of the error that follows the common prefix.
struct BadKeyCase {
  const char* label;
  const char* text;
  const char* message;
};

class BadKeysTest : public ::testing::TestWithParam<BadKeyCase> {};

TEST_P(BadKeysTest, RaisesAnErrorNamingTheKey) {
  try {
    CipherKeys::FromKeysFile(KeysFile::Parse(GetParam().text, "k"));
    // Reached only if the bad value raised nothing; without it the test would pass silently in
    // that case.
    FAIL() << "accepted";
  } catch (const EKeysFileError& e) {
    EXPECT_EQ(e.Message(), std::string("Invalid keys file \"k\": ") + GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadKeysTest,
    ::testing::Values(
        BadKeyCase{"XorNotHex", "CipherXorByte=G1", "CipherXorByte: not hexadecimal bytes"},
        BadKeyCase{"XorOddDigits", "CipherXorByte=A", "CipherXorByte: not hexadecimal bytes"},
        BadKeyCase{"XorTwoBytes", "CipherXorByte=A7A7", "CipherXorByte: needs 1 byte"},
        BadKeyCase{"ModulusZero", "CipherCounterModulus=0", "CipherCounterModulus: needs a number from 1 to 255"},
        BadKeyCase{"ModulusTooBig", "CipherCounterModulus=256", "CipherCounterModulus: needs a number from 1 to 255"},
        BadKeyCase{"ModulusNotNumber", "CipherCounterModulus=1x", "CipherCounterModulus: needs a number from 1 to 255"},
        BadKeyCase{"ModulusLong", "CipherCounterModulus=99999999999999999999",
                   "CipherCounterModulus: needs a number from 1 to 255"},
        BadKeyCase{"ModulusLongNotNumber", "CipherCounterModulus=~~~~~~~~~~~~",
                   "CipherCounterModulus: needs a number from 1 to 255"},
        BadKeyCase{"TableEmpty", "CipherCounterTable=", "CipherCounterTable: needs 1 to 255 bytes"},
        BadKeyCase{"SubstitutionShort", "CipherSubstitution=0001", "CipherSubstitution: needs 256 bytes"},
        BadKeyCase{"SubstitutionRepeats",
                   "CipherSubstitution=0000"
                   "02030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"
                   "202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F"
                   "404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F"
                   "606162636465666768696A6B6C6D6E6F707172737475767778797A7B7C7D7E7F"
                   "808182838485868788898A8B8C8D8E8F909192939495969798999A9B9C9D9E9F"
                   "A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF"
                   "C0C1C2C3C4C5C6C7C8C9CACBCCCDCECFD0D1D2D3D4D5D6D7D8D9DADBDCDDDEDF"
                   "E0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF",
                   "CipherSubstitution: not a permutation of the 256 byte values"}),
    [](const auto& info) { return std::string(info.param.label); });

// The constants of the process come from the keys file once, so this runs in a fresh child process.
TEST(ActiveCipherKeysDeathTest, UseTheKeysFileThatTheSettingNames) {
  // The threadsafe style runs the test program again for the child instead of only forking, so
  // constants already loaded by earlier tests are not inherited.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  vexa_test::ScratchDirectory scratch;
  std::string path = scratch.Write("keys.txt", "CipherXorByte=01\n");
  // The variable has to be set before the first Encipher call, which needs the constants. The
  // child reports through its exit code, 0 for the expected "@C", and its changed environment ends
  // with it.
  EXPECT_EXIT(
      {
        setenv(kKeysFileVariable, path.c_str(), 1);
        std::exit(Encipher(1, 0, "AB") == "@C" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace ka
