/*
 * Checks the ordered sprite list and the search for the sprite under the mouse. The first tests
 * cover order, removal and the refusal of bad indexes. The hit cases build the same stack of three
 * sprites, let a case change it, and compare the name of the sprite that TopmostSpriteAt returns.
 * The list is handed raw pointers from owners that live in the test.
 */
#include "ka/sprite_list.h"

#include <gtest/gtest.h>

#include <string>

#include "ka/ka_list2.h"
#include "ka/test_sprite.h"

namespace ka {
namespace {

using test::MakeTestSprite;
using test::TTestSprite;
using test::TTestSpriteOwner;

TEST(SpriteList, KeepsTheOrderItIsGiven) {
  TTestSpriteOwner a = MakeTestSprite(0, 0, 1, 1, 0);
  TTestSpriteOwner b = MakeTestSprite(0, 0, 1, 1, 0);
  TTestSpriteOwner c = MakeTestSprite(0, 0, 1, 1, 0);
  TSpriteList list;
  list.Add(a.get());
  list.Add(b.get());
  // Inserting at 0 pushes the others up by one, which puts a at index 1 and b at index 2.
  list.Insert(0, c.get());
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Items(0), c.get());
  EXPECT_EQ(list.Items(2), b.get());
  EXPECT_EQ(list.IndexOf(a.get()), 1);
  list.Remove(a.get());
  EXPECT_EQ(list.IndexOf(a.get()), -1);
  EXPECT_EQ(list.Count(), 2);
  // Removing a sprite that is no longer in the list changes nothing and raises nothing.
  list.Remove(a.get());
  EXPECT_EQ(list.Count(), 2);
}

TEST(SpriteList, IndexesOutsideTheListAreRefused) {
  TTestSpriteOwner a = MakeTestSprite(0, 0, 1, 1, 0);
  TSpriteList list;
  list.Add(a.get());
  EXPECT_THROW(list.Items(1), EListIndexError);
  EXPECT_THROW(list.Items(-1), EListIndexError);
  EXPECT_THROW(list.Insert(2, a.get()), EListIndexError);
  try {
    list.Items(7);
    FAIL();
  } catch (const EListIndexError& error) {
    EXPECT_EQ(error.Message(), "List index out of bounds (7)");
  }
}

// Three sprites stacked at the same place, bottom to top: "bottom" 0..20, "middle" 5..15 and
// "top" 8..12 (both ways). Each case changes the stack and names who the mouse meets.
struct HitCase {
  const char* name;
  // A plain function pointer can take only lambdas without captures, so the sprites to change
  // arrive as parameters.
  void (*arrange)(TTestSprite& bottom, TTestSprite& middle, TTestSprite& top);
  int x, y;
  const char* expected;  // "", "bottom", "middle" or "top"
};

class TopmostSpriteAtTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(TopmostSpriteAtTest, FindsTheSpriteTheMouseMeets) {
  TTestSpriteOwner bottom = MakeTestSprite(0, 0, 20, 20, 0);
  TTestSpriteOwner middle = MakeTestSprite(5, 5, 10, 10, 0);
  TTestSpriteOwner top = MakeTestSprite(8, 8, 4, 4, 0);
  GetParam().arrange(*bottom, *middle, *top);
  TSpriteList list;
  // The order of these calls is the stacking order: the last sprite added lies on top.
  list.Add(bottom.get());
  list.Add(middle.get());
  list.Add(top.get());
  const TSprite* found = TopmostSpriteAt(list, {GetParam().x, GetParam().y});
  // A null result matches none of the three and becomes the empty name.
  const std::string name = found == bottom.get()   ? "bottom"
                           : found == middle.get() ? "middle"
                           : found == top.get()    ? "top"
                                                   : "";
  EXPECT_EQ(name, GetParam().expected);
}

void AsBuilt(TTestSprite&, TTestSprite&, TTestSprite&) {}

// An invisible sprite, one not visible to the mouse, or one that refuses the point lets the search
// go on below. A disabled sprite that accepts the point ends it with no result. The hole is
// measured from the sprite's own corner: with top at (8,8), the point (9,9) is (1,1) and falls in
// the hole 0..2, while (10,10) is (2,2), already past its excluded edge.
INSTANTIATE_TEST_SUITE_P(
    SpriteList, TopmostSpriteAtTest,
    ::testing::Values(
        HitCase{"Topmost", AsBuilt, 9, 9, "top"},
        HitCase{"OnlyTheLowerOnes", AsBuilt, 6, 6, "middle"},
        HitCase{"RightEdgeIsOutside", AsBuilt, 12, 9, "middle"},
        HitCase{"LeftEdgeIsInside", AsBuilt, 8, 9, "top"},
        HitCase{"Nothing", AsBuilt, 25, 5, ""},
        HitCase{"InvisibleLetsThrough", [](TTestSprite&, TTestSprite&, TTestSprite& t) { t.SetVisible(false); }, 9, 9,
                "middle"},
        HitCase{"NotVisibleToMouseLetsThrough",
                [](TTestSprite&, TTestSprite&, TTestSprite& t) { t.SetVisibleToMouse(false); }, 9, 9, "middle"},
        HitCase{"DisabledHidesTheSpritesBelow", [](TTestSprite&, TTestSprite&, TTestSprite& t) { t.SetEnabled(false); },
                9, 9, ""},
        HitCase{"DisabledBelowDoesNotMatter", [](TTestSprite& b, TTestSprite&, TTestSprite&) { b.SetEnabled(false); },
                9, 9, "top"},
        HitCase{"RefusedByItsOwnHitTest",
                [](TTestSprite&, TTestSprite&, TTestSprite& t) { t.hole = TRect{0, 0, 2, 2}; }, 9, 9, "middle"},
        HitCase{"AcceptedBesideTheHole",
                [](TTestSprite&, TTestSprite&, TTestSprite& t) { t.hole = TRect{0, 0, 2, 2}; }, 10, 10, "top"},
        HitCase{"DisabledButRefusingLetsThrough",
                [](TTestSprite&, TTestSprite&, TTestSprite& t) {
                  // This hole covers the whole 4 x 4 sprite, so it refuses the point. The result
                  // "middle" shows that a refusal counts before the disabled state does.
                  t.hole = TRect{0, 0, 4, 4};
                  t.SetEnabled(false);
                },
                9, 9, "middle"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ka
