// Constant tables passed to routines: one routine walks every table of its row shape, indexing
// it and counting its rows as it would a global table.

#include <gtest/gtest.h>

#include <string>

#include "tools/vxc/snippet_world.h"

namespace vxc::test {
namespace {

// Two command tables of one shape, with column names of their own, registered by one routine.
TEST(TableParameters, OneRoutineWalksEachTableOfTheShape) {
  SnippetWorld world(R"(
    var int sum;
    proc add(int v) { sum += v; }
    proc twice(int v) { sum += 2 * v; }
    table (str line, routine<Value> run, int weight) kFirst = {
      ("add x", &add, 1),
      ("twice x", &twice, 10),
      ("add again", &add, 100),
    };
    table (str text, routine<Value> handler, int n) kSecond = { ("only", &twice, 1000) };
    func str register(table (str usage, routine<Value> handler, int weight) rows) {
      var str all;
      for (var int i = 0; i < len(rows); i++) {
        all += rows[i].usage + ";";
        sys.callProc(rows[i].handler, rows[i].weight);
      }
      return all;
    }
    func str both() { return register(kFirst) + "|" + register(kSecond); })");
  ASSERT_TRUE(world.Compiled());
  const int strings = world.LiveStrings();
  EXPECT_EQ(world.TakeText(static_cast<vx::TVxHandle>(world.CallFunction("both"))),
            "add x;twice x;add again;|only;");
  EXPECT_EQ(world.Global("sum"), 1 + 20 + 100 + 2000);
  EXPECT_EQ(world.LiveStrings(), strings);
}

// Constant and computed indexes, a length in arithmetic, and a table handed on to another
// routine; the tables differ in length.
TEST(TableParameters, PlainTablesByIndexAndLengthAndHandedOn) {
  SnippetWorld world(R"(
    table int kShort = { 7 };
    table int kLong = { 1, 2, 3, 4, 5 };
    table str kNames = { "Edit", "Memo", "Gapfill" };
    func int total(table int values) {
      var int sum = 0;
      for (var int i = 0; i < len(values); i++) sum += values[i];
      return sum;
    }
    func int firstAndLast(table int values) { return values[0] * 100 + values[len(values) - 1]; }
    func int handedOn(table int values) { return total(values) * 1000 + len(values); }
    func str name(table str names, int i) { return names[i]; }
    func int shortTotal() { return total(kShort); }
    func int longTotal() { return total(kLong); }
    func int ends() { return firstAndLast(kLong); }
    func int onward() { return handedOn(kLong); }
    func str lastName() { return name(kNames, len(kNames) - 1); })");
  ASSERT_TRUE(world.Compiled());
  EXPECT_EQ(world.CallFunction("shortTotal"), 7);
  EXPECT_EQ(world.CallFunction("longTotal"), 15);
  EXPECT_EQ(world.CallFunction("ends"), 105);
  EXPECT_EQ(world.CallFunction("onward"), 15005);
  const int strings = world.LiveStrings();
  EXPECT_EQ(world.TakeText(static_cast<vx::TVxHandle>(world.CallFunction("lastName"))),
            "Gapfill");
  EXPECT_EQ(world.LiveStrings(), strings);
}

}  // namespace
}  // namespace vxc::test
