// The sprite object: its mouse and drag events as runs of the program's routines, its messages,
// images with masks, and its life when its own routine ends it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ka/message_log.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/qt_message_pump.h"
#include "platform/gui/screen_cursor.h"
#include "sprite_world.h"
#include "support/audio_fixtures.h"
#include "vexa/graphics/mouse_events.h"
#include "vexa/objects/classes/font_object.h"
#include "vexa/objects/classes/system_resources.h"
#include "vexa/objects/classes/text_object.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

using S = protocol::Sprite;

// Event codes in the order the routines ran.
enum Event { kMouseDown = 1, kMouseUp = 2, kClick = 3, kBeginMove = 4, kMove = 5, kEndMove = 6 };

// A 40 x 30 sprite at (100, 100) whose routines note what ran, who ran it and the mouse values.
constexpr std::string_view kEventSprite = R"(
  var Sprite sprite;
  var Sprite sender;
  var int[16] events;
  var int count;
  var int[4] mouse;
  proc note(Sprite s, int code) { sender = s; events[count] = code; count++; }
  proc onMouseDown(Sprite s, int button, int shift, int x, int y) {
    mouse[0] = button; mouse[1] = shift; mouse[2] = x; mouse[3] = y;
    note(s, 1);
  }
  proc onMouseUp(Sprite s, int button, int shift, int x, int y) {
    mouse[0] = button; mouse[1] = shift; mouse[2] = x; mouse[3] = y;
    note(s, 2);
  }
  proc onClick(Sprite s) { note(s, 3); }
  proc onBeginMove(Sprite s) { note(s, 4); }
  proc onMove(Sprite s) { note(s, 5); }
  proc onEndMove(Sprite s) { note(s, 6); }
  proc main() {
    sprite = sys.createSprite();
    sprite.setBounds(100, 100, 40, 30);
    sprite.setMouseDownRoutine(&onMouseDown);
    sprite.setClickRoutine(&onClick);
  }
  proc withMouseUp() { sprite.setMouseUpRoutine(&onMouseUp); }
  proc withoutClick() { sprite.setClickRoutine(null); }
  proc withClickSound(str sound) { sprite.setClickSound(sound); }
  proc draggable() {
    sprite.setCanMove(true);
    sprite.setBeginMoveRoutine(&onBeginMove);
    sprite.setMoveRoutine(&onMove);
    sprite.setEndMoveRoutine(&onEndMove);
  }
  proc selfDestroyingClick() { sprite.setClickRoutine(&destroyOnClick); }
  proc destroyOnClick(Sprite s) { note(s, 3); destroy(s); }
  proc selfDestroyingPress() { sprite.setMouseDownRoutine(&destroyOnPress); }
  proc destroyOnPress(Sprite s, int button, int shift, int x, int y) { note(s, 1); destroy(s); }
)";

// Loads a program whose main sets only the mouse-down and click routines. A test calls further
// procedures to add or replace routines before it presses, then reads what ran from the program's
// globals.
class SpriteEventTest : public SpriteWorldTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Load(std::string(kEventSprite))); }

  // Reads only the first count entries, since the rest of the array was never written. The array
  // holds 16 codes; the longest test here notes 8.
  std::vector<int32_t> Events() {
    std::vector<int32_t> events;
    for (int32_t i = 0; i < Global("count"); ++i) events.push_back(Global("events", i));
    return events;
  }
  std::vector<int32_t> Mouse() {
    return {Global("mouse", 0), Global("mouse", 1), Global("mouse", 2), Global("mouse", 3)};
  }
  // A Qt move event has no button that changed, so the button is NoButton and the left one appears
  // only among those held.
  void Move(int x, int y) { SendMouse(background, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, x, y); }
};

