// The spaced-repetition test manager on arbitrary level definitions, stored schedules and test
// lines, then a run of selections, answers and counts. The input is four parts separated by
// NUL bytes: level definitions, schedule, test resource (lines), operations. Each operation
// byte picks, by its low two bits, a selection (of the next byte's count, 255 meaning -1), an
// answer to the next selected line or, for bit 2, to the id in the next four bytes (right by
// bit 3), or a count (of the next byte minus one); its upper four bits move the clock on by
// that many hours.
//   Load: true, or false with an error text; a refused schedule is not held. Only check 302
//   escapes it.
//   After a Load that took everything, only the manager's checks fail; after a refused one also
//   the conversion of a bad interval and the missing intervals.
//   A failed operation changes nothing. An answer keeps every other record in its order and
//   puts the answered item in front; no record is lost. The schedule always consists of whole
//   records that read back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ka/assertion.h"
#include "ka/base/text_lines.h"
#include "ka/list_error.h"
#include "ka/random.h"
#include "ka/text_utils.h"
#include "platform/clock/local_time.h"
#include "vexa/exercises/zu1_checks.h"
#include "vexa/exercises/zu1_test_manager.h"

namespace {

constexpr std::string_view kUnitPrefix = "Assertion failure (Zu1Tools, line ";

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

struct Input {
  std::string_view parts[4];
};

Input Split(std::string_view data) {
  Input input;
  for (std::string_view& part : input.parts) {
    const size_t end = data.find('\0');
    part = data.substr(0, end);
    data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
  }
  return input;
}

// The records of a schedule without the one of the id, in order.
std::vector<std::string_view> OtherRecords(std::string_view schedule, std::string_view id) {
  std::vector<std::string_view> records;
  for (size_t at = 0; at + vx::TZu1ExpireItems::kRecordLength <= schedule.size(); at += vx::TZu1ExpireItems::kRecordLength) {
    const std::string_view record = schedule.substr(at, vx::TZu1ExpireItems::kRecordLength);
    if (record.substr(1, 4) != id) records.push_back(record);
  }
  return records;
}

class Run {
 public:
  Run(std::string_view lines, std::string_view operations)
      : lines_(lines), operations_(operations),
        manager_([this](std::string_view) { return ka::SplitTextLines(lines_); }) {}

  void Load(std::string_view levels, std::string_view schedule) {
    bool loaded = false;
    try {
      loaded = manager_.Load("test.txt", std::string(schedule), levels);
    } catch (const ka::EAssertionFailure& failure) {
      Check(failure.Message() == ka::AssertionFailureText(vx::kZu1ToolsUnit, vx::zu1_check::kLineCount));
      return;
    }
    Check(loaded || !manager_.ErrorText().empty());
    Check(manager_.ExpireData() == schedule || (!loaded && manager_.ExpireData().empty()));
    strict_ = loaded;
  }

  void Operate() {
    while (!operations_.empty()) {
      const uint8_t op = Next();
      now_.hour += op >> 4;
      const std::string before = manager_.ExpireData();
      try {
        Do(op);
      } catch (const ka::EAssertionFailure& failure) {
        Check(failure.Message().starts_with(kUnitPrefix));
        Check(manager_.ExpireData() == before);
      } catch (const ka::EConvertError&) {
        Check(!strict_ && manager_.ExpireData() == before);
      } catch (const ka::EListError&) {
        Check(!strict_ && manager_.ExpireData() == before);
      }
      Check(vx::TZu1ExpireItems::DataProblem(manager_.ExpireData()).empty());
    }
  }

  plat::LocalDateTime Now() const {
    plat::LocalDateTime now = now_;
    now.day += now.hour / 24 % 20;
    now.hour %= 24;
    return now;
  }

 private:
  uint8_t Next() {
    if (operations_.empty()) return 0;
    const uint8_t byte = static_cast<uint8_t>(operations_.front());
    operations_.remove_prefix(1);
    return byte;
  }

  void Do(uint8_t op) {
    switch (op & 3) {
      case 0: {
        const uint8_t count = Next();
        const int32_t maximum = count == 255 ? -1 : count;
        Check(manager_.SelectTestItems(maximum, selection_));
        Check(static_cast<int64_t>(selection_.size()) <= maximum);
        next_ = 0;
        break;
      }
      case 1:
      case 2:
        Answer(op);
        break;
      default:
        manager_.CountAtLevel(static_cast<int32_t>(Next()) - 1);
        break;
    }
  }

  void Answer(uint8_t op) {
    std::string id;
    if (op & 4) {
      for (int i = 0; i < 4; ++i) id += static_cast<char>(Next());
    } else if (next_ < selection_.size()) {
      id = selection_[next_++].substr(0, 4);
    } else {
      return;
    }
    const std::string before = manager_.ExpireData();
    Check(manager_.RecordTestAnswer(id, (op & 8) != 0));
    const std::string& after = manager_.ExpireData();
    Check(after.substr(1, 4) == id);
    Check(after.size() == before.size() + (manager_.LastAnswerWasNew() ? vx::TZu1ExpireItems::kRecordLength : 0));
    Check(OtherRecords(std::string_view(after).substr(vx::TZu1ExpireItems::kRecordLength), id) ==
          OtherRecords(before, id));
    Check(after[5] - '0' == manager_.LastLevel());
  }

  std::string lines_;
  std::string_view operations_;
  vx::TZu1TestManager manager_;
  std::vector<std::string> selection_;
  size_t next_ = 0;
  bool strict_ = false;
  plat::LocalDateTime now_{2024, 5, 6, 7, 8, 9, 0};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Input input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
  ka::SetRandomSeed(static_cast<uint32_t>(size));
  Run run(input.parts[2], input.parts[3]);
  plat::SetLocalNowOverride([&run] { return run.Now(); });
  run.Load(input.parts[0], input.parts[1]);
  run.Operate();
  plat::SetLocalNowOverride({});
  return 0;
}
