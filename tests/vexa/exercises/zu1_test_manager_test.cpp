#include "vexa/exercises/zu1_test_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "ka/assertion.h"
#include "ka/base/exception.h"
#include "ka/base/text_lines.h"
#include "ka/list_error.h"
#include "ka/random.h"
#include "ka/text_utils.h"
#include "vexa/exercises/zu1_checks.h"

namespace vx {
namespace {

constexpr std::string_view kWeekLevels = "60/1440/10080";
constexpr plat::LocalDateTime kNow{2024, 5, 6, 7, 8, 9, 0};

// The numbered test line of item i: id, tab, "word<i>".
std::string Line(int32_t i) { return TZu1ExpireItems::FormatId(i) + "\tword" + std::to_string(i); }

// A test resource of count items.
std::string Words(int32_t count) {
  std::string text;
  for (int32_t i = 0; i < count; ++i) text += "word" + std::to_string(i) + "\r\n";
  return text;
}

// One record as the schedule stores it.
std::string Record(int32_t id, int32_t level, std::string_view stamp) {
  return "/" + TZu1ExpireItems::FormatId(id) + static_cast<char>('0' + level) + std::string(stamp);
}

constexpr std::string_view kPast = "20240101000000";
constexpr std::string_view kFuture = "20250101000000";

class Zu1TestManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetLocalNowOverride([this] { return now; });
    ka::SetRandomSeed(27);
    resources["words.txt"] = Words(10);
  }
  void TearDown() override { plat::SetLocalNowOverride({}); }

  TZu1TestManager NewManager() {
    return TZu1TestManager([this](std::string_view name) {
      const auto found = resources.find(std::string(name));
      if (found == resources.end()) throw ka::Exception("Resource \"" + std::string(name) + "\" not found");
      return ka::SplitTextLines(found->second);
    });
  }
  // A manager loaded from words.txt with the schedule and the week's levels.
  TZu1TestManager Loaded(const std::string& schedule, std::string_view levels = kWeekLevels) {
    TZu1TestManager manager = NewManager();
    EXPECT_TRUE(manager.Load("words.txt", schedule, levels)) << manager.ErrorText();
    return manager;
  }
  std::vector<std::string> Select(TZu1TestManager& manager, int32_t maximum) {
    std::vector<std::string> target{"left over"};
    EXPECT_TRUE(manager.SelectTestItems(maximum, target));
    return target;
  }

  std::map<std::string, std::string> resources;
  plat::LocalDateTime now = kNow;
};

// --- answers and levels

