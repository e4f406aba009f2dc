// The scene-script commands that create sprites and controls and set up drag-and-drop, the
// shared sprite event routines, and the commands of the Sprite class, on the real player: each
// case is a scene script that the built-in program runs; the test looks at the sprites, acts as
// the learner and reads what the script reports in boxes. The cases that only act and read
// boxes are scene fixtures (tests/e2e/scenes/sprite_commands).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/course_player.h"
#include "support/picture_writer.h"

namespace vexa_test {
namespace {

using namespace std::chrono_literals;

// Plays short scene scripts in the real player and compares the sprites they leave, and the boxes
// they show, with expected values. Play starts a new player on a script, with two small pictures
// as its resources; Required then reads a sprite by its ID, and BoxTexts the boxes in their order.
// What a command reports goes into scene variables, which the script itself has to show with
// msgBox before a test can see it. Many tests walk a table of cases and name the current one with
// SCOPED_TRACE, so a failure tells which script it came from.
constexpr plat::Color kRed = 0x0000FF;
constexpr plat::Color kGreen = 0x00FF00;
constexpr plat::Color kBlue = 0xFF0000;

// The scene's picture resources: "strip.img" of a red and a green 20 x 20 frame, "piece.img" a
// blue 20 x 20 square.
std::map<std::string, std::string> Pictures() {
  return {{"strip.bmp", WriteFrameStripBmp({kRed, kGreen}, 20, 20)}, {"piece.bmp", WriteFrameStripBmp({kBlue}, 20, 20)}};
}

// Each test plays one scene script or a few in turn, as the course's "main.sce".
class SceneSprites : public ::testing::Test {
 protected:
  void Play(const std::vector<std::string>& script) {
    player_.reset();
    CourseSetup setup;
    setup.resources = Pictures();
    setup.resources["main.sce"] = SceneScript(script);
    player_ = std::make_unique<CoursePlayer>(setup);
    player_->Start();
  }

  // Valid only after Play; before it there is no player to refer to.
  CoursePlayer& Player() { return *player_; }

  std::vector<std::string> BoxTexts() const { return player_->BoxTexts(); }

  // The sprite that a create command bound to the object ID.
  SceneSprite Required(std::string_view id) const {
    // A missing sprite is recorded as a failure, and an empty one is returned, so the caller's
    // checks still run and need no optional.
    if (std::optional<SceneSprite> sprite = player_->SpriteWithId(id)) return *sprite;
    ADD_FAILURE() << "no sprite " << id;
    return SceneSprite{};
  }

