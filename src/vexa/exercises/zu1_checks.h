#pragma once

// The rules of the spaced-repetition test manager are checks of its unit: a broken rule raises
// ka::EAssertionFailure naming the unit and the check's line below.

#include <string_view>

namespace vx {

inline constexpr std::string_view kZu1ToolsUnit = "Zu1Tools";

namespace zu1_check {
inline constexpr int kFormattedStampLength = 83;  // a formatted expiry stamp has 14 characters
inline constexpr int kIndexNotNegative = 93;      // a record index is 0 or more
inline constexpr int kIndexBelowCount = 94;       // and below the record count
inline constexpr int kReadStampLength = 107;      // a stamp to be read has 14 characters
inline constexpr int kNewRecord = 127;            // a new record is one of the schedule's
inline constexpr int kDataLength = 198;           // a schedule's length is a multiple of 20
inline constexpr int kExpiryLevel = 239;          // an expiry's level lies from 0 to MaxLevel
inline constexpr int kLineCount = 302;            // at most 65,536 test lines
inline constexpr int kSelectionSize = 391;        // a selection holds at most the maximum
inline constexpr int kAnswerId = 403;             // an answered id has 4 characters
inline constexpr int kAnswerRecordRemoved = 408;  // the answered id's old record was its only one
inline constexpr int kCountLevel = 433;           // a counted level lies from 0 to MaxLevel
}  // namespace zu1_check

}  // namespace vx