TEST_F(SpriteEventTest, PressAndReleaseInsideRunMouseDownThenClickWithTheSpriteAndItsCoordinates) {
  Press(background, 110, 105);
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown}));
  // The sprite's corner is at (100, 100), so the press at (110, 105) arrives as (10, 5). The 8 is
  // the left flag of the shift state, set while the button is down.
  EXPECT_EQ(Mouse(), (std::vector<int32_t>{0, 8, 10, 5})) << "left button, held; sprite coordinates";
  EXPECT_EQ(Global("sender"), Global("sprite"));
  // (139, 129) is the last pixel inside: 100 + 40 - 1 and 100 + 30 - 1.
  Release(background, 139, 129);
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown, kClick}));
  EXPECT_EQ(Global("sender"), Global("sprite"));
  EXPECT_EQ(Stack().Size(), 0);
}

TEST_F(SpriteEventTest, AReleaseOutsideTheSpriteRunsNoClick) {
  // The right and bottom edges are exclusive, so x = 140 and y = 130 already lie outside; x = 99
  // is one pixel left of the sprite, and the last point is far away.
  for (auto [x, y] : {std::pair{140, 110}, std::pair{110, 130}, std::pair{99, 110}, std::pair{300, 300}}) {
    Press(background, 110, 105);
    Release(background, x, y);
  }
  // Parentheses make four copies of the press code, one per round. Braces would make a vector of
  // the two elements 4 and 1.
  EXPECT_EQ(Events(), (std::vector<int32_t>(4, kMouseDown)));
}

TEST_F(SpriteEventTest, AMouseUpRoutineTakesTheReleaseWhereverItIsAndNoClickFollows) {
  // The click routine stays set, so its silence below comes from the mouse-up routine taking the
  // release, even inside the sprite.
  CallProcedure("withMouseUp");
  Press(background, 110, 105);
  Release(background, 120, 110);
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown, kMouseUp}));
  // The shift value is 0 here, not 8 as at the press, because the left button is no longer held
  // when the release is reported.
  EXPECT_EQ(Mouse(), (std::vector<int32_t>{0, 0, 20, 10}));
  Press(background, 110, 105);
  Release(background, 300, 50);
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown, kMouseUp, kMouseDown, kMouseUp}));
  // The release still reaches the sprite that was pressed, in its own coordinates, which may be
  // negative or beyond its size: 300 - 100 = 200 and 50 - 100 = -50.
  EXPECT_EQ(Mouse(), (std::vector<int32_t>{0, 0, 200, -50}));
}

TEST_F(SpriteEventTest, ADragRunsItsRoutinesInOrderAndNeverAClick) {
  CallProcedure("draggable");
  // The drag begins at the press rather than at the first movement, so a press and release in
  // place still runs the begin and end routines, with no move between them. The click routine is
  // set too, yet it doesn't run.
  Press(background, 110, 105);
  Release(background, 110, 105);
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown, kBeginMove, kEndMove})) << "pressed and released in place";

  // The same point works again because the first gesture left the sprite where it was.
  Press(background, 110, 105);
  Move(115, 105);
  Move(130, 125);
  Release(background, 130, 125);
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown, kBeginMove, kEndMove, kMouseDown, kBeginMove, kMove, kMove,
                                            kEndMove}));
  // The sprite moves by the pointer's whole path, from (110, 105) to (130, 125), which is 20 each
  // way: (100, 100) becomes (120, 120).
  EXPECT_EQ(SpriteIn("sprite").TopLeft(), (ka::TPoint{120, 120}));
  // The drag start is the centre before the move, 100 + 40 / 2 and 100 + 30 / 2, and it stays
  // readable after the drag has ended.
  EXPECT_EQ(SpriteIn("sprite").Sprite().DragStartCenter(), (ka::TPoint{120, 115}));
}

TEST_F(SpriteEventTest, AClickWithNeitherRoutineNorTargetSceneDoesNothing) {
  CallProcedure("withoutClick");
  Press(background, 110, 105);
  Release(background, 110, 105);
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown}));
  // No message box means that a release with nothing to run is not treated as an error.
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SpriteEventTest, TheClickSoundPlaysAtThePressAndAFailureLetsThePressGoOn) {
  // No test file of this name is written, so playing it fails. The failure must end up in the log
  // and must not stop the mouse-down routine.
  CallProcedure("withClickSound", {NewString("click.aud")});
  // Loading may already have logged lines, so the test remembers the count and looks only at the
  // line that the press adds.
  const int linesBefore = background.Log().Count();
  Press(background, 110, 105);
  ASSERT_EQ(background.Log().Count(), linesBefore + 1) << "before the release";
  const ka::TLogLine& line = background.Log().Line(linesBefore);
  EXPECT_EQ(line.type, ka::kLogAudioFailure);
  EXPECT_NE(line.text.find(AudioFailureText("click.aud") + std::string(kAudioNotFoundText)), std::string::npos)
      << line.text;
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown}));
}

