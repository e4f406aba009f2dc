// The text, list and number services: the functions as tables, and the messages through a
// compiled program for the argument order and the String objects.

#include "vexa/objects/classes/system_strings.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ka/number_text.h"
#include "ka/random.h"
#include "vexa/objects/engine_probe/engine_probe.h"
#include "vexa/objects/protocol.h"
#include "system_world.h"

namespace vx::test {
namespace {

// One character stands for itself, and a dollar sign with two hex digits names a byte, so "$7C" is
// '|'. The other lengths here give character 0 without an error, while "$ZZ" has the right length
// but no hex digits, and that raises.
TEST(ParseCharArg, OneCharacterDollarHexOrNothing) {
  EXPECT_EQ(ParseCharArg("|"), '|');
  EXPECT_EQ(ParseCharArg("$7C"), '|');
  EXPECT_EQ(ParseCharArg("$09"), '\t');
  EXPECT_EQ(ParseCharArg("$e9"), '\xE9');
  EXPECT_EQ(ParseCharArg(""), '\0');
  EXPECT_EQ(ParseCharArg("ab"), '\0');
  EXPECT_EQ(ParseCharArg("$7C0"), '\0');
  EXPECT_THROW(ParseCharArg("$ZZ"), ka::EConvertError);
}

TEST(StrFunctions, IndexCopyDeleteReplaceTrim) {
  EXPECT_EQ(StrIndex("abc", "c"), 2);
  EXPECT_EQ(StrIndex("abc", "x"), -1);
  EXPECT_EQ(StrIndex("abc", ""), -1);
  EXPECT_EQ(StrIndex("abcabc", "bc"), 1);
  EXPECT_EQ(StrIndex("ABC", "b"), -1);

  EXPECT_EQ(StrCopy("abcdef", 2, 3), "cde");
  EXPECT_EQ(StrCopy("abcdef", 4, 10), "ef");
  EXPECT_EQ(StrCopy("abcdef", 6, 1), "");
  // A negative start is moved to 0 without shortening the count, so -1 with 2 gives "ab", not "a".
  // A count past the end is clipped, and one of zero or less gives "".
  EXPECT_EQ(StrCopy("abcdef", -1, 2), "ab");
  EXPECT_EQ(StrCopy("abcdef", 1, 0), "");
  EXPECT_EQ(StrCopy("abcdef", 1, -2), "");

  EXPECT_EQ(StrDelete("abcdef", 2, 3), "abf");
  EXPECT_EQ(StrDelete("abcdef", 4, 10), "abcd");
  EXPECT_EQ(StrDelete("abcdef", 6, 1), "abcdef");
  // A negative start deletes nothing here, unlike in StrCopy, which moves it to 0.
  EXPECT_EQ(StrDelete("abcdef", -1, 2), "abcdef");
  EXPECT_EQ(StrDelete("abcdef", 0, 0), "abcdef");

  EXPECT_EQ(StrReplace("a-b-c", "-", "+="), "a+=b+=c");
  // The search runs from the left and goes on behind each match: in "aaa" the first "aa" becomes
  // "b" and the last 'a' stays.
  EXPECT_EQ(StrReplace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(StrReplace("Aa", "a", "x"), "Ax");
  EXPECT_EQ(StrReplace("abc", "", "x"), "abc");
  EXPECT_EQ(StrReplace("abc", "b", ""), "ac");

  EXPECT_EQ(TrimBlanks(" \t\r\n a b \x01"), "a b");
  EXPECT_EQ(TrimBlanks("\xA0x\xA0"), "\xA0x\xA0");
  EXPECT_EQ(TrimBlanks("   "), "");
}

TEST(NumberFunctions, HexCrcAndDecimalArithmetic) {
  // The digit count is a minimum and cuts nothing off: 255 with 1 digit is still "FF". A negative
  // value is written as its 32-bit pattern, so -1 takes eight digits though two were asked for.
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(255, 1), "FF");
  EXPECT_EQ(IntToHex(0, 0), "0");
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
  EXPECT_EQ(IntToHex(0xABC, -3), "ABC");
  EXPECT_EQ(Crc32Value("abc"), 891568578);
  EXPECT_EQ(Crc32Value(""), 0);
  EXPECT_EQ(Crc32Value("The quick brown fox jumps over the lazy dog"), static_cast<int32_t>(0x414FA339));

  // The operands are read with a decimal point, and only the result gets the given separator. That
  // is why "2,5" counts as no number and gives "".
  EXPECT_EQ(MulSceneVar("2.5", "3", 2, ","), "7,50");
  EXPECT_EQ(MulSceneVar("2,5", "3", 2, ","), "");
  EXPECT_EQ(MulSceneVar("2.5", "x", 2, ","), "");
  EXPECT_EQ(MulSceneVar("1e2", "-0.5", 0, "."), "-50");
  // The nearest double to 1.005 lies just below it, yet the result must round up to 1.01. The
  // separator is inserted whole, and with an empty one 12.0 becomes "120".
  EXPECT_EQ(MulSceneVar("1.005", "1", 2, " dot "), "1 dot 01");
  EXPECT_EQ(MulSceneVar("3", "4", 1, ""), "120");
  EXPECT_EQ(DivSceneVar("10", "4", 3, ","), "2,500");
  EXPECT_EQ(DivSceneVar("1", "3", 2, "."), "0.33");
  EXPECT_EQ(DivSceneVar("", "3", 2, "."), "");
  EXPECT_THROW(DivSceneVar("1", "0", 2, "."), ka::EZeroDivide);
  EXPECT_THROW(DivSceneVar("0", "0.0", 2, "."), ka::EZeroDivide);
  EXPECT_THROW(MulSceneVar("1e308", "10", 2, "."), ka::EOverflow);
}

TEST(GetRandom, StaysInTheRangeAndAnswersTheProbe) {
  // The fixed seed makes the 200 draws repeatable. Comparing the whole set checks both that the
  // two bounds are included and that nothing outside them comes up.
  ka::SetRandomSeed(7);
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(GetRandom(-2, 2));
  EXPECT_EQ(seen, (std::set<int32_t>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(GetRandom(5, 5), 5);
  EXPECT_EQ(GetRandom(protocol::kEngineProbeMin, protocol::kEngineProbeMax), 1);
}

TEST(EngineProbe, KeysFileReplacesThePair) {
  const TVxEngineProbe builtIn = EngineProbeFromKeysFile(ka::KeysFile());
  EXPECT_EQ(builtIn.min, protocol::kEngineProbeMin);
  EXPECT_EQ(builtIn.max, protocol::kEngineProbeMax);
  // Key names are matched without regard to case. The pair is not checked for order: 12 as the
  // minimum and -34 as the maximum is accepted.
  const TVxEngineProbe replaced =
      EngineProbeFromKeysFile(ka::KeysFile::Parse("EngineProbeMin=12\nenginePROBEmax=-34\n", "keys"));
  EXPECT_EQ(replaced.min, 12);
  EXPECT_EQ(replaced.max, -34);
  EXPECT_THROW(EngineProbeFromKeysFile(ka::KeysFile::Parse("EngineProbeMin=twelve\n", "keys")), ka::EKeysFileError);
}

// --- the messages

class SystemStringMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    // The wrappers hand their parameters on in the order the services take them, so a swapped
    // argument shows up as a wrong result. A failed compile ends SetUp with a fatal failure, and
    // gtest then skips the test body.
    world = std::make_unique<SystemWorld>(R"(
      var StringList list;
      func int index(str text, str part) { return sys.strIndex(text, part); }
      func str copy(str text, int i, int n) { return sys.strCopy(text, i, n); }
      func str del(str text, int i, int n) { return sys.strDelete(text, i, n); }
      func int count(str text, str separator) { return sys.getListItemCount(text, separator); }
      func str item(str text, str separator, int i) { return sys.getListItem(text, separator, i); }
      func str setItem(str text, str separator, int i, str value) { return sys.setListItem(text, separator, i, value); }
      func str replace(str text, str search, str by) { return sys.strReplace(text, search, by); }
      func str mul(str a, str b, int decimals, str separator) { return sys.mulSceneVar(a, b, decimals, separator); }
      func str div(str a, str b, int decimals, str separator) { return sys.divSceneVar(a, b, decimals, separator); }
      func str hex(int value, int digits) { return sys.intToHex(value, digits); }
      func str ext(str name, str extension) { return sys.changeFileExt(name, extension); }
      func str best(str items, str answer) { return sys.bestMatch(items, answer); }
      func bool match(str items, str answer) { return sys.isMatch(items, answer); }
      func str permutation(int low, int high, int digits, str separator) {
        return sys.makeRandomPermutation(low, high, digits, separator);
      }
      func str misc() {
        return sys.intToStr(-12) + "|" + sys.intToStr(sys.strLen("four")) + "|" + sys.intToStr(sys.strToInt("$1F"))
            + "|" + sys.chr(321) + "|" + sys.trim("  x  ") + "|" + sys.normalize("  Hello \t WORLD ")
            + "|" + sys.intToStr(sys.crc32("abc")) + "|" + sys.intToStr(sys.getRandom(4, 4))
            + "|" + sys.intToStr(sys.getRandom(kEngineProbeMin, kEngineProbeMax))
            + "|" + sys.intToStr(sys.identity(5)) + sys.intToStr(sys.identity19(6)) + sys.intToStr(sys.identity103(7));
      }
      func str tokenize(str text) { sys.tokenize(text, list); return list.join("/") + " " + sys.intToStr(list.count()); }
      func str row(str key) { return sys.getTableRow(list, key); }
      proc fillTable() { list.clear(); list.add("key"); list.add("keyboard\tb"); list.add("key\tvalue"); list.add("x\ty"); }
      proc main() { list = sys.createStringList(); }
    )");
    ASSERT_TRUE(world->Compiled());
  }

  // A String argument; the call that takes it must consume it.
  int32_t S(std::string_view text) {
    ++arguments_;
    return static_cast<int32_t>(world->NewString(text));
  }
  int LiveStrings() const {
    int count = 0;
    for (int i = 0; i < world->Manager().Count(); ++i) count += world->Manager().GetObject(i).ClassIndex() == 0;
    return count;
  }
  // The arguments are built before the body runs, so LiveStrings already includes them. With 5
  // live Strings, 2 of them arguments, 3 must remain: the routine consumes its arguments, and
  // CallText destroys the result after copying its text.
  std::string Text(std::string_view routine, const std::vector<int32_t>& args) {
    const int expected = LiveStrings() - std::exchange(arguments_, 0);
    std::string text = world->CallText(routine, args);
    EXPECT_EQ(LiveStrings(), expected) << routine << " left String objects behind or lost some";
    return text;
  }
  int32_t Int(std::string_view routine, const std::vector<int32_t>& args) {
    const int expected = LiveStrings() - std::exchange(arguments_, 0);
    int32_t result = 0;
    EXPECT_TRUE(world->Call(routine, args, &result));
    EXPECT_EQ(LiveStrings(), expected) << routine << " left String objects behind or lost some";
    return result;
  }

  std::unique_ptr<SystemWorld> world;

 private:
  // String arguments made by S since the last Text or Int call, which reads the number and sets it
  // back to 0.
  int arguments_ = 0;
};

TEST_F(SystemStringMessages, PartsTableCases) {
  EXPECT_EQ(Int("index", {S("abc"), S("c")}), 2);
  EXPECT_EQ(Int("index", {S("abc"), S("")}), -1);
  EXPECT_EQ(Text("copy", {S("abcdef"), 2, 3}), "cde");
  EXPECT_EQ(Text("copy", {S("abcdef"), 4, 10}), "ef");
  EXPECT_EQ(Text("del", {S("abcdef"), 1, 2}), "adef");
  // Empty text has no items at all, but an empty stretch between two separators counts as one, so
  // "a||b" has 3.
  EXPECT_EQ(Int("count", {S(""), S("|")}), 0);
  EXPECT_EQ(Int("count", {S("a||b"), S("|")}), 3);
  EXPECT_EQ(Int("count", {S("a|b"), S("$7C")}), 2);
  EXPECT_EQ(Int("count", {S("a\tb\tc"), S("$09")}), 3);
  EXPECT_EQ(Int("count", {S("a|b"), S("ab")}), 1) << "a separator that means character 0";
  EXPECT_EQ(Text("item", {S("a,b"), S(","), 5}), "");
  EXPECT_EQ(Text("item", {S("a,b"), S(","), 1}), "b");
  // Setting an item past the end adds the empty items in between, so index 2 of "a" gives "a,,x".
  EXPECT_EQ(Text("setItem", {S("a"), S(","), 2, S("x")}), "a,,x");
  EXPECT_EQ(Text("replace", {S("a.b.c"), S("."), S("::")}), "a::b::c");
  EXPECT_EQ(Text("mul", {S("2.5"), S("3"), 2, S(",")}), "7,50");
  EXPECT_EQ(Text("mul", {S("2,5"), S("3"), 2, S(",")}), "");
  EXPECT_EQ(Text("div", {S("7"), S("2"), 1, S(",")}), "3,5");
  EXPECT_EQ(Text("hex", {255, 4}), "00FF");
  EXPECT_EQ(Text("ext", {S("dir\\name.txt"), S(".sce")}), "dir\\name.sce");
  EXPECT_EQ(Text("ext", {S("name.txt"), S("")}), "name");
  EXPECT_EQ(Text("ext", {S("name"), S(".inc")}), "name.inc");
  // The result of sys.chr(321) comes from the low 8 bits, 321 - 256 = 65, which is 'A'. The
  // closing 567 is three identity results joined without a separator.
  EXPECT_EQ(Text("misc", {}), "-12|4|31|A|x|hello world|891568578|4|1|567");
}

TEST_F(SystemStringMessages, AnswerMatching) {
  EXPECT_EQ(Text("best", {S("went|gone|go"), S("  GOne ")}), "gone");
  EXPECT_EQ(Text("best", {S("apple|apricot"), S("apx")}), "apple");
  EXPECT_EQ(Int("match", {S("went|gone"), S("Went")}), 1);
  EXPECT_EQ(Int("match", {S("went|gone"), S("wen")}), 0);
}

TEST_F(SystemStringMessages, ConversionErrorsAbandonTheRun) {
  // An abandoned run has no result to take, so CallText gives its marker text, and the reason is
  // found in the last message box.
  EXPECT_EQ(world->CallText("count", {S("a"), S("$GG")}), "<raised>");
  EXPECT_EQ(world->Boxes().back().text, "'$GG' is not a valid integer value");
  EXPECT_EQ(world->CallText("div", {S("1"), S("0"), 2, S(".")}), "<raised>");
  EXPECT_EQ(world->Boxes().back().text, "Floating point division by zero");
}

TEST_F(SystemStringMessages, RandomPermutationHoldsEveryValueOnce) {
  ka::SetRandomSeed(11);
  std::set<std::string> orders;
  // Three values have 3! = 6 orders, and 60 draws from a fixed seed must meet each of them. The
  // digit count of 2 pads 1 to "01".
  for (int i = 0; i < 60; ++i) orders.insert(Text("permutation", {1, 3, 2, S(",")}));
  EXPECT_EQ(orders, (std::set<std::string>{"01,02,03", "01,03,02", "02,01,03", "02,03,01", "03,01,02", "03,02,01"}));
  EXPECT_EQ(Text("permutation", {3, 1, 2, S(",")}), "");
}

TEST_F(SystemStringMessages, TokenizeFillsTheListAndKeepsIt) {
  EXPECT_EQ(Text("tokenize", {S("go \"two words\" `back q` x")}), "go/two words/back q/x 4");
  // This direct use of CallText leaves the count kept by S standing, so a later Text or Int call
  // in this test would expect one String too few.
  EXPECT_EQ(world->CallText("tokenize", {S("say \"open")}), "<raised>");
  EXPECT_EQ(world->Boxes().back().text, "Quotation mismatch: say \"open");
}

TEST_F(SystemStringMessages, TableRowIsTheFirstLineOfTheKey) {
  // The table has "keyboard\tb" ahead of "key\tvalue", so a search by mere prefix could return a
  // wrong line. Both "key" and "key\tvalue" fit the key "key", and the earlier one wins.
  ASSERT_TRUE(world->Call("fillTable"));
  EXPECT_EQ(Text("row", {S("key")}), "key");
  EXPECT_EQ(Text("row", {S("x")}), "x\ty");
  EXPECT_EQ(Text("row", {S("keyb")}), "");
  EXPECT_EQ(Text("row", {S("KEY")}), "");
}

}  // namespace
}  // namespace vx::test
