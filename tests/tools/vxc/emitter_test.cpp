// The emitter's books on the value stack: every way the generated code could disagree with
// itself stops the compiler with an internal error instead of producing a broken image.

#include "emitter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vxc::test {
namespace {

using vx::Opcode;

class EmitterTest : public ::testing::Test {
 protected:
  EmitterTest() {
    routine.name = "r";
    emitter.BeginRoutine(routine);
  }

  RoutineInfo routine;
  Emitter emitter;
};

TEST_F(EmitterTest, HeightsFollowTheOpcodeTable) {
  emitter.Push(1);            // one
  emitter.Push(200);          // loadcon
  emitter.Op(Opcode::DSwap);  // a b -> b b a
  EXPECT_EQ(emitter.Height(), 3);
  emitter.Op(Opcode::Add);
  emitter.Push(3);
  emitter.Send(1, 1, true);  // message 3 to the handle below: pops m h and one argument
  EXPECT_EQ(emitter.Height(), 2);
  emitter.Push(0);
  emitter.Call(2, 1);
  EXPECT_EQ(emitter.Height(), 1);
  emitter.Return(true);
  EXPECT_FALSE(emitter.Reachable());
  emitter.EndRoutine();
}

TEST_F(EmitterTest, JumpsAndFallThroughMustAgreeAtALabel) {
  const Emitter::Label join = emitter.NewLabel();
  emitter.Push(0);
  emitter.Push(1);
  emitter.Branch(false, join);  // arrives with one cell
  emitter.Push(2);              // falls through with two
  EXPECT_THROW(emitter.Bind(join), std::logic_error);
}

TEST_F(EmitterTest, CodeAfterAJumpIsReachableOnlyThroughALabel) {
  const Emitter::Label end = emitter.NewLabel();
  const Emitter::Label dead = emitter.NewLabel();
  emitter.Jump(end);
  emitter.Bind(dead);  // nothing jumps here
  EXPECT_FALSE(emitter.Reachable());
  EXPECT_THROW(emitter.Push(1), std::logic_error);
  emitter.Bind(end);
  EXPECT_TRUE(emitter.Reachable());
  EXPECT_EQ(emitter.Height(), 0);
}

TEST_F(EmitterTest, AJumpToTheNextInstructionIsDropped) {
  const Emitter::Label next = emitter.NewLabel();
  const Emitter::Label later = emitter.NewLabel();
  emitter.Push(1);
  emitter.Branch(true, later);
  emitter.Jump(next);
  emitter.Bind(next);
  EXPECT_EQ(emitter.Here(), 7) << "one, loadcon and brtrue; no jump";
  emitter.Jump(later);
  emitter.Bind(emitter.NewLabel());
  emitter.Bind(later);
  EXPECT_EQ(emitter.Here(), 13) << "the jump over another label is written";
  EXPECT_EQ(emitter.Code().back(), static_cast<char>(Opcode::Jump));
}

TEST_F(EmitterTest, PoppingBelowTheFrameIsRefused) {
  emitter.Push(1);
  EXPECT_THROW(emitter.Op(Opcode::Add), std::logic_error);
}

TEST_F(EmitterTest, ARoutineMustNotFallOffItsEnd) {
  emitter.Push(0);
  EXPECT_THROW(emitter.EndRoutine(), std::logic_error);
}

TEST_F(EmitterTest, OpcodesWithEffectsOfTheirOwnNeedTheirOwnCall) {
  for (Opcode opcode :
       {Opcode::Call, Opcode::Method, Opcode::ZeroFill, Opcode::Return, Opcode::LoadCon}) {
    SCOPED_TRACE(std::string(vx::MnemonicOf(opcode)));
    EXPECT_THROW(emitter.Op(opcode), std::logic_error);
  }
}

}  // namespace
}  // namespace vxc::test