 private:
  std::unique_ptr<CoursePlayer> player_;
};

// --- Creation

struct CreationCase {
  const char* name;
  const char* line;
  // Left, top, right and bottom, while the commands take a width and a height: "10 20 40 30" gives
  // 10, 20, 50, 50.
  ka::TRect bounds;
  int32_t frameIndex;
  int32_t frameCount;
  bool masked;
  bool draggable;
  ka::TRect dragRect;
  const char* groups;
  // One name=value line for each property, ended by CR LF. The whole text is compared, so a
  // property that should not be there fails the case too.
  const char* properties;
};

// The drag rectangle of a sprite whose command names none: the whole scene.
constexpr ka::TRect kSceneDragRect{0, 0, 640, 480};

TEST_F(SceneSprites, CreateCommandsMakeTheSpriteAsTheirLineSays) {
  // The strip is 40 x 20. Ex2 shows it whole, so 30, 40 leads to 70, 60. Ex4 splits it into two
  // frames and the sprite is only 20 wide; it shows frame 1 when its last two words are equal and
  // frame 0 when they differ, also when they differ only in case. The piece of Ex3 is 20 x 20, and
  // the four numbers after the mask type are its drag rectangle.
  const CreationCase cases[] = {
      {"bare", "createSprite s", {0, 0, 0, 0}, 0, 1, false, false, kSceneDragRect, "", "_id=s\r\n"},
      {"bounds and click command", "createSpriteEx1 s 10 20 40 30 a|b :go", {10, 20, 50, 50}, 0, 1, false, false,
       kSceneDragRect, "a|b", "_id=s\r\n_clickCmd=:go\r\n"},
      {"picture", "createSpriteEx2 s 30 40 strip.img mtNone g|h next.sce", {30, 40, 70, 60}, 0, 1, false, false,
       kSceneDragRect, "g|h", "_id=s\r\n_clickCmd=next.sce\r\n"},
      {"picture masked by colour", "createSpriteEx2 s 30 40 strip.img mtColor g :go", {30, 40, 70, 60}, 0, 1, true,
       false, kSceneDragRect, "g", "_id=s\r\n_clickCmd=:go\r\n"},
      {"draggable without end-drag command", "createSpriteEx3 s 5 6 piece.img mtNone 1 2 300 200 p :down",
       {5, 6, 25, 26}, 0, 1, false, true, {1, 2, 300, 200}, "p", "_id=s\r\n_mouseDownCmd=:down\r\n"},
      {"draggable with end-drag command", "createSpriteEx3 s 5 6 piece.img mtNone 1 2 300 200 p :down :dropped",
       {5, 6, 25, 26}, 0, 1, false, true, {1, 2, 300, 200}, "p",
       "_id=s\r\n_mouseDownCmd=:down\r\n_endDragCmd=:dropped\r\n"},
      {"done mark done", "createSpriteEx4 s 50 60 strip.img mtNone 3 3", {50, 60, 70, 80}, 1, 2, false, false,
       kSceneDragRect, "", "_id=s\r\n"},
      {"done mark not done", "createSpriteEx4 s 50 60 strip.img mtNone 2 3", {50, 60, 70, 80}, 0, 2, false, false,
       kSceneDragRect, "", "_id=s\r\n"},
      {"done mark compares with case", "createSpriteEx4 s 50 60 strip.img mtNone Done done", {50, 60, 70, 80}, 0, 2,
       false, false, kSceneDragRect, "", "_id=s\r\n"},
  };
  for (const CreationCase& test : cases) {
    SCOPED_TRACE(test.name);
    Play({test.line});
    // An error box would mean that the line was refused, and the values below would tell little.
    EXPECT_TRUE(Player().Boxes().empty());
    const SceneSprite s = Required("s");
    EXPECT_EQ(s.bounds, test.bounds);
    EXPECT_EQ(s.frameIndex, test.frameIndex);
    EXPECT_EQ(s.frameCount, test.frameCount);
    EXPECT_EQ(s.masked, test.masked);
    EXPECT_EQ(s.draggable, test.draggable);
    EXPECT_EQ(s.dragRect, test.dragRect);
    EXPECT_EQ(s.groups, test.groups);
    EXPECT_EQ(s.properties, test.properties);
  }
}

TEST_F(SceneSprites, InitialFontAppliesToSpritesMadeAfterIt) {
  // The style is a sum of 1 for bold and 2 for italic, so "true true" gives 3. The sprite made
  // before the command keeps the font it was created with, Arial 9 in white.
  Play({"createSprite before", "setSpriteInitialFont Verdana 10 true true 128", "createSprite after"});
  EXPECT_EQ(Required("before").captionFont, (plat::Font{"Arial", 9, 0, 0xFFFFFF}));
  EXPECT_EQ(Required("after").captionFont, (plat::Font{"Verdana", 10, 3, 128}));
}

// --- Captions

struct CaptionCase {
  const char* name;
  // Run after the lines that set the initial font and create the sprite.
  std::vector<std::string> lines;
  const char* caption;
  // Font name, size, style bits and colour, in this order.
  plat::Font font;
  ka::TAlignment horzAlignment;
  int32_t horzAdjust;
  // The vertical place uses the horizontal names: Left is the top and Right the bottom, as the two
  // Ex2 cases show.
  ka::TAlignment vertAlignment;
  int32_t vertAdjust;
};

// Sprites start with the caption centred vertically in the scene's initial font.
TEST_F(SceneSprites, CaptionCommandsSetTextFontAndPlacement) {
  using ka::TAlignment;
  // Differs from the Arial 9 in white that a scene starts with, so a case that expects this font
  // shows that its command left the font alone.
  const plat::Font initial{"Verdana", 10, 0, 128};
  // Ex1 sets size, bold, colour, horizontal place and text, and Ex2 the vertical place as well;
  // both keep the font name. Ex3 sets the text and, if given, the colour. Ex4 sets the font name,
  // size, bold, italic and colour, and leaves the caption alone when no text follows. setTextBold
  // writes the whole style, so bold and italic, 3, becomes 1 and the italic is lost.
  const CaptionCase cases[] = {
      {"Ex1", {"s.setTextEx1 12 true 255 taCenter 4 Hello"}, "Hello", {"Verdana", 12, 1, 255}, TAlignment::Center,
       4, TAlignment::Center, 0},
      {"Ex1 right and not bold", {"s.setTextEx1 8 false 0 taRightJustify -2 `Two words`"}, "Two words",
       {"Verdana", 8, 0, 0}, TAlignment::Right, -2, TAlignment::Center, 0},
      {"Ex2 bottom", {"s.setTextEx2 11 true 65280 taLeftJustify 3 taRightJustify -5 Low"}, "Low",
       {"Verdana", 11, 1, 65280}, TAlignment::Left, 3, TAlignment::Right, -5},
      {"Ex2 top", {"s.setTextEx2 11 false 0 taCenter 0 taLeftJustify 6 High"}, "High", {"Verdana", 11, 0, 0},
       TAlignment::Center, 0, TAlignment::Left, 6},
      {"Ex3 keeps the colour", {"s.setTextEx3 Hi"}, "Hi", initial, TAlignment::Left, 0, TAlignment::Center, 0},
      {"Ex3 with a colour", {"s.setTextEx3 Hi 255"}, "Hi", {"Verdana", 10, 0, 255}, TAlignment::Left, 0,
       TAlignment::Center, 0},
      {"Ex4 bold and italic", {"s.setTextEx4 Courier 14 true true 16711680 Title"}, "Title",
       {"Courier", 14, 3, 16711680}, TAlignment::Left, 0, TAlignment::Center, 0},
      {"Ex4 without a caption", {"s.setTextEx3 Kept", "s.setTextEx4 Courier 14 false true 0"}, "Kept",
       {"Courier", 14, 2, 0}, TAlignment::Left, 0, TAlignment::Center, 0},
      {"bold replaces the whole style", {"s.setTextEx4 Courier 14 true true 0 T", "s.setTextBold true"}, "T",
       {"Courier", 14, 1, 0}, TAlignment::Left, 0, TAlignment::Center, 0},
      {"not bold", {"s.setTextEx1 12 true 255 taCenter 4 Hello", "s.setTextBold false"}, "Hello",
       {"Verdana", 12, 0, 255}, TAlignment::Center, 4, TAlignment::Center, 0},
      {"font colour", {"s.setTextFontColor 255"}, "", {"Verdana", 10, 0, 255}, TAlignment::Left, 0,
       TAlignment::Center, 0},
      {"temporary caption is black", {"s.setTextFontColor 255", "s.setTextCaption_TEMPORARY Temp"}, "Temp",
       {"Verdana", 10, 0, 0}, TAlignment::Left, 0, TAlignment::Center, 0},
  };
  for (const CaptionCase& test : cases) {
    SCOPED_TRACE(test.name);
    // The two empty words at the end of the create line stand for no groups and no click command.
    std::vector<std::string> script = {"setSpriteInitialFont Verdana 10 false false 128",
                                       "createSpriteEx1 s 0 0 100 30 \"\" \"\""};
    script.insert(script.end(), test.lines.begin(), test.lines.end());
    Play(script);
    EXPECT_TRUE(Player().Boxes().empty());
    const SceneSprite s = Required("s");
    EXPECT_EQ(s.caption, test.caption);
    EXPECT_EQ(s.captionFont, test.font);
    EXPECT_EQ(s.horzAlignment, test.horzAlignment);
    EXPECT_EQ(s.horzAdjust, test.horzAdjust);
    EXPECT_EQ(s.vertAlignment, test.vertAlignment);
    EXPECT_EQ(s.vertAdjust, test.vertAdjust);
  }
}

TEST_F(SceneSprites, AdjustToCaptionWidthWritesTheNewWidthOnlyWhenAsked) {
  // The width depends on the fonts of the machine, so no number is fixed here: the first run
  // measures it, and the second must give the same value in the variable w. The sprite starts at
  // left 0, so its Right is also its width.
  Play({"createSpriteEx1 s 0 0 10 30 \"\" \"\"", "s.setTextEx3 `A longer caption`", "s.adjustToCaptionWidth 5"});
  const int32_t adjusted = Required("s").bounds.Right;
  EXPECT_GT(adjusted, 10);
  Play({"createSpriteEx1 s 0 0 10 30 \"\" \"\"", "s.setTextEx3 `A longer caption`", "s.adjustToCaptionWidth 5 w",
        "msgBox `%@sceneVar[w]`"});
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::to_string(adjusted)});
  EXPECT_EQ(Required("s").bounds.Right, adjusted);
}

