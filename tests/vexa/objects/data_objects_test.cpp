// The variables object (class 22) and the matrix object (class 26) as the course program drives
// them: texts kept in memory with a switchable scene scope, and a byte table read from a
// picture resource cell by cell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sprite_world.h"
#include "support/matrix_bmp_writer.h"
#include "vexa/objects/classes/matrix_object.h"
#include "vexa/objects/classes/vars_object.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

constexpr std::string_view kDataProgram = R"(
  var Vars vars;
  var Matrix matrix;
  proc main() { vars = sys.createVars(); matrix = sys.createMatrix(); }
  proc makeVars() { vars = sys.createVars(); }
  proc scoped(bool flag) { vars.setSceneScoped(flag); }
  proc set(str key, str value) { vars.setStr(key, value); }
  func str get(str key) { return vars.getStr(key, "none"); }
  proc clear() { vars.deleteAll(); }
  proc load(str name) { matrix.load(name); }
  func int cols() { return matrix.getCols(); }
  func int rows() { return matrix.getRows(); }
  func int value(int column, int row) { return matrix.getValue(column, row, 99); }
)";

class DataObjectsTest : public SpriteWorldTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Load(std::string(kDataProgram))); }

  std::string Get(std::string_view key) { return TakeText(CallFunction("get", {NewString(key)})); }
  void Set(std::string_view key, std::string_view value) { CallProcedure("set", {NewString(key), NewString(value)}); }
};

TEST_F(DataObjectsTest, VariablesKeepTextsUntilDeletedAndAnswerTheDefaultForOthers) {
  EXPECT_EQ(Get("colour"), "none");
  Set("colour", "blue");
  Set("colour", "green");
  Set("size", "");
  EXPECT_EQ(Get("colour"), "green");
  EXPECT_EQ(Get("size"), "");
  CallProcedure("clear");
  EXPECT_EQ(Get("colour"), "none");
  EXPECT_EQ(Get("size"), "none");
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

TEST_F(DataObjectsTest, UnscopedVariablesOutliveTheSceneAndScopedOnesDoNot) {
  for (bool scoped : {false, true}) {
    SCOPED_TRACE(scoped ? "scoped" : "unscoped");
    CallProcedure("makeVars");
    const TVxHandle vars = Global("vars");
    EXPECT_TRUE(Manager().Find(vars)->SceneScoped()) << "scene-scoped at creation";
    CallProcedure("scoped", {scoped ? 1 : 0});
    Set("kept", "yes");
    Manager().DestroySceneObjects();
    ASSERT_EQ(Manager().Find(vars) != nullptr, !scoped);
    if (!scoped) {
      EXPECT_EQ(Get("kept"), "yes");
    }
  }
}

TEST_F(DataObjectsTest, MatrixReadsTheLoadedPictureCellByCellWithTheOutsideValueAround) {
  TMatrixBmpFields fields;
  fields.width = 3;
  fields.height = 2;
  // Bottom row 7 7 8, then the top row 1 2 3.
  WriteMediaFile("regions.bmp", MatrixBmp(fields, RleRun(2, 7) + RleRun(1, 8) + EndOfLine() + Absolute("\x01\x02\x03") + EndOfBitmap()));
  EXPECT_EQ(CallFunction("cols"), 0) << "empty until loaded";
  EXPECT_EQ(CallFunction("value", {0, 0}), 99);
  CallProcedure("load", {NewString("regions.bmp")});
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.MessageBoxes()[0].second;
  EXPECT_EQ(CallFunction("cols"), 3);
  EXPECT_EQ(CallFunction("rows"), 2);
  const struct {
    const char* name;
    int32_t column, row, value;
  } cells[] = {
      {"top left", 0, 0, 1}, {"top right", 2, 0, 3},   {"bottom middle", 1, 1, 7}, {"bottom right", 2, 1, 8},
      {"column -1", -1, 0, 99}, {"column 3", 3, 1, 99}, {"row -1", 0, -1, 99},     {"row 2", 0, 2, 99},
  };
  for (const auto& cell : cells) EXPECT_EQ(CallFunction("value", {cell.column, cell.row}), cell.value) << cell.name;
}

TEST_F(DataObjectsTest, AMatrixThatFailsToLoadIsEmptyAndReportsTheFormat) {
  TMatrixBmpFields fields;
  fields.compression = 0;
  WriteMediaFile("flat.bmp", MatrixBmp(fields, RleRun(1, 1) + EndOfBitmap()));
  CallProcedure("load", {NewString("flat.bmp")});
  ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
  EXPECT_EQ(boxes.MessageBoxes()[0].second, kMatrixFormatErrorText);
  EXPECT_EQ(CallFunction("rows"), 0);
}

TEST_F(DataObjectsTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  TMatrixBmpFields fields;
  WriteMediaFile("one.bmp", MatrixBmp(fields, RleRun(1, 5) + EndOfBitmap()));
  EXPECT_EQ(WalkMessages(Global("vars"), TVxVarsObject::kClassIndex, "key"), 4);
  EXPECT_EQ(WalkMessages(Global("matrix"), TVxMatrixObject::kClassIndex, "one.bmp"), 4);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

}  // namespace
}  // namespace vx::test
