// The general routines of the built-in program (bytecode/library.vxs), compiled alone and run on
// the real System object.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "system_world.h"

namespace vx::test {
namespace {

// Reads the library in binary mode, so the compiler gets the bytes of the file without any newline
// translation.
std::string LibrarySource() {
  std::ifstream in(VEXA_BYTECODE_DIR "/library.vxs", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The source text is read once for the suite and shared, while each test builds a world of its own
// from it.
class BuiltinLibrary : public ::testing::Test {
 protected:
  // With a probe of the user flags, which the library only writes.
  static void SetUpTestSuite() {
    source_ = new std::string(LibrarySource() + "func bool userFlag(str key, bool absent) { return sys.getUserBool(key, absent); }");
  }
  static void TearDownTestSuite() { delete source_; }

  BuiltinLibrary() : world_(std::make_unique<SystemWorld>(*source_)) {}

  // Texts are passed as new String objects; ints as they are.
  struct Arg {
    // The constructors are implicit so that a call can mix kinds in braces, as in {"bc", 0, "a"}.
    // The literal 0 picks the int constructor, an exact match, over the null pointer conversion to
    // const char*.
    Arg(const char* text) : text(text), isText(true) {}
    Arg(int number) : number(number) {}
    Arg(bool flag) : number(flag ? 1 : 0) {}
    std::string text;
    int number = 0;
    bool isText = false;
  };

  std::string Text(std::string_view routine, std::vector<Arg> args) {
    return world_->CallText(routine, Values(args));
  }
  // A call that does not succeed is reported here without ending the test; the result starts at 0
  // so that it has a defined value even then.
  int32_t Int(std::string_view routine, std::vector<Arg> args) {
    int32_t result = 0;
    EXPECT_TRUE(world_->Call(routine, Values(args), &result));
    return result;
  }

  // A text becomes the handle of a String object created in this test's world, so the values are
  // meant for calls on that world.
  std::vector<int32_t> Values(const std::vector<Arg>& args) {
    std::vector<int32_t> values;
    for (const Arg& arg : args) {
      values.push_back(arg.isText ? static_cast<int32_t>(world_->NewString(arg.text)) : arg.number);
    }
    return values;
  }

  static std::string* source_;
  std::unique_ptr<SystemWorld> world_;
};

std::string* BuiltinLibrary::source_ = nullptr;

TEST_F(BuiltinLibrary, Compiles) { ASSERT_TRUE(world_->Compiled()); }

// The first argument is the part that goes last: "b" joined to "a" gives "a|b". The separator
// appears just when both parts have text.
TEST_F(BuiltinLibrary, JoinLeavesOutEmptyParts) {
  EXPECT_EQ(Text("join", {"b", "|", "a"}), "a|b");
  EXPECT_EQ(Text("join", {"", "|", "a"}), "a");
  EXPECT_EQ(Text("join", {"b", "|", ""}), "b");
  EXPECT_EQ(Text("join", {"", "|", ""}), "");
}

// The first start mark and an end mark after it count. A missing mark gives the empty text, as
// does an empty pair "[]", so a caller cannot tell the two apart.
TEST_F(BuiltinLibrary, TextBetweenMarks) {
  struct Case {
    const char* text;
    const char* start;
    const char* end;
    const char* between;
  };
  for (const Case& c : {Case{"a[bc]d", "[", "]", "bc"}, Case{"[]", "[", "]", ""}, Case{"a]b[c", "[", "]", ""},
                        Case{"abc", "[", "]", ""}, Case{"a[bc", "[", "]", ""}, Case{"x(1)(2)", "(", ")", "1"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Text("textBetween", {c.text, c.start, c.end}), c.between);
  }
}

// Positions count from 0: 2 in "abd" puts the new text between "b" and "d". A position equal to
// the length appends.
TEST_F(BuiltinLibrary, InsertBeforeThePosition) {
  EXPECT_EQ(Text("insertText", {"abd", 2, "c"}), "abcd");
  EXPECT_EQ(Text("insertText", {"bc", 0, "a"}), "abc");
  EXPECT_EQ(Text("insertText", {"ab", 2, "c"}), "abc");
}

// The marks go together with the text between them. A start mark without an end mark stays as it
// is, and an end mark ahead of the first start mark is plain text.
TEST_F(BuiltinLibrary, ReplaceMarkedSections) {
  struct Case {
    const char* text;
    const char* replacement;
    bool all;
    const char* result;
  };
  for (const Case& c : {Case{"a<1>b<2>c", "-", false, "a-b<2>c"}, Case{"a<1>b<2>c", "-", true, "a-b-c"},
                        Case{"a<1b", "-", true, "a<1b"}, Case{"no marks", "-", true, "no marks"},
                        Case{"a>b<c>", "-", true, "a>b-"},
                        // A replacement that holds markers itself is not searched again.
                        Case{"x<1>y<2>", "<0>", true, "x<0>y<0>"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Text("replaceMarkedSections", {c.text, "<", ">", c.replacement, c.all}), c.result);
  }
  // An empty start mark leaves the text unchanged, even with the flag for all sections set.
  EXPECT_EQ(Text("replaceMarkedSections", {"a<1>b", "", ">", "-", true}), "a<1>b");
}

// The third argument is the answer for an empty search text, hence 1 and then 0 for the same list
// in the last two checks.
TEST_F(BuiltinLibrary, ContainsInListMatchesPartsOfEntries) {
  EXPECT_EQ(Int("containsInList", {"b", "a|b|c", false}), 1);
  EXPECT_EQ(Int("containsInList", {"a", "abc|d", false}), 1) << "a part of an entry counts";
  EXPECT_EQ(Int("containsInList", {"x", "abc|d", false}), 0);
  EXPECT_EQ(Int("containsInList", {"", "abc", true}), 1);
  EXPECT_EQ(Int("containsInList", {"", "abc", false}), 0);
}

// Padding fills the text of the number up to the width and counts the sign as a character, so -5
// at width 3 becomes "0-5". Longer numbers are not cut.
TEST_F(BuiltinLibrary, NumbersAndWords) {
  EXPECT_EQ(Text("zeroPadded", {7, 3}), "007");
  EXPECT_EQ(Text("zeroPadded", {1234, 3}), "1234");
  EXPECT_EQ(Text("zeroPadded", {-5, 3}), "0-5");
  EXPECT_EQ(Text("boolDigit", {true}), "1");
  EXPECT_EQ(Text("boolWord", {false}), "false");
  EXPECT_EQ(Int("minimum", {3, -2}), -2);
  EXPECT_EQ(Int("maximum", {3, -2}), 3);
  EXPECT_EQ(Int("strToIntOrZero", {""}), 0);
  EXPECT_EQ(Int("strToIntOrZero", {"42"}), 42);
}

// Names are compared with case, and an unknown or empty name gives -1.
TEST_F(BuiltinLibrary, OperationAndAlignmentCodes) {
  EXPECT_EQ(Int("hitOperationCode", {"hoInsertCancel"}), 0);
  EXPECT_EQ(Int("hitOperationCode", {"hoSwap"}), 1);
  EXPECT_EQ(Int("hitOperationCode", {"hoCancel"}), 2);
  EXPECT_EQ(Int("hitOperationCode", {"hocancel"}), -1);
  EXPECT_EQ(Int("alignmentCode", {"taLeftJustify"}), 0);
  EXPECT_EQ(Int("alignmentCode", {"taCenter"}), 1);
  EXPECT_EQ(Int("alignmentCode", {"taRightJustify"}), 2);
  EXPECT_EQ(Int("alignmentCode", {""}), -1);
}

// Code 2 stores true and code 1 stores false. The defaults for the first two units are the
// opposite of the expected values, so a flag that was never written could not pass.
TEST_F(BuiltinLibrary, TaskResultSetsTheUserFlagForCodesOneAndTwo) {
  world_->Call("storeTaskResult", Values({"unit1", 2}));
  world_->Call("storeTaskResult", Values({"unit2", 1}));
  world_->Call("storeTaskResult", Values({"unit3", 3}));
  EXPECT_EQ(Int("userFlag", {"unit1!task", false}), 1);
  EXPECT_EQ(Int("userFlag", {"unit2!task", true}), 0);
  EXPECT_EQ(Int("userFlag", {"unit3!task", true}), 1) << "code 3 writes nothing";
}

}  // namespace
}  // namespace vx::test
