// if, while, for, break, continue, return and switch on int and on str.

#include <gtest/gtest.h>

#include <string>

#include "tools/vxc/snippet_world.h"

namespace vxc::test {
namespace {

TEST(ControlFlow, IfElseChains) {
  SnippetWorld world(R"(
    func int sign(int x) {
      if (x < 0) return -1;
      else if (x == 0) return 0;
      else return 1;
    }
    func int clamp(int x) { if (x > 10) x = 10; if (!(x >= 0)) { x = 0; } return x; })");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("sign", {-5}), -1);
  EXPECT_EQ(world.CallFunction("sign", {0}), 0);
  EXPECT_EQ(world.CallFunction("sign", {9}), 1);
  EXPECT_EQ(world.CallFunction("clamp", {12}), 10);
  EXPECT_EQ(world.CallFunction("clamp", {-3}), 0);
  EXPECT_EQ(world.CallFunction("clamp", {4}), 4);
}

TEST(ControlFlow, LoopsBreakAndContinue) {
  SnippetWorld world(R"(
    // the sum of the odd numbers below n, stopping before the first multiple of 7 above 10
    func int loops(int n) {
      var int sum;
      var int i = 0;
      while (true) {
        i++;
        if (i >= n) break;
        if (i % 2 == 0) continue;
        if (i > 10 && i % 7 == 0) break;
        sum += i;
      }
      return sum;
    }
    func int nested() {
      var int count;
      for (var int i = 0; i < 5; i++) {
        for (var int j = 0; j < 5; j++) {
          if (j > i) break;
          if (j == 1) continue;
          count++;
        }
      }
      return count;
    }
    func int never() { var int x = 1; while (false) { x = 2; } for (;false;) { x = 3; } return x; })");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("loops", {10}), 1 + 3 + 5 + 7 + 9);
  EXPECT_EQ(world.CallFunction("loops", {30}), 1 + 3 + 5 + 7 + 9 + 11 + 13 + 15 + 17 + 19);
  EXPECT_EQ(world.CallFunction("nested"), 1 + 1 + 2 + 3 + 4);
  EXPECT_EQ(world.CallFunction("never"), 1);
}

TEST(ControlFlow, SwitchOnInt) {
  SnippetWorld world(R"(
    enum FKey { F1 = 112, F2, F3, F12 = 123 }
    func int code(int key) {
      switch (key) {
        case FKey.F1: return 1;
        case FKey.F2, FKey.F3: return 23;
        case 0: return 100;
        case FKey.F12:
          if (key > 0) return 12;
          return -12;
        default: return -1;
      }
    }
    func int computed(int a) {
      var int result = 5;
      switch (a * 2) {
        case 2: result = 1;
        case 4: result = 2; break;
      }
      return result;
    })");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("code", {112}), 1);
  EXPECT_EQ(world.CallFunction("code", {113}), 23);
  EXPECT_EQ(world.CallFunction("code", {114}), 23);
  EXPECT_EQ(world.CallFunction("code", {123}), 12);
  EXPECT_EQ(world.CallFunction("code", {0}), 100);
  EXPECT_EQ(world.CallFunction("code", {50}), -1);
  EXPECT_EQ(world.CallFunction("computed", {1}), 1) << "cases do not fall through";
  EXPECT_EQ(world.CallFunction("computed", {2}), 2);
  EXPECT_EQ(world.CallFunction("computed", {3}), 5);
}

TEST(ControlFlow, BreakAndContinueInsideASwitchInsideALoop) {
  SnippetWorld world(R"(
    func int run(int n) {
      var int total;
      for (var int i = 0; i < n; i++) {
        switch (i % 3) {
          case 0: continue;
          case 1: total += 10; break;
          default: total += 1;
        }
        total += 100;
      }
      return total;
    })");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("run", {6}), 2 * (10 + 100) + 2 * (1 + 100));
}

// Every path through a switch on a computed str destroys the subject: a match, the default,
// no match, a break and a return.
TEST(ControlFlow, SwitchOnStr) {
  SnippetWorld world(R"(
    func str upper(str s) { return s + "!"; }
    func int kind(str s) {
      var int result = -1;
      switch (upper(s)) {
        case "JI3!", "JIX!": result = 1;
        case "REC1!": return 2;
        case "!": break;
        default: result = 0;
      }
      return result;
    }
    func int exact(str s) {
      switch (s) {
        case "a": return 1;
        case "": return 2;
      }
      return 0;
    })");
  ASSERT_TRUE(world.Compiled());
  const int strings = world.LiveStrings();
  const auto kind = [&](const char* text) {
    return world.CallFunction("kind", {static_cast<int32_t>(world.NewString(text))});
  };
  EXPECT_EQ(kind("JI3"), 1);
  EXPECT_EQ(kind("JIX"), 1);
  EXPECT_EQ(kind("REC1"), 2);
  EXPECT_EQ(kind(""), -1);
  EXPECT_EQ(kind("ji3"), 0) << "comparisons are case-sensitive";
  const auto exact = [&](const char* text) {
    return world.CallFunction("exact", {static_cast<int32_t>(world.NewString(text))});
  };
  EXPECT_EQ(exact("a"), 1);
  EXPECT_EQ(exact(""), 2);
  EXPECT_EQ(exact("b"), 0);
  EXPECT_EQ(world.LiveStrings(), strings);
}

}  // namespace
}  // namespace vxc::test