// --- Commands that change the sprite

struct StateCase {
  const char* name;
  std::vector<std::string> lines;
  // Holds the expectations of the case, so that each case looks only at what its commands should
  // change.
  std::function<void(const SceneSprite&)> check;
};

// Each script starts from a sprite at 5, 5 that is 30 x 30, in group g, without a click command
// and not draggable.
TEST_F(SceneSprites, SpriteCommandsChangeTheSprite) {
  const StateCase cases[] = {
      {"hidden", {"s.setVisible false"}, [](const SceneSprite& s) { EXPECT_FALSE(s.visible); }},
      {"filled with a colour", {"s.setFill true 255"},
       [](const SceneSprite& s) {
         EXPECT_TRUE(s.filled);
         EXPECT_EQ(s.fillColor, 255);
       }},
      {"fill off keeps the colour", {"s.setFill true 255", "s.setFill false"},
       [](const SceneSprite& s) {
         // The command takes the colour as an optional word; without it the last colour stays.
         EXPECT_FALSE(s.filled);
         EXPECT_EQ(s.fillColor, 255);
       }},
      {"mouse through the mask off", {"s.setMaskMouse false"},
       [](const SceneSprite& s) { EXPECT_FALSE(s.maskMouse); }},
      {"drag rectangle", {"s.setDragRect 10 20 300 400"},
       [](const SceneSprite& s) { EXPECT_EQ(s.dragRect, (ka::TRect{10, 20, 300, 400})); }},
      {"draggable", {"s.setCanDrag true"}, [](const SceneSprite& s) { EXPECT_TRUE(s.draggable); }},
      {"draggable and back", {"s.setCanDrag true", "s.setCanDrag false"},
       [](const SceneSprite& s) { EXPECT_FALSE(s.draggable); }},
      {"dragging after the click command is removed", {"s.setClickCmd :c", "s.setClickCmd \"\"", "s.setCanDrag true"},
       [](const SceneSprite& s) {
         // An empty click command removes the property altogether, and dragging, which is refused
         // while there is one, is allowed again.
         EXPECT_TRUE(s.draggable);
         EXPECT_EQ(s.properties, "_id=s\r\n");
       }},
      {"removing the click command of a draggable sprite", {"s.setCanDrag true", "s.setClickCmd \"\""},
       [](const SceneSprite& s) { EXPECT_TRUE(s.draggable); }},
      {"not draggable with a click command", {"s.setClickCmd :c", "s.setCanDrag false"},
       [](const SceneSprite& s) {
         // Only turning dragging on conflicts with a click command; turning it off is accepted and
         // leaves the command in place.
         EXPECT_FALSE(s.draggable);
         EXPECT_EQ(s.properties, "_id=s\r\n_clickCmd=:c\r\n");
       }},
      {"command texts", {"s.setEndDragCmd :e", "s.setMouseDownCmd :m"},
       [](const SceneSprite& s) { EXPECT_EQ(s.properties, "_id=s\r\n_endDragCmd=:e\r\n_mouseDownCmd=:m\r\n"); }},
      {"groups", {"s.setGroups a|b"}, [](const SceneSprite& s) { EXPECT_EQ(s.groups, "a|b"); }},
      {"picture", {"s.loadImage strip.img"},
       [](const SceneSprite& s) {
         // The sprite keeps its corner at 5, 5 and takes the size of the picture, 40 x 20, in
         // place of its own 30 x 30.
         EXPECT_EQ(s.bounds, (ka::TRect{5, 5, 45, 25}));
         EXPECT_FALSE(s.masked);
       }},
      {"picture masked by colour", {"s.loadImage strip.img mtColor"},
       [](const SceneSprite& s) {
         EXPECT_EQ(s.bounds, (ka::TRect{5, 5, 45, 25}));
         EXPECT_TRUE(s.masked);
       }},
      // A masked sprite takes the lower half of the new picture for its mask.
      {"picture without mask keeps the masked flag", {"s.loadImage strip.img mtColor", "s.loadImage piece.img mtNone"},
       [](const SceneSprite& s) {
         // The piece is 20 x 20; with its lower half used as the mask, 20 x 10 remain to be shown,
         // from 5, 5 to 25, 15.
         EXPECT_EQ(s.bounds, (ka::TRect{5, 5, 25, 15}));
         EXPECT_TRUE(s.masked);
       }},
      {"frame", {"s.loadImage strip.img", "s.setFrameCount 2", "s.setFrameIndex 1"},
       [](const SceneSprite& s) {
         // The count has to be set before the index, because frame 1 does not exist while there is
         // one frame. Two frames share the 40 pixels of the strip, so the sprite becomes 20 wide.
         EXPECT_EQ(s.frameCount, 2);
         EXPECT_EQ(s.frameIndex, 1);
         EXPECT_EQ(s.bounds, (ka::TRect{5, 5, 25, 25}));
       }},
  };
  for (const StateCase& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<std::string> script = {"createSpriteEx1 s 5 5 30 30 g \"\""};
    script.insert(script.end(), test.lines.begin(), test.lines.end());
    Play(script);
    EXPECT_TRUE(Player().Boxes().empty());
    test.check(Required("s"));
  }
}