// A click on the sprite made while its clip plays, queued until the clip has ended.
void QueueClick(QWidget& window, QPointF at) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(&window, new QMouseEvent(type, at, window.mapToGlobal(at), Qt::LeftButton, held,
                                                         Qt::NoModifier));
  }
}

// What came in while the clip played is processed before the press goes on, on a scene that
// drops the input.
TEST_F(SpriteEventTest, AWaitingClickSoundPlaysToItsEndWhileTheSceneDropsWhatComesIn) {
  constexpr int kRate = 22050;
  constexpr int kClipMs = 20;
  WriteMediaFile("click.wav", vexa_test::WavFile(vexa_test::Tone(kRate * kClipMs / 1000, 1, kRate), 1, kRate));
  CallProcedure("withClickSound", {NewString("!click.aud")});
  plat::QtMessagePump pump;
  plat::InstallMessagePump(&pump);
  struct Seen {
    bool sceneEnabled;
    plat::CursorShape cursor;
    std::vector<int32_t> events;
  };
  std::optional<Seen> seen;
  QMetaObject::invokeMethod(
      &background, [&] { seen = Seen{background.isEnabled(), plat::ScreenCursor(), Events()}; }, Qt::QueuedConnection);
  QueueClick(background, {110, 105});
  const auto start = std::chrono::steady_clock::now();
  Press(background, 110, 105);
  const auto pressed = std::chrono::steady_clock::now() - start;
  plat::InstallMessagePump(nullptr);

  ASSERT_TRUE(seen.has_value()) << "nothing was processed during the press";
  EXPECT_FALSE(seen->sceneEnabled);
  EXPECT_EQ(seen->cursor, plat::CursorShape::HourGlass);
  EXPECT_TRUE(seen->events.empty()) << "the mouse-down routine ran before the clip had ended";
  EXPECT_GE(pressed, std::chrono::milliseconds(kClipMs)) << "the press did not wait for the clip";
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown})) << "the queued click reached the sprite";
  EXPECT_TRUE(background.isEnabled());
  EXPECT_EQ(plat::ScreenCursor(), plat::CursorShape::Default);
  Release(background, 110, 105);
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown, kClick}));
}

TEST_F(SpriteEventTest, AClickRoutineMayDestroyItsOwnSprite) {
  CallProcedure("selfDestroyingClick");
  Press(background, 110, 105);
  Release(background, 110, 105);
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown, kClick}));
  // The program's variable still holds the old handle number after destroy, so it can be used to
  // show that the manager no longer finds an object under it.
  EXPECT_EQ(Manager().Find(Global("sprite")), nullptr);
  // The sprite's text and font objects must go with it; a count above 0 would mean that they
  // outlive their sprite.
  EXPECT_EQ(LiveObjects(TVxTextObject::kClassIndex) + LiveObjects(TVxFontObject::kClassIndex), 0);
  EXPECT_EQ(background.SpriteCount(), 0);
  // A press at the same point now meets no sprite, so the count of events stays at the two from
  // before.
  Press(background, 110, 105);
  EXPECT_EQ(Events().size(), 2u);
}

// In an ordinary drag the begin routine follows the mouse-down routine within the same press. Here
// the sprite is gone by then, so the press must stop there, and the later move and release must
// not reach the destroyed sprite.
TEST_F(SpriteEventTest, AMouseDownRoutineMayDestroyItsDraggableSprite) {
  CallProcedure("draggable");
  // Replaces the mouse-down routine set by main. The new one notes its code before it destroys the
  // sprite, so that one event is still recorded.
  CallProcedure("selfDestroyingPress");
  Press(background, 110, 105);
  Move(120, 110);
  Release(background, 120, 110);
  EXPECT_EQ(Events(), (std::vector<int32_t>{kMouseDown})) << "no drag begins";
  EXPECT_EQ(background.SpriteCount(), 0);
}

