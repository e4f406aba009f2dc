#include "vexa/vm/bytecode_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string_view>

#include "support/recording_dialogs.h"
#include "support/image_builder.h"
#include "vexa/vm/opcodes.h"
#include "vexa/vm/quit.h"

namespace vx {
namespace {

using test::ImageBuilder;

class GuardTest : public testing::Test {
 protected:
  GuardTest() : stack_(32768, 1048576, 32768), processor_(stack_) {
    // Routine 0 takes one argument and divides 1 by it; message 7 runs the routine at the
    // address on top of the stack under a guard of its own.
    ImageBuilder b;
    b.Enter(1, 1).Push(1).LoadArgument(1, 1).Op(Opcode::Div).StoreLocal(1).Op(Opcode::ReturnVal);
    // The size so far is the address at which the next routine starts.
    outer_ = b.Size();
    // Message 7 goes to handle 9 with a 0 left beneath both; the handlers in these tests don't pop
    // it, and the return drops it, so only the result 12 remains.
    b.Enter(0, 1)
        .Push(0)
        .Push(7)
        .Push(9)
        .Op(Opcode::Method)
        .Push(12)
        .StoreLocal(1)
        .Op(Opcode::ReturnVal);
    b.LoadInto(processor_);
    // A startup failure would otherwise end the test process; with this hook the code is recorded
    // and RunGuarded returns.
    SetProgramExitForTesting([this](int code) { exitCodes_.push_back(code); });
  }
  ~GuardTest() override { SetProgramExitForTesting(nullptr); }

  // Pushes the argument and runs the dividing routine.
  void Divide(int32_t by) {
    stack_.Push(by);
    processor_.Run(0);
  }

