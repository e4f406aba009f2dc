#pragma once

// Prints the usual table and then the ratio of two benchmarks' times per iteration against its
// target, for the speed targets that compare our code with a yardstick in the same run. With
// repetitions (--benchmark_repetitions) each side's fastest repetition counts, which a machine
// busy with other work disturbs least.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vexa_bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Prints "label: ratio (target: at most target)", the ratio being numerator / denominator.
  RatioReporter(std::string numerator, std::string denominator, std::string label, double target)
      : numerator_(std::move(numerator)), denominator_(std::move(denominator)), label_(std::move(label)),
        target_(target) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const auto [known, added] = times_.emplace(run.benchmark_name(), run.GetAdjustedRealTime());
      if (!added) known->second = std::min(known->second, run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio() const {
    const auto numerator = times_.find(numerator_);
    const auto denominator = times_.find(denominator_);
    if (numerator == times_.end() || denominator == times_.end() || denominator->second <= 0) return;
    std::printf("%s: %.3f (target: at most %.1f)\n", label_.c_str(), numerator->second / denominator->second, target_);
  }

 private:
  std::string numerator_;
  std::string denominator_;
  std::string label_;
  double target_;
  std::map<std::string, double> times_;
};

}  // namespace vexa_bench
