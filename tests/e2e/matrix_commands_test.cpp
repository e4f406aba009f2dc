// The scene-script commands of matrices on the real player: a picture whose click regions are
// read from a matrix of the same size at the point the learner pressed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/course_player.h"
#include "support/matrix_bmp_writer.h"
#include "support/picture_writer.h"

namespace vexa_test {
namespace {

using vx::test::EndOfBitmap;
using vx::test::EndOfLine;
using vx::test::MatrixBmp;
using vx::test::RleRun;
using vx::test::TMatrixBmpFields;

constexpr int kWidth = 100;
constexpr int kHeight = 50;

// Region 1 on the left half and region 2 on the right, but for region 3 in the top 10 rows of
// the right half.
std::string RegionsMatrix() {
  TMatrixBmpFields fields;
  fields.width = kWidth;
  fields.height = kHeight;
  std::string rle;
  for (int row = kHeight - 1; row >= 0; --row) {
    rle += RleRun(kWidth / 2, 1) + RleRun(kWidth / 2, row < 10 ? 3 : 2);
    rle += row == 0 ? EndOfBitmap() : EndOfLine();
  }
  return MatrixBmp(fields, rle);
}

TEST(MatrixCommands, TheRegionOfAClickOnThePictureIsReadFromTheMatrix) {
  CourseSetup setup;
  setup.resources["map.bmp"] = WriteFrameStripBmp({0x00FF00}, kWidth, kHeight);
  setup.resources["regions.bmp"] = RegionsMatrix();
  setup.resources["main.sce"] = SceneScript({
      "createMatrix regions",
      "regions.load regions.bmp",
      "regions.getColCount cols",
      "regions.getRowCount rows",
      "regions.getValue -1 0 9 outside",
      "msgBox `%@sceneVar[cols] x %@sceneVar[rows], outside %@sceneVar[outside]`",
      "createSpriteEx3 map 20 30 map.img mtNone 0 0 640 480 g :down",
      "END",
      ":down",
      "regions.getValue %@sceneVar[__Sprite_mouseDown_x] %@sceneVar[__Sprite_mouseDown_y] 0 region",
      "msgBox `region %@sceneVar[region]`",
      "END",
  });
  CoursePlayer player(setup);
  player.Start();
  const struct {
    const char* name;
    QPoint point;
    const char* box;
  } clicks[] = {
      {"left half", {20 + 10, 30 + 40}, "region 1"},
      {"right half", {20 + 70, 30 + 40}, "region 2"},
      {"top of the right half", {20 + 99, 30 + 0}, "region 3"},
  };
  std::vector<std::string> expected = {"100 x 50, outside 9"};
  for (const auto& click : clicks) {
    player.Click(click.point);
    expected.push_back(click.box);
    EXPECT_EQ(player.BoxTexts(), expected) << click.name;
  }
}

}  // namespace
}  // namespace vexa_test