  plat::InstalledRecordingDialogs boxes_;
  TVxStack stack_;
  TVxProcessor processor_;
  int32_t outer_ = 0;
  std::vector<int> exitCodes_;
};

TEST_F(GuardTest, ErrorRestoresTheMachineAsAtTheEntryAndShowsAnErrorBox) {
  stack_.Push(3);
  const MachineState entry = processor_.SaveState();
  EXPECT_FALSE(RunGuarded(processor_, [&] { Divide(0); }));
  EXPECT_EQ(processor_.SaveState(), entry);  // the argument the entry pushed is gone too
  ASSERT_EQ(boxes_.MessageBoxes().size(), 1u);
  EXPECT_EQ(boxes_.MessageBoxes()[0].first, plat::BoxKind::Error);
  EXPECT_EQ(boxes_.MessageBoxes()[0].second, "Error code = 11");
  EXPECT_TRUE(exitCodes_.empty());
}

TEST_F(GuardTest, FinishedEntryKeepsWhatTheRoutineLeft) {
  int32_t result = 0;
  EXPECT_TRUE(RunGuarded(processor_, [&] {
    Divide(1);
    result = stack_.Pop();
  }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(stack_.Size(), 0);
  EXPECT_TRUE(boxes_.MessageBoxes().empty());
}

TEST_F(GuardTest, RepeatedErrorsLeaveNothingBehind) {
  for (int i = 0; i < 100; ++i) RunGuarded(processor_, [&] { Divide(0); });
  EXPECT_EQ(processor_.SaveState(), MachineState{});
  EXPECT_EQ(boxes_.MessageBoxes().size(), 100u);
}

TEST_F(GuardTest, NestedGuardRestoresOnlyItsOwnRunsAndTheRunUnderItGoesOn) {
  MachineState atNestedEntry;
  processor_.SetOnSendMessage([&](TVxProcessor&, int32_t, int32_t) {
    // Taken in the middle of the outer run, so it is not the empty state; the inner guard must
    // come back to exactly this point.
    atNestedEntry = processor_.SaveState();
    EXPECT_FALSE(RunGuarded(processor_, [&] { Divide(0); }));
    EXPECT_EQ(processor_.SaveState(), atNestedEntry);
  });
  int32_t result = 0;
  EXPECT_TRUE(RunGuarded(processor_, [&] {
    processor_.Run(outer_);
    result = stack_.Pop();
  }));
  EXPECT_EQ(result, 12);
  EXPECT_EQ(boxes_.MessageBoxes().size(), 1u);
  EXPECT_EQ(processor_.SaveState(), MachineState{});
}

TEST_F(GuardTest, ReleaseHooksGiveBackOnlyWhatTheFailedEntryTook) {
  int64_t locks = 0;
  std::vector<int64_t> releasedTo;
  // The first function reads the current level at a guard's entry; the second is handed that level
  // when the entry fails.
  ReleaseHookRegistration lock({[&] { return locks; },
                                [&](int64_t mark) {
                                  releasedTo.push_back(mark);
                                  locks = mark;
                                }});
  processor_.SetOnSendMessage([&](TVxProcessor&, int32_t, int32_t) {
    ++locks;  // the outer run locks, then a nested entry locks again and fails
    RunGuarded(processor_, [&] {
      ++locks;
      Divide(0);
    });
    EXPECT_EQ(locks, 1);
  });
  RunGuarded(processor_, [&] { processor_.Run(outer_); });
  // The outer entry marks 0, the handler raises the count to 1, the nested entry marks 1 and
  // raises it to 2, and its failure releases to 1.
  EXPECT_EQ(releasedTo, (std::vector<int64_t>{1}));
  EXPECT_EQ(locks, 1);  // the outer run finished and keeps its own

  RunGuarded(processor_, [&] {
    ++locks;
    throw std::runtime_error("failed");
  });
  EXPECT_EQ(releasedTo, (std::vector<int64_t>{1, 1}));
  EXPECT_EQ(locks, 1);
  EXPECT_EQ(boxes_.MessageBoxes().back().second, "failed");
}

TEST_F(GuardTest, SilentAbortRecoversWithoutABox) {
  stack_.Push(1);
  EXPECT_FALSE(RunGuarded(processor_, [&] {
    stack_.Push(2);
    throw ESilentAbort();
  }));
  // The 1 pushed before the entry stays and the 2 is dropped; one 32-bit value makes the last
  // field 4.
  EXPECT_EQ(processor_.SaveState(), (MachineState{0, 0, 0, 4}));
  EXPECT_TRUE(boxes_.MessageBoxes().empty());
}

TEST_F(GuardTest, StartupErrorEndsTheProgramAfterItsReport) {
  EXPECT_FALSE(RunGuarded(
      processor_, [&] { Divide(0); }, BytecodeEntry::Startup));
  EXPECT_EQ(exitCodes_, (std::vector<int>{kStartupErrorExitCode}));
  ASSERT_EQ(boxes_.MessageBoxes().size(), 1u);
  EXPECT_EQ(boxes_.MessageBoxes()[0].second, "Error code = 11");
}

// Without the fixture there is no exit hook, so the child process really exits, and the text is
// matched against its stderr.
TEST(GuardDeathTest, StartupErrorExitsWithANonZeroCode) {
  TVxStack stack(64, 64, 0);
  TVxProcessor processor(stack);
  EXPECT_EXIT(RunGuarded(
                  processor, [&] { processor.Stack().Pop(); }, BytecodeEntry::Startup),
              testing::ExitedWithCode(kStartupErrorExitCode), "Error code = 1");
}

// Stands in for boxes that pump messages: while a box is open, its message loop runs whileOpen.
class PumpingBoxes : public plat::RecordingDialogs {
 public:
  void ShowMessageBox(plat::BoxKind kind, std::string_view text) override {
    RecordingDialogs::ShowMessageBox(kind, text);
    if (whileOpen) whileOpen();
  }

  std::function<void()> whileOpen;
};

// A message loop inside bytecode (a box, processMessages) whose event runs bytecode that opens
// the loop again: each level is a guarded entry and its run.
TEST_F(GuardTest, AMessageLoopThatReentersWithoutEndEndsWithTheOverflowInOneBox) {
  int32_t entries = 0;
  processor_.SetOnSendMessage([&](TVxProcessor&, int32_t, int32_t) {
    RunGuarded(processor_, [&] {
      ++entries;
      processor_.Run(outer_);
      EXPECT_EQ(stack_.Pop(), 12);
    });
  });
  int32_t result = 0;
  EXPECT_TRUE(RunGuarded(processor_, [&] {
    processor_.Run(outer_);
    result = stack_.Pop();
  }));
  EXPECT_EQ(result, 12);  // every run under the failed one went on
  EXPECT_EQ(entries, TVxProcessor::kMaxNesting / 2);
  ASSERT_EQ(boxes_.MessageBoxes().size(), 1u);
  EXPECT_EQ(boxes_.MessageBoxes()[0].second, "Error code = 0");
  EXPECT_EQ(processor_.SaveState(), MachineState{});
  EXPECT_EQ(processor_.Nesting(), 0);
}

// Each error box's message loop runs an event that fails again. The reports nest up to the bound
// and no further.
TEST_F(GuardTest, ErrorBoxesWhoseLoopFailsAgainNestOnlyToTheBound) {
  PumpingBoxes boxes;
  plat::ScopedDialogs installed(boxes);
  boxes.whileOpen = [&] { RunGuarded(processor_, [&] { Divide(0); }); };
  EXPECT_FALSE(RunGuarded(processor_, [&] { Divide(0); }));

  const auto shown = boxes.MessageBoxes();
  ASSERT_EQ(shown.size(), static_cast<size_t>(TVxProcessor::kMaxNesting) + 1);
  for (size_t i = 0; i + 2 < shown.size(); ++i) ASSERT_EQ(shown[i].second, "Error code = 11") << i;
  // The entry at the bound cannot run, nor can the one above it, which still reports; the next
  // is refused.
  EXPECT_EQ(shown[shown.size() - 2].second, "Error code = 0");
  EXPECT_EQ(shown.back().second, "Error code = 0");
  EXPECT_EQ(processor_.SaveState(), MachineState{});
  EXPECT_EQ(processor_.Nesting(), 0);
}

TEST_F(GuardTest, AnEntryBeyondTheBoundDoesNothing) {
  int32_t bodies = 0;
  int32_t refused = 0;
  std::function<void()> enter = [&] {
    const bool finished = RunGuarded(processor_, [&] {
      ++bodies;
      enter();
    });
    if (!finished) ++refused;
  };
  enter();
  EXPECT_EQ(bodies, TVxProcessor::kMaxNesting + 1);
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(boxes_.MessageBoxes().empty());
  EXPECT_EQ(processor_.Nesting(), 0);
  EXPECT_FALSE(BytecodeActive());
}

TEST_F(GuardTest, DeferredActionsWaitForTheOutermostEntry) {
  std::vector<std::string> log;
  DeferUntilOutsideBytecode([&] { log.push_back("idle"); });
  EXPECT_EQ(log, (std::vector<std::string>{"idle"}));
  RunGuarded(processor_, [&] {
    EXPECT_TRUE(BytecodeActive());
    // The end of the inner guard does not run the action, as the outer entry is still active.
    RunGuarded(processor_, [&] { DeferUntilOutsideBytecode([&] { log.push_back("deferred"); }); });
    log.push_back("outer body");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"idle", "outer body", "deferred"}));
  EXPECT_FALSE(BytecodeActive());
}

}  // namespace
}  // namespace vx
