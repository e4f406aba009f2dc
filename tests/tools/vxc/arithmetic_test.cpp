// Integer arithmetic written in source: every operator on the machine at run time, and the
// same expression folded by the compiler, give the machine's results.

#include <gtest/gtest.h>

#include <string>

#include "tools/vxc/snippet_world.h"
#include "vexa/vm/processor.h"

namespace vxc::test {
namespace {

// Each row holds an expression over a and b with its 32-bit result, and is compiled and run twice:
// once with a and b as parameters, so the operation happens in the machine, and once with them as
// constants, so the compiler can work it out beforehand. One expected value serves both, so a
// difference between folding and execution fails one of the two tests. The remaining tests cover
// what a row cannot hold: literals, the state after a division by zero, and which operands are
// evaluated. Each test builds its own SnippetWorld and must see Compiled() succeed before it calls
// into it.
struct Case {
  const char* name;
  // Pasted into the source text unchanged after "return", so it must have type int; that is why
  // the comparisons are wrapped in int().
  const char* expression;  // of the parameters a and b
  int32_t a;
  int32_t b;
  int32_t expected;
};

// Shift counts act modulo 32: 33 shifts by 1, so 5 becomes 10, and 32 shifts by nothing. The right
// shift fills with zeros, which turns -1 into 2147483647. Overflow wraps: 65536 * 65536 is 2^32,
// whose low 32 bits are 0. The grouping rows use operands that tell the readings apart: 10 - 3 - 1
// is 6 from the left but would be 8 from the right, and 1 << 2 + 1 is 8 because the sum is taken
// first.
const Case kCases[] = {
    {"ShrOfMinusOne", "a >> b", -1, 1, 2147483647},
    {"ShlBy32LeavesTheValue", "a << b", 5, 32, 5},
    {"ShrBy32LeavesTheValue", "a >> b", -8, 32, -8},
    {"ShlBy33ActsAsBy1", "a << b", 5, 33, 10},
    {"ShrBy33ActsAsBy1", "a >> b", 8, 33, 4},
    {"DivTruncatesTowardZero", "a / b", -7, 2, -3},
    {"ModTakesTheSignOfA", "a % b", -7, 2, -1},
    {"ModOfPositiveByNegative", "a % b", 7, -2, 1},
    {"DivOfMinimumByMinusOneWraps", "a / b", INT32_MIN, -1, INT32_MIN},
    {"ModOfMinimumByMinusOneIsZero", "a % b", INT32_MIN, -1, 0},
    {"AddWraps", "a + b", 2147483647, 1, INT32_MIN},
    {"SubWraps", "a - b", INT32_MIN, 1, 2147483647},
    {"MulKeepsTheLow32Bits", "a * b", 65536, 65536, 0},
    {"MulOfNegatives", "a * b", -3, -4, 12},
    {"NegateOfMinimum", "-a + b", INT32_MIN, 0, INT32_MIN},
    {"Complement", "~a + b", 0, 0, -1},
    {"And", "a & b", 0x0F0F, 0x00FF, 0x000F},
    {"Or", "a | b", 0x0F00, 0x00F0, 0x0FF0},
    {"Xor", "a ^ b", 0x0FF0, 0x00FF, 0x0F0F},
    {"MultiplicationBindsTighter", "a + b * 4", 2, 3, 14},
    {"ShiftBindsLooserThanAddition", "a << b + 1", 1, 2, 8},
    {"SubtractionGroupsLeft", "a - b - 1", 10, 3, 6},
    {"ParenthesesGroup", "(a + b) * 4", 2, 3, 20},
    {"HexLiteral", "a + $FF", 1, 0, 256},
    {"HexLiteralOfAllBitsIsMinusOne", "a + $FFFFFFFF", 1, 0, 0},
    {"LessIsSigned", "int(a < b)", -1, 0, 1},
    {"GreaterIsSigned", "int(a > b)", -1, 0, 0},
    {"LessOrEqual", "int(a <= b)", 3, 3, 1},
    {"GreaterOrEqual", "int(a >= b)", 2, 3, 0},
    {"Equal", "int(a == b)", 3, 3, 1},
    {"NotEqual", "int(a != b)", 3, 3, 0},
    {"LogicalNot", "int(!(a < b))", 1, 2, 0},
    {"BoolOfNonZero", "int(bool(a))", -5, 0, 1},
};

class ArithmeticTest : public ::testing::TestWithParam<Case> {};

TEST_P(ArithmeticTest, RunTimeResult) {
  const Case& c = GetParam();
  // The operands arrive as arguments, so their values are unknown when the snippet is compiled.
  SnippetWorld world("func int f(int a, int b) { return " + std::string(c.expression) + "; }");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("f", {c.a, c.b}), c.expected);
}

// The compiler folds constant operands with the machine's own arithmetic.
TEST_P(ArithmeticTest, FoldedResult) {
  const Case& c = GetParam();
  // INT32_MIN is written as -2147483648, which the language accepts although 2147483648 without
  // the sign is out of range.
  const std::string source = "const int a = " + std::to_string(c.a) +
                             ";\nconst int b = " + std::to_string(c.b) +
                             ";\nfunc int f() { return " + c.expression + "; }";
  SnippetWorld world(source);
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("f"), c.expected);
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Operators, ArithmeticTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Literals, PushTheValuesWritten) {
  // The same values are written as table elements and as return expressions, in one order, so an
  // index means the same value in both. They include both sides of the signed 8-bit limits (127
  // and 128, -128 and -129) and the 32-bit extremes in decimal and hexadecimal.
  SnippetWorld world(R"(
    table int kValues = { 0, 1, -1, 127, -128, 128, -129, 2147483647, -2147483648, $7FFFFFFF, $80000000 };
    func int at(int i) {
      switch (i) {
        case 0: return 0;
        case 1: return 1;
        case 2: return -1;
        case 3: return 127;
        case 4: return -128;
        case 5: return 128;
        case 6: return -129;
        case 7: return 2147483647;
        case 8: return -2147483648;
        case 9: return $7FFFFFFF;
        default: return $80000000;
      }
    }
    func int fromTable(int i) { return kValues[i]; })");
  ASSERT_TRUE(world.Compiled());
  // Must keep the order of the snippet: index 10 reaches the default branch and the last table
  // element, both $80000000, which is INT32_MIN.
  const int32_t expected[] = {0,    1,          -1,        127,        -128,     128,
                              -129, 2147483647, INT32_MIN, 2147483647, INT32_MIN};
  for (int32_t i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(world.CallFunction("at", {i}), expected[i]);
    EXPECT_EQ(world.CallFunction("fromTable", {i}), expected[i]);
  }
}

