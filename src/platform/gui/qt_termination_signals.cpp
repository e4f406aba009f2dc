#include "platform/gui/qt_termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <stdexcept>

namespace plat {
namespace {

constexpr std::array<int, 3> kTerminationSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the signal handler; -1 while no object lives.
volatile sig_atomic_t gWakeUpFd = -1;

void WakeUpEventLoop(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already holds a wake-up that the event loop has yet to read.
  [[maybe_unused]] const ssize_t written = ::write(gWakeUpFd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

class QtTerminationSignals::Notifier {
 public:
  explicit Notifier(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0)
      throw std::runtime_error("cannot make the signal pipe");
    gWakeUpFd = fds_[1];
    watcher_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
    QObject::connect(watcher_.get(), &QSocketNotifier::activated, [this] {
      Drain();
      onSignal_();
    });
    struct sigaction action = {};
    action.sa_handler = WakeUpEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < kTerminationSignals.size(); ++i) {
      const int signal = kTerminationSignals[i];
      if (::sigaction(signal, nullptr, &previous_[i]) != 0 ||
          // A signal ignored from the start (nohup) stays ignored.
          (previous_[i].sa_handler != SIG_IGN && ::sigaction(signal, &action, nullptr) != 0)) {
        RestoreActions(i);
        Close();
        throw std::runtime_error("cannot handle the termination signals");
      }
    }
  }

  ~Notifier() {
    RestoreActions(kTerminationSignals.size());
    Close();
  }

  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;

 private:
  void Drain() const {
    char bytes[16];
    while (::read(fds_[0], bytes, sizeof bytes) > 0) {
    }
  }

  void RestoreActions(size_t count) {
    for (size_t i = 0; i < count; ++i) ::sigaction(kTerminationSignals[i], &previous_[i], nullptr);
  }

  void Close() {
    gWakeUpFd = -1;
    watcher_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }

  std::function<void()> onSignal_;
  int fds_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> watcher_;
  std::array<struct sigaction, kTerminationSignals.size()> previous_ = {};
};

QtTerminationSignals::QtTerminationSignals(std::function<void()> onSignal)
    : notifier_(std::make_unique<Notifier>(std::move(onSignal))) {}

QtTerminationSignals::~QtTerminationSignals() = default;

}  // namespace plat
