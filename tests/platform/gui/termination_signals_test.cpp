#include "platform/gui/qt_termination_signals.h"

#include <signal.h>

#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace plat {
namespace {

using SignalHandler = void (*)(int);

SignalHandler HandlerOf(int signal) {
  struct sigaction action = {};
  ::sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

class TerminationSignals : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignals, ReachTheEventLoopOnceThenEndTheProcessAgain) {
  const int signal = GetParam();
  int calls = 0;
  {
    const QtTerminationSignals endRequests([&] { ++calls; });
    ASSERT_EQ(::raise(signal), 0);
    EXPECT_EQ(calls, 0) << "the handler runs from the event loop, not inside the signal";
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(HandlerOf(signal), SIG_DFL) << "a second signal of the kind ends the process";
  }
  EXPECT_EQ(HandlerOf(signal), SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(TerminationSignals, LeaveAnIgnoredSignalIgnoredAndPutTheActionsBack) {
  ::signal(SIGHUP, SIG_IGN);
  {
    const QtTerminationSignals endRequests([] {});
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN) << "started under nohup";
    for (const int handled : {SIGTERM, SIGINT}) {
      EXPECT_NE(HandlerOf(handled), SIG_DFL);
      EXPECT_NE(HandlerOf(handled), SIG_IGN);
    }
  }
  EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
  EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
  EXPECT_EQ(HandlerOf(SIGINT), SIG_DFL);
  ::signal(SIGHUP, SIG_DFL);
}

}  // namespace
}  // namespace plat
