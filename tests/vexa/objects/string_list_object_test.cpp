// Class 19 through compiled programs: every message, the splitting rule, the case rules of the
// searches and the errors of indexes and numbers.

#include <gtest/gtest.h>

#include "system_world.h"

namespace vx::test {
namespace {

// Each test calls Load first, since the world is built from the test's own source and is null
// until then.
class StringListTest : public ::testing::Test {
 protected:
  // The prefix declares the global list and already has a main that fills it, so snippets add
  // routines but no main of their own.
  void Load(const std::string& source, WorldSetup setup = {}) {
    world = std::make_unique<SystemWorld>("var StringList list;\nproc main() { list = sys.createStringList(); }\n" + source,
                                          std::move(setup));
    ASSERT_TRUE(world->Compiled());
  }
  TVxStringListObject& List() {
    // The handle is read from the global and looked up on each call, so the result follows
    // whatever object list names at that moment.
    return dynamic_cast<TVxStringListObject&>(*world->Manager().Find(world->Global("list")));
  }
  std::unique_ptr<SystemWorld> world;
};

TEST_F(StringListTest, IsSceneScopedAndStartsEmpty) {
  Load("");
  EXPECT_TRUE(List().SceneScoped());
  EXPECT_TRUE(List().Items().empty());
}

TEST_F(StringListTest, AddInsertSetDeleteAndRead) {
  Load(R"(
    func str run() {
      list.add("b");
      list.insert(0, "a");
      list.insert(2, "d");
      list.insertWithValue(2, "c", 7);
      list.addWithValue("e", -3);
      list.set(4, "E");
      list.delete(3);
      return list.get(0) + list.get(1) + list.get(2) + list.get(3) + sys.intToStr(list.count())
          + sys.intToStr(list.getValue(2)) + sys.intToStr(list.getValue(3));
    })");
  // Before the delete the items are a, b, c, d, E, and removing index 3 takes out d. That leaves
  // "abcE", the count 4, the value 7 of c and the value -3 of the last item, which shows that set
  // changes the text and keeps the value.
  EXPECT_EQ(world->CallText("run"), "abcE47-3");
}

TEST_F(StringListTest, IndexErrorsRaiseTheListError) {
  Load(R"(
    proc get(int i) { list.get(i); }
    proc del(int i) { list.delete(i); }
    proc ins(int i) { list.insert(i, "x"); }
    proc value(int i) { list.getValue(i); }
    proc fill() { list.add("only"); })");
  ASSERT_TRUE(world->Call("fill"));
  for (const char* routine : {"get", "del", "value"}) {
    // With one item the only valid index is 0, so -1 and 1 lie just outside on either side.
    for (int32_t index : {-1, 1}) {
      SCOPED_TRACE(std::string(routine) + " " + std::to_string(index));
      EXPECT_FALSE(world->Call(routine, {index}));
      EXPECT_EQ(world->Boxes().back().text, "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
  // Insert accepts one index more than the others: with one item 1 is allowed and 2 is refused.
  EXPECT_FALSE(world->Call("ins", {2}));
  EXPECT_TRUE(world->Call("ins", {1})) << "inserting at the count appends";
  // The first item is still there and nothing was added by the refused calls.
  EXPECT_EQ(List().Texts(), (std::vector<std::string>{"only", "x"}));
}

TEST_F(StringListTest, JoinPutsTheSeparatorBetweenNeighboursOnly) {
  Load(R"(
    func str join(str separator) { return list.join(separator); }
    proc fill() { list.add("a"); list.add("b"); })");
  // The list is still empty here, and joining no items gives an empty text rather than a lone
  // separator.
  EXPECT_EQ(world->CallText("join", {static_cast<int32_t>(world->NewString(", "))}), "");
  ASSERT_TRUE(world->Call("fill"));
  EXPECT_EQ(world->CallText("join", {static_cast<int32_t>(world->NewString(", "))}), "a, b");
  EXPECT_EQ(world->CallText("join", {static_cast<int32_t>(world->NewString(""))}), "ab");
}

struct SplitCase {
  const char* name;
  std::string value;
  std::string separator;
  std::vector<std::string> items;
};

class StringListSplit : public StringListTest, public ::testing::WithParamInterface<SplitCase> {};

// The item "old" is added first so that a split that appended to the list, instead of replacing
// its items, would fail every row.
TEST_P(StringListSplit, ReplacesTheItemsByThePieces) {
  Load("proc split(str value, str separator) { list.add(\"old\"); list.split(value, separator); }");
  const SplitCase& c = GetParam();
  // The handles are pushed in the order of the parameters: the value first, then the separator.
  ASSERT_TRUE(world->Call("split", {static_cast<int32_t>(world->NewString(c.value)),
                                    static_cast<int32_t>(world->NewString(c.separator))}));
  EXPECT_EQ(List().Texts(), c.items);
}

// A separator at the end closes the last piece without opening another, so "x;;y;" gives three
// items and not four, while one at the start does give an empty first item. A long separator is
// matched and skipped as a whole.
INSTANTIATE_TEST_SUITE_P(
    Table, StringListSplit,
    ::testing::Values(SplitCase{"TwoSeparatorsInARowGiveAnEmptyItem", "x;;y;", ";", {"x", "", "y"}},
                      SplitCase{"LeadingSeparatorGivesAnEmptyFirstItem", ";x", ";", {"", "x"}},
                      SplitCase{"LongSeparator", "a<->b<->c", "<->", {"a", "b", "c"}},
                      SplitCase{"SeparatorIsCaseSensitive", "aXbxc", "x", {"aXb", "c"}},
                      SplitCase{"EmptyValueGivesNoItems", "", ";", {}},
                      SplitCase{"EmptySeparatorGivesTheWholeValue", "a;b", "", {"a;b"}},
                      SplitCase{"NoSeparatorInTheValue", "abc", ";", {"abc"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringListTest, SearchSortAndNamedValuesIgnoreCase) {
  // In this raw string the \x escapes reach the snippet's compiler as written, and it turns them
  // into single bytes.
  Load(R"(
    func int indexOf(str value) { return list.indexOf(value); }
    func str named(str name) { return list.getNamedValue(name); }
    proc sort() { list.sort(); }
    proc fill() {
      list.add("Zeta=3"); list.add("alpha"); list.add("\xC9t\xE9=e=mc2"); list.add("ZETA=9"); list.add("Beta");
    })");
  ASSERT_TRUE(world->Call("fill"));
  int32_t index = 0;
  ASSERT_TRUE(world->Call("indexOf", {static_cast<int32_t>(world->NewString("BETA"))}, &index));
  // The items keep the order of the add calls, so "Beta" is the fifth, at index 4.
  EXPECT_EQ(index, 4);
  ASSERT_TRUE(world->Call("indexOf", {static_cast<int32_t>(world->NewString("gamma"))}, &index));
  EXPECT_EQ(index, -1);
  // Both "Zeta=3" and "ZETA=9" match the name when case is ignored; the first in the list wins.
  EXPECT_EQ(world->CallText("named", {static_cast<int32_t>(world->NewString("zeta"))}), "3");
  // The name ends at the first equals sign, so later ones belong to the value. Case is also
  // ignored for the accented letters, here in both directions.
  EXPECT_EQ(world->CallText("named", {static_cast<int32_t>(world->NewString("\xE9T\xC9"))}), "e=mc2");
  // An item without an equals sign yields no named value, even when its whole text equals the
  // name.
  EXPECT_EQ(world->CallText("named", {static_cast<int32_t>(world->NewString("alpha"))}), "");
  ASSERT_TRUE(world->Call("sort"));
  // The two zeta items are equal up to the equals sign when case is ignored, so 3 against 9
  // decides. The accented item comes after all the plain letters.
  EXPECT_EQ(List().Texts(), (std::vector<std::string>{"alpha", "Beta", "Zeta=3", "ZETA=9", "\xC9t\xE9=e=mc2"}));
}

TEST_F(StringListTest, IntegersOfItemsAndNamedValues) {
  Load(R"(
    func int itemInt(int i) { return list.getInt(i); }
    func int namedInt(str name) { return list.getNamedInt(name); }
    proc fill() { list.add("42"); list.add("$10"); list.add("x"); list.add("n=-7"); list.add("bad=1a"); })");
  ASSERT_TRUE(world->Call("fill"));
  int32_t value = 0;
  ASSERT_TRUE(world->Call("itemInt", {0}, &value));
  EXPECT_EQ(value, 42);
  ASSERT_TRUE(world->Call("itemInt", {1}, &value));
  // A leading dollar sign marks a hexadecimal number: $10 is 16.
  EXPECT_EQ(value, 16);
  ASSERT_TRUE(world->Call("namedInt", {static_cast<int32_t>(world->NewString("N"))}, &value));
  EXPECT_EQ(value, -7);
  EXPECT_FALSE(world->Call("itemInt", {2}));
  EXPECT_EQ(world->Boxes().back().text, "'x' is not a valid integer value");
  EXPECT_FALSE(world->Call("namedInt", {static_cast<int32_t>(world->NewString("bad"))}));
  // Only the part after the equals sign is converted, so the error quotes "1a" and not the whole
  // item.
  EXPECT_EQ(world->Boxes().back().text, "'1a' is not a valid integer value");
  EXPECT_FALSE(world->Call("namedInt", {static_cast<int32_t>(world->NewString("none"))}));
  // A name that is not in the list reads as an empty text, which fails the conversion instead of
  // counting as 0.
  EXPECT_EQ(world->Boxes().back().text, "'' is not a valid integer value");
  // The list has five items, so index 9 fails at the lookup, before any conversion.
  EXPECT_FALSE(world->Call("itemInt", {9}));
}

TEST_F(StringListTest, CopyingFromAnotherListKeepsTextsAndValues) {
  Load(R"(
    var StringList other;
    proc run() {
      other = sys.createStringList();
      other.addWithValue("x", 1);
      other.addCommand("usage", &handler);
      list.add("mine");
      list.addList(other);
      list.addList(list);
    }
    proc handler(Object target) {}
    proc assign() { list.assign(other); })");
  ASSERT_TRUE(world->Call("run"));
  using Item = TVxStringListObject::Item;
  const int32_t handler = world->Address("handler");
  // Adding the list to itself must take only the three items present at the start, or it would run
  // on over its own additions. A plain add gives the value 0, and addCommand stores the address of
  // the routine as the value.
  EXPECT_EQ(List().Items(), (std::vector<Item>{{"mine", 0}, {"x", 1}, {"usage", handler}, {"mine", 0}, {"x", 1},
                                               {"usage", handler}}));
  ASSERT_TRUE(world->Call("assign"));
  // Assign drops all six items before taking the two of the other list; addList kept what was
  // there.
  EXPECT_EQ(List().Items(), (std::vector<Item>{{"x", 1}, {"usage", handler}}));
}

// The compiler never sends another class; a course program from elsewhere might.
TEST_F(StringListTest, ListArgumentThatIsNoStringListIsRefused) {
  Load("");
  const TVxHandle text = world->NewString("not a list");
  world->Stack().Push(text);
  // The message is sent from native code without the bytecode guard, so the exception itself
  // arrives here.
  EXPECT_THROW(world->Manager().SendMsg(List().Handle(), protocol::StringList::kAddList), EVxInvalidHandle);
  EXPECT_TRUE(List().Items().empty());
  // The count is asserted so that the indexing below cannot run past the recorded boxes.
  ASSERT_EQ(world->Boxes().size(), 2u);
  EXPECT_EQ(world->Boxes()[0].text, TVxObjectManager::InvalidHandleText(text));
  EXPECT_NE(world->Manager().Find(text), nullptr) << "the refused handle is not consumed";
}

TEST_F(StringListTest, LoadsTheLinesOfATextResource) {
  WorldSetup setup;
  // Both kinds of line ending are mixed, and the last line has none but must still become an item.
  setup.resources["words.txt"] = "one\r\ntwo\nthree";
  Load("proc load(str name) { list.add(\"old\"); list.loadLines(name); }", setup);
  ASSERT_TRUE(world->Call("load", {static_cast<int32_t>(world->NewString("words.txt"))}));
  EXPECT_EQ(List().Texts(), (std::vector<std::string>{"one", "two", "three"}));
  // A resource that does not exist makes the call fail instead of giving an empty list.
  EXPECT_FALSE(world->Call("load", {static_cast<int32_t>(world->NewString("missing.txt"))}));
}

}  // namespace
}  // namespace vx::test
