#include "vexa/exercises/zu1_expire_items.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "ka/assertion.h"
#include "ka/text_utils.h"
#include "vexa/exercises/zu1_checks.h"

namespace vx {
namespace {

constexpr int32_t kIdLength = 4;
constexpr size_t kIdOffset = 1;
constexpr size_t kLevelOffset = 5;
constexpr size_t kStampOffset = 6;

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsValidDateTime(const plat::LocalDateTime& time) {
  const std::chrono::year_month_day date{
      std::chrono::year(time.year), std::chrono::month(time.month), std::chrono::day(time.day)};
  return date.ok() && time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60 &&
         time.second >= 0 && time.second < 60;
}

std::optional<plat::LocalDateTime> ReadStamp(std::string_view stamp) {
  if (stamp.size() != TZu1ExpireItems::kStampLength) return std::nullopt;
  int fields[6];
  const int widths[6] = {4, 2, 2, 2, 2, 2};
  size_t at = 0;
  for (int f = 0; f < 6; ++f) {
    fields[f] = 0;
    for (int i = 0; i < widths[f]; ++i, ++at) {
      if (stamp[at] < '0' || stamp[at] > '9') return std::nullopt;
      fields[f] = fields[f] * 10 + (stamp[at] - '0');
    }
  }
  const plat::LocalDateTime time{fields[0], fields[1], fields[2], fields[3],
                                 fields[4], fields[5], 0};
  if (!IsValidDateTime(time)) return std::nullopt;
  return time;
}

std::optional<TZu1Record> ReadRecord(std::string_view record) {
  if (record.size() != TZu1ExpireItems::kRecordLength || record[0] != '/') return std::nullopt;
  const std::optional<int32_t> id = TZu1ExpireItems::ParseId(record.substr(kIdOffset, kIdLength));
  const char level = record[kLevelOffset];
  const std::optional<plat::LocalDateTime> expiry = ReadStamp(record.substr(kStampOffset));
  if (!id || level < '0' || level > '9' || !expiry) return std::nullopt;
  return TZu1Record{*id, level - '0', *expiry};
}

std::string FormatRecord(int32_t id, int32_t level, const plat::LocalDateTime& expiry) {
  std::string record = "/" + TZu1ExpireItems::FormatId(id) + static_cast<char>('0' + level) +
                       TZu1ExpireItems::FormatStamp(expiry);
  ka::Assert(ReadRecord(record).has_value(), kZu1ToolsUnit, zu1_check::kNewRecord);
  return record;
}

}  // namespace

std::string InvalidStampText(std::string_view stamp) {
  return "'" + std::string(stamp) + "' is not a valid date and time";
}

std::string ScheduleLengthText(size_t length) {
  return "Stored schedule is damaged: its length (" + std::to_string(length) +
         ") is not a multiple of " + std::to_string(TZu1ExpireItems::kRecordLength);
}

std::string UnreadableRecordText(int32_t index, std::string_view record) {
  return "Stored schedule is damaged: record " + std::to_string(index + 1) + " cannot be read: '" +
         std::string(record) + "'";
}

TZu1ExpireItems::TZu1ExpireItems() : countOfId_(kIdCount, 0) {}

std::string TZu1ExpireItems::DataProblem(std::string_view data) {
  if (data.size() % kRecordLength != 0) return ScheduleLengthText(data.size());
  for (size_t at = 0; at < data.size(); at += kRecordLength) {
    const std::string_view record = data.substr(at, kRecordLength);
    if (!ReadRecord(record))
      return UnreadableRecordText(static_cast<int32_t>(at / kRecordLength), record);
  }
  return {};
}

void TZu1ExpireItems::SetData(std::string data) {
  ka::Assert(data.size() % kRecordLength == 0, kZu1ToolsUnit, zu1_check::kDataLength);
  if (std::string problem = DataProblem(data); !problem.empty()) throw ka::EConvertError(problem);
  data_ = std::move(data);
  std::fill(countOfId_.begin(), countOfId_.end(), 0);
  for (size_t at = 0; at < data_.size(); at += kRecordLength) ++countOfId_[IdAt(at)];
}

int32_t TZu1ExpireItems::RecordPos(int32_t index) const {
  ka::Assert(index >= 0, kZu1ToolsUnit, zu1_check::kIndexNotNegative);
  ka::Assert(index < Count(), kZu1ToolsUnit, zu1_check::kIndexBelowCount);
  return index * kRecordLength;
}

TZu1Record TZu1ExpireItems::GetRecord(int32_t index) const {
  return ReadRecord(std::string_view(data_).substr(RecordPos(index), kRecordLength)).value();
}

int32_t TZu1ExpireItems::IndexOfId(int32_t id) const {
  if (CountOfId(id) == 0) return -1;
  const std::string idText = FormatId(id);
  for (size_t at = 0; at < data_.size(); at += kRecordLength) {
    if (std::memcmp(data_.data() + at + kIdOffset, idText.data(), kIdLength) == 0) {
      return static_cast<int32_t>(at / kRecordLength);
    }
  }
  return -1;
}

int32_t TZu1ExpireItems::CountOfId(int32_t id) const {
  return id >= 0 && id < kIdCount ? countOfId_[static_cast<size_t>(id)] : 0;
}

int32_t TZu1ExpireItems::CountAtLevel(int32_t level) const {
  int32_t count = 0;
  for (size_t at = kLevelOffset; at < data_.size(); at += kRecordLength) {
    if (data_[at] - '0' == level) ++count;
  }
  return count;
}

void TZu1ExpireItems::AddRecord(int32_t id, int32_t level, const plat::LocalDateTime& expiry) {
  data_.insert(0, FormatRecord(id, level, expiry));
  ++countOfId_[static_cast<size_t>(id)];
}

void TZu1ExpireItems::DeleteRecord(int32_t index) {
  const size_t at = static_cast<size_t>(RecordPos(index));
  --countOfId_[IdAt(at)];
  data_.erase(at, kRecordLength);
}

void TZu1ExpireItems::RenewRecord(int32_t index, int32_t level, const plat::LocalDateTime& expiry) {
  const size_t at = static_cast<size_t>(RecordPos(index));
  const std::string record = FormatRecord(IdAt(at), level, expiry);
  // The newer records move one place back over the old record, the new one takes the front.
  std::memmove(data_.data() + kRecordLength, data_.data(), at);
  data_.replace(0, kRecordLength, record);
}

std::vector<int32_t> TZu1ExpireItems::DueAtLevel(int32_t level, int64_t maximum,
                                                 const plat::LocalDateTime& now,
                                                 int32_t lineCount) const {
  std::vector<int32_t> ids;
  if (maximum <= 0) return ids;
  const std::string nowStamp = FormatStamp(now);
  for (size_t at = 0; at < data_.size(); at += kRecordLength) {
    const char* record = data_.data() + at;
    if (record[kLevelOffset] - '0' != level) continue;
    if (std::memcmp(record + kStampOffset, nowStamp.data(), kStampLength) > 0) continue;
    const int32_t id = IdAt(at);
    if (id >= lineCount) continue;
    ids.push_back(id);
    if (static_cast<int64_t>(ids.size()) == maximum) break;
  }
  return ids;
}

std::string TZu1ExpireItems::FormatStamp(const plat::LocalDateTime& time) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  std::string stamp = text;
  ka::Assert(stamp.size() == kStampLength, kZu1ToolsUnit, zu1_check::kFormattedStampLength);
  return stamp;
}

plat::LocalDateTime TZu1ExpireItems::ParseStamp(std::string_view stamp) {
  ka::Assert(stamp.size() == kStampLength, kZu1ToolsUnit, zu1_check::kReadStampLength);
  const std::optional<plat::LocalDateTime> time = ReadStamp(stamp);
  if (!time) throw ka::EConvertError(InvalidStampText(stamp));
  return *time;
}

std::string TZu1ExpireItems::FormatId(int32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(id));
  return text;
}

std::optional<int32_t> TZu1ExpireItems::ParseId(std::string_view text) {
  if (text.size() != kIdLength) return std::nullopt;
  int32_t id = 0;
  for (char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    id = id * 16 + digit;
  }
  return id;
}

int32_t TZu1ExpireItems::IdAt(size_t position) const {
  return ParseId(std::string_view(data_).substr(position + kIdOffset, kIdLength)).value();
}

}  // namespace vx
