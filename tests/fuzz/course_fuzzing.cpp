#include "course_fuzzing.h"

#include <errno.h>
#include <pthread.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form.h"
#include "ka/internal_check.h"
#include "platform/gui/timer.h"
#include "support/manual_timer.h"
#include "support/scratch_directory.h"

namespace vexa_fuzz {
namespace {

pthread_t fuzzingThread;
bool fuzzingThreadKnown = false;
std::string scratchRoot;  // its real path, without a trailing "/"

// The halt leaves the run like any error instead of ending the fuzzer.
struct HaltReached : std::runtime_error {
  using std::runtime_error::runtime_error;
};
[[noreturn]] void ThrowHalt(std::string_view reason) { throw HaltReached(std::string(reason)); }

// Timers that tick only when fired, and the ones alive now.
std::set<class CourseTimer*>& LiveTimers() {
  static std::set<CourseTimer*> timers;
  return timers;
}

class CourseTimer final : public plat::Timer {
 public:
  explicit CourseTimer(std::function<void()> onTick) : timer_(std::move(onTick)) { LiveTimers().insert(this); }
  ~CourseTimer() override { LiveTimers().erase(this); }
  CourseTimer(const CourseTimer&) = delete;
  CourseTimer& operator=(const CourseTimer&) = delete;

  void SetInterval(int milliseconds) override { timer_.SetInterval(milliseconds); }
  int Interval() const override { return timer_.Interval(); }
  void SetEnabled(bool enabled) override { timer_.SetEnabled(enabled); }
  bool Enabled() const override { return timer_.Enabled(); }
  void Fire() { timer_.Fire(); }

 private:
  vexa_test::ManualTimer timer_;
};

// A tick may create and destroy timers: each timer alive before the first tick ticks once if it
// is still alive at its turn.
void FireLiveTimers() {
  const std::vector<CourseTimer*> timers(LiveTimers().begin(), LiveTimers().end());
  for (CourseTimer* timer : timers) {
    if (LiveTimers().contains(timer)) timer->Fire();
  }
}

bool InsideScratchRoot(const char* path) {
  if (scratchRoot.empty() || path == nullptr || *path == '\0') return false;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return false;
  const std::filesystem::path folder = std::filesystem::canonical(absolute.parent_path(), error);
  if (error) return false;
  const std::string text = folder.string();
  return text == scratchRoot || text.starts_with(scratchRoot + "/");
}

void RemoveScratchRoot() {
  std::error_code ignored;
  std::filesystem::remove_all(scratchRoot, ignored);
}

bool Running(const vexa_test::CoursePlayer& player) {
  return player.Form() && !player.ExitCode() && !player.QuitRequested();
}

}  // namespace

void InitCourseFuzzing(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Never destroyed: at exit it would go after the Qt objects that its destruction touches.
  new QApplication(*argc, *argv);
  std::setlocale(LC_NUMERIC, "C");  // the media engine refuses to start under any other

  std::string pattern = (std::filesystem::temp_directory_path() / "vexa-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  scratchRoot = std::filesystem::canonical(pattern).string();
  setenv("TMPDIR", scratchRoot.c_str(), 1);
  std::atexit(RemoveScratchRoot);

  fuzzingThread = pthread_self();
  fuzzingThreadKnown = true;
  ka::SetInternalErrorHandlerForTesting(ThrowHalt);
  plat::SetTimerFactoryForTesting([](std::function<void()> onTick) -> std::unique_ptr<plat::Timer> {
    return std::make_unique<CourseTimer>(std::move(onTick));
  });
}

void PlayCourse(vexa_test::CourseSetup course) {
  if (course.instructionBudget < 0 || course.scriptLineBudget < 0) throw std::logic_error("PlayCourse: no budgets");
  vexa_test::CoursePlayer player(std::move(course));
  player.Dialogs().AnswerUnscriptedQuestions();
  player.ImageDialogs().AnswerUnscriptedDialogs();
  player.Start();
  if (!Running(player)) return;
  FireLiveTimers();
  player.PumpUntilIdle();
  if (!Running(player)) return;
  player.Click(QPoint(player.Form()->width() / 2, player.Form()->height() / 2));
  if (!Running(player)) return;
  player.PressKey(Qt::Key_Return);
}

std::map<std::string, std::string> DemoCourseResources() {
  std::map<std::string, std::string> resources;
  for (const auto& entry : std::filesystem::directory_iterator(VEXA_DEMO_DIR "/kolt.vxa")) {
    const std::string name = entry.path().filename().string();
    if (name != "vexa.cfg") resources[name] = vexa_test::ReadWholeFile(entry.path());
  }
  return resources;
}

}  // namespace vexa_fuzz

// The machine-facing calls that a fuzzed course reaches, in place of the C library's. They
// are looked up by name when the program loads, so these definitions serve the whole process.
extern "C" {

// Waits of the fuzzing thread (a course's "wait") take no time;
// other threads (the fuzzer's own, the audio service's) wait as asked.
int nanosleep(const struct timespec* request, struct timespec* remaining) {
  if (vexa_fuzz::fuzzingThreadKnown && pthread_equal(pthread_self(), vexa_fuzz::fuzzingThread)) return 0;
  return static_cast<int>(syscall(SYS_nanosleep, request, remaining));
}

int posix_spawn(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const[],
                char* const[]) {
  return EACCES;
}

int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const[],
                 char* const[]) {
  return EACCES;
}

int unlink(const char* path) {
  if (!vexa_fuzz::InsideScratchRoot(path)) {
    errno = EACCES;
    return -1;
  }
  return static_cast<int>(syscall(SYS_unlink, path));
}

}  // extern "C"
