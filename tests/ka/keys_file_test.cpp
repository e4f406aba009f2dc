/*
 * Checks how keys text is parsed into names and values, how lookups and error texts behave, and
 * how the process-wide keys file is found through an environment variable. The parsing cases hand
 * literal text to KeysFile::Parse, whose second argument is the name that errors show. The
 * ProcessKeysFile cases set or clear the variable inside a death-test child, whose exit code
 * carries the result back to the parent.
 */
#include "ka/keys_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/scratch_directory.h"

namespace ka {
namespace {

TEST(KeysFile, ReadsNameValueLinesSkippingCommentsAndBlanks) {
  // The text mixes CRLF, LF and a last line with no line end. A line splits at its first equals
  // sign, so EngineProbe keeps "one=two" whole.
  KeysFile keys = KeysFile::Parse(
      "# built for the demo\r\n"
      "; another comment\n"
      "\n"
      "  CipherXorByte = 5A  \r\n"
      "EngineProbe=one=two\n"
      "cipherxorbyte=6B",
      "keys.txt");
  EXPECT_EQ(keys.Value("CIPHERXORBYTE"), "6B");  // names ignore case, the last line wins
  EXPECT_EQ(keys.Value("EngineProbe"), "one=two");
  EXPECT_EQ(keys.Value("Missing"), std::nullopt);
  EXPECT_EQ(keys.Origin(), "keys.txt");
}

TEST(KeysFile, RefusesALineThatIsNotNameValue) {
  try {
    KeysFile::Parse("A=1\n\nno equals sign\n", "k");
    FAIL() << "parsed";
  } catch (const EKeysFileError& e) {
    EXPECT_EQ(e.Message(), "Invalid keys file \"k\": line 3 is not Name=Value");
  }
  EXPECT_THROW(KeysFile::Parse("=value\n", "k"), EKeysFileError);
}

TEST(KeysFile, ErrorTextNamesTheFileAndTheKey) {
  KeysFile keys = KeysFile::Parse("", "/etc/vexa/keys");
  EXPECT_EQ(keys.ErrorText("CipherXorByte", "not hexadecimal bytes"),
            "Invalid keys file \"/etc/vexa/keys\": CipherXorByte: not hexadecimal bytes");
}

// The process reads its keys file once, so each case runs in a fresh child process of its own.
TEST(ProcessKeysFileDeathTest, ReadsTheFileThatTheSettingNames) {
  // The threadsafe style starts the test binary again for the child, so state kept by the process
  // does not carry over from other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  vexa_test::ScratchDirectory scratch;
  std::string path = scratch.Write("keys.txt", "Answer=42\n");
  EXPECT_EXIT(
      {
        setenv(kKeysFileVariable, path.c_str(), 1);
        std::exit(ProcessKeysFile().Value("answer") == "42" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ProcessKeysFileDeathTest, WithoutTheSettingNoKeyIsReplaced) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv(kKeysFileVariable);
        std::exit(ProcessKeysFile().Value("Answer") ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ProcessKeysFileDeathTest, AMissingFileIsAnErrorOnEveryUse) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv(kKeysFileVariable, "/nonexistent/vexa-keys", 1);
        int failures = 0;
        for (int i = 0; i < 2; ++i) {
          // The try sits inside the loop so that a second call follows the first failure; both
          // must throw for the child to exit with 0.
          try {
            ProcessKeysFile();
          } catch (const EKeysFileError&) {
            ++failures;
          }
        }
        std::exit(failures == 2 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace ka