// The object IDs of the sprites that create commands made, bottom first.
std::vector<std::string> SpriteIds(const std::vector<SceneSprite>& sprites) {
  std::vector<std::string> ids;
  for (const SceneSprite& sprite : sprites) {
    // Property gives an empty text for a sprite without an ID, and such a sprite is left out, so
    // it cannot disturb the order that a test expects.
    if (std::string id = sprite.Property("_id"); !id.empty()) ids.push_back(id);
  }
  return ids;
}

TEST_F(SceneSprites, FrontAndBackReorderTheSprites) {
  // From a, b, c the first command makes b, c, a, and sending c to the back then gives c, b, a.
  Play({"createSprite a", "createSprite b", "createSprite c", "a.bringToFront", "c.sendToBack"});
  EXPECT_EQ(SpriteIds(Player().Sprites()), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(SceneSprites, DestroyedSpriteIsGoneWithItsObjectId) {
  // The question mark lets the line pass although s is gone; the same line without it stops the
  // script, as the case "destroyed sprite" shows. The ID is free again after the destroy, and the
  // new s lies above t because it was made later.
  Play({"createSprite s", "createSprite t", "s.destroy", "?s.setVisible false", "createSprite s",
        "msgBox `rebound`"});
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"rebound"});
  EXPECT_EQ(SpriteIds(Player().Sprites()), (std::vector<std::string>{"t", "s"}));
}

