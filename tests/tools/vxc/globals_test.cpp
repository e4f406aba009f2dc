// Globals in the image, arrays, constant tables, enums and constants, and the generated init
// and final routines.

#include <gtest/gtest.h>

#include <string>

#include "tools/vxc/snippet_world.h"

namespace vxc::test {
namespace {

TEST(Globals, InitialValuesLieInTheImage) {
  SnippetWorld world(R"(
    const int kBase = $100;
    var int plain;
    var int counter = kBase + 5;
    var bool flag = true;
    var int[4] geometry = { 1, -2, kBase };
    proc noop(int v) {}
    var routine<Value> handler = &noop;)");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.Global("plain"), 0);
  EXPECT_EQ(world.Global("counter"), 261);
  EXPECT_EQ(world.Global("flag"), 1);
  EXPECT_EQ(world.Global("geometry", 0), 1);
  EXPECT_EQ(world.Global("geometry", 1), -2);
  EXPECT_EQ(world.Global("geometry", 2), 256);
  EXPECT_EQ(world.Global("geometry", 3), 0);
  EXPECT_EQ(world.Global("handler"), world.Address("noop"));
}

TEST(Globals, ArrayElementsByComputedIndex) {
  SnippetWorld world(R"(
    var int[10] squares;
    proc fill() { for (var int i = 0; i < len(squares); i++) squares[i] = i * i; }
    proc bump(int i) { squares[i] += 100; squares[i * 2 - i]++; }
    func int at(int i) { return squares[i]; })");
  ASSERT_TRUE(world.Compiled());
  world.CallProcedure("fill");
  world.CallProcedure("bump", {3});
  EXPECT_EQ(world.CallFunction("at", {3}), 110);
  EXPECT_EQ(world.CallFunction("at", {9}), 81);
  EXPECT_EQ(world.Global("squares", 9), 81);
}

// The command tables: a usage line and a handler per row, registered by one loop.
TEST(Globals, TablesOfRows) {
  SnippetWorld world(R"(
    var int sum;
    proc add(int v) { sum += v; }
    proc twice(int v) { sum += 2 * v; }
    table (str usage, routine<Value> handler, int weight) kRows = {
      ("add x", &add, 1),
      ("twice x", &twice, 10),
      ("add again", &add, 100),
    };
    func str usages() {
      var str all;
      for (var int i = 0; i < len(kRows); i++) {
        all += kRows[i].usage + ";";
        sys.callProc(kRows[i].handler, kRows[i].weight);
      }
      return all;
    }
    func int lastWeight() { return kRows[2].weight; })");
  ASSERT_TRUE(world.Compiled());
  const int strings = world.LiveStrings();
  EXPECT_EQ(world.TakeText(static_cast<vx::TVxHandle>(world.CallFunction("usages"))),
            "add x;twice x;add again;");
  EXPECT_EQ(world.Global("sum"), 1 + 20 + 100);
  EXPECT_EQ(world.CallFunction("lastWeight"), 100);
  EXPECT_EQ(world.LiveStrings(), strings);
}

TEST(Globals, InitCreatesTheSystemObjectFirstThenTheStrGlobalsThenRunsMain) {
  SnippetWorld world(R"(
    var str first = "one";
    var int count;
    var str[2] pair = { "x" };
    var str seenByMain;
    proc main() { seenByMain = first + pair[0]; count = 1; })");
  ASSERT_TRUE(world.Compiled());
  ASSERT_EQ(world.LiveObjects(), 5);
  EXPECT_EQ(world.Manager().GetObject(0).ClassIndex(), 1);
  EXPECT_EQ(world.Manager().GetObject(1).Handle(),
            static_cast<vx::TVxHandle>(world.Global("first")));
  EXPECT_EQ(world.Manager().GetObject(2).Handle(),
            static_cast<vx::TVxHandle>(world.Global("pair", 0)));
  EXPECT_EQ(world.Manager().GetObject(3).Handle(),
            static_cast<vx::TVxHandle>(world.Global("pair", 1)));
  EXPECT_EQ(world.TextOf(static_cast<vx::TVxHandle>(world.Global("seenByMain"))), "onex");
  EXPECT_EQ(world.Global("count"), 1);
  EXPECT_EQ(world.Global("sys"), static_cast<int32_t>(world.Manager().GetObject(0).Handle()));
}

TEST(Globals, FinalDestroysTheStrGlobalsThenTheSystemObject) {
  SnippetWorld world("var str a = \"a\";\nvar str[3] b;");
  ASSERT_TRUE(world.Compiled());
  ASSERT_EQ(world.LiveObjects(), 5);
  world.Processor().Run(world.Image().map.final);
  EXPECT_EQ(world.LiveObjects(), 0);
  EXPECT_EQ(world.Stack().Size(), 0);
}

TEST(Globals, EnumsAndConstants) {
  SnippetWorld world(R"(
    enum Phase { Build, Start, Leave = 3, After }
    const int kMask = 1 << 4 | 1;
    const bool kOn = kMask > 16;
    const str kGreeting = "hi" + " there";
    func int phases() { return Phase.Build + Phase.Start * 10 + Phase.Leave * 100 + Phase.After * 1000; }
    func int mask() { if (kOn) return kMask; return 0; }
    func str greeting() { return kGreeting; })");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("phases"), 4310);
  EXPECT_EQ(world.CallFunction("mask"), 17);
  EXPECT_EQ(world.TakeText(static_cast<vx::TVxHandle>(world.CallFunction("greeting"))), "hi there");
}

TEST(Globals, HandlesAndCasts) {
  SnippetWorld world(R"(
    var Sprite sprite;
    var Object any;
    func int make() {
      sprite = sys.createSprite();
      any = sprite;
      var Sprite back = Sprite(any);
      back.setCaption("c");
      if (back != sprite || any == null) return -1;
      return int(back);
    }
    proc drop() { destroy(sprite); })");
  ASSERT_TRUE(world.Compiled());
  const int32_t handle = world.CallFunction("make");
  EXPECT_EQ(handle, world.Global("sprite"));
  EXPECT_EQ(world.Object<FakeSprite>(static_cast<vx::TVxHandle>(handle)).caption, "c");
  world.CallProcedure("drop");
  EXPECT_EQ(world.Manager().Find(static_cast<vx::TVxHandle>(handle)), nullptr);
}

}  // namespace
}  // namespace vxc::test
