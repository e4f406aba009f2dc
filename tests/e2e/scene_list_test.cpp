// The generated scene list of a course without "main.sce", in the real player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/course_player.h"

namespace vexa_test {
namespace {

// Plays courses that have no "main.sce" and checks the list the player builds in its place. Each
// test fills a CourseSetup with small scenes, starts the player and reads the list's sprites by
// ID, caption and bounds; clicks then go to a scene or change its mark. The rows are 15 pixels
// high, with the title in the first and the entries in 64 pixel columns below it. Captions keeps
// the order of the sprites, which lets a test expect the title in front.
std::vector<std::string> Captions(const CoursePlayer& player) {
  std::vector<std::string> captions;
  for (const SceneSprite& sprite : player.Sprites()) captions.push_back(sprite.caption);
  return captions;
}

TEST(SceneList, ListsTheScenesColumnByColumnWithTitleRefreshAndExit) {
  CourseSetup course;
  for (int i = 0; i < 32; ++i) {
    // The leading zero makes the order by name the same as the order by number, s00 to s31.
    const std::string name = "s" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".sce";
    course.resources[name] = SceneScript({"msgBox `" + name + "`"});
  }
  // None of these three gets an entry, as the count below shows: a scene's name must end in
  // ".sce", in lower case.
  course.resources["notes.txt"] = "not a scene";
  course.resources["EXTRA.SCE"] = SceneScript({"msgBox extra"});
  course.resources["old.sce.bak"] = SceneScript({"msgBox old"});
  CoursePlayer player(course);
  player.Start();
  ASSERT_TRUE(player.Boxes().empty()) << player.Boxes()[0].text;
  const std::vector<std::string> captions = Captions(player);
  ASSERT_EQ(captions.size(), 1U + 32U + 2U) << "title, 32 scenes, refresh and exit";
  EXPECT_EQ(captions.front(),
            "This is an automatically generated menu (it does NOT exist on the disk).  Use Ctrl+click to change "
            "scene's state.");
  EXPECT_EQ(player.SpriteWithId("title")->bounds, (ka::TRect{0, 0, 640, 15}));
  // A height of 480 gives 480 / 15 = 32 rows, and the title takes one. So 31 entries fit in a
  // column: s30 ends at the lower edge, and s31 starts the next column at 64, 15.
  EXPECT_EQ(player.SpriteWithId("s00")->bounds, (ka::TRect{0, 15, 64, 30}));
  EXPECT_EQ(player.SpriteWithId("s30")->bounds, (ka::TRect{0, 465, 64, 480}));
  EXPECT_EQ(player.SpriteWithId("s31")->bounds, (ka::TRect{64, 15, 128, 30}));
  EXPECT_EQ(player.SpriteWithId("s31")->caption, "s31");
  EXPECT_EQ(player.SpriteWithId("refreshBtn")->bounds, (ka::TRect{576, 450, 640, 465}));
  EXPECT_EQ(player.SpriteWithId("refreshBtn")->caption, "[ REFRESH ]");
  EXPECT_EQ(player.SpriteWithId("exitBtn")->bounds, (ka::TRect{576, 465, 640, 480}));
  EXPECT_EQ(player.SpriteWithId("exitBtn")->caption, "[ EXIT ]");
}

// Below 30 pixels of height there is still one row per column, and no division by zero.
TEST(SceneList, ASceneLowerThanTwoRowsStillLaysOutOneRow) {
  CourseSetup course;
  // 20 / 15 gives one row, which the title takes, leaving none for the entries; the list still
  // uses one. So a goes to the row at 15, although it ends below the scene, and b to the next
  // column.
  course.resources["vexa.cfg"] = "setSceneHeight 20\r\n";
  course.resources["a.sce"] = SceneScript({"msgBox a"});
  course.resources["b.sce"] = SceneScript({"msgBox b"});
  CoursePlayer player(course);
  player.Start();
  ASSERT_TRUE(player.Boxes().empty()) << player.Boxes()[0].text;
  EXPECT_EQ(player.SpriteWithId("a")->bounds, (ka::TRect{0, 15, 64, 30}));
  EXPECT_EQ(player.SpriteWithId("b")->bounds, (ka::TRect{64, 15, 128, 30}));
}

TEST(SceneList, WithoutScenesSaysSo) {
  CourseSetup course;
  course.resources["readme.txt"] = "nothing";
  CoursePlayer player(course);
  player.Start();
  ASSERT_TRUE(player.Boxes().empty()) << player.Boxes()[0].text;
  // The ID must be found before the optional is read below.
  ASSERT_TRUE(player.SpriteWithId("msg").has_value());
  EXPECT_EQ(player.SpriteWithId("msg")->caption, "(No .sce files found.)");
  EXPECT_EQ(player.SpriteWithId("msg")->bounds, (ka::TRect{0, 15, 640, 30}));
}

// A name that is no plain word, or one of the list's own IDs, gets an ID of its own; the entry
// still shows the name and goes to its scene.
TEST(SceneList, AwkwardNamesGetGeneratedIdsAndStillWork) {
  CourseSetup course;
  course.resources["title.sce"] = SceneScript({"msgBox `the title scene`"});
  course.resources["unit 1.sce"] = SceneScript({"msgBox `unit one`"});
  CoursePlayer player(course);
  player.Start();
  ASSERT_TRUE(player.Boxes().empty()) << player.Boxes()[0].text;
  // The entries are looked up by caption, because their generated IDs are not known here. The
  // list's own title sprite has a long text for its caption, so "title" finds the entry.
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
  // The scene has one 20 x 20 sprite whose click command names the list as the next scene; the
  // click at 10, 10 below hits it.
  course.resources["intro.sce"] = SceneScript({"createSpriteEx1 back 0 0 20 20 `` <SceneList>.sce"});
  course.resources["Unit1.sce"] = SceneScript({"msgBox unit"});
  CoursePlayer player(course);
  player.Start();
  player.Click(player.SpriteWithId("intro")->Centre());
  EXPECT_EQ(player.Sprites().size(), 1U) << "the intro scene";
  player.Click({10, 10});
  ASSERT_TRUE(player.SpriteWithId("intro").has_value()) << "the list again";
  // On its return the list blinks the entry of the scene just left, so the test waits before it
  // asks whether the entry is shown.
  player.Wait(std::chrono::milliseconds(900));
  EXPECT_TRUE(player.SpriteWithId("intro")->visible) << "it blinked and stays shown";
  const std::vector<std::string> data = CoursePlayer::FileLines(player.AutomaticUserFile(".vxr"));
  bool remembered = false;
  // Any line that holds the name will do, so the test does not depend on the format of the learner
  // file.
  for (const std::string& line : data) remembered |= line.find("intro.sce") != std::string::npos;
  EXPECT_TRUE(remembered);
}

TEST(SceneList, CtrlClickCyclesTheSceneStateMark) {
  CourseSetup course;
  course.resources["intro.sce"] = SceneScript({"msgBox intro"});
  CoursePlayer player(course);
  player.Start();
  player.Click(player.SpriteWithId("intro")->Centre(), Qt::ControlModifier);
  // A box would mean that the click had opened the scene, whose script shows one.
  EXPECT_TRUE(player.Boxes().empty()) << player.Boxes()[0].text;
  // The first Ctrl+click on a scene without a mark gives YELLOW, and the file is written while the
  // player still runs.
  EXPECT_EQ(CoursePlayer::FileLines(player.Path("kolt.vxa/_scestates.txt")),
            std::vector<std::string>{"intro.sce=YELLOW"});
  // Title, one entry, refresh and exit.
  EXPECT_EQ(player.Sprites().size(), 4U) << "still the list";
}

}  // namespace
}  // namespace vexa_test
