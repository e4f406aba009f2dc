// The drag-and-drop geometry of the System object, sent by compiled programs: group tests,
// checks, snapping, the slide animations and the hit operation on a row of slots.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ka/assertion.h"
#include "ka/ka_list2.h"
#include "ka/number_text.h"
#include "ka/random.h"
#include "sprite_world.h"
#include "vexa/core/text_values.h"
#include "vexa/objects/drag_geometry/drag_geometry.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

// Sprites made by make() land in s[0], s[1], ... in creation order.
constexpr std::string_view kGeometry = R"(
  var Sprite[16] s;
  var int made;
  var int ended;
  proc make(int left, int top, int width, int height, str groups) {
    s[made] = sys.createSprite();
    s[made].setBounds(left, top, width, height);
    s[made].setGroups(groups);
    made++;
  }
  func bool within(str a, str b, int max) { return sys.groupsWithinDistance(a, b, max); }
  func bool overlap(str a, str b) { return sys.groupsOverlap(a, b); }
  func bool overlapping(int a, int b) { return sys.spritesOverlap(s[a], s[b]); }
  func bool check(int mode, str source, str target, int limit) { return sys.checkGroups(mode, source, target, limit, 0); }
  func int checkMulti(int mode, str pairs, int limit) { return sys.checkGroupsMulti(mode, pairs, limit, 0); }
  func Sprite firstCorrect() { return sys.getFirstCorrectTarget(); }
  func Sprite findFirst(str groups) { return sys.findFirstSpriteByGroups(groups); }
  proc snap(int i, str group, int max) { sys.snapToNearest(s[i], group, max); }
  proc snapNothing(str group) { sys.snapToNearest(null, group, 100); }
  proc snapLimited(int i, str group, int max, int h, int v) { sys.snapToNearestLimited(s[i], group, max, h, v); }
  proc snapCollide(int i, str target, int max, str occupant, int mode, int x, int y) {
    sys.snapWithCollision(s[i], target, max, occupant, mode, x, y);
  }
  proc hit(int i, str slots, str bubble, int op, int x, int y) { sys.hit(s[i], slots, bubble, op, x, y); }
  proc hitNothing() { sys.hit(null, "row", "bub", 0, 0, 0); }
  proc shuffle(str group) { sys.shuffleGroup(group); }
  proc onSlideEnd(int value) { ended = value + 100; }
  proc slide(int i, int left, int top, int steps) { sys.slide(s[i], left, top, 0, steps, &onSlideEnd); }
  proc store() { sys.storeSpritePositions(); }
)";

// The program is loaded anew for each test, so the sprite indexes of a test start at 0.
class GeometryTest : public SpriteWorldTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Load(std::string(kGeometry))); }

  // The index of the new sprite.
  int Make(int left, int top, int width, int height, std::string_view groups) {
    // The routine has already raised the counter when it returns, so the new sprite is one below
    // it. The script's array has 16 places, which bounds how many sprites a test may make.
    CallProcedure("make", {left, top, width, height, NewString(groups)});
    return Global("made") - 1;
  }
  TVxSpriteObject& S(int index) { return SpriteIn("s", index); }
  TVxHandle H(int index) { return Global("s", index); }
  ka::TPoint Centre(int index) { return S(index).CenterPoint(); }
  ka::TPoint TopLeft(int index) { return S(index).TopLeft(); }

  // Runs the script's wrapper, so the message travels through a compiled program instead of a
  // direct C++ call.
  bool Check(int mode, std::string_view source, std::string_view target, int limit) {
    return CallFunction("check", {mode, NewString(source), NewString(target), limit}) != 0;
  }
  // Reads what the last check left in the System object, so it has to be called before another
  // check replaces it.
  TVxHandle FirstCorrect() { return CallFunction("firstCorrect"); }
  // Script errors show up as message boxes. Tests compare the whole list of texts, which also
  // proves how many errors there were.
  std::vector<std::string> ErrorTexts() {
    std::vector<std::string> texts;
    for (const auto& box : boxes.MessageBoxes()) texts.push_back(box.second);
    return texts;
  }
};

// The expected answers of the two matchers. The first wants the pattern's names side by side and
// in order, the second wants each of them anywhere: in "a|b|c" the pattern "b|a" fails the first
// and passes the second.
struct GroupMatchCase {
  const char* name;
  const char* groups;
  const char* pattern;
  bool inGroups;
  bool inAll;
};

class GroupMatchTest : public ::testing::TestWithParam<GroupMatchCase> {};

