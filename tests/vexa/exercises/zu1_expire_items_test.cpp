#include "vexa/exercises/zu1_expire_items.h"

#include <gtest/gtest.h>

#include <functional>

#include "ka/assertion.h"
#include "ka/text_utils.h"
#include "vexa/exercises/zu1_checks.h"

namespace vx {
namespace {

constexpr plat::LocalDateTime kMay6{2024, 5, 6, 7, 8, 9, 0};
constexpr plat::LocalDateTime kMay7{2024, 5, 7, 7, 8, 9, 0};

TEST(Zu1ExpireItems, WritesTwentyCharacterRecordsNewestFirst) {
  TZu1ExpireItems items;
  items.AddRecord(0x0A3F, 2, kMay6);
  items.AddRecord(0xFFFF, 0, {2024, 12, 31, 23, 59, 58, 999});
  EXPECT_EQ(items.Data(), "/FFFF020241231235958/0A3F220240506070809");
  EXPECT_EQ(items.Count(), 2);
  const TZu1Record older = items.GetRecord(1);
  EXPECT_EQ(older.id, 0x0A3F);
  EXPECT_EQ(older.level, 2);
  EXPECT_EQ(items.FormatStamp(older.expiry), "20240506070809");
  EXPECT_EQ(items.IndexOfId(0xFFFF), 0);
  EXPECT_EQ(items.IndexOfId(0x0A3F), 1);
  EXPECT_EQ(items.IndexOfId(0x0A3E), -1);
  EXPECT_EQ(items.CountAtLevel(2), 1);
  EXPECT_EQ(items.CountAtLevel(1), 0);
}

TEST(Zu1ExpireItems, DeletingAndRenewingKeepTheOtherRecordsInOrder) {
  TZu1ExpireItems items;
  for (int32_t id : {1, 2, 3, 4}) items.AddRecord(id, 1, kMay6);  // 4 3 2 1
  items.RenewRecord(2, 5, kMay7);                                   // 2 4 3 1
  EXPECT_EQ(items.Data(), "/0002520240507070809/0004120240506070809/0003120240506070809/0001120240506070809");
  items.DeleteRecord(1);  // 2 3 1
  EXPECT_EQ(items.Data(), "/0002520240507070809/0003120240506070809/0001120240506070809");
  EXPECT_EQ(items.CountOfId(4), 0);
  EXPECT_EQ(items.IndexOfId(4), -1);
  EXPECT_EQ(items.IndexOfId(1), 2);
}

TEST(Zu1ExpireItems, TakesAStoredScheduleUnchangedAndCountsItsIds) {
  TZu1ExpireItems items;
  const std::string stored = "/0007320240101000000/0002020231231235959/0007120230101000000";
  items.SetData(stored);
  EXPECT_EQ(items.Data(), stored);
  EXPECT_EQ(items.CountOfId(7), 2) << "a stored schedule may repeat an id";
  EXPECT_EQ(items.IndexOfId(7), 0) << "the newest record of the id";
  EXPECT_EQ(items.CountAtLevel(0), 1);
  items.SetData("");
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(items.CountOfId(7), 0);
}

TEST(Zu1ExpireItems, DueRecordsOfALevelComeNewestFirstUpToTheMaximum) {
  TZu1ExpireItems items;
  items.SetData(
      "/0001020240506070809"   // due: the stamp equals now
      "/0002020240506070810"   // due a second later
      "/0003120240101000000"   // another level
      "/0009020240101000000"   // due, but no test line has this id
      "/0004020240101000000"   // due
      "/0005020230101000000");  // due
  EXPECT_EQ(items.DueAtLevel(0, 10, kMay6, 9), (std::vector<int32_t>{1, 4, 5}));
  EXPECT_EQ(items.DueAtLevel(0, 2, kMay6, 9), (std::vector<int32_t>{1, 4})) << "the id beyond the lines does not count";
  EXPECT_EQ(items.DueAtLevel(0, 10, kMay6, 10), (std::vector<int32_t>{1, 9, 4, 5}));
  EXPECT_EQ(items.DueAtLevel(1, 10, kMay6, 9), (std::vector<int32_t>{3}));
  EXPECT_TRUE(items.DueAtLevel(0, 0, kMay6, 9).empty());
}

TEST(Zu1ExpireItems, StampsAreLocalDateAndTimeThatCompareAsText) {
  EXPECT_EQ(TZu1ExpireItems::FormatStamp({2004, 1, 2, 3, 4, 5, 678}), "20040102030405");
  const plat::LocalDateTime read = TZu1ExpireItems::ParseStamp("20040229235958");
  EXPECT_EQ(TZu1ExpireItems::FormatStamp(read), "20040229235958");
  EXPECT_LT(TZu1ExpireItems::FormatStamp({2004, 9, 30, 23, 0, 0, 0}), TZu1ExpireItems::FormatStamp({2004, 10, 1, 0, 0, 0, 0}));
}

TEST(Zu1ExpireItems, StampsAndRecordsThatDoNotReadRaiseTheConversionError) {
  for (const char* stamp : {"2004022923595x", "20030229000000", "20041301000000", "20040101240000", " 2004010100000"}) {
    SCOPED_TRACE(stamp);
    try {
      TZu1ExpireItems::ParseStamp(stamp);
      ADD_FAILURE() << "read";
    } catch (const ka::EConvertError& error) {
      EXPECT_EQ(error.Message(), InvalidStampText(stamp));
    }
  }
  TZu1ExpireItems items;
  items.SetData("/0001020240506070809");
  const std::string damaged = "/0001020240506070809/000G020240506070809";
  try {
    items.SetData(damaged);
    ADD_FAILURE() << "taken";
  } catch (const ka::EConvertError& error) {
    EXPECT_EQ(error.Message(), UnreadableRecordText(1, "/000G020240506070809"));
  }
  EXPECT_EQ(items.Data(), "/0001020240506070809") << "the schedule before stays";
}

TEST(Zu1ExpireItems, DataProblemNamesTheLengthOrTheFirstRecordThatDoesNotRead) {
  struct Case {
    const char* name;
    std::string data;
    std::string problem;
  };
  const std::string good = "/00A0920240506070809";
  const Case cases[] = {
      {"empty", "", ""},
      {"whole records", good + "/FFFF020000101000000", ""},
      {"a cut record", good + "/00A1", ScheduleLengthText(25)},
      {"no slash", good + "x00A1020240506070809", UnreadableRecordText(1, "x00A1020240506070809")},
      {"lower-case id", "/00a1020240506070809", UnreadableRecordText(0, "/00a1020240506070809")},
      {"id with a sign", "/+0A1020240506070809", UnreadableRecordText(0, "/+0A1020240506070809")},
      {"level not a digit", "/00A1:20240506070809", UnreadableRecordText(0, "/00A1:20240506070809")},
      {"stamp not digits", "/00A102024050607080 ", UnreadableRecordText(0, "/00A102024050607080 ")},
      {"no such day", "/00A1020240230070809", UnreadableRecordText(0, "/00A1020240230070809")},
      {"no such minute", "/00A1020240506076009", UnreadableRecordText(0, "/00A1020240506076009")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TZu1ExpireItems::DataProblem(c.data), c.problem);
  }
}

TEST(Zu1ExpireItems, IdsAreFourUpperCaseHexadecimalDigits) {
  EXPECT_EQ(TZu1ExpireItems::FormatId(0), "0000");
  EXPECT_EQ(TZu1ExpireItems::FormatId(0xBEEF), "BEEF");
  EXPECT_EQ(TZu1ExpireItems::ParseId("BEEF"), 0xBEEF);
  for (const char* text : {"beef", "BEE", "BEEF0", "-001", " 001", "00G0", ""}) {
    EXPECT_EQ(TZu1ExpireItems::ParseId(text), std::nullopt) << text;
  }
}

TEST(Zu1ExpireItems, EveryCheckFailsWithItsLine) {
  struct Case {
    const char* rule;
    std::function<void(TZu1ExpireItems&)> act;
    int line;
  };
  const Case cases[] = {
      {"formatted stamp of 14 characters", [](TZu1ExpireItems&) { TZu1ExpireItems::FormatStamp({10000, 1, 1, 0, 0, 0, 0}); },
       zu1_check::kFormattedStampLength},
      {"record index not negative", [](TZu1ExpireItems& items) { items.GetRecord(-1); }, zu1_check::kIndexNotNegative},
      {"record index below the count", [](TZu1ExpireItems& items) { items.GetRecord(1); }, zu1_check::kIndexBelowCount},
      {"deleted index below the count", [](TZu1ExpireItems& items) { items.DeleteRecord(1); }, zu1_check::kIndexBelowCount},
      {"renewed index not negative", [](TZu1ExpireItems& items) { items.RenewRecord(-1, 0, kMay6); },
       zu1_check::kIndexNotNegative},
      {"stamp to read of 14 characters", [](TZu1ExpireItems&) { TZu1ExpireItems::ParseStamp("2024050607080"); },
       zu1_check::kReadStampLength},
      {"new record's id of 4 digits", [](TZu1ExpireItems& items) { items.AddRecord(0x10000, 0, kMay6); },
       zu1_check::kNewRecord},
      {"new record's id not negative", [](TZu1ExpireItems& items) { items.AddRecord(-1, 0, kMay6); }, zu1_check::kNewRecord},
      {"new record's level of one digit", [](TZu1ExpireItems& items) { items.AddRecord(1, 10, kMay6); },
       zu1_check::kNewRecord},
      {"new record's real date", [](TZu1ExpireItems& items) { items.AddRecord(1, 0, {2024, 2, 30, 0, 0, 0, 0}); },
       zu1_check::kNewRecord},
      {"renewed record's level", [](TZu1ExpireItems& items) { items.RenewRecord(0, 10, kMay6); }, zu1_check::kNewRecord},
      {"schedule of whole records", [](TZu1ExpireItems& items) { items.SetData("/0001020240506070809/"); },
       zu1_check::kDataLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    TZu1ExpireItems items;
    items.AddRecord(7, 1, kMay6);
    const std::string before = items.Data();
    try {
      c.act(items);
      ADD_FAILURE() << "no check failed";
    } catch (const ka::EAssertionFailure& failure) {
      EXPECT_EQ(failure.Message(), ka::AssertionFailureText("Zu1Tools", c.line));
    }
    EXPECT_EQ(items.Data(), before) << "a failed check changes nothing";
  }
}

}  // namespace
}  // namespace vx
