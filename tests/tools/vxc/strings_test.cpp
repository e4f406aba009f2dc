// str values: the texts they hold, and the String objects behind them. After every routine the
// count of live String objects is what it was before, nested calls included: a routine
// destroys what it receives, a result belongs to the caller, an unused result is destroyed.

#include <gtest/gtest.h>

#include <string>

#include "tools/vxc/snippet_world.h"

namespace vxc::test {
namespace {

// Load has to come first in a test, because world is null until then and the other helpers use it
// at once.
class StringsTest : public ::testing::Test {
 protected:
  void Load(const std::string& source) {
    world = std::make_unique<SnippetWorld>(source);
    ASSERT_TRUE(world->Compiled());
    // Counted after the constructor has run the init routine, so the String objects of global str
    // variables belong to the baseline and only what later calls leave behind shows as a
    // difference.
    baseline = world->LiveStrings();
  }

  // Calls a function of str arguments that returns a str; the arguments are new String objects
  // that the function consumes, the result is taken.
  std::string Text(std::string_view routine, const std::vector<std::string>& args = {}) {
    // These objects are not destroyed here: the called routine does that, and a parameter it kept
    // would leave the count above the baseline.
    std::vector<int32_t> handles;
    for (const std::string& arg : args)
      handles.push_back(static_cast<int32_t>(world->NewString(arg)));
    // TakeText destroys the result object before the count is compared; otherwise the call would
    // end one above the baseline.
    const std::string text =
        world->TakeText(static_cast<vx::TVxHandle>(world->CallFunction(routine, handles)));
    EXPECT_EQ(world->LiveStrings(), baseline) << routine << " leaked or lost String objects";
    return text;
  }

  // An int or bool result has no object to take, so only the arguments and the routine's
  // temporaries can upset the count.
  int32_t Int(std::string_view routine, const std::vector<std::string>& args = {}) {
    std::vector<int32_t> handles;
    for (const std::string& arg : args)
      handles.push_back(static_cast<int32_t>(world->NewString(arg)));
    const int32_t result = world->CallFunction(routine, handles);
    EXPECT_EQ(world->LiveStrings(), baseline) << routine << " leaked or lost String objects";
    return result;
  }