TEST_F(SceneSprites, StoredPositionsAreSpriteProperties) {
  // The property holds the left and top of the sprite, separated by a space.
  Play({"createSpriteEx1 s 3 4 10 10 g \"\"", "storeSpritePositions"});
  EXPECT_EQ(Required("s").properties, "_id=s\r\n_storedPosition=3 4\r\n");
}

// The group's sprites change places among themselves; a sprite outside the group stays.
TEST_F(SceneSprites, ShuffleGroupKeepsTheGroupsPlaces) {
  Play({"createSpriteEx1 a 0 0 10 10 g \"\"", "createSpriteEx1 b 20 0 10 10 g \"\"",
        "createSpriteEx1 c 40 0 10 10 g \"\"", "createSpriteEx1 d 60 0 10 10 g \"\"",
        "createSpriteEx1 e 80 0 10 10 other \"\"", "shuffleGroup g"});
  // The order after the shuffle is random, so only the places are compared, sorted: each of the
  // four must still be taken exactly once.
  std::vector<int32_t> lefts;
  for (const char* id : {"a", "b", "c", "d"}) lefts.push_back(Required(id).bounds.Left);
  std::sort(lefts.begin(), lefts.end());
  EXPECT_EQ(lefts, (std::vector<int32_t>{0, 20, 40, 60}));
  EXPECT_EQ(Required("e").bounds.Left, 80);
}

// The refused command changes nothing.
TEST_F(SceneSprites, RefusedDragLeavesTheSpriteClickable) {
  // The script stops at the refused line, but the sprite that it made before stays and can be
  // looked at.
  Play({"createSpriteEx1 s 0 0 10 10 g :go", "s.setCanDrag true"});
  EXPECT_FALSE(Required("s").draggable);
  Play({"createSpriteEx3 s 0 0 piece.img mtNone 0 0 640 480 g \"\"", "s.setClickCmd :go"});
  EXPECT_TRUE(Required("s").draggable);
  // With no _clickCmd in the properties, the command was refused before it stored anything.
  EXPECT_EQ(Required("s").properties, "_id=s\r\n");
}