TEST_F(Zu1TestManagerTest, AnswersMoveItemsBetweenLevelsWithTheirIntervals) {
  struct Case {
    const char* name;
    std::string schedule;
    bool right;
    int32_t level;
    std::string_view expiry;
    bool wasNew;
  };
  const Case cases[] = {
      {"a new item answered right goes to the top, due in a week", "", true, 2, "20240513070809", true},
      {"a new item answered wrong goes to level 0, due in an hour", "", false, 0, "20240506080809", true},
      {"a level-0 item answered right moves to level 1, due in a day", Record(3, 0, kPast), true, 1, "20240507070809",
       false},
      {"a level-1 item answered wrong goes back to level 0", Record(3, 1, kPast), false, 0, "20240506080809", false},
      {"a top-level item answered right stays there with a new expiry", Record(3, 2, kPast), true, 2, "20240513070809",
       false},
      {"a stored level above the top answered right comes to the top", Record(3, 9, kPast), true, 2, "20240513070809",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZu1TestManager manager = Loaded(c.schedule);
    EXPECT_TRUE(manager.RecordTestAnswer("0003", c.right));
    EXPECT_EQ(manager.ExpireData(), Record(3, c.level, c.expiry));
    EXPECT_EQ(manager.LastLevel(), c.level);
    EXPECT_EQ(manager.LastAnswerWasNew(), c.wasNew);
  }
}

TEST_F(Zu1TestManagerTest, ExpiriesAddTheIntervalOnTheCalendar) {
  struct Case {
    plat::LocalDateTime now;
    int32_t level;
    std::string expiry;
  };
  const Case cases[] = {
      {{2024, 12, 31, 23, 30, 5, 0}, 0, "20250101003005"},
      {{2024, 2, 25, 12, 0, 0, 0}, 2, "20240303120000"},  // through the 29th of February
      {{2023, 2, 25, 12, 0, 0, 0}, 2, "20230304120000"},
      {{2024, 5, 6, 7, 8, 9, 999}, 1, "20240507070809"},
  };
  TZu1TestManager manager = Loaded("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expiry);
    now = c.now;
    EXPECT_EQ(TZu1ExpireItems::FormatStamp(manager.ExpiryForLevel(c.level)), c.expiry);
  }
}

TEST_F(Zu1TestManagerTest, AnItemAnsweredTwiceHasOneRecordAtTheFront) {
  TZu1TestManager manager = Loaded("");
  manager.RecordTestAnswer("0001", false);
  manager.RecordTestAnswer("0002", true);
  manager.RecordTestAnswer("0001", true);
  EXPECT_EQ(manager.ExpireData(), Record(1, 1, "20240507070809") + Record(2, 2, "20240513070809"));
  EXPECT_FALSE(manager.LastAnswerWasNew());
}

TEST_F(Zu1TestManagerTest, CountsRecordsPerLevelBeyondTheTestLinesToo) {
  TZu1TestManager manager = Loaded(Record(1, 0, kPast) + Record(0x4711, 0, kPast) + Record(2, 2, kFuture));
  EXPECT_EQ(manager.CountAtLevel(0), 2);
  EXPECT_EQ(manager.CountAtLevel(1), 0);
  EXPECT_EQ(manager.CountAtLevel(2), 1);
}

// --- loading

TEST_F(Zu1TestManagerTest, NumbersTheLinesAfterTheCommentsAtTheTop) {
  resources["words.txt"] = "//header\r\n//second\r\nhouse\tHaus\r\n//an item\r\n\r\ntree\tBaum";
  TZu1TestManager manager = Loaded("");
  EXPECT_EQ(manager.Lines(), (std::vector<std::string>{"0000\thouse\tHaus", "0001\t//an item", "0002\t", "0003\ttree\tBaum"}));
}

TEST_F(Zu1TestManagerTest, TakesUpTo65536LinesAfterTheComments) {
  resources["words.txt"] = "//one\r\n//two\r\n" + Words(65536);
  TZu1TestManager manager = Loaded("");
  ASSERT_EQ(manager.Lines().size(), 65536u);
  EXPECT_EQ(manager.Lines().back(), "FFFF\tword65535");
}

TEST_F(Zu1TestManagerTest, LoadTakesTheScheduleUnchangedAndTheLevels) {
  const std::string stored = Record(2, 1, kFuture) + Record(1, 0, kPast);
  TZu1TestManager manager = Loaded(stored, "5/");
  EXPECT_EQ(manager.ExpireData(), stored);
  EXPECT_EQ(manager.MaxLevel(), 0) << "a trailing slash adds no level";
  EXPECT_TRUE(manager.Load("words.txt", "", "1/2/3/4/5/6/7/8/9/10"));
  EXPECT_EQ(manager.MaxLevel(), 9);
  EXPECT_EQ(manager.ExpireData(), "") << "a new Load replaces the schedule";
}

TEST_F(Zu1TestManagerTest, LoadRefusesBadLevelsAndDamagedSchedulesNamingTheProblem) {
  struct Case {
    const char* name;
    std::string schedule;
    std::string levels;
    std::string error;
  };
  const std::string good = Record(1, 0, kPast);
  const Case cases[] = {
      {"no definitions", good, "", std::string(kLevelDefsCountText)},
      {"eleven definitions", good, "1/2/3/4/5/6/7/8/9/10/11", std::string(kLevelDefsCountText)},
      {"a definition that is no number", good, "60/abc", LevelDefsEntryText("abc")},
      {"a negative definition", good, "60/-5/1440", LevelDefsEntryText("-5")},
      {"a fraction of a minute", good, "1.5", LevelDefsEntryText("1.5")},
      {"an empty definition between two", good, "60//1440", LevelDefsEntryText("")},
      {"a lone slash", good, "/", LevelDefsEntryText("")},
      {"a schedule of no whole records", good + "/0002", "60", ScheduleLengthText(25)},
      {"a record that does not read", good + "/0002x20240101000000", "60",
       UnreadableRecordText(1, "/0002x20240101000000")},
      {"a damaged schedule is named before bad levels", "/0002", "", ScheduleLengthText(5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZu1TestManager manager = NewManager();
    EXPECT_FALSE(manager.Load("words.txt", c.schedule, c.levels));
    EXPECT_EQ(manager.ErrorText(), c.error);
    EXPECT_EQ(manager.Lines().size(), 10u);
  }
}

TEST_F(Zu1TestManagerTest, ARefusedScheduleIsNotHeld) {
  TZu1TestManager manager = Loaded(Record(1, 0, kPast));
  EXPECT_FALSE(manager.Load("words.txt", Record(1, 0, kPast) + "/", kWeekLevels));
  EXPECT_EQ(manager.ExpireData(), "");
}

TEST_F(Zu1TestManagerTest, LoadPassesTheResourceError) {
  TZu1TestManager manager = NewManager();
  try {
    manager.Load("gone.txt", "", kWeekLevels);
    ADD_FAILURE() << "loaded";
  } catch (const ka::Exception& error) {
    EXPECT_EQ(error.Message(), "Resource \"gone.txt\" not found");
  }
}

// --- selection

TEST_F(Zu1TestManagerTest, WithNothingDueTheUnseenItemsComeInRandomOrder) {
  resources["words.txt"] = Words(5);
  const std::string schedule = Record(1, 0, kFuture) + Record(3, 2, kFuture);
  std::set<std::vector<std::string>> orders;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    ka::SetRandomSeed(seed);
    TZu1TestManager manager = Loaded(schedule);
    std::vector<std::string> selection = Select(manager, 5);
    orders.insert(selection);
    std::sort(selection.begin(), selection.end());
    EXPECT_EQ(selection, (std::vector<std::string>{Line(0), Line(2), Line(4)}));
  }
  EXPECT_GT(orders.size(), 1u) << "the order follows the generator";
}

// Newest first: level 0 due 3 and 1 (2 not yet), level 1 due 5, 6 and 8 (4 not yet), level 2
// due 7 and 9; line 0 was never seen.
const std::string kMixedSchedule = Record(3, 0, kPast) + Record(5, 1, kPast) + Record(1, 0, "20240506070809") +
                                   Record(6, 1, kPast) + Record(7, 2, kPast) + Record(2, 0, "20240506070810") +
                                   Record(8, 1, kPast) + Record(9, 2, kPast) + Record(4, 1, kFuture);

TEST_F(Zu1TestManagerTest, DueItemsComeLevelByLevelThenTheUnseen) {
  std::set<std::vector<std::string>> levelOneOrders;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    ka::SetRandomSeed(seed);
    TZu1TestManager manager = Loaded(kMixedSchedule);
    const std::vector<std::string> selection = Select(manager, 100);
    ASSERT_EQ(selection.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(selection.begin(), selection.begin() + 2), (std::vector<std::string>{Line(3), Line(1)}))
        << "level 0 in stored order";
    std::vector<std::string> levelOne(selection.begin() + 2, selection.begin() + 5);
    levelOneOrders.insert(levelOne);
    std::sort(levelOne.begin(), levelOne.end());
    EXPECT_EQ(levelOne, (std::vector<std::string>{Line(5), Line(6), Line(8)}));
    std::vector<std::string> levelTwo(selection.begin() + 5, selection.begin() + 7);
    std::sort(levelTwo.begin(), levelTwo.end());
    EXPECT_EQ(levelTwo, (std::vector<std::string>{Line(7), Line(9)}));
    EXPECT_EQ(selection[7], Line(0));
  }
  EXPECT_GT(levelOneOrders.size(), 1u) << "the higher levels in random order";
}

TEST_F(Zu1TestManagerTest, TheSelectionStopsAtTheMaximum) {
  struct Case {
    int32_t maximum;
    size_t size;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{8, 8}, Case{2147483647, 8}}) {
    SCOPED_TRACE(c.maximum);
    TZu1TestManager manager = Loaded(kMixedSchedule);
    const std::vector<std::string> selection = Select(manager, c.maximum);
    EXPECT_EQ(selection.size(), c.size);
    if (c.maximum >= 1) {
      EXPECT_EQ(selection[0], Line(3));
    }
  }
}