TEST_F(SpriteWorldTest, AClickWithoutRoutineGoesToTheTargetScene) {
  ASSERT_TRUE(Load(R"(
    var Sprite sprite;
    proc scene(int phase) {}
    proc main() {
      sprite = sys.createSprite();
      sprite.setBounds(0, 0, 10, 10);
      sprite.setTargetScene(&scene);
    })"));
  Press(background, 5, 5);
  Release(background, 5, 5);
  // The host records the address of the scene it was asked to change to. One entry shows that
  // press and release together ask for a single transition.
  EXPECT_EQ(host.transitions, (std::vector<int32_t>{Address("scene")}));
  EXPECT_EQ(SendForResult(Global("sprite"), S::kGetTargetScene), Address("scene"));
  EXPECT_EQ(Stack().Size(), 0);
}

// Messages that set a value and the message that reads it back.
struct RoundTripCase {
  const char* name;
  int32_t setter;
  std::vector<int32_t> args;
  int32_t getter;
  int32_t expected;
};

// SpriteWorldTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SpriteMessageTest : public SpriteWorldTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SpriteMessageTest, SetterAndGetterAgree) {
  ASSERT_TRUE(Load("var Sprite sprite; proc main() { sprite = sys.createSprite(); }"));
  const RoundTripCase& c = GetParam();
  const TVxHandle sprite = Global("sprite");
  Send(sprite, c.setter, c.args);
  EXPECT_EQ(SendForResult(sprite, c.getter), c.expected);
  // The setter must take all its arguments and the getter leave nothing behind its result, or
  // values would remain on the stack.
  EXPECT_EQ(Stack().Size(), 0);
}