// --- The shared event routines

struct DropCase {
  const char* name;
  // Run before the sprites are created. A setting that a case leaves out keeps the value that the
  // scene starts with.
  std::vector<std::string> settings;
  const char* pieceGroups;
  QPoint centre;  // of the piece after the drop
};

// The piece (20 x 20, centre 30, 30) is dropped with its centre at 215, 117, 5 and 3 pixels
// from the target's centre 220, 120.
TEST_F(SceneSprites, DropSnapsAsTheSceneSetsItUp) {
  const QPoint snapped(220, 120);
  const QPoint dropped(215, 117);
  // The distance is the root of 5 * 5 + 3 * 3, about 5.8, so a limit of 5 refuses the snap and 6
  // allows it. The limits for each direction include their value: 5 across and 3 down still snap,
  // while 4 or 2 do not. Group names are compared whole between the bars, so b does not match
  // "ab|c" but c does.
  const DropCase cases[] = {
      {"snaps", {"setSnapSourceGroup p", "setSnapTargetGroup t"}, "p", snapped},
      {"no source group", {"setSnapTargetGroup t"}, "p", dropped},
      {"no target group", {"setSnapSourceGroup p"}, "p", dropped},
      {"a group name is not a part of one", {"setSnapSourceGroup b", "setSnapTargetGroup t"}, "ab|c", dropped},
      {"one of the group names", {"setSnapSourceGroup c", "setSnapTargetGroup t"}, "ab|c", snapped},
      {"too far", {"setSnapSourceGroup p", "setSnapTargetGroup t", "setSnapMaxGeomDistance 5"}, "p", dropped},
      {"near enough", {"setSnapSourceGroup p", "setSnapTargetGroup t", "setSnapMaxGeomDistance 6"}, "p", snapped},
      {"too far sideways", {"setSnapSourceGroup p", "setSnapTargetGroup t", "setSnapMaxHorzDistance 4"}, "p",
       dropped},
      {"too far up", {"setSnapSourceGroup p", "setSnapTargetGroup t", "setSnapMaxVertDistance 2"}, "p", dropped},
      {"near enough both ways",
       {"setSnapSourceGroup p", "setSnapTargetGroup t", "setSnapMaxHorzDistance 5", "setSnapMaxVertDistance 3"}, "p",
       snapped},
  };
  for (const DropCase& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<std::string> script = test.settings;
    script.push_back("createSpriteEx1 t 200 100 40 40 t \"\"");
    script.push_back(std::string("createSpriteEx3 p 20 20 piece.img mtNone 0 0 640 480 ") + test.pieceGroups +
                     " \"\"");
    Play(script);
    // The drag takes hold of the piece at its centre, so without a snap the centre ends exactly
    // where the mouse lets go.
    Player().Drag({30, 30}, dropped);
    EXPECT_EQ(Required("p").Centre(), test.centre);
    EXPECT_TRUE(Player().Boxes().empty());
  }
}

// Without the twelfth parameter the drop only records the sprite.
TEST_F(SceneSprites, DropWithoutEndDragCommandRecordsTheSprite) {
  Play({"createSpriteEx3 p 20 20 piece.img mtNone 0 0 640 480 p \"\"",
        "createSpriteEx1 r 300 300 20 20 g :report", "END", ":report", "msgBox `[%@sceneVar[_eventSprite]]`",
        "END"});
  // The first report is made before any drop and shows the variable still empty, so the p in the
  // second can only come from the drop.
  Player().Click(Required("r").Centre());
  Player().Drag({30, 30}, {100, 100});
  EXPECT_EQ(Required("p").Centre(), QPoint(100, 100));
  Player().Click(Required("r").Centre());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"[]", "[p]"}));
}

TEST_F(SceneSprites, DragStaysInsideTheDragRectangle) {
  // The rectangle is given by its edges, not by a size. The drop at 400, 300 lies beyond both far
  // edges, so the piece stops with its right side at 200 and its lower side at 150, which puts its
  // corner at 180, 130.
  Play({"createSpriteEx3 p 20 20 piece.img mtNone 10 10 200 150 p \"\""});
  Player().Drag({30, 30}, {400, 300});
  EXPECT_EQ(Required("p").bounds, (ka::TRect{180, 130, 200, 150}));
}