TEST_F(Zu1TestManagerTest, RecordsBeyondTheLinesAreKeptButNeverSelected) {
  resources["words.txt"] = Words(2);
  const std::string schedule = Record(5, 0, kPast) + Record(1, 0, kPast) + Record(0xFFFF, 1, kPast);
  TZu1TestManager manager = Loaded(schedule);
  EXPECT_EQ(Select(manager, 1), std::vector<std::string>{Line(1)}) << "the pass still fills up";
  EXPECT_EQ(Select(manager, 5), (std::vector<std::string>{Line(1), Line(0)}));
  manager.RecordTestAnswer("0001", true);
  EXPECT_EQ(manager.ExpireData(), Record(1, 1, "20240507070809") + Record(5, 0, kPast) + Record(0xFFFF, 1, kPast));
}

TEST_F(Zu1TestManagerTest, AFollowingPassAsksOnlyWhatIsDueByThenAndTheUnseen) {
  resources["words.txt"] = Words(4);
  TZu1TestManager manager = Loaded("");
  std::vector<std::string> first = Select(manager, 2);
  ASSERT_EQ(first.size(), 2u);
  for (const std::string& line : first) manager.RecordTestAnswer(line.substr(0, 4), false);

  now.minute += 30;  // within the hour of level 0
  TZu1TestManager second = Loaded(manager.ExpireData());
  std::vector<std::string> unseen = Select(second, 4);
  EXPECT_EQ(unseen.size(), 2u);
  for (const std::string& line : unseen) EXPECT_EQ(std::count(first.begin(), first.end(), line), 0) << line;

  now.hour += 1;  // past it
  TZu1TestManager third = Loaded(manager.ExpireData());
  EXPECT_EQ(Select(third, 2), (std::vector<std::string>{first[1], first[0]}))
      << "the most recently answered first";
}

