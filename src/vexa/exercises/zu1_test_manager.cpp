#include "vexa/exercises/zu1_test_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <optional>
#include <utility>

#include "ka/assertion.h"
#include "ka/base/text_lines.h"
#include "ka/crc32.h"
#include "ka/list_error.h"
#include "ka/number_text.h"
#include "ka/random.h"
#include "vexa/exercises/zu1_checks.h"

namespace vx {
namespace {

constexpr std::string_view kCommentPrefix = "//";
constexpr int64_t kMinutesPerDay = 1440;

// Calendar arithmetic on the local date and time, as the stamps are written: seconds stay.
plat::LocalDateTime AddMinutes(plat::LocalDateTime time, int64_t minutes) {
  namespace chrono = std::chrono;
  const chrono::sys_days date{chrono::year(time.year) / chrono::month(time.month) /
                              chrono::day(time.day)};
  const int64_t total =
      date.time_since_epoch().count() * kMinutesPerDay + time.hour * 60 + time.minute + minutes;
  int64_t days = total / kMinutesPerDay;
  if (total % kMinutesPerDay < 0) --days;
  const int64_t minuteOfDay = total - days * kMinutesPerDay;
  const chrono::year_month_day newDate{chrono::sys_days{chrono::days{days}}};
  time.year = static_cast<int>(newDate.year());
  time.month = static_cast<int>(static_cast<unsigned>(newDate.month()));
  time.day = static_cast<int>(static_cast<unsigned>(newDate.day()));
  time.hour = static_cast<int>(minuteOfDay / 60);
  time.minute = static_cast<int>(minuteOfDay % 60);
  return time;
}

// Takes a random one of the values left: the last value moves into its place, which leaves
// every order of taking them equally likely.
int32_t TakeRandom(std::vector<int32_t>& values) {
  const size_t at = static_cast<size_t>(ka::Random(static_cast<int32_t>(values.size())));
  const int32_t value = values[at];
  values[at] = values.back();
  values.pop_back();
  return value;
}

}  // namespace

std::string LevelDefsEntryText(std::string_view entry) {
  return "LevelDefs must contain whole numbers of minutes (0 or more): '" + std::string(entry) +
         "'";
}

TZu1TestManager::TZu1TestManager(TZu1LineSource lineSource) : lineSource_(std::move(lineSource)) {}

bool TZu1TestManager::Load(std::string_view resourceName, std::string schedule,
                           std::string_view levelDefs) {
  LoadLines(resourceName);
  if (std::string problem = TZu1ExpireItems::DataProblem(schedule); !problem.empty()) {
    schedule_.SetData({});
    errorText_ = std::move(problem);
    return false;
  }
  schedule_.SetData(std::move(schedule));
  if (!SetLevelDefs(levelDefs)) return false;
  if (std::string problem = LevelDefsProblem(); !problem.empty()) {
    errorText_ = std::move(problem);
    return false;
  }
  return true;
}

void TZu1TestManager::LoadLines(std::string_view resourceName) {
  std::vector<std::string> lines = lineSource_(resourceName);
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return !line.starts_with(kCommentPrefix);
  });
  ka::Assert(lines.end() - first <= kMaxLineCount, kZu1ToolsUnit, zu1_check::kLineCount);
  lines_.clear();
  lines_.reserve(static_cast<size_t>(lines.end() - first));
  for (auto line = first; line != lines.end(); ++line) {
    lines_.push_back(TZu1ExpireItems::FormatId(static_cast<int32_t>(lines_.size())) + "\t" + *line);
  }
}

bool TZu1TestManager::SetLevelDefs(std::string_view text) {
  std::string lines(text);
  std::replace(lines.begin(), lines.end(), '/', '\n');
  levels_ = ka::SplitTextLines(lines);
  if (levels_.empty() || levels_.size() > static_cast<size_t>(kMaxLevelCount)) {
    errorText_ = kLevelDefsCountText;
    return false;
  }
  maxLevel_ = static_cast<int32_t>(levels_.size()) - 1;
  return true;
}