TEST_P(GroupMatchTest, PatternsAndAllOf) {
  EXPECT_EQ(IsInGroups(GetParam().groups, GetParam().pattern), GetParam().inGroups);
  EXPECT_EQ(IsInAllGroups(GetParam().groups, GetParam().pattern), GetParam().inAll);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores. Names match whole and with case, and an empty pattern matches under both rules.
INSTANTIATE_TEST_SUITE_P(DragGeometry, GroupMatchTest,
                         ::testing::Values(GroupMatchCase{"OneName", "a|b|c", "b", true, true},
                                           GroupMatchCase{"NeighboursInOrder", "a|b|c", "a|b", true, true},
                                           GroupMatchCase{"NeighboursReversed", "a|b|c", "b|a", false, true},
                                           GroupMatchCase{"NotNeighbours", "a|b|c", "a|c", false, true},
                                           GroupMatchCase{"PartOfAName", "ab|c", "a", false, false},
                                           GroupMatchCase{"CaseCounts", "Slot", "slot", false, false},
                                           GroupMatchCase{"EmptyPatternMatchesAll", "a", "", true, true},
                                           GroupMatchCase{"EmptyGroups", "", "a", false, false},
                                           GroupMatchCase{"OneOfTwoMissing", "a", "a|b", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One source and one target sprite, 10 x 10, tested with one mode and limit.
struct CheckCase {
  const char* name;
  ka::TRect source;  // left, top, width, height
  ka::TRect target;
  int32_t mode;
  int32_t limit;
  bool matches;
};

// Combines the script world with value parameters, so each case runs in a freshly loaded program.
class CheckGroupsTest : public GeometryTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckGroupsTest, MatchesAsTheModeSays) {
  const CheckCase& c = GetParam();
  // The rectangle's Right and Bottom hold a width and a height here, not edges, which is why they
  // can go to Make unchanged.
  Make(c.source.Left, c.source.Top, c.source.Right, c.source.Bottom, "src");
  const int target = Make(c.target.Left, c.target.Top, c.target.Right, c.target.Bottom, "tgt");
  EXPECT_EQ(Check(c.mode, "src", "tgt", c.limit), c.matches);
  // The remembered target has to agree with the answer: the target's handle after a match, 0
  // otherwise.
  EXPECT_EQ(FirstCorrect(), c.matches ? H(target) : 0);
}

// Mode 0 compares the distance, rounded down, with an inclusive limit: an offset of (20, 1) is
// about 20.02 and passes 20. Mode 1 wants a shared pixel. Mode 2 wants the source's centre inside
// the target, whose left and top edges count while right and bottom do not: the centre (5, 5) is
// in a target starting at (5, 5) but not in one ending at x = 5.
INSTANTIATE_TEST_SUITE_P(
    DragGeometry, CheckGroupsTest,
    ::testing::Values(CheckCase{"DistanceAtTheLimit", {0, 0, 10, 10}, {20, 0, 10, 10}, 0, 20, true},
                      CheckCase{"DistanceOverTheLimit", {0, 0, 10, 10}, {20, 0, 10, 10}, 0, 19, false},
                      CheckCase{"DistanceRoundedDown", {0, 0, 10, 10}, {20, 1, 10, 10}, 0, 20, true},
                      CheckCase{"EdgesTouchingDoNotOverlap", {0, 0, 10, 10}, {10, 0, 10, 10}, 1, 0, false},
                      CheckCase{"OnePixelOverlaps", {0, 0, 10, 10}, {9, 9, 10, 10}, 1, 0, true},
                      CheckCase{"CentreOnLeftAndTopEdge", {0, 0, 10, 10}, {5, 5, 10, 10}, 2, 0, true},
                      CheckCase{"CentreOnRightEdge", {0, 0, 10, 10}, {-5, 0, 10, 10}, 2, 0, false},
                      CheckCase{"CentreOnBottomEdge", {0, 0, 10, 10}, {0, -5, 10, 10}, 2, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeometryTest, ChecksWithoutSourcesOrTargetsAndNeverASpriteWithItself) {
  Make(0, 0, 10, 10, "tgt");
  // With no source there is nothing that could miss its target, so the answer is true although no
  // target was found.
  EXPECT_TRUE(Check(0, "src", "tgt", 100)) << "no sources";
  EXPECT_EQ(FirstCorrect(), 0);
  // This source is a target too and lies exactly on s[0]; the next one is 500 away from both. Each
  // source needs a target, so limit 10 satisfies the near source but not the far one, while 1000
  // satisfies both.
  Make(0, 0, 10, 10, "src|tgt");
  Make(500, 0, 10, 10, "src");
  EXPECT_FALSE(Check(0, "src", "nothing", 1000)) << "sources but no targets";
  EXPECT_FALSE(Check(0, "src", "src", 0)) << "each source finds only itself at distance 0";
  EXPECT_FALSE(Check(0, "src", "tgt", 10)) << "the far source matches nothing";
  EXPECT_TRUE(Check(0, "src", "tgt", 1000));
  EXPECT_EQ(FirstCorrect(), H(0)) << "the target sprite, not the source that is a target too";
}

// The mode is looked at only when a pair is measured, so a bad mode with no targets gives a plain
// false and no error.
TEST_F(GeometryTest, AnUnknownModeFailsAtTheFirstPairTested) {
  Make(0, 0, 10, 10, "src");
  EXPECT_FALSE(Check(3, "src", "tgt", 0)) << "no pair, no test";
  EXPECT_TRUE(boxes.Boxes().empty());
  Make(0, 0, 10, 10, "tgt");
  EXPECT_FALSE(TryFunction("check", {3, NewString("src"), NewString("tgt"), 0}));
  ASSERT_EQ(ErrorTexts().size(), 1u);
  // Only the start of the text is compared, because a line number follows it.
  EXPECT_TRUE(ErrorTexts()[0].starts_with("Assertion failure (VxObjs, line ")) << ErrorTexts()[0];
  // The failed call must leave no arguments behind on the stack, or later calls would start from a
  // shifted one.
  EXPECT_EQ(Stack().Size(), 0);
}

// The result packs two counts: matched sources in the high 16 bits and all sources in the low
// ones. In "a>b" the distances are 5, 95 and 495, so 2 of 3 match within 100; "c>d" adds 1 of 1,
// which makes 3 * 65536 + 4.
TEST_F(GeometryTest, CheckGroupsMultiSumsThePairs) {
  Make(0, 0, 10, 10, "a");
  Make(100, 0, 10, 10, "a");
  Make(500, 0, 10, 10, "a");
  const int b = Make(5, 0, 10, 10, "b");
  const int far = Make(1000, 1000, 10, 10, "d");
  Make(1000, 1005, 10, 10, "c");
  EXPECT_EQ(CallFunction("checkMulti", {0, NewString("a>b|c>d"), 100}), 3 * 65536 + 4);
  EXPECT_EQ(FirstCorrect(), H(b)) << "from the first pair that has one";
  // No sprite is in "x", so that pair adds nothing to either count and the first correct target
  // comes from the second pair.
  EXPECT_EQ(CallFunction("checkMulti", {0, NewString("x>b|c>d"), 100}), 1 * 65536 + 1);
  EXPECT_EQ(FirstCorrect(), H(far));
  // A text without pairs gives 0 and also clears the target remembered from the check before.
  EXPECT_EQ(CallFunction("checkMulti", {0, NewString(""), 100}), 0);
  EXPECT_EQ(FirstCorrect(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The text splits into three items, 0 to 2. The second pair reads items 2 and 3, and the missing
// index 3 raises the list error.
TEST_F(GeometryTest, CheckGroupsMultiWithAnOddNumberOfItemsFailsAtTheLastPair) {
  Make(0, 0, 10, 10, "a");
  EXPECT_FALSE(TryFunction("checkMulti", {0, NewString("a>b|c"), 100}));
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{ka::EListIndexError(3).Message()}));
  EXPECT_EQ(Stack().Size(), 0);
}

TEST_F(GeometryTest, DistanceAndOverlapOfGroupsAreTrueForAnEmptyFirstGroup) {
  EXPECT_EQ(CallFunction("within", {NewString("a"), NewString("b"), 0}), 1);
  EXPECT_EQ(CallFunction("overlap", {NewString("a"), NewString("b")}), 1);
  Make(0, 0, 10, 10, "a|b");
  Make(5, 5, 10, 10, "a");
  // s[0] belongs to both groups; apart from itself its one partner in "b" is this sprite, 20 to
  // the right. That pair makes limit 20 pass and limit 19 fail.
  Make(20, 0, 10, 10, "b");
  EXPECT_EQ(CallFunction("within", {NewString("a"), NewString("b"), 20}), 1) << "distances 20 and 16";
  EXPECT_EQ(CallFunction("within", {NewString("a"), NewString("b"), 19}), 0);
  EXPECT_EQ(CallFunction("overlap", {NewString("a"), NewString("b")}), 0) << "s[1] and s[2] do not touch";
  EXPECT_EQ(CallFunction("overlap", {NewString("a"), NewString("a")}), 1) << "a sprite is not compared with itself";
  EXPECT_EQ(CallFunction("overlapping", {0, 1}), 1);
  EXPECT_EQ(CallFunction("overlapping", {1, 2}), 0);
}

// s[1] has both names, but reversed and with "z" between them, so a search for "a|b" as one
// pattern would pass it over and find s[2]. An empty search text takes the oldest sprite.
TEST_F(GeometryTest, FindFirstSpriteByGroupsTestsEachItemAlone) {
  Make(0, 0, 1, 1, "x");
  Make(0, 0, 1, 1, "b|z|a");
  Make(0, 0, 1, 1, "a|b");
  EXPECT_EQ(CallFunction("findFirst", {NewString("a|b")}), H(1));
  EXPECT_EQ(CallFunction("findFirst", {NewString("")}), H(0));
  EXPECT_EQ(CallFunction("findFirst", {NewString("a|y")}), 0);
}

// The dragged centre (5, 5) is 10 away from both (-5, 5) and (15, 5), and the limit includes 10.
// The last sprite is nearer, but its group is "tt" and names match whole.
TEST_F(GeometryTest, SnapToNearestTakesTheOlderOfTwoAtTheSameDistance) {
  const int dragged = Make(0, 0, 10, 10, "");
  Make(-10, 0, 10, 10, "t");
  Make(10, 0, 10, 10, "t");
  Make(3, 3, 10, 10, "tt");
  CallProcedure("snap", {dragged, NewString("t"), 10});
  EXPECT_EQ(Centre(dragged), (ka::TPoint{-5, 5}));
}

TEST_F(GeometryTest, SnapToNearestKeepsToItsLimits) {
  const int dragged = Make(0, 0, 10, 10, "");
  Make(0, 30, 10, 10, "t");  // distance 30, straight down
  Make(25, 0, 10, 10, "t");  // distance 25, to the right
  // None of these four calls may move the sprite: a maximum of 0, an empty group, a maximum one
  // short of the nearest distance 25, and no sprite at all.
  CallProcedure("snap", {dragged, NewString("t"), 0});
  CallProcedure("snap", {dragged, NewString(""), 100});
  CallProcedure("snap", {dragged, NewString("t"), 24});
  CallProcedure("snapNothing", {NewString("t")});
  EXPECT_EQ(Centre(dragged), (ka::TPoint{5, 5}));
  // The horizontal limit of 24 rules out the sprite 25 to the right, so the farther one straight
  // below wins.
  CallProcedure("snapLimited", {dragged, NewString("t"), 100, 24, 100});
  EXPECT_EQ(Centre(dragged), (ka::TPoint{5, 35})) << "the nearer one is too far sideways";
  // The sprite now sits on the lower target at distance 0, which beats the other one about 39
  // away, so wider limits change nothing.
  CallProcedure("snapLimited", {dragged, NewString("t"), 100, 100, 100});
  EXPECT_EQ(Centre(dragged), (ka::TPoint{5, 35})) << "nothing of the group but itself nearby";
  S(dragged).SetCenterPoint({18, 5});
  CallProcedure("snap", {dragged, NewString("t"), 100});
  EXPECT_EQ(Centre(dragged), (ka::TPoint{30, 5})) << "12 away against 33";
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The dragged sprite first jumps onto the target. Then the mode decides who slides on to the given
// point: 0 the dragged sprite, 1 the sprite that was there already, 2 neither.
TEST_F(GeometryTest, SnapWithCollisionSlidesTheDraggedSpriteOrTheOccupant) {
  struct Case {
    int32_t mode;
    bool draggedSlides;
    bool occupantSlides;
  };
  for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
    SCOPED_TRACE(c.mode);
    const int dragged = Make(0, 0, 20, 20, "piece");  // centre (10, 10)
    const int target = Make(3, 4, 20, 20, "place");    // centre (13, 14), 5 away
    const int occupant = Make(3, 4, 20, 20, "piece");
    CallProcedure("snapCollide", {dragged, NewString("place"), 5, NewString("piece"), c.mode, 110, 210});
    EXPECT_EQ(Centre(dragged), Centre(target));
    EXPECT_EQ(SlideTimer().Enabled(), c.draggedSlides || c.occupantSlides);
    EXPECT_EQ(SlideTimer().Interval(), 30);
    // RunTimer returns the number of ticks, ten for a slide. Unlike the blocking slide, this one
    // runs on the timer and never locks the input.
    EXPECT_EQ(RunTimer(SlideTimer()), c.draggedSlides || c.occupantSlides ? 10 : 0);
    EXPECT_FALSE(inputLock.IsLocked());
    EXPECT_EQ(inputLock.locks, 0);
    EXPECT_EQ(Centre(dragged), (c.draggedSlides ? ka::TPoint{110, 210} : Centre(target)));
    EXPECT_EQ(Centre(occupant), (c.occupantSlides ? ka::TPoint{110, 210} : Centre(target)));
    // The sprite and the point are remembered in each mode, even when nothing slides.
    EXPECT_EQ(System().SnapState().sprite, H(dragged));
    EXPECT_EQ(System().SnapState().point, (ka::TPoint{110, 210}));
    // Clears the scene between cases. A target left over from the last case would lie at the same
    // distance and, being older, would win.
    Manager().DestroySceneObjects();
    CallProcedure("main");
  }
}

TEST_F(GeometryTest, SnapWithCollisionWithoutGuardOrOccupant) {
  // The dragged sprite is in the target group itself and is not left out of the search, so it
  // finds itself at distance 0 and stays where it is.
  const int dragged = Make(0, 0, 20, 20, "piece|place");
  const int near = Make(3, 4, 20, 20, "place");
  CallProcedure("snapCollide", {dragged, NewString("place"), 0, NewString("piece"), 0, 0, 0});
  EXPECT_EQ(Centre(dragged), (ka::TPoint{10, 10})) << "maximum 0: only the dragged sprite itself is that near";
  CallProcedure("snapCollide", {dragged, NewString("place"), 5, NewString("piece"), 0, 0, 0});
  EXPECT_EQ(Centre(dragged), (ka::TPoint{10, 10})) << "ties go to the older entry, itself";
  CallProcedure("snapCollide", {dragged, NewString("place"), 5, NewString("nobody"), 0, 0, 0});
  EXPECT_FALSE(SlideTimer().Enabled()) << "no occupant, no slide";
  EXPECT_NE(Centre(near), Centre(dragged));
}

// The slide of message 40 rounds halves to the even neighbour: a 20 x 20 sprite at (0, 0) towards
// the point (15, 15) moves by 0.5 a tick.
TEST_F(GeometryTest, TheCollisionSlideRoundsHalvesToEven) {
  const int dragged = Make(0, 0, 20, 20, "piece");
  // Target and occupant in one, exactly under the dragged sprite, so the snap moves nothing and
  // the slide starts from (0, 0).
  Make(0, 0, 20, 20, "piece|place");
  CallProcedure("snapCollide", {dragged, NewString("place"), 1, NewString("piece"), 0, 15, 15});
  std::vector<ka::TPoint> path;
  while (SlideTimer().Fire()) path.push_back(TopLeft(dragged));
  // path[n] is the place after tick n + 1, so the entries 0, 2 and 4 are the ones that fall on a
  // half.
  ASSERT_EQ(path.size(), 10u);
  EXPECT_EQ(path[0], (ka::TPoint{0, 0})) << "0.5";
  EXPECT_EQ(path[2], (ka::TPoint{2, 2})) << "1.5";
  EXPECT_EQ(path[4], (ka::TPoint{2, 2})) << "2.5";
  EXPECT_EQ(path[9], (ka::TPoint{5, 5}));
}

// The sprite is destroyed after the first tick, while the slide still refers to it.
TEST_F(GeometryTest, ASlidingSpriteThatGoesStopsTheSlide) {
  const int dragged = Make(0, 0, 20, 20, "piece");
  Make(0, 0, 20, 20, "piece|place");
  CallProcedure("snapCollide", {dragged, NewString("place"), 1, NewString("piece"), 0, 100, 100});
  SlideTimer().Fire();
  Send(H(dragged), kMsgDestroy);
  // The timer fires once more, finds the sprite gone and switches itself off.
  EXPECT_TRUE(SlideTimer().Fire());
  EXPECT_FALSE(SlideTimer().Enabled());
}

// Four steps of 3.75 and -2.5 do not fall on whole pixels, yet the last one must land exactly on
// the target. The slide has finished when the call returns, so there is no timer to run.
TEST_F(GeometryTest, TheBlockingSlideEndsOnTheTargetAndGivesTheInputBack) {
  const int sprite = Make(3, 4, 10, 10, "");
  CallProcedure("slide", {sprite, 18, -6, 4});
  EXPECT_EQ(TopLeft(sprite), (ka::TPoint{18, -6}));
  EXPECT_EQ(inputLock.locks, 1);
  EXPECT_FALSE(inputLock.IsLocked());
  EXPECT_EQ(Global("ended"), 100) << "the end routine receives 0";

  // A negative step count moves nothing, but the input is still locked and released once, as the
  // second lock shows.
  CallProcedure("slide", {sprite, 0, 0, -1});
  EXPECT_EQ(TopLeft(sprite), (ka::TPoint{18, -6})) << "no steps";
  EXPECT_EQ(inputLock.locks, 2);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Notes where a sprite stands each time the window paints.
class PaintedPositions final : public QObject {
 public:
  PaintedPositions(QWidget& window, const TVxSpriteObject& sprite) : window_(window), sprite_(sprite) {
    window_.show();
    QCoreApplication::processEvents();
    window_.installEventFilter(this);
  }
  ~PaintedPositions() override { window_.removeEventFilter(this); }

  std::vector<ka::TPoint> positions;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) positions.push_back(sprite_.TopLeft());
    return false;
  }

 private:
  QWidget& window_;
  const TVxSpriteObject& sprite_;
};

// Every step of the blocking slide shows at once, its position rounded halves to even: from
// (20, 20) towards (15, 30) in ten steps of -0.5 and 1.
TEST_F(GeometryTest, TheBlockingSlideShowsEveryStepRoundingHalvesToEven) {
  const int sprite = Make(20, 20, 10, 10, "");
  PaintedPositions painted(background, S(sprite));
  CallProcedure("slide", {sprite, 15, 30, 10});
  EXPECT_EQ(painted.positions, (std::vector<ka::TPoint>{{20, 21}, {19, 22}, {18, 23}, {18, 24}, {18, 25}, {17, 26},
                                                        {16, 27}, {16, 28}, {16, 29}, {15, 30}}));
}

// The step width is a division by the step count, so 0 raises the error before the first move. The
// lock must be released on this path too, and the end routine is not called.
TEST_F(GeometryTest, TheBlockingSlideWithoutStepsFailsBeforeItMovesAndUnlocks) {
  const int sprite = Make(3, 4, 10, 10, "");
  CallProcedure("slide", {sprite, 18, 6, 0});
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{std::string(ka::kZeroDivideText)}));
  EXPECT_EQ(TopLeft(sprite), (ka::TPoint{3, 4}));
  EXPECT_FALSE(inputLock.IsLocked());
  EXPECT_EQ(Global("ended"), 0);
}

// A shuffle never leaves the group as it was, and with two sprites an exchange is the one other
// arrangement. Several seeds show that this does not depend on luck.
TEST_F(GeometryTest, ShufflingTwoSpritesAlwaysExchangesThem) {
  Make(0, 0, 10, 10, "g");
  Make(50, 60, 10, 10, "g");
  Make(99, 99, 10, 10, "other");
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    ka::SetRandomSeed(seed);
    // Taken before the shuffle, since the other sprite has to end up exactly here.
    const ka::TPoint first = TopLeft(0);
    CallProcedure("shuffle", {NewString("g")});
    EXPECT_EQ(TopLeft(1), first);
    EXPECT_NE(TopLeft(0), first);
  }
  EXPECT_EQ(TopLeft(2), (ka::TPoint{99, 99}));
}

// The five places differ, so comparing sets also catches two sprites put on the same place: the
// set would then have four entries.
TEST_F(GeometryTest, ShufflingALargerGroupPermutesItsPlacesAndMovesAtLeastTwo) {
  std::set<std::pair<int, int>> places;
  for (int i = 0; i < 5; ++i) {
    Make(i * 20, i, 10, 10, "g");
    places.insert({i * 20, i});
  }
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    ka::SetRandomSeed(seed);
    std::vector<ka::TPoint> before;
    for (int i = 0; i < 5; ++i) before.push_back(TopLeft(i));
    CallProcedure("shuffle", {NewString("g")});
    std::set<std::pair<int, int>> after;
    int moved = 0;
    for (int i = 0; i < 5; ++i) {
      after.insert({TopLeft(i).X, TopLeft(i).Y});
      // Adds 1 for a sprite that changed its place. A permutation other than the identity moves at
      // least two.
      moved += TopLeft(i) != before[static_cast<size_t>(i)];
    }
    EXPECT_EQ(after, places);
    EXPECT_GE(moved, 2);
  }
}

// The position is stored as two numbers with a blank between them, sign included. Sprites without
// any group are written too.
TEST_F(GeometryTest, StoreSpritePositionsWritesEachSpritesProperty) {
  const int a = Make(10, -20, 1, 1, "");
  const int b = Make(0, 7, 1, 1, "");
  CallProcedure("store");
  EXPECT_EQ(GetTextValue(S(a).PropertyText(), "_storedPosition"), "10 -20");
  EXPECT_EQ(GetTextValue(S(b).PropertyText(), "_storedPosition"), "0 7");
}

// A row of five 10 x 10 slots, 20 apart, and bubbles on the slots the test names; the dropped
// sprite was dragged from (200, 200) onto a slot.
class HitTest : public GeometryTest {
 protected:
  // Bubbles are keyed by their starting slot, so after a move bubbles[1] still means the one that
  // began on slot 1.
  void MakeRow(const std::vector<int>& bubbleSlots) {
    for (int i = 0; i < 5; ++i) row.push_back(Make(i * 20, 0, 10, 10, "row"));
    for (int i : bubbleSlots) bubbles[i] = Make(i * 20, 0, 10, 10, "bub");
  }
  // The dropped sprite is in the bubble group as well and lies right on the slot, so the occupant
  // has to be told apart from it.
  int Drop(int slot) {
    dropped = Make(slot * 20, 0, 10, 10, "bub");
    return dropped;
  }
  // The slots carry one of the two group names passed here. The point (205, 205) is the centre of
  // a 10 x 10 sprite at (200, 200), where the drag began.
  void Hit(int op) { CallProcedure("hit", {dropped, NewString("other|row"), NewString("bub"), op, 205, 205}); }
  ka::TPoint SlotCentre(int slot) { return Centre(row.at(static_cast<size_t>(slot))); }

  std::vector<int> row;
  std::map<int, int> bubbles;
  int dropped = -1;
};

// Slot 4 is free, so the bubbles on 1, 2 and 3 each move up by one to clear slot 1, and the one on
// slot 0 is not touched. The input stays locked from the hit to the tenth tick.
TEST_F(HitTest, InsertingShiftsTheBubblesTowardsTheFreeSlotAbove) {
  MakeRow({0, 1, 2, 3});
  Drop(1);
  Hit(0);
  EXPECT_TRUE(inputLock.IsLocked());
  EXPECT_TRUE(System().HitAnimationRunning());
  EXPECT_EQ(HitTimer().Interval(), 30);
  EXPECT_EQ(RunTimer(HitTimer()), 10);
  EXPECT_FALSE(inputLock.IsLocked());
  EXPECT_FALSE(System().HitAnimationRunning());
  EXPECT_EQ(Centre(bubbles[0]), SlotCentre(0));
  EXPECT_EQ(Centre(bubbles[1]), SlotCentre(2));
  EXPECT_EQ(Centre(bubbles[2]), SlotCentre(3));
  EXPECT_EQ(Centre(bubbles[3]), SlotCentre(4));
  EXPECT_EQ(Centre(dropped), SlotCentre(1)) << "the dropped sprite stays";
}

// Slot 4 above is taken and slot 2 below is free, so just the bubble on slot 3 has to move.
TEST_F(HitTest, InsertingShiftsTheBubblesTowardsTheNearestFreeSlotBelow) {
  MakeRow({0, 1, 3, 4});
  Drop(3);
  Hit(0);
  RunTimer(HitTimer());
  EXPECT_EQ(Centre(bubbles[3]), SlotCentre(2));
  EXPECT_EQ(Centre(bubbles[4]), SlotCentre(4));
  EXPECT_EQ(Centre(bubbles[1]), SlotCentre(1));
  EXPECT_EQ(Centre(dropped), SlotCentre(3));
}

// With no free slot an insertion ends like a cancel: the dropped sprite goes back and the row
// stays as it was.
TEST_F(HitTest, InsertingIntoAFullRowSendsTheDroppedSpriteBack) {
  MakeRow({0, 1, 2, 3, 4});
  Drop(2);
  Hit(0);
  RunTimer(HitTimer());
  EXPECT_EQ(Centre(dropped), (ka::TPoint{205, 205}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Centre(bubbles[i]), SlotCentre(i));
}

TEST_F(HitTest, SwappingSendsTheOccupantWhereTheDroppedSpriteCameFrom) {
  MakeRow({0, 1});
  // Made after the bubbles, so the occupant has to be moved past it in the background's order.
  // Without it the occupant would already be next to last and the order check would prove nothing.
  Make(300, 300, 10, 10, "");
  Drop(1);
  Hit(1);
  const int count = background.SpriteCount();
  // Both sprites of the swap are brought to the end of the order, the dropped one last.
  EXPECT_EQ(background.Sprites(count - 1), &S(dropped).Sprite());
  EXPECT_EQ(background.Sprites(count - 2), &S(bubbles[1]).Sprite());
  RunTimer(HitTimer());
  EXPECT_EQ(Centre(bubbles[1]), (ka::TPoint{205, 205}));
  EXPECT_EQ(Centre(dropped), SlotCentre(1));
  EXPECT_FALSE(inputLock.IsLocked());
}

TEST_F(HitTest, CancellingSendsTheDroppedSpriteBack) {
  MakeRow({0, 1});
  Drop(1);
  Hit(2);
  RunTimer(HitTimer());
  EXPECT_EQ(Centre(dropped), (ka::TPoint{205, 205}));
  EXPECT_EQ(Centre(bubbles[1]), SlotCentre(1));
}

TEST_F(HitTest, NothingHappensOnAFreeSlotOrForAnUnknownOperation) {
  MakeRow({0, 1});
  Drop(2);
  Hit(0);
  EXPECT_FALSE(System().HitAnimationRunning()) << "a free slot";
  CallProcedure("hitNothing");
  // Sent directly, because the Hit helper always passes both groups. First the slot groups are
  // empty, then the bubble group.
  Send(System().Handle(), protocol::System::kHit, {H(dropped), NewString(""), NewString("bub"), 0, 0, 0});
  Send(System().Handle(), protocol::System::kHit, {H(dropped), NewString("row"), NewString(""), 0, 0, 0});
  // Now the sprite lies on an occupied slot, so the unknown operation is the one reason left for
  // nothing to happen.
  S(dropped).SetCenterPoint(SlotCentre(1));
  Hit(3);
  EXPECT_FALSE(System().HitAnimationRunning()) << "an operation other than the three";
  EXPECT_FALSE(HitTimer().Enabled());
  EXPECT_EQ(inputLock.locks, 0) << "the input never locked";
  EXPECT_EQ(Centre(bubbles[1]), SlotCentre(1));
}

// The slots are in both "row" and "other" and the hit names both, so they do not count as slots. A
// cancel would otherwise send the dropped sprite back from the occupied slot.
TEST_F(HitTest, ASlotMustShareExactlyOneNameWithTheSlotGroups) {
  for (int i = 0; i < 2; ++i) row.push_back(Make(i * 20, 0, 10, 10, "row|other"));
  bubbles[1] = Make(20, 0, 10, 10, "bub");
  Drop(1);
  Hit(2);
  EXPECT_FALSE(System().HitAnimationRunning());
}

TEST_F(HitTest, TheHitAnimationRoundsHalvesUp) {
  // Two slots 5 apart: the bubble moves by 0.5 a step.
  row.push_back(Make(0, 0, 10, 10, "row"));
  // The drop lands on this slot, so its bubble has to go to the free one at 0, from centre 10 to
  // centre 5.
  row.push_back(Make(5, 0, 10, 10, "row"));
  bubbles[1] = Make(5, 0, 10, 10, "bub");
  dropped = Make(5, 0, 10, 10, "bub");
  Hit(0);
  std::vector<int32_t> xs;
  while (HitTimer().Fire()) xs.push_back(Centre(bubbles[1]).X);
  // The exact values are 9.5, 9, 8.5 and so on, with each half going up. Rounding to even, as the
  // collision slide does, would turn 8.5 into 8.
  EXPECT_EQ(xs, (std::vector<int32_t>{10, 9, 9, 8, 8, 7, 7, 6, 6, 5}));
}

// One bubble goes after the first tick and all remaining sprites after the second. The animation
// still has to run to its last tick, because that is where the input is unlocked.
TEST_F(HitTest, SpritesThatGoDuringTheAnimationAreLeftOutAndTheInputComesBack) {
  MakeRow({0, 1, 2, 3});
  Drop(1);
  Hit(0);
  HitTimer().Fire();
  Send(H(bubbles[2]), kMsgDestroy);
  HitTimer().Fire();
  Manager().DestroySceneObjects();
  // Two of the ten ticks have been used, so eight are left even with no sprite to move.
  EXPECT_EQ(RunTimer(HitTimer()), 8);
  EXPECT_FALSE(inputLock.IsLocked());
  EXPECT_EQ(background.SpriteCount(), 0);
}

TEST_F(HitTest, ASecondHitTakesTheAnimationOver) {
  MakeRow({0, 1, 2, 3});
  Drop(1);
  Hit(0);
  for (int i = 0; i < 3; ++i) HitTimer().Fire();
  const ka::TPoint stopped = Centre(bubbles[1]);
  // Drop overwrites the index of the dropped sprite, so the first one is kept for the check at the
  // end.
  const int first = dropped;
  Drop(0);
  Hit(2);
  // Ten ticks and not the seven that were left: the second hit starts its own count. One completed
  // animation is enough to unlock the input after two hits.
  EXPECT_EQ(RunTimer(HitTimer()), 10);
  EXPECT_EQ(Centre(bubbles[1]), stopped) << "the first animation stops where it was";
  EXPECT_EQ(Centre(dropped), (ka::TPoint{205, 205}));
  EXPECT_EQ(Centre(first), SlotCentre(1));
  EXPECT_FALSE(inputLock.IsLocked());
}

}  // namespace
}  // namespace vx::test