// --- storage key

TEST_F(Zu1TestManagerTest, TheStorageKeyFollowsTheTextAndEndsInTheSuffix) {
  resources["check.txt"] = "123456789";
  TZu1TestManager manager = NewManager();
  // The CRC-32 of "123456789" CR LF.
  EXPECT_EQ(manager.StorageKey("check.txt", "60/1440"), "check.txt.88794574.60/1440");
  EXPECT_EQ(manager.StorageKey("check.txt", "60"), "check.txt.88794574.60");
  resources["check.txt"] = "123456789\r\n";
  EXPECT_EQ(manager.StorageKey("check.txt", "60"), "check.txt.88794574.60") << "every line ends in CR LF";
  resources["check.txt"] = "123456780";
  EXPECT_NE(manager.StorageKey("check.txt", "60"), "check.txt.88794574.60");
  resources["check.txt"] = "//new comment\r\n123456789";
  EXPECT_NE(manager.StorageKey("check.txt", "60"), "check.txt.88794574.60") << "comment lines count";
}

// --- failures

TEST_F(Zu1TestManagerTest, AFailedAnswerLosesNoRecord) {
  const std::string schedule = Record(2, 0, kPast) + Record(1, 1, kPast);
  struct Case {
    const char* name;
    std::string levels;
    std::string id;
  };
  const Case cases[] = {
      // Levels that only SetLevelDefs took: the interval fails when the record is made.
      {"an interval that is no number", "60/1440/abc", "0001"},
      {"an id of five characters", "60/1440/10080", "00020"},
      {"an id in lower case", "60/1440/10080", "000a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZu1TestManager manager = Loaded(schedule, "1/1/1");
    ASSERT_TRUE(manager.SetLevelDefs(c.levels));
    EXPECT_THROW(manager.RecordTestAnswer(c.id, true), ka::Exception);
    EXPECT_EQ(manager.ExpireData(), schedule);
    EXPECT_EQ(manager.LastLevel(), -1);
  }
  TZu1TestManager unset = NewManager();
  EXPECT_THROW(unset.RecordTestAnswer("0001", false), ka::EListError) << "no intervals before the first levels";
  EXPECT_EQ(unset.ExpireData(), "");
}

TEST_F(Zu1TestManagerTest, EveryCheckFailsWithItsLine) {
  struct Case {
    const char* rule;
    std::function<void(TZu1TestManager&)> act;
    int line;
  };
  const Case cases[] = {
      {"expiry level not negative", [](TZu1TestManager& m) { m.ExpiryForLevel(-1); }, zu1_check::kExpiryLevel},
      {"expiry level at most the top", [](TZu1TestManager& m) { m.ExpiryForLevel(3); }, zu1_check::kExpiryLevel},
      {"at most 65,536 lines after the comments",
       [this](TZu1TestManager& m) {
         resources["many.txt"] = "//top\r\n" + Words(65537);
         m.LoadLines("many.txt");
       },
       zu1_check::kLineCount},
      {"a selection within a negative maximum",
       [](TZu1TestManager& m) {
         std::vector<std::string> target;
         m.SelectTestItems(-1, target);
       },
       zu1_check::kSelectionSize},
      {"an answered id of 4 characters", [](TZu1TestManager& m) { m.RecordTestAnswer("001", true); },
       zu1_check::kAnswerId},
      {"an answered id of hexadecimal digits", [](TZu1TestManager& m) { m.RecordTestAnswer("0x01", true); },
       zu1_check::kAnswerId},
      {"an answered id whose record is repeated", [](TZu1TestManager& m) { m.RecordTestAnswer("0007", true); },
       zu1_check::kAnswerRecordRemoved},
      {"a counted level not negative", [](TZu1TestManager& m) { m.CountAtLevel(-1); }, zu1_check::kCountLevel},
      {"a counted level at most the top", [](TZu1TestManager& m) { m.CountAtLevel(3); }, zu1_check::kCountLevel},
  };
  const std::string schedule = Record(7, 1, kPast) + Record(1, 0, kPast) + Record(7, 0, kPast);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    TZu1TestManager manager = Loaded(schedule);
    try {
      c.act(manager);
      ADD_FAILURE() << "no check failed";
    } catch (const ka::EAssertionFailure& failure) {
      EXPECT_EQ(failure.Message(), ka::AssertionFailureText("Zu1Tools", c.line));
    }
    EXPECT_EQ(manager.ExpireData(), schedule) << "a failed check loses no record";
  }
}

}  // namespace
}  // namespace vx
