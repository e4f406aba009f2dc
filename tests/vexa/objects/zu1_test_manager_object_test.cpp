// The test-manager object (class 25) as the course program drives it: test lines from the
// resource manager, the chosen lines into a string list, answers into the schedule text that the
// program stores, and the manager's refusals as values, not as errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ka/random.h"
#include "platform/clock/local_time.h"
#include "sprite_world.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/classes/zu1_test_manager_object.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

constexpr std::string_view kManagerProgram = R"(
  var Zu1TestManager manager;
  var StringList chosen;
  var Vars notAList;
  proc main() {
    manager = sys.createZu1TestManager();
    chosen = sys.createStringList();
    notAList = sys.createVars();
  }
  func bool load(str resource, str schedule, str levels) { return manager.load(resource, schedule, levels); }
  func int choose(int count) { manager.selectTestItems(count, chosen); return chosen.count(); }
  func str chosenLine(int index) { return chosen.get(index); }
  func bool answer(str id, bool right) { return manager.recordTestAnswer(id, right); }
  func str schedule() { return manager.expireData(); }
  func int atLevel(int level) { return manager.countAtLevel(level); }
  func bool wasNew() { return manager.lastAnswerWasNew(); }
  func int lastLevel() { return manager.lastLevel(); }
  func str error() { return manager.errorText(); }
  func str key(str resource, str suffix) { return manager.storageKey(resource, suffix); }
)";

class Zu1TestManagerObjectTest : public SpriteWorldTest {
 protected:
  void SetUp() override {
    plat::SetLocalNowOverride([] { return plat::LocalDateTime{2027, 1, 2, 10, 30, 15, 0}; });
    ka::SetRandomSeed(27);
    WriteMediaFile("words.txt", "// comment\r\nhouse\tHaus\r\ntree\tBaum\r\n");
    ASSERT_TRUE(Load(std::string(kManagerProgram)));
  }
  void TearDown() override { plat::SetLocalNowOverride({}); }

  bool LoadTest(std::string_view schedule, std::string_view levels) {
    return CallFunction("load", {NewString("words.txt"), NewString(schedule), NewString(levels)}) != 0;
  }
  std::string Text(std::string_view function) { return TakeText(CallFunction(function)); }
};

TEST_F(Zu1TestManagerObjectTest, AnswersGoIntoTheScheduleThatTheProgramStores) {
  ASSERT_TRUE(LoadTest("", "0/10/60"));
  ASSERT_EQ(CallFunction("choose", {10}), 2);
  std::vector<std::string> lines = {TakeText(CallFunction("chosenLine", {0})), TakeText(CallFunction("chosenLine", {1}))};
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"0000\thouse\tHaus", "0001\ttree\tBaum"}));
  EXPECT_EQ(CallFunction("lastLevel"), -1);
  EXPECT_EQ(CallFunction("answer", {NewString("0001"), 1}), 1);
  EXPECT_EQ(CallFunction("wasNew"), 1);
  EXPECT_EQ(CallFunction("lastLevel"), 2) << "an item right at first sight goes to the top";
  EXPECT_EQ(CallFunction("answer", {NewString("0000"), 0}), 1);
  EXPECT_EQ(Text("schedule"), "/00000" "20270102103015" "/00012" "20270102113015");
  EXPECT_EQ(CallFunction("atLevel", {0}), 1);
  EXPECT_EQ(CallFunction("atLevel", {2}), 1);
  EXPECT_EQ(CallFunction("choose", {10}), 1) << "only the item due at level 0 is left";
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

TEST_F(Zu1TestManagerObjectTest, ARefusedLoadIsAFalseResultWithTheReasonNotAnError) {
  const struct {
    const char* name;
    const char* schedule;
    const char* levels;
  } rows[] = {
      {"no level definitions", "", ""},
      {"a level that is no number of minutes", "", "0/ten"},
      {"a schedule cut short", "/0000020270102", "0/10"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(LoadTest(row.schedule, row.levels));
    EXPECT_NE(Text("error"), "");
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Zu1TestManagerObjectTest, TheStorageKeyNamesTheResourceItsTextAndTheSuffix) {
  const std::string key = TakeText(CallFunction("key", {NewString("words.txt"), NewString("0/10")}));
  ASSERT_EQ(key.size(), std::string("words.txt.12345678.0/10").size());
  EXPECT_EQ(key.substr(0, 10), "words.txt.");
  EXPECT_EQ(key.substr(18), ".0/10");
  WriteMediaFile("words.txt", "house\tHaus\r\ntree\tBaum\r\n");
  EXPECT_NE(TakeText(CallFunction("key", {NewString("words.txt"), NewString("0/10")})), key)
      << "another text, another key";
}

TEST_F(Zu1TestManagerObjectTest, TheTargetListIsClassChecked) {
  ASSERT_TRUE(LoadTest("", "0/10"));
  ASSERT_EQ(CallFunction("choose", {1}), 1);
  Stack().Push(5);
  Stack().Push(Global("notAList"));
  EXPECT_THROW(Send(Global("manager"), protocol::Zu1TestManager::kSelectTestItems), EVxInvalidHandle);
  EXPECT_FALSE(boxes.Boxes().empty()) << "reported as a message to an invalid handle";
  EXPECT_EQ(CallFunction("choose", {0}), 0) << "the list still takes the choice";
}

TEST_F(Zu1TestManagerObjectTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  ASSERT_TRUE(LoadTest("", "0/10"));
  std::map<std::string_view, std::vector<std::string>> textsOf = {
      {"Zu1TestManager.load", {"words.txt", "", "0/10"}},
      {"Zu1TestManager.recordTestAnswer", {"0000"}},
      {"Zu1TestManager.storageKey", {"words.txt", "0/10"}},
  };
  const auto argument = [&](const protocol::MessageShape& shape, size_t index) {
    const std::string_view params = shape.params;
    const char kind = params[index];
    if (kind == 'h') return Global("chosen");
    if (kind != 's') return 0;
    // The parameter's place among the shape's text parameters picks its text.
    return NewString(textsOf[shape.name].at(std::count(params.begin(), params.begin() + index, 's')));
  };
  const int sent = WalkMessages(Global("manager"), TVxZu1TestManagerObject::kClassIndex, argument);
  EXPECT_EQ(sent, 9);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.MessageBoxes()[0].second;
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

}  // namespace
}  // namespace vx::test
