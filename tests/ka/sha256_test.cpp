// SHA-256 against the test vectors of FIPS 180-4 and in pieces of every size.

#include "ka/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace ka {
namespace {

TEST(Sha256, MatchesTheStandardsVectors) {
  const struct {
    const char* name;
    std::string input;
    const char* digest;
  } cases[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"a million a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sha256Hex(c.input), c.digest);
  }
}

TEST(Sha256, GivesTheSameDigestWhateverThePiecesAre) {
  std::string input;
  for (int i = 0; i < 300; ++i) input += static_cast<char>(i * 7);
  const std::string whole = Sha256Hex(input);
  for (size_t piece = 1; piece <= 130; ++piece) {
    Sha256 hash;
    for (size_t at = 0; at < input.size(); at += piece) hash.Update(input.data() + at, std::min(piece, input.size() - at));
    EXPECT_EQ(Sha256Hex(hash.Finish()), whole) << "pieces of " << piece;
  }
}

}  // namespace
}  // namespace ka
