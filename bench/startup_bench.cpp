// Start-up time: main() entry to the first paint, offscreen, of the player on the demo course
// and of a bare Qt window of the same size, in the same run. Each repetition starts the program
// anew and reads the two time stamps it prints (VEXA_PRINT_STARTUP_TIMES). The target: the
// player's median at most 1.5 times the bare window's.
//
// The demo course runs with its configuration and a course program that only creates the
// System object: the start of the built-in program is measured by the benchmarks of the
// course program.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/course_folder.h"
#include "support/course_programs.h"
#include "support/program_run.h"
#include "support/scratch_directory.h"

namespace {

using namespace std::chrono_literals;
using vexa_test::EnvironmentChanges;
using vexa_test::ProgramRun;

constexpr int kRuns = 20;

std::vector<double> gKoltMicroseconds;
std::vector<double> gBareMicroseconds;

long long StampOf(const std::string& output, const std::string& label) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(label + " ")) return std::stoll(line.substr(label.size() + 1));
  }
  return -1;
}

// One start: the microseconds from main() to the first paint, or a failed benchmark.
bool MeasureStart(benchmark::State& state, const std::string& program, const std::vector<std::string>& arguments,
                  const EnvironmentChanges& environment, std::vector<double>& samples) {
  ProgramRun run(program, arguments, environment);
  if (!run.WaitForLine("paint", 60s)) {
    state.SkipWithError("the program painted nothing");
    return false;
  }
  const double micros = static_cast<double>(StampOf(run.Output(), "paint") - StampOf(run.Output(), "main"));
  state.SetIterationTime(micros / 1e6);
  samples.push_back(micros);
  return true;
}

EnvironmentChanges Offscreen(EnvironmentChanges environment) {
  environment["QT_QPA_PLATFORM"] = "offscreen";
  environment["VEXA_PRINT_STARTUP_TIMES"] = "1";
  return environment;
}

std::string ReadDemoFile(const std::string& relative) {
  std::ifstream in(std::string(VEXA_DEMO_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void BM_KoltMainToFirstPaint(benchmark::State& state) {
  vexa_test::CourseFolder course(VEXA_KOLT_PATH, VEXA_OGGAUDIO_LIBRARY);
  course.AddResource("vexa.cfg", ReadDemoFile("kolt.vxa/vexa.cfg"));
  course.AddResource("bytecode.bin", vx::test::SystemObjectProgram());
  for (auto _ : state) {
    if (!MeasureStart(state, course.ProgramPath(), {}, Offscreen(course.Environment()), gKoltMicroseconds)) return;
  }
}

void BM_BareWindowMainToFirstPaint(benchmark::State& state) {
  vexa_test::ScratchDirectory runtime;
  for (auto _ : state) {
    if (!MeasureStart(state, VEXA_BARE_WINDOW_PATH, {"640", "480"}, Offscreen({{"XDG_RUNTIME_DIR", runtime.Path()}}),
                      gBareMicroseconds)) {
      return;
    }
  }
}

BENCHMARK(BM_KoltMainToFirstPaint)->UseManualTime()->Iterations(1)->Repetitions(kRuns)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowMainToFirstPaint)->UseManualTime()->Iterations(1)->Repetitions(kRuns)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gKoltMicroseconds.empty() || gBareMicroseconds.empty()) return 1;
  const double kolt = Median(gKoltMicroseconds);
  const double bare = Median(gBareMicroseconds);
  std::printf("median main() to first paint: kolt %.1f ms, bare window %.1f ms, ratio %.2f (target at most 1.5)\n",
              kolt / 1000, bare / 1000, kolt / bare);
  return 0;
}