TEST(Arithmetic, DivisionByZeroAtRunTimeIsTheMachinesError) {
  SnippetWorld world(
      "func int f(int a, int b) { return a / b; }\nfunc int g(int a, int b) { return a % b; }");
  ASSERT_TRUE(world.Compiled());
  for (const char* routine : {"f", "g"}) {
    // The arguments are pushed by hand, a first, so that the stack can be examined after the
    // throw.
    world.Stack().Push(1);
    world.Stack().Push(0);
    try {
      world.Processor().Run(world.Address(routine));
      ADD_FAILURE() << routine << " did not fail";
    } catch (const vx::EVxProcessor& error) {
      EXPECT_EQ(error.Code(), vx::EVxProcessor::kDivisionByZero);
    }
    // Two 4-byte arguments make 8 bytes; they are still there because the routine did not get to
    // consume them.
    EXPECT_EQ(world.Stack().Size(), 8) << "the failed run leaves the stack as it was";
    // Drops those arguments, so that the second routine also starts from an empty stack and the
    // size check holds for it.
    world.Stack().SetSize(0);
  }
}

// && and || evaluate their right operand only when the left one does not decide.
TEST(Arithmetic, LogicalOperatorsShortCircuit) {
  // touch counts its calls, and adding 10 marks that the condition was true. both(1) calls touch
  // once and returns 1 + 10 = 11; either(1) skips it and returns 0 + 10 = 10; either(0) calls it,
  // gets false and returns the bare count, 1.
  SnippetWorld world(R"(
    var int calls;
    func bool touch(bool value) { calls += 1; return value; }
    func int both(bool a) { calls = 0; if (a && touch(true)) { return calls + 10; } return calls; }
    func int either(bool a) { calls = 0; if (a || touch(false)) { return calls + 10; } return calls; }
    func bool value(bool a, bool b) { calls = 0; return a && touch(b); }
  )");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("both", {0}), 0);
  EXPECT_EQ(world.CallFunction("both", {1}), 11);
  EXPECT_EQ(world.CallFunction("either", {1}), 10);
  EXPECT_EQ(world.CallFunction("either", {0}), 1);
  EXPECT_EQ(world.CallFunction("value", {0, 1}), 0);
  EXPECT_EQ(world.CallFunction("value", {1, 1}), 1);
  // value resets the counter on entry, so this 1 belongs to the last call alone, value(1, 1).
  EXPECT_EQ(world.Global("calls"), 1);
}

}  // namespace
}  // namespace vxc::test
