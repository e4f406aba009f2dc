#pragma once

// The spaced-repetition test manager. The test items are the lines of a text resource, each
// numbered with a four-digit hexadecimal id from its position; every answered item has a record
// in the schedule (TZu1ExpireItems) with its level and the moment it is due again. A level is an
// index into the level definitions, intervals in minutes: a right answer moves an item one level
// up (an item never seen before straight to the top), a wrong one back to level 0. A pass takes
// the due items level by level, then items never seen. The manager stores nothing itself: its
// owner keeps the schedule text and hands it back at the next Load, under StorageKey.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/local_time.h"
#include "vexa/exercises/zu1_expire_items.h"

namespace vx {

// Where the manager reads a text resource: its lines, or the resource manager's error.
using TZu1LineSource = std::function<std::vector<std::string>(std::string_view name)>;

inline constexpr std::string_view kLevelDefsCountText =
    "LevelDefs must contain between 1 and 10 definitions";
// "LevelDefs must contain whole numbers of minutes (0 or more): 'entry'".
std::string LevelDefsEntryText(std::string_view entry);

class TZu1TestManager {
 public:
  static constexpr int32_t kMaxLevelCount = 10;
  static constexpr int32_t kMaxLineCount = TZu1ExpireItems::kIdCount;

  explicit TZu1TestManager(TZu1LineSource lineSource);

  // LoadLines, then the schedule text and the level definitions. False, with ErrorText naming
  // the problem, when the schedule is damaged (its length or a record: the manager then holds an
  // empty schedule), when SetLevelDefs refuses the definitions, or when one of them is not a
  // whole number of minutes. The resource manager's errors and check 302 travel on.
  bool Load(std::string_view resourceName, std::string schedule, std::string_view levelDefs);
  // The resource's lines without the comment lines ("//") at its top, each numbered: id, tab.
  void LoadLines(std::string_view resourceName);
  // The definitions separated by "/" (a trailing one adds no level); false with ErrorText unless
  // there are 1 to 10. The entries are not examined here.
  bool SetLevelDefs(std::string_view text);

  // Replaces the target by at most maximum numbered test lines: the due records level by level
  // (level 0 in stored order, the others in random order), then never-seen lines at random.
  // Always true.
  bool SelectTestItems(int32_t maximum, std::vector<std::string>& target);
  // Records the answer to the item (check 403: four upper-case hexadecimal digits) at its new
  // level, in front. The new record is made before the old one goes, so an answer that fails
  // loses nothing. Always true.
  bool RecordTestAnswer(std::string_view id, bool right);

  const std::string& ExpireData() const { return schedule_.Data(); }
  // The records at the level (check 433: 0 to MaxLevel).
  int32_t CountAtLevel(int32_t level) const;
  bool LastAnswerWasNew() const { return lastAnswerWasNew_; }
  // The level the last answer gave, -1 before the first.
  int32_t LastLevel() const { return lastLevel_; }
  const std::string& ErrorText() const { return errorText_; }
  // The resource name, ".", the CRC-32 of the resource's lines each followed by CR LF as eight
  // upper-case hexadecimal digits, ".", the suffix: it changes whenever the text does.
  std::string StorageKey(std::string_view resourceName, std::string_view suffix) const;

  const std::vector<std::string>& Lines() const { return lines_; }
  int32_t MaxLevel() const { return maxLevel_; }

  // Now plus the level's interval (check 239: 0 to MaxLevel).
  plat::LocalDateTime ExpiryForLevel(int32_t level) const;

 private:
  // Empty when every level definition is a whole number of minutes.
  std::string LevelDefsProblem() const;

  TZu1LineSource lineSource_;
  std::vector<std::string> lines_;
  TZu1ExpireItems schedule_;
  std::vector<std::string> levels_;
  int32_t maxLevel_ = 0;
  bool lastAnswerWasNew_ = false;
  std::string errorText_;
  int32_t lastLevel_ = -1;
};

}  // namespace vx