  std::unique_ptr<SnippetWorld> world;
  int baseline = 0;
};

TEST_F(StringsTest, ConcatenationOfLiteralsVariablesAndResults) {
  Load(R"(
    func str hello(str name) { return "Hello, " + name + "!"; }
    func str twice(str s) { return s + s; }
    func str nested(str s) { return twice(hello(s)) + twice("-"); }
    func str empty() { return ""; }
    func str folded() { return "a" + "b" + "c"; })");
  EXPECT_EQ(Text("hello", {"you"}), "Hello, you!");
  EXPECT_EQ(Text("twice", {"ab"}), "abab");
  // hello gives "Hello, x!", the outer twice doubles it and twice("-") adds "--"; the result of an
  // inner call is here the argument that the outer call consumes.
  EXPECT_EQ(Text("nested", {"x"}), "Hello, x!Hello, x!--");
  EXPECT_EQ(Text("empty"), "");
  EXPECT_EQ(Text("folded"), "abc");
}

TEST_F(StringsTest, ComparisonIsOrdinalAndCaseSensitive) {
  // order sets one bit for each operator that holds, so one number checks all six: equal texts
  // give 1 + 8 + 32 = 41, a smaller first text 2 + 4 + 8 = 14, a greater one 2 + 16 + 32 = 50.
  Load(R"(
    func int order(str a, str b) {
      var int bits;
      if (a == b) bits |= 1;
      if (a != b) bits |= 2;
      if (a < b) bits |= 4;
      if (a <= b) bits |= 8;
      if (a > b) bits |= 16;
      if (a >= b) bits |= 32;
      return bits;
    }
    func bool sameAsLiteral(str a) { return a == "abc"; }
    func bool literalFirst(str a) { return "abc" == a; }
    func bool results(str a) { return twice(a) == twice("ab"); }
    func str twice(str s) { return s + s; })");
  EXPECT_EQ(Int("order", {"abc", "abc"}), 1 | 8 | 32);
  EXPECT_EQ(Int("order", {"abc", "abd"}), 2 | 4 | 8);
  EXPECT_EQ(Int("order", {"ab", "abc"}), 2 | 4 | 8);
  EXPECT_EQ(Int("order", {"b", "a"}), 2 | 16 | 32);
  // 'B' is 66 and 'a' is 97, so upper case sorts first; ignoring case would turn the result round.
  EXPECT_EQ(Int("order", {"B", "a"}), 2 | 4 | 8);
  // 0xE9 is 233, above 'z' at 122; read as a signed char it would be -23 and sort below.
  EXPECT_EQ(Int("order", {"\xE9", "z"}), 2 | 16 | 32) << "bytes compare as unsigned";
  EXPECT_EQ(Int("sameAsLiteral", {"abc"}), 1);
  EXPECT_EQ(Int("sameAsLiteral", {"ABC"}), 0);
  EXPECT_EQ(Int("literalFirst", {"abc"}), 1);
  EXPECT_EQ(Int("results", {"ab"}), 1);
  EXPECT_EQ(Int("results", {"a"}), 0);
}

TEST_F(StringsTest, AssignmentCopiesTheText) {
  // Each routine changes one variable after a copy and returns both, so two variables sharing one
  // String object would show: in copy, b becomes "xy" while a becomes "x!". In appendToSelf the
  // source and the target are the same object.
  Load(R"(
    func str copy(str a) { var str b = a; b += "y"; a = a + "!"; return a + "/" + b; }
    func str reassign(str a) { var str b = "first"; b = a; b = "last"; return a + b; }
    func str appendToSelf(str a) { a += a; return a; })");
  EXPECT_EQ(Text("copy", {"x"}), "x!/xy");
  EXPECT_EQ(Text("reassign", {"a"}), "alast");
  EXPECT_EQ(Text("appendToSelf", {"ab"}), "abab");
}

TEST_F(StringsTest, UnusedResultsAreDestroyed) {
  Load(R"(
    var int calls;
    func str make() { calls++; return "made"; }
    proc discard() { make(); make(); }
    proc discardMessage() { sys.intToStr(5); })");
  world->CallProcedure("discard");
  world->CallProcedure("discardMessage");
  // Both calls must run although their results are dropped, so the count of two rules out that
  // they were optimised away.
  EXPECT_EQ(world->Global("calls"), 2);
  EXPECT_EQ(world->LiveStrings(), baseline);
}

TEST_F(StringsTest, LocalsInLoopsAndEarlyReturnsLeaveNothing) {
  // With n = 4 the continue at i = 2 skips the comma, hence "[2][3],". With n = 20 the return at i
  // = 7 leaves while all and item are live but decorated is not yet declared, so each exit has its
  // own set of locals to destroy.
  Load(R"(
    func str join(int n) {
      var str all;
      for (var int i = 0; i < n; i++) {
        var str item = sys.intToStr(i);
        if (i == 7) return "stopped at " + item;
        var str decorated;
        decorated = "[" + item + "]";
        all += decorated;
        if (i == 2) continue;
        all += ",";
      }
      return all;
    })");
  // Text turns its arguments into String objects, so a routine with an int parameter is called
  // directly and the count is checked once at the end.
  const auto join = [&](int32_t n) {
    return world->TakeText(static_cast<vx::TVxHandle>(world->CallFunction("join", {n})));
  };
  EXPECT_EQ(join(0), "");
  EXPECT_EQ(join(4), "[0],[1],[2][3],");
  EXPECT_EQ(join(20), "stopped at 7");
  EXPECT_EQ(world->LiveStrings(), baseline);
}

TEST_F(StringsTest, StrParametersAreDestroyedLastFirst) {
  Load("proc take(str a, str b, str c) { }");
  const vx::TVxHandle a = world->NewString("a");
  const vx::TVxHandle b = world->NewString("b");
  const vx::TVxHandle c = world->NewString("c");
  world->CallProcedure("take",
                       {static_cast<int32_t>(a), static_cast<int32_t>(b), static_cast<int32_t>(c)});
  EXPECT_EQ(world->LiveStrings(), baseline);
  // the epilogue sends the destroy requests in the order c, b, a
  const std::string listing = world->Image().listing;
  // Searching from the routine's heading keeps equal instructions of earlier code in the listing
  // from matching.
  const size_t prologueEnd = listing.find("; routine take");
  ASSERT_NE(prologueEnd, std::string::npos);
  // Arguments are pushed in order, four bytes each, so the last one has the offset nearest to
  // zero: c at -12, b at -16, a at -20.
  const size_t first = listing.find("loadc -12", prologueEnd);
  const size_t second = listing.find("loadc -16", prologueEnd);
  const size_t third = listing.find("loadc -20", prologueEnd);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
}

TEST_F(StringsTest, GlobalsKeepTheirStringObjects) {
  Load(R"(
    var str title = "start";
    var str[3] names = { "a", "b" };
    proc setTitle(str s) { title = s; title += "."; }
    proc setName(int i, str s) { names[i] = s; names[i] += "!"; }
    func str all() { return title + names[0] + names[1] + names[2]; })");
  // The global holds a handle; it is kept to show below that two assignments changed the text but
  // not the object.
  const int32_t handle = world->Global("title");
  EXPECT_EQ(world->TextOf(static_cast<vx::TVxHandle>(handle)), "start");
  EXPECT_EQ(world->TextOf(static_cast<vx::TVxHandle>(world->Global("names", 1))), "b");
  // The initialiser gives only two of three elements, yet the third has a String object too, with
  // an empty text.
  EXPECT_EQ(world->TextOf(static_cast<vx::TVxHandle>(world->Global("names", 2))), "");
  world->CallProcedure("setTitle", {static_cast<int32_t>(world->NewString("new"))});
  world->CallProcedure("setName", {2, static_cast<int32_t>(world->NewString("c"))});
  EXPECT_EQ(world->Global("title"), handle)
      << "assignment copies into the global's own String object";
  EXPECT_EQ(Text("all"), "new.abc!");
}

// A global read in place must not see a change that the other operand makes.
TEST_F(StringsTest, OperandsAreReadLeftToRight) {
  // change() overwrites g after the left operand was read. Reading g late would compare "b" with
  // "b" and give 1, and concat would give "bb".
  Load(R"(
    var str g;
    func str change() { g = "b"; return "b"; }
    func bool compare() { g = "a"; return g == change(); }
    func str concat() { g = "a"; return g + change(); })");
  EXPECT_EQ(Int("compare"), 0);
  EXPECT_EQ(Text("concat"), "ab");
}

TEST_F(StringsTest, EightBitTextsPassThrough) {
  // After the C++ escapes are resolved, the snippet holds a raw 0xE9 byte but spells 0xE0 as an
  // escape; both must come out as a single byte.
  Load("func str text() { return \"caf\xE9 \\xE0\\t\\\"q\\\"\\\\\\r\\n\"; }");
  EXPECT_EQ(Text("text"), "caf\xE9 \xE0\t\"q\"\\\r\n");
}

TEST_F(StringsTest, MessagesConsumeArgumentsAndReturnOwnedResults) {
  // s + s is a temporary that the message consumes, so "abcabc" gives 6 without a leftover object.
  // The property is stored as "key" and read as "KEY", so its name is matched regardless of case.
  Load(R"(
    func int length(str s) { return sys.strLen(s + s); }
    func str number(int n) { return sys.intToStr(n) + sys.intToStr(-n); }
    func str property(str value) { sys.setProp("key", value); return sys.getProp("KEY"); })");
  EXPECT_EQ(Int("length", {"abc"}), 6);
  EXPECT_EQ(world->TakeText(static_cast<vx::TVxHandle>(world->CallFunction("number", {12}))),
            "12-12");
  EXPECT_EQ(Text("property", {"v"}), "v");
}

}  // namespace
}  // namespace vxc::test
