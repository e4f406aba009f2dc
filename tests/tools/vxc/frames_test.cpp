// The frame convention from source: arguments in source order, functions leaving one result and
// procedures nothing, whether bytecode or native code calls them.

#include <gtest/gtest.h>

#include <string>

#include "tools/vxc/snippet_world.h"

namespace vxc::test {
namespace {

TEST(Frames, ArgumentsArriveInSourceOrderFromNativeCallers) {
  SnippetWorld world("func int digits(int a, int b, int c) { return a * 100 + b * 10 + c; }");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("digits", {1, 2, 3}), 123);
}

TEST(Frames, ArgumentsArriveInSourceOrderFromBytecode) {
  SnippetWorld world(R"(
    func int digits(int a, int b, int c) { return a * 100 + b * 10 + c; }
    func int caller() { return digits(4, 5, 6) + digits(0, 0, 7) * 1000; })");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("caller"), 7456);
}

TEST(Frames, ProceduresRemoveTheirArguments) {
  SnippetWorld world(R"(
    var int total;
    proc add3(int a, int b, int c) { total = a + b + c; }
    proc twice() { add3(1, 2, 3); add3(total, 10, 100); })");
  ASSERT_TRUE(world.Compiled());
  world.CallProcedure("add3", {7, 8, 9});
  EXPECT_EQ(world.Global("total"), 24);
  world.CallProcedure("twice");
  EXPECT_EQ(world.Global("total"), 116);
}

TEST(Frames, AFunctionWithoutArgumentsLeavesOneCell) {
  SnippetWorld world("func int answer() { return 42; }");
  ASSERT_TRUE(world.Compiled());
  world.Stack().Push(-5);
  EXPECT_EQ(world.CallFunction("answer"), 42);
  EXPECT_EQ(world.Stack().Pop(), -5);
}

TEST(Frames, RecursionKeepsEachFrame) {
  SnippetWorld world(
      "func int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("fib", {20}), 6765);
}

TEST(Frames, LocalsStartAtZeroAndAgainOnEveryPassOfALoop) {
  SnippetWorld world(R"(
    func int sum(int n) {
      var int total;
      for (var int i = 1; i <= n; i++) {
        var int x;
        x += i;
        total += x;
      }
      return total;
    })");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("sum", {4}), 10);
}

TEST(Frames, ParametersCanBeAssigned) {
  SnippetWorld world(
      "func int down(int n) { var int steps; while (n > 0) { n -= 3; steps++; } return steps; }");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("down", {10}), 4);
}

// Offsets beyond the 8-bit loadc operand take loadcon: 40 parameters and 40 locals.
TEST(Frames, WideFramesReachEveryCell) {
  std::string params, locals, sum;
  for (int i = 0; i < 40; ++i) {
    params += (i ? ", int p" : "int p") + std::to_string(i);
    locals += "  var int l" + std::to_string(i) + " = p" + std::to_string(i) + " * 2;\n";
    sum += (i ? " + l" : "l") + std::to_string(i);
  }
  SnippetWorld world("func int wide(" + params + ") {\n" + locals + "  return " + sum +
                     " + p0 * 1000 + p39 * 100000;\n}");
  ASSERT_TRUE(world.Compiled());
  std::vector<int32_t> args;
  for (int i = 0; i < 40; ++i) args.push_back(i + 1);
  EXPECT_EQ(world.CallFunction("wide", args), 2 * (40 * 41 / 2) + 1000 + 40 * 100000);
}

TEST(Frames, EarlyReturnsFromNestedLoops) {
  SnippetWorld world(R"(
    func int find(int target) {
      for (var int i = 0; i < 10; i++) {
        for (var int j = 0; j < 10; j++) {
          if (i * 10 + j == target) return i * 100 + j;
        }
      }
      return -1;
    })");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("find", {37}), 307);
  EXPECT_EQ(world.CallFunction("find", {100}), -1);
}

TEST(Frames, BooleansAreOneOrZero) {
  SnippetWorld world(
      "func bool less(int a, int b) { return a < b; }\nfunc bool negate(bool b) { return !b; }");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("less", {-3, 2}), 1);
  EXPECT_EQ(world.CallFunction("less", {3, 2}), 0);
  EXPECT_EQ(world.CallFunction("negate", {0}), 1);
  EXPECT_EQ(world.CallFunction("negate", {1}), 0);
}

}  // namespace
}  // namespace vxc::test
