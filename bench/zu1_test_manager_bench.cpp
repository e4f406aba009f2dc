// One pass of the spaced-repetition test on a large pool: 20,000 test lines, each with a record
// in a schedule of 20,000, eight levels. A pass selects 50 items and records 50 answers; it is
// measured against one pass that parses the schedule into a map from id to record, and must
// take at most three times as long. Two states:
//   NothingDue: every record is due later and every line was seen, so the selection scans every
//     level and then every line and finds nothing; the answers go to items spread over the
//     schedule.
//   HalfDueAtLevel0: the older 10,000 records are due at level 0; the pass answers the 50 it
//     selected.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "ka/random.h"
#include "platform/clock/local_time.h"
#include "vexa/exercises/zu1_test_manager.h"

namespace {

constexpr int32_t kItems = 20000;
constexpr int32_t kPassSize = 50;
constexpr std::string_view kLevels = "1/60/1440/4320/10080/20160/43200/86400";
constexpr plat::LocalDateTime kNow{2024, 5, 6, 7, 8, 9, 0};

enum class State { NothingDue, HalfDueAtLevel0 };

std::vector<std::string> TestLines() {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < kItems; ++i) {
    lines.push_back("the <word" + std::to_string(i) + "> in a sentence\tword" + std::to_string(i) + "\tother|wrong");
  }
  return lines;
}

// Newest first; in the due state the older half is at level 0 and overdue.
std::string Schedule(State state) {
  std::string schedule;
  for (int32_t i = 0; i < kItems; ++i) {
    const bool due = state == State::HalfDueAtLevel0 && i >= kItems / 2;
    const int32_t level = due ? 0 : 1 + i % 7;
    schedule += "/" + vx::TZu1ExpireItems::FormatId((i * 7919) % kItems) + static_cast<char>('0' + level) +
                (due ? "20240101000000" : "20250101000000");
  }
  return schedule;
}

struct Pool {
  explicit Pool(State state) : schedule(Schedule(state)) {}
  std::vector<std::string> lines = TestLines();
  std::string schedule;
};

void Zu1Pass(benchmark::State& state, State poolState) {
  const Pool pool(poolState);
  plat::SetLocalNowOverride([] { return kNow; });
  ka::SetRandomSeed(27);
  vx::TZu1TestManager manager([&pool](std::string_view) { return pool.lines; });
  std::vector<std::string> selection;
  size_t selected = 0;
  for (auto _ : state) {
    state.PauseTiming();
    manager.Load("test.txt", pool.schedule, kLevels);
    state.ResumeTiming();
    manager.SelectTestItems(kPassSize, selection);
    selected = selection.size();
    for (int32_t i = 0; i < kPassSize; ++i) {
      const std::string id = selection.empty() ? vx::TZu1ExpireItems::FormatId(i * (kItems / kPassSize))
                                               : selection[static_cast<size_t>(i)].substr(0, 4);
      manager.RecordTestAnswer(id, i % 3 != 0);
    }
    benchmark::DoNotOptimize(manager.ExpireData().data());
  }
  plat::SetLocalNowOverride({});
  state.counters["selected"] = static_cast<double>(selected);
}

struct Entry {
  int32_t level;
  std::string expiry;
};

void ParseScheduleIntoMap(benchmark::State& state, State poolState) {
  const std::string schedule = Schedule(poolState);
  for (auto _ : state) {
    std::map<int32_t, Entry> records;
    for (size_t at = 0; at < schedule.size(); at += vx::TZu1ExpireItems::kRecordLength) {
      const int32_t id = vx::TZu1ExpireItems::ParseId(std::string_view(schedule).substr(at + 1, 4)).value();
      records.emplace(id, Entry{schedule[at + 5] - '0', schedule.substr(at + 6, vx::TZu1ExpireItems::kStampLength)});
    }
    benchmark::DoNotOptimize(records.size());
  }
}

}  // namespace

BENCHMARK_CAPTURE(Zu1Pass, NothingDue, State::NothingDue)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseScheduleIntoMap, NothingDue, State::NothingDue)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Zu1Pass, HalfDueAtLevel0, State::HalfDueAtLevel0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseScheduleIntoMap, HalfDueAtLevel0, State::HalfDueAtLevel0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