struct HitCase {
  const char* name;
  // The word that the script gives to setHitOperation.
  const char* operation;
  QPoint dropped;   // where the dropped bubble's centre ends
  QPoint occupant;  // where the bubble that was in the slot ends
};

// Two slots, centres 110, 210 and 210, 210; bubble b1 sits in the first. Bubble b2 (centre
// 30, 30) is dropped near the first slot and snaps into it.
TEST_F(SceneSprites, DropOnAnOccupiedSlotHitsAsTheSceneSetsItUp) {
  const HitCase cases[] = {
      {"cancel", "hoCancel", {30, 30}, {110, 210}},
      {"swap", "hoSwap", {110, 210}, {30, 30}},
      {"insert", "hoInsertCancel", {110, 210}, {210, 210}},
  };
  for (const HitCase& test : cases) {
    SCOPED_TRACE(test.name);
    Play({"setSnapSourceGroup bubble", "setSnapTargetGroup slot", "setHitSourceGroup bubble",
          "setHitTargetGroups slot", std::string("setHitOperation ") + test.operation,
          "createSpriteEx1 s1 100 200 20 20 slot \"\"", "createSpriteEx1 s2 200 200 20 20 slot \"\"",
          "createSpriteEx3 b1 100 200 piece.img mtNone 0 0 640 480 bubble \"\"",
          "createSpriteEx3 b2 20 20 piece.img mtNone 0 0 640 480 bubble \"\""});
    Player().Drag({30, 30}, {112, 212});
    EXPECT_TRUE(Player().WaitUntil([&] {
      return Required("b2").Centre() == test.dropped && Required("b1").Centre() == test.occupant;
    })) << "b2 at " << Required("b2").Centre().x() << "," << Required("b2").Centre().y() << ", b1 at "
        << Required("b1").Centre().x() << "," << Required("b1").Centre().y();
  }
}

TEST_F(SceneSprites, DropWithoutHitSourceGroupLeavesTheSlotShared) {
  Play({"setSnapSourceGroup bubble", "setSnapTargetGroup slot", "setHitTargetGroups slot", "setHitOperation hoCancel",
        "createSpriteEx1 s1 100 200 20 20 slot \"\"",
        "createSpriteEx3 b1 100 200 piece.img mtNone 0 0 640 480 bubble \"\"",
        "createSpriteEx3 b2 20 20 piece.img mtNone 0 0 640 480 bubble \"\""});
  Player().Drag({30, 30}, {112, 212});
  // Nothing should move here, so there is no condition to poll for; the test gives a hit time to
  // start before it looks.
  Player().Wait(400ms);
  EXPECT_EQ(Required("b2").Centre(), QPoint(110, 210));
  EXPECT_EQ(Required("b1").Centre(), QPoint(110, 210));
}

// --- Sprite commands that move the sprite

TEST_F(SceneSprites, SnapCommandSnapsLikeADrop) {
  // The piece is a plain sprite that cannot be dragged, so only the command can snap it. Its
  // centre is put at 215, 117, the same place as in the drop cases.
  const std::vector<std::string> scene = {"createSpriteEx1 t 200 100 40 40 t \"\"",
                                          "createSpriteEx1 p 0 0 20 20 p \"\"", "p.setPosByCenterPoint 215 117",
                                          "p.snap"};
  std::vector<std::string> script = {"setSnapSourceGroup p", "setSnapTargetGroup t"};
  script.insert(script.end(), scene.begin(), scene.end());
  Play(script);
  EXPECT_EQ(Required("p").Centre(), QPoint(220, 120));
  // Without a source group the command leaves the piece where it is, just as a drop does.
  script = {"setSnapTargetGroup t"};
  script.insert(script.end(), scene.begin(), scene.end());
  Play(script);
  EXPECT_EQ(Required("p").Centre(), QPoint(215, 117));
}

TEST_F(SceneSprites, HitCommandSendsTheSpriteBackToTheGivenPoint) {
  Play({"createSpriteEx1 s1 100 200 20 20 slot \"\"", "createSpriteEx1 b1 100 200 20 20 bubble \"\"",
        "createSpriteEx1 b2 100 200 20 20 bubble \"\"", "b2.hit slot bubble hoCancel 30 40"});
  EXPECT_TRUE(Player().WaitUntil([&] { return Required("b2").Centre() == QPoint(30, 40); }));
  EXPECT_EQ(Required("b1").Centre(), QPoint(110, 210));
}

}  // namespace
}  // namespace vexa_test
