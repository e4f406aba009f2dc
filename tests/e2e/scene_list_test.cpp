// The generated scene list of a course without "main.sce", in the real player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/course_player.h"

namespace vexa_test {
namespace {

std::string Scene(const std::string& line) { return "//!type JI3\r\n" + line + "\r\n"; }

std::optional<SceneSprite> SpriteWithId(const CoursePlayer& player, std::string_view id) {
  for (const SceneSprite& sprite : player.Sprites()) {
    if (sprite.properties.find("_id=" + std::string(id) + "\r\n") != std::string::npos) return sprite;
  }
  return std::nullopt;
}

std::vector<std::string> Captions(const CoursePlayer& player) {
  std::vector<std::string> captions;
  for (const SceneSprite& sprite : player.Sprites()) captions.push_back(sprite.caption);
  return captions;
}

TEST(SceneList, ListsTheScenesColumnByColumnWithTitleRefreshAndExit) {
  CourseSetup course;
  for (int i = 0; i < 32; ++i) {
    const std::string name = "s" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".sce";
    course.resources[name] = Scene("msgBox `" + name + "`");
  }
  course.resources["notes.txt"] = "not a scene";
  course.resources["EXTRA.SCE"] = Scene("msgBox extra");
  course.resources["old.sce.bak"] = Scene("msgBox old");
  CoursePlayer player(course);
  player.Start();
  ASSERT_TRUE(player.Boxes().empty()) << player.Boxes()[0].text;
  const std::vector<std::string> captions = Captions(player);
  ASSERT_EQ(captions.size(), 1U + 32U + 2U) << "title, 32 scenes, refresh and exit";
  EXPECT_EQ(captions.front(),
            "This is an automatically generated menu (it does NOT exist on the disk).  Use Ctrl+click to change "
            "scene's state.");
  EXPECT_EQ(SpriteWithId(player, "title")->bounds, (ka::TRect{0, 0, 640, 15}));
  EXPECT_EQ(SpriteWithId(player, "s00")->bounds, (ka::TRect{0, 15, 64, 30}));
  EXPECT_EQ(SpriteWithId(player, "s30")->bounds, (ka::TRect{0, 465, 64, 480}));
  EXPECT_EQ(SpriteWithId(player, "s31")->bounds, (ka::TRect{64, 15, 128, 30}));
  EXPECT_EQ(SpriteWithId(player, "s31")->caption, "s31");
  EXPECT_EQ(SpriteWithId(player, "refreshBtn")->bounds, (ka::TRect{576, 450, 640, 465}));
  EXPECT_EQ(SpriteWithId(player, "refreshBtn")->caption, "[ REFRESH ]");
  EXPECT_EQ(SpriteWithId(player, "exitBtn")->bounds, (ka::TRect{576, 465, 640, 480}));
  EXPECT_EQ(SpriteWithId(player, "exitBtn")->caption, "[ EXIT ]");
}

// Below 30 pixels of height there is still one row per column, and no division by zero.
TEST(SceneList, ASceneLowerThanTwoRowsStillLaysOutOneRow) {
  CourseSetup course;
  course.resources["vexa.cfg"] = "setSceneHeight 20\r\n";
  course.resources["a.sce"] = Scene("msgBox a");
  course.resources["b.sce"] = Scene("msgBox b");
  CoursePlayer player(course);
  player.Start();
  ASSERT_TRUE(player.Boxes().empty()) << player.Boxes()[0].text;
  EXPECT_EQ(SpriteWithId(player, "a")->bounds, (ka::TRect{0, 15, 64, 30}));
  EXPECT_EQ(SpriteWithId(player, "b")->bounds, (ka::TRect{64, 15, 128, 30}));
}

TEST(SceneList, WithoutScenesSaysSo) {
  CourseSetup course;
  course.resources["readme.txt"] = "nothing";
  CoursePlayer player(course);
  player.Start();
  ASSERT_TRUE(player.Boxes().empty()) << player.Boxes()[0].text;
  ASSERT_TRUE(SpriteWithId(player, "msg").has_value());
  EXPECT_EQ(SpriteWithId(player, "msg")->caption, "(No .sce files found.)");
  EXPECT_EQ(SpriteWithId(player, "msg")->bounds, (ka::TRect{0, 15, 640, 30}));
}

// A name that is no plain word, or one of the list's own IDs, gets an ID of its own; the entry
// still shows the name and goes to its scene.
TEST(SceneList, AwkwardNamesGetGeneratedIdsAndStillWork) {
  CourseSetup course;
  course.resources["title.sce"] = Scene("msgBox `the title scene`");
  course.resources["unit 1.sce"] = Scene("msgBox `unit one`");
  CoursePlayer player(course);
  player.Start();
  ASSERT_TRUE(player.Boxes().empty()) << player.Boxes()[0].text;
  const std::optional<SceneSprite> titleEntry = player.SpriteWithCaption("title");
  const std::optional<SceneSprite> unitEntry = player.SpriteWithCaption("unit 1");
  ASSERT_TRUE(titleEntry && unitEntry);
  EXPECT_EQ(titleEntry->bounds, (ka::TRect{0, 15, 64, 30}));
  player.Click(unitEntry->Centre());
  ASSERT_EQ(player.Boxes().size(), 1U);
  EXPECT_EQ(player.Boxes()[0].text, "unit one");
}

TEST(SceneList, TheChosenSceneIsRememberedAndTheListComesBackForTheDeveloperKey) {
  CourseSetup course;
  course.resources["intro.sce"] = Scene("createSpriteEx1 back 0 0 20 20 `` <SceneList>.sce");
  course.resources["Unit1.sce"] = Scene("msgBox unit");
  CoursePlayer player(course);
  player.Start();
  player.Click(SpriteWithId(player, "intro")->Centre());
  EXPECT_EQ(player.Sprites().size(), 1U) << "the intro scene";
  player.Click({10, 10});
  ASSERT_TRUE(SpriteWithId(player, "intro").has_value()) << "the list again";
  player.Wait(std::chrono::milliseconds(900));
  EXPECT_TRUE(SpriteWithId(player, "intro")->visible) << "it blinked and stays shown";
  const std::vector<std::string> data = CoursePlayer::FileLines(player.AutomaticUserFile(".vxr"));
  bool remembered = false;
  for (const std::string& line : data) remembered |= line.find("intro.sce") != std::string::npos;
  EXPECT_TRUE(remembered);
}

TEST(SceneList, CtrlClickCyclesTheSceneStateMark) {
  CourseSetup course;
  course.resources["intro.sce"] = Scene("msgBox intro");
  CoursePlayer player(course);
  player.Start();
  player.Click(SpriteWithId(player, "intro")->Centre(), Qt::ControlModifier);
  EXPECT_TRUE(player.Boxes().empty()) << player.Boxes()[0].text;
  EXPECT_EQ(CoursePlayer::FileLines(player.Path("kolt.vxa/_scestates.txt")),
            std::vector<std::string>{"intro.sce=YELLOW"});
  EXPECT_EQ(player.Sprites().size(), 4U) << "still the list";
}

}  // namespace
}  // namespace vexa_test