// 256 is 0x100, whose low byte is 0, so it hides the sprite although the number isn't zero. The
// bounds are left, top, width and height, which is why the third argument comes back as the width
// and the fourth as the height.
INSTANTIATE_TEST_SUITE_P(
    Sprite, SpriteMessageTest,
    ::testing::Values(RoundTripCase{"Left", S::kSetLeft, {-7}, S::kGetLeft, -7},
                      RoundTripCase{"Top", S::kSetTop, {9}, S::kGetTop, 9},
                      RoundTripCase{"Hidden", S::kSetVisible, {0}, S::kGetVisible, 0},
                      RoundTripCase{"VisibleReadsTheLowByte", S::kSetVisible, {256}, S::kGetVisible, 0},
                      RoundTripCase{"FrameCount", S::kSetFrameCount, {3}, S::kGetFrameCount, 3},
                      RoundTripCase{"ClickRoutine", S::kSetClickRoutine, {1234}, S::kGetClickRoutine, 1234},
                      RoundTripCase{"TargetScene", S::kSetTargetScene, {99}, S::kGetTargetScene, 99},
                      RoundTripCase{"FreeInt", S::kSetFreeInt, {-5}, S::kGetFreeInt, -5},
                      RoundTripCase{"CanMove", S::kSetCanMove, {1}, S::kGetCanMove, 1},
                      RoundTripCase{"Width", S::kSetBounds, {1, 2, 30, 40}, S::kGetWidth, 30},
                      RoundTripCase{"Height", S::kSetBounds, {1, 2, 30, 40}, S::kGetHeight, 40},
                      RoundTripCase{"StoredWidth", S::kSetStoredWidth, {17}, S::kGetWidth, 17},
                      RoundTripCase{"StoredHeight", S::kSetStoredHeight, {18}, S::kGetHeight, 18},
                      RoundTripCase{"CenterXOfAnEmptySprite", S::kSetCenterPoint, {50, 60}, S::kGetCenterX, 50},
                      RoundTripCase{"CenterY", S::kSetCenterPoint, {50, 60}, S::kGetCenterY, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteWorldTest, SpriteMessagesReachTheFrameSpriteAndItsCaption) {
  ASSERT_TRUE(Load("var Sprite sprite; proc main() { sprite = sys.createSprite(); }"));
  const TVxHandle handle = Global("sprite");
  const ka::TFrameSprite& sprite = SpriteIn("sprite").Sprite();
  Send(handle, S::kSetBounds, {10, 20, 21, 11});
  // The centre is the corner plus half the size, rounded down here: 10 + 21 / 2 = 20, and 20 + 11
  // / 2 = 25.
  EXPECT_EQ(SendForResult(handle, S::kGetCenterX), 20);
  EXPECT_EQ(SendForResult(handle, S::kGetCenterY), 25) << "halves toward zero";
  Send(handle, S::kSetDragRect, {1, 2, 300, 400});
  EXPECT_EQ(sprite.DragRect(), (ka::TRect{1, 2, 300, 400}));
  Send(handle, S::kSetMasked);
  EXPECT_TRUE(sprite.Masked());
  Send(handle, S::kSetFillColor, {0x123456});
  EXPECT_EQ(sprite.FillColor(), 0x123456);
  Send(handle, S::kSetMaskMouse, {0});
  EXPECT_FALSE(sprite.MaskMouse());
  Send(handle, S::kSetEnabled, {0});
  EXPECT_FALSE(sprite.Enabled());
  Send(handle, S::kSetCaptionColor, {0x0000FF});
  EXPECT_EQ(sprite.Caption().Font().color, 0x0000FF);

  Send(handle, S::kSetGroups, {NewString("a|b|c")});
  EXPECT_EQ(TakeText(SendForResult(handle, S::kGetGroups)), "a|b|c");
  Send(handle, S::kSetFreeText, {NewString("kept")});
  EXPECT_EQ(TakeText(SendForResult(handle, S::kGetFreeText)), "kept");
  EXPECT_EQ(TakeText(SendForResult(handle, S::kGetImageName)), "") << "no image loaded yet";
  EXPECT_EQ(SendForResult(handle, S::kGetPixel, {0, 0}), -1) << "no strip";
  // Two requests must give the same handle: the sprite has one text object and doesn't make a new
  // one for each call.
  EXPECT_EQ(SendForResult(handle, S::kGetTextObject), SendForResult(handle, S::kGetTextObject));

  Send(handle, S::kSetCaption, {NewString("ab<BR>abcd")});
  EXPECT_EQ(sprite.Caption().Text(), "ab<BR>abcd");
  // The canvas serves only to measure text, so a bitmap of one pixel is enough.
  plat::Bitmap scratch(1, 1);
  plat::Canvas canvas(scratch);
  EXPECT_EQ(SendForResult(handle, S::kGetCaptionTextWidth), sprite.Caption().TextWidth(canvas))
      << "the whole text as one line";
  const int32_t widest = sprite.Caption().MaxLineWidth();
  // The argument is a margin that counts on both sides, so 4 adds 8 to the widest line. The
  // message returns the new width and also stores it in the sprite, as the next check shows.
  EXPECT_EQ(SendForResult(handle, S::kAdjustToCaptionWidth, {4}), widest + 8);
  EXPECT_EQ(SendForResult(handle, S::kGetWidth), widest + 8);
  EXPECT_EQ(Stack().Size(), 0);
  // Covers the strings passed in as well as those handed back: none may still be alive once the
  // messages are done.
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

TEST_F(SpriteWorldTest, ZOrderMessagesMoveTheSpriteInTheBackgroundsList) {
  ASSERT_TRUE(Load(R"(
    var Sprite[3] sprites;
    proc main() { for (var int i = 0; i < 3; i++) sprites[i] = sys.createSprite(); }
    proc front(int i) { sprites[i].bringToFront(); }
    proc back(int i) { sprites[i].sendToBack(); })"));
  // Reads the list by index on each call. Index 0 is the bottom sprite and the last index the top
  // one, so bringing to front moves a sprite to the end.
  auto order = [&] {
    std::vector<ka::TSprite*> sprites;
    for (int i = 0; i < background.SpriteCount(); ++i) sprites.push_back(background.Sprites(i));
    return sprites;
  };
  ka::TSprite* a = &SpriteIn("sprites", 0).Sprite();
  ka::TSprite* b = &SpriteIn("sprites", 1).Sprite();
  ka::TSprite* c = &SpriteIn("sprites", 2).Sprite();
  EXPECT_EQ(order(), (std::vector<ka::TSprite*>{a, b, c})) << "each new sprite on top";
  CallProcedure("front", {0});
  EXPECT_EQ(order(), (std::vector<ka::TSprite*>{b, c, a}));
  CallProcedure("back", {2});
  // c goes to the start of the list while b and a keep their order between themselves.
  EXPECT_EQ(order(), (std::vector<ka::TSprite*>{c, b, a}));
}

// Each procedure sets reached only after the sprite call. With two frames the valid indexes are 0
// and 1, so frame(1) gets there, while 2, -1 and a count of 0 must each abandon the run before the
// assignment.
TEST_F(SpriteWorldTest, FrameErrorsAbandonTheRunWithTheEnginesTexts) {
  ASSERT_TRUE(Load(R"(
    var Sprite sprite;
    var int reached;
    proc main() { sprite = sys.createSprite(); sprite.setFrameCount(2); }
    proc frame(int i) { sprite.setFrameIndex(i); reached = i; }
    proc count(int n) { sprite.setFrameCount(n); reached = n; })"));
  CallProcedure("frame", {1});
  EXPECT_EQ(Global("reached"), 1);
  CallProcedure("frame", {2});
  CallProcedure("frame", {-1});
  CallProcedure("count", {0});
  // Had one of the failing runs gone on, this would read 2, -1 or 0.
  EXPECT_EQ(Global("reached"), 1);
  EXPECT_EQ(boxes.MessageBoxes().size(), 3u);
  for (size_t i = 0; i < boxes.MessageBoxes().size(); ++i) {
    // The boxes come in the order of the calls: two frame indexes out of range, then the count
    // that is too small.
    EXPECT_EQ(boxes.MessageBoxes()[i].second,
              std::string(i < 2 ? ka::kFrameOutOfRangeText : ka::kFrameCountTooSmallText));
  }
  // The failed calls must also leave the frame index at its last good value.
  EXPECT_EQ(SpriteIn("sprite").Sprite().FrameIndex(), 1);
  EXPECT_EQ(Stack().Size(), 0);
}

constexpr plat::Color kTransparent = 0xFF00FF;
constexpr plat::Color kOpaque = 0x0000FF;

// 8 x 6, transparent but for the 4 x 3 block at (2, 2); the bottom-left pixel is transparent.
plat::Color GlyphPixel(int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 5 ? kOpaque : kTransparent; }

// Writes the pictures before loading a program that shows them. The files end in .bmp while the
// tests ask for .img, and the sprite reports the name it was asked for.
class SpriteImageTest : public SpriteWorldTest {
 protected:
  void SetUp() override {
    WriteMediaFile("glyph.bmp", BmpPicture(8, 6, GlyphPixel));
    // A strip that holds its mask already: the same picture over its mask.
    WriteMediaFile("strip.bmp", BmpPicture(8, 12, [](int x, int y) {
                     // Rows 0 to 5 hold the picture, black where it is transparent; rows 6 to 11
                     // hold the mask, black where it is opaque and white elsewhere. So the opaque
                     // pixel (3, 3) has its black mask pixel at (3, 9).
                     if (y < 6) return GlyphPixel(x, y) == kOpaque ? kOpaque : plat::kBlack;
                     return GlyphPixel(x, y - 6) == kOpaque ? plat::kBlack : plat::kWhite;
                   }));
    ASSERT_TRUE(Load(R"(
      var Sprite sprite;
      var int presses;
      proc onPress(Sprite s, int button, int shift, int x, int y) { presses++; }
      proc main() { sprite = sys.createSprite(); sprite.setLeft(100); sprite.setMouseDownRoutine(&onPress); }
      proc load(str image) { sprite.loadImage(image); }
      proc loadMasked(str image, str kind) { sprite.loadMaskedImage(image, kind); }
      proc mask() { sprite.setMasked(); }
      func str imageName() { return sprite.getImageName(); }
      func int pixel(int x, int y) { return sprite.getPixel(x, y); })"));
  }
  ka::TFrameSprite& Frame() { return SpriteIn("sprite").Sprite(); }
};

TEST_F(SpriteImageTest, APlainImageGivesTheSpriteItsSizeAndName) {
  CallProcedure("load", {NewString("glyph.img")});
  EXPECT_EQ(Frame().GetWidth(), 8);
  EXPECT_EQ(Frame().GetHeight(), 6);
  EXPECT_FALSE(Frame().Masked());
  EXPECT_EQ(TakeText(CallFunction("imageName")), "glyph.img");
  EXPECT_EQ(CallFunction("pixel", {0, 0}), kTransparent);
  // The columns run from 0 to 7, so x = 8 is the first one outside, and -1 stands for no pixel.
  EXPECT_EQ(CallFunction("pixel", {8, 0}), -1);
}

// The field maskedBefore tells whether the mask flag is set before the load, and height is what
// the sprite reports, which leaves out the mask half of a masked strip.
struct MaskCase {
  const char* name;
  const char* image;
  const char* kind;
  bool maskedBefore;
  bool masked;
  int height;
};

class MaskKindTest : public SpriteImageTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskKindTest, TheKindDecidesTheMask) {
  const MaskCase& c = GetParam();
  // Must come before the load, since the case asks whether loading keeps a flag that is already
  // set.
  if (c.maskedBefore) CallProcedure("mask");
  CallProcedure("loadMasked", {NewString(c.image), NewString(c.kind)});
  EXPECT_EQ(Frame().Masked(), c.masked);
  EXPECT_EQ(Frame().GetHeight(), c.height);
  EXPECT_EQ(TakeText(CallFunction("imageName")), c.image);
}

// The height is 6 in each case, for different reasons: glyph has 6 rows of its own, while strip
// has 12 and a masked sprite shows half of them. With "mtNone" the flag stays as it was, and
// "mtcolor", in the wrong case, makes no mask but still loads the image.
INSTANTIATE_TEST_SUITE_P(Sprite, MaskKindTest,
                         ::testing::Values(MaskCase{"ColourMaskIsMade", "glyph.img", "mtColor", false, true, 6},
                                           MaskCase{"BitmapHoldsItsMask", "strip.img", "mtBitmap", false, true, 6},
                                           MaskCase{"NoneKeepsUnmasked", "glyph.img", "mtNone", false, false, 6},
                                           MaskCase{"NoneKeepsMasked", "strip.img", "mtNone", true, true, 6},
                                           MaskCase{"KindsHaveCase", "glyph.img", "mtcolor", false, false, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteImageTest, AColourMaskMakesTheTransparentPixelsClickThrough) {
  CallProcedure("loadMasked", {NewString("glyph.img"), NewString("mtColor")});
  // The made mask lies below the 6 picture rows, so (0, 6) belongs to the transparent pixel (0, 0)
  // and (3, 8) to the opaque pixel (3, 2).
  EXPECT_EQ(CallFunction("pixel", {0, 6}), plat::kWhite) << "the mask half: transparent is white";
  EXPECT_EQ(CallFunction("pixel", {3, 8}), plat::kBlack);
  // The sprite's left is 100, so this press meets its pixel (0, 0), which is transparent, and must
  // not run the routine. The press at (103, 3) meets (3, 3), inside the opaque block.
  Press(background, 100, 0);
  Release(background, 100, 0);
  EXPECT_EQ(Global("presses"), 0);
  Press(background, 103, 3);
  Release(background, 103, 3);
  EXPECT_EQ(Global("presses"), 1);
  EXPECT_EQ(ScenePixel(100, 0), ka::kWindowColor) << "the transparent part shows what lies below";
  EXPECT_EQ(ScenePixel(103, 3), kOpaque);
}

TEST_F(SpriteImageTest, AFailedLoadKeepsImageAndName) {
  CallProcedure("load", {NewString("glyph.img")});
  CallProcedure("load", {NewString("missing.img")});
  ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
  // The name must change only together with the image; otherwise it would name a picture that the
  // sprite doesn't show.
  EXPECT_EQ(TakeText(CallFunction("imageName")), "glyph.img");
  EXPECT_EQ(Frame().GetWidth(), 8);
}

// Three sprites share the centre (20, 20), from 10 + 20 / 2. The fourth, moved by one pixel, has
// its centre at (21, 20) and is the only one in the group "near", so a search for that group shows
// that centres must match exactly.
TEST_F(SpriteWorldTest, FindsAnotherSpriteAtTheSameCentreInTheGroup) {
  ASSERT_TRUE(Load(R"(
    var Sprite[4] s;
    proc main() {
      for (var int i = 0; i < 4; i++) { s[i] = sys.createSprite(); s[i].setBounds(10, 10, 20, 20); }
      s[1].setGroups("x|slot");
      s[2].setGroups("slot");
      s[3].setBounds(11, 10, 20, 20);
      s[3].setGroups("slot|near");
    }
    func Sprite find(int i, str group) { return s[i].findSpriteAtCenter(group); })"));
  // Both s[1] and s[2] fit, and the one created first is returned.
  EXPECT_EQ(CallFunction("find", {0, NewString("slot")}), Global("s", 1));
  EXPECT_EQ(CallFunction("find", {1, NewString("slot")}), Global("s", 2)) << "never itself";
  EXPECT_EQ(CallFunction("find", {1, NewString("")}), Global("s", 0)) << "any group: the oldest other";
  EXPECT_EQ(CallFunction("find", {0, NewString("near")}), 0) << "one pixel off";
  EXPECT_EQ(CallFunction("find", {0, NewString("x|slot")}), Global("s", 1));
  // Group names are compared with their case, so no sprite matches and the result is the handle 0.
  EXPECT_EQ(CallFunction("find", {0, NewString("Slot")}), 0);
}

TEST_F(SpriteWorldTest, AHandleOfAnotherClassIsReportedLikeAnInvalidHandle) {
  ASSERT_TRUE(Load("var Sprite sprite; proc main() { sprite = sys.createSprite(); }"));
  // This handle is valid and its object is alive, but it is a text where the message expects a
  // second sprite.
  const TVxHandle text = SendForResult(Global("sprite"), S::kGetTextObject);
  // The message is sent straight from C++, so the exception reaches the test. By then two boxes
  // have been shown, the first naming the handle of the wrong class.
  EXPECT_THROW(Send(System().Handle(), protocol::System::kSpritesOverlap, {Global("sprite"), text}),
               EVxInvalidHandle);
  ASSERT_EQ(boxes.MessageBoxes().size(), 2u);
  EXPECT_EQ(boxes.MessageBoxes()[0].second, TVxObjectManager::InvalidHandleText(text));
  EXPECT_EQ(boxes.MessageBoxes()[1].second, TVxObjectManager::kCheckCreatedText);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Every message that the protocol declares for the sprite, text and font classes, sent with
// arguments of its declared kinds: each handler pops and pushes exactly what it declares.
TEST_F(SpriteWorldTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  WriteMediaFile("glyph.bmp", BmpPicture(4, 2, [](int, int) { return plat::kBlack; }));
  ASSERT_TRUE(Load("var Sprite sprite; proc main() { sprite = sys.createSprite(); }"));
  const TVxHandle sprite = Global("sprite");
  const TVxHandle text = SendForResult(sprite, S::kGetTextObject);
  const TVxHandle font = SendForResult(text, protocol::Text::kGetFont);
  const auto spriteArgument = [&](const protocol::MessageShape& shape, size_t index) {
    if (shape.params[index] == 's') {
      const bool image = shape.message == S::kLoadImage || shape.message == S::kLoadMaskedImage;
      return NewString(image ? (index == 0 ? "glyph.img" : "mtNone") : "");
    }
    // A frame count must be 1 or more; every other number may be 0.
    return shape.message == S::kSetFrameCount ? 1 : 0;
  };
  const int sent = WalkMessages(sprite, S::kClass, spriteArgument) +
                   WalkMessages(text, protocol::Text::kClass, "") +
                   WalkMessages(font, protocol::Font::kClass, "");
  EXPECT_EQ(sent, 56 + 21 + 8);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

}  // namespace
}  // namespace vx::test
