#pragma once

// The schedule of the spaced-repetition test, kept as the text its owner stores: one record of
// 20 characters per answered item, newest first:
//   "/", the item id as four upper-case hexadecimal digits, the level as one digit ("0" + level),
//   the expiry in local time as "yyyymmddhhnnss".
// A "/" occurs only at record starts, and stamps of this form compare as text in time order.
// Every record of the schedule reads back: a stored text is taken only whole (SetData), and new
// records are checked when they are made.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/local_time.h"

namespace vx {

struct TZu1Record {
  int32_t id = 0;     // 0 to 65535
  int32_t level = 0;  // 0 to 9
  plat::LocalDateTime expiry;
};

class TZu1ExpireItems {
 public:
  static constexpr int32_t kRecordLength = 20;
  static constexpr int32_t kStampLength = 14;
  static constexpr int32_t kIdCount = 65536;

  TZu1ExpireItems();

  const std::string& Data() const { return data_; }
  // Takes a stored schedule unchanged. Its length must be a multiple of 20 (check 198) and every
  // record must read; a record that does not raises ka::EConvertError with DataProblem's text.
  void SetData(std::string data);
  // Empty when SetData takes the text; otherwise what is wrong with it, for the owner to show.
  static std::string DataProblem(std::string_view data);

  int32_t Count() const { return static_cast<int32_t>(data_.size()) / kRecordLength; }
  // Where record index (0 the newest) starts in Data; checks 93 and 94 keep it inside.
  int32_t RecordPos(int32_t index) const;
  TZu1Record GetRecord(int32_t index) const;
  // The index of the newest record of the id, -1 when it has none.
  int32_t IndexOfId(int32_t id) const;
  // How many records the id has: one or none, unless a stored schedule repeats an id.
  int32_t CountOfId(int32_t id) const;
  int32_t CountAtLevel(int32_t level) const;

  // Prepends the record. Check 127: it must be one of the schedule's (id 0 to 65535, level 0 to
  // 9, a real date and time).
  void AddRecord(int32_t id, int32_t level, const plat::LocalDateTime& expiry);
  void DeleteRecord(int32_t index);
  // Replaces record index by one of the same id with the level and expiry, at the front. The
  // new record is made first, so a check that fails leaves the schedule as it was.
  void RenewRecord(int32_t index, int32_t level, const plat::LocalDateTime& expiry);

  // The ids of the records of the level that are due at now (their expiry is not later), newest
  // first, at most maximum of them. Ids of lineCount or more name no test line: they are passed
  // over and do not count against the maximum.
  std::vector<int32_t> DueAtLevel(int32_t level, int64_t maximum, const plat::LocalDateTime& now,
                                  int32_t lineCount) const;

  // "yyyymmddhhnnss"; check 83 holds it to 14 characters.
  static std::string FormatStamp(const plat::LocalDateTime& time);
  // The stamp's date and time: check 107 wants 14 characters; anything but the digits of a
  // real date and time raises ka::EConvertError.
  static plat::LocalDateTime ParseStamp(std::string_view stamp);
  // Four upper-case hexadecimal digits.
  static std::string FormatId(int32_t id);
  // The id of four upper-case hexadecimal digits; nothing for any other text.
  static std::optional<int32_t> ParseId(std::string_view text);

 private:
  int32_t IdAt(size_t position) const;

  std::string data_;
  std::vector<int32_t> countOfId_;  // records per id, so that ids without any are found at once
};

// "'stamp' is not a valid date and time".
std::string InvalidStampText(std::string_view stamp);
// What DataProblem names.
std::string ScheduleLengthText(size_t length);
std::string UnreadableRecordText(int32_t index, std::string_view record);

}  // namespace vx
