/*
 * Checks TVxStack, a stack of 4-byte cells whose sizes and offsets are given in bytes: order of
 * pushes and pops, growth up to a maximum, access by offset and the error codes. Misuse at run
 * time throws EVxStack, while invalid construction values and negative zero counts end the
 * process.
 */
#include "vexa/vm/stack.h"

#include <gtest/gtest.h>

#include "ka/internal_check.h"

namespace vx {
namespace {

constexpr int32_t kCells = 262144;  // the director's maximum of 1,048,576 bytes

TVxStack DirectorSizedStack() { return TVxStack(32768, 1048576, 32768); }

// Gives -1 when the action throws nothing, so a missing error shows up as a wrong code.
int32_t ErrorCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EVxStack& e) {
    return e.Code();
  }
  return -1;
}

TEST(VxStack, PushAndPopAreLastInFirstOut) {
  TVxStack stack = DirectorSizedStack();
  stack.Push(1);
  stack.Push(-2);
  EXPECT_EQ(stack.Size(), 8);
  EXPECT_EQ(stack.Pop(), -2);
  EXPECT_EQ(stack.Pop(), 1);
  EXPECT_EQ(stack.Size(), 0);
}

TEST(VxStack, PopFromEmptyStackFailsWithCode1) {
  TVxStack stack = DirectorSizedStack();
  EXPECT_EQ(ErrorCodeOf([&] { stack.Pop(); }), EVxStack::kUnderflow);
  // Three bytes are less than a cell, so Pop must fail here too, not just at size 0.
  stack.SetSize(3);
  EXPECT_EQ(ErrorCodeOf([&] { stack.Pop(); }), EVxStack::kUnderflow);
}

TEST(VxStack, GrowsInStepsUpToItsMaximumAndNeverShrinks) {
  TVxStack stack = DirectorSizedStack();
  // 8192 cells fill the first 32,768 bytes exactly. The next push needs 4 more and adds the step,
  // giving 65,540. The 31st such growth would reach 1,048,700 and is cut to the maximum.
  for (int32_t i = 0; i < 8192; ++i) stack.Push(i);
  EXPECT_EQ(stack.Capacity(), 32768);
  stack.Push(8192);
  EXPECT_EQ(stack.Capacity(), 32768 + 4 + 32768);
  for (int32_t i = 8193; i < kCells; ++i) stack.Push(i);
  EXPECT_EQ(stack.Capacity(), 1048576);
  EXPECT_EQ(stack.Size(), 1048576);
  EXPECT_EQ(ErrorCodeOf([&] { stack.Push(0); }), EVxStack::kOverflow);
  EXPECT_EQ(stack.Size(), 1048576);
  // Cell i holds i, so this shows that the contents survived the growth steps.
  EXPECT_EQ(stack.ReadCell(4 * 12345), 12345);
  stack.SetSize(0);
  EXPECT_EQ(stack.Capacity(), 1048576);
}

TEST(VxStack, CellAccessStaysInsideTheUsedPart) {
  TVxStack stack = DirectorSizedStack();
  stack.Push(0x11223344);
  stack.Push(0x55667788);
  EXPECT_EQ(stack.ReadCell(4), 0x55667788);
  // In little-endian order the bytes are 44 33 22 11 88 77 66 55; the four from offset 2 are 22 11
  // 88 77.
  EXPECT_EQ(stack.ReadCell(2), 0x77881122);  // cells are byte-addressed
  EXPECT_EQ(ErrorCodeOf([&] { stack.ReadCell(5); }), EVxStack::kBadRead);
  EXPECT_EQ(ErrorCodeOf([&] { stack.ReadCell(-1); }), EVxStack::kBadRead);
  stack.WriteCell(4, 9);
  EXPECT_EQ(stack.ReadCell(4), 9);
  EXPECT_EQ(ErrorCodeOf([&] { stack.WriteCell(8, 1); }), EVxStack::kBadWrite);
  EXPECT_EQ(ErrorCodeOf([&] { stack.WriteCell(-4, 1); }), EVxStack::kBadWrite);
}

TEST(VxStack, SetSizeCutsBackAndExtendsWithinTheMaximum) {
  TVxStack stack = DirectorSizedStack();
  stack.SetSize(100000);
  EXPECT_EQ(stack.Size(), 100000);
  EXPECT_GE(stack.Capacity(), 100000);
  stack.SetSize(8);
  EXPECT_EQ(stack.Size(), 8);
  EXPECT_EQ(ErrorCodeOf([&] { stack.SetSize(-4); }), EVxStack::kUnderflow);
  // One cell above the maximum. Neither failed call may change the size.
  EXPECT_EQ(ErrorCodeOf([&] { stack.SetSize(1048580); }), EVxStack::kOverflow);
  EXPECT_EQ(stack.Size(), 8);
}

TEST(VxStack, PushZerosPushesCellsOfZero) {
  TVxStack stack = DirectorSizedStack();
  // Cutting the size back can leave the 7 in the buffer, so PushZeros has to write its zeros and
  // not just raise the size.
  stack.Push(7);
  stack.SetSize(0);
  stack.PushZeros(3);
  EXPECT_EQ(stack.Size(), 12);
  for (int offset : {0, 4, 8}) EXPECT_EQ(stack.ReadCell(offset), 0);
  EXPECT_EQ(ErrorCodeOf([&] { stack.PushZeros(kCells); }), EVxStack::kOverflow);
}

TEST(VxStackDeathTest, InvalidCreationAndNegativeZeroCountHalt) {
  const auto halts = testing::ExitedWithCode(ka::kInternalErrorExitCode);
  EXPECT_EXIT(TVxStack(-1, 10, 0), halts, "INTERNAL ERROR");
  // The initial capacity may not exceed the maximum.
  EXPECT_EXIT(TVxStack(20, 10, 0), halts, "INTERNAL ERROR");
  EXPECT_EXIT(TVxStack(0, 10, -1), halts, "INTERNAL ERROR");
  EXPECT_EXIT(DirectorSizedStack().PushZeros(-1), halts, "INTERNAL ERROR");
}

}  // namespace
}  // namespace vx