std::string TZu1TestManager::LevelDefsProblem() const {
  for (const std::string& entry : levels_) {
    try {
      if (ka::StrToInt(entry) >= 0) continue;
    } catch (const ka::EConvertError&) {
    }
    return LevelDefsEntryText(entry);
  }
  return {};
}

bool TZu1TestManager::SelectTestItems(int32_t maximum, std::vector<std::string>& target) {
  target.clear();
  const plat::LocalDateTime now = plat::LocalNow();
  const int32_t lineCount = static_cast<int32_t>(lines_.size());
  const auto missing = [&] { return int64_t{maximum} - static_cast<int64_t>(target.size()); };
  for (int32_t level = 0; level <= maxLevel_ && missing() > 0; ++level) {
    std::vector<int32_t> due = schedule_.DueAtLevel(level, missing(), now, lineCount);
    if (level == 0) {
      for (int32_t id : due) target.push_back(lines_[static_cast<size_t>(id)]);
    } else {
      while (!due.empty()) target.push_back(lines_[static_cast<size_t>(TakeRandom(due))]);
    }
  }
  // Lines taken at random from those left; only never-seen ones join the pass.
  std::vector<int32_t> left(missing() > 0 ? lines_.size() : 0);
  std::iota(left.begin(), left.end(), 0);
  while (missing() > 0 && !left.empty()) {
    const int32_t line = TakeRandom(left);
    if (schedule_.CountOfId(line) == 0) target.push_back(lines_[static_cast<size_t>(line)]);
  }
  ka::Assert(missing() >= 0, kZu1ToolsUnit, zu1_check::kSelectionSize);
  return true;
}

bool TZu1TestManager::RecordTestAnswer(std::string_view id, bool right) {
  ka::Assert(id.size() == 4, kZu1ToolsUnit, zu1_check::kAnswerId);
  // Only an id of the records' own form, so that every record of the schedule reads back.
  const std::optional<int32_t> number = TZu1ExpireItems::ParseId(id);
  ka::Assert(number.has_value(), kZu1ToolsUnit, zu1_check::kAnswerId);
  const int32_t index = schedule_.IndexOfId(*number);
  const bool isNew = index < 0;
  int32_t level = 0;
  if (right) level = isNew ? maxLevel_ : std::min(schedule_.GetRecord(index).level + 1, maxLevel_);
  const plat::LocalDateTime expiry = ExpiryForLevel(level);
  if (isNew) {
    schedule_.AddRecord(*number, level, expiry);
  } else {
    // Once the old record is gone the id must not occur: a stored schedule may repeat it.
    ka::Assert(schedule_.CountOfId(*number) == 1, kZu1ToolsUnit, zu1_check::kAnswerRecordRemoved);
    schedule_.RenewRecord(index, level, expiry);
  }
  lastAnswerWasNew_ = isNew;
  lastLevel_ = level;
  return true;
}

plat::LocalDateTime TZu1TestManager::ExpiryForLevel(int32_t level) const {
  ka::Assert(level >= 0 && level <= maxLevel_, kZu1ToolsUnit, zu1_check::kExpiryLevel);
  // Before the first SetLevelDefs that takes them there are no intervals at all.
  if (static_cast<size_t>(level) >= levels_.size()) throw ka::EListError(level);
  return AddMinutes(plat::LocalNow(), ka::StrToInt(levels_[static_cast<size_t>(level)]));
}

int32_t TZu1TestManager::CountAtLevel(int32_t level) const {
  ka::Assert(level >= 0 && level <= maxLevel_, kZu1ToolsUnit, zu1_check::kCountLevel);
  return schedule_.CountAtLevel(level);
}

std::string TZu1TestManager::StorageKey(std::string_view resourceName,
                                        std::string_view suffix) const {
  const std::string text = ka::JoinTextLines(lineSource_(resourceName));
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08X", ka::Crc32(0, text.data(), text.size()));
  return std::string(resourceName) + "." + digits + "." + std::string(suffix);
}

}  // namespace vx
