#include "vexa/graphics/person.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <string>
#include <vector>

#include "platform/graphics/qt_color.h"
#include "vexa/graphics/mouse_events.h"

namespace vx {
namespace {

struct RegionCase {
  const char* name;
  int red, green, blue;
  int expected;
};

class PersonRegionTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(PersonRegionTest, ChannelsAbove128AreTestedRedGreenBlue) {
  EXPECT_EQ(PersonRegionOfColor(plat::RgbColor(GetParam().red, GetParam().green, GetParam().blue)),
            GetParam().expected);
}

// The first channel above 128 decides, not the strongest: 100, 200, 250 is region 1 although blue
// is higher. In 128, 128, 129 the first two sit exactly on the threshold and are passed over,
// which leaves blue.
INSTANTIATE_TEST_SUITE_P(Person, PersonRegionTest,
                         ::testing::Values(RegionCase{"RedFirst", 200, 200, 200, 0},
                                           RegionCase{"Green", 100, 200, 250, 1},
                                           RegionCase{"Blue", 128, 128, 129, 2},
                                           RegionCase{"ExactlyTheThresholdDoesNotCount", 128, 128, 128,
                                                      kNoPersonRegion},
                                           RegionCase{"Black", 0, 0, 0, kNoPersonRegion},
                                           RegionCase{"RedJustAbove", 129, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 20 x 10 hit map: red left, green middle, grey right (no region).
plat::Bitmap HitMap() {
  plat::Bitmap map(20, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      // Columns 0 to 4 are red, 5 to 9 green and 10 to 19 grey. At 90 the grey stays below the
      // threshold in all three channels.
      map.SetPixel(x, y, x < 5 ? plat::kRed : x < 10 ? plat::kGreen : plat::RgbColor(90, 90, 90));
    }
  }
  return map;
}

class PersonClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    person.SetHitMap(HitMap());
    person.OnMouseDown = [this](TVxPerson&, plat::MouseButton, const plat::ShiftState&, int x, int y) {
      log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    };
    person.OnRegionClick = [this](TVxPerson&, int region) { log.push_back("region " + std::to_string(region)); };
    // The widget is made larger than the 20 by 10 map, so a press can hit the widget and still
    // miss the map.
    person.resize(40, 40);
  }

  TVxPerson person;
  std::vector<std::string> log;
};

TEST_F(PersonClickTest, APressIsSortedIntoItsRegionAfterTheMouseDown) {
  test::Press(person, 2, 3);
  test::Press(person, 7, 3, Qt::RightButton);
  test::Press(person, 15, 3);
  // The press with the right button gets its region as well, and the one on grey is logged as a
  // mouse down alone.
  EXPECT_EQ(log, (std::vector<std::string>{"down 2,3", "region 0", "down 7,3", "region 1", "down 15,3"}));
}

TEST_F(PersonClickTest, APressOutsideTheHitMapHasNoRegion) {
  test::Press(person, 30, 3);
  // Column 3 would be red, but row 30 lies below the map's ten rows, so both coordinates have to
  // be checked.
  test::Press(person, 3, 30);
  EXPECT_EQ(log, (std::vector<std::string>{"down 30,3", "down 3,30"}));
}

TEST_F(PersonClickTest, WithoutAHitMapThereAreNoRegions) {
  // An empty bitmap takes away the map set up by the fixture; the mouse down must still be
  // reported.
  person.SetHitMap(plat::Bitmap());
  test::Press(person, 2, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"down 2,3"}));
}

// A handler that destroys the person it serves: nothing fires after it, the person stays until
// the press returns and is freed then (a use-after-free would show under ASan).
struct DestroyingHandlerCase {
  const char* name;
  bool byMouseDown;  // else by the region click
  std::vector<std::string> events;
};

class PersonDestroyedByItsHandler : public ::testing::TestWithParam<DestroyingHandlerCase> {};

TEST_P(PersonDestroyedByItsHandler, FiresNothingMoreAndIsFreedWhenThePressReturns) {
  QWidget parent;  // frees a person that was never destroyed
  QPointer<TVxPerson> person = new TVxPerson(&parent);
  person->resize(40, 40);
  person->SetHitMap(HitMap());
  std::vector<std::string> events;
  bool keptDuringThePress = false;
  auto fired = [&](TVxPerson& sender, const std::string& what, bool destroying) {
    events.push_back(what);
    if (!destroying) return;
    sender.Destroy();
    keptDuringThePress = !person.isNull() && sender.isHidden();
  };
  const bool byMouseDown = GetParam().byMouseDown;
  person->OnMouseDown = [&](TVxPerson& sender, plat::MouseButton, const plat::ShiftState&, int, int) {
    fired(sender, "down", byMouseDown);
  };
  person->OnRegionClick = [&](TVxPerson& sender, int region) {
    fired(sender, "region " + std::to_string(region), !byMouseDown);
  };
  test::Press(*person, 2, 3);
  EXPECT_EQ(events, GetParam().events);
  EXPECT_TRUE(keptDuringThePress);
  EXPECT_TRUE(person.isNull());
}

INSTANTIATE_TEST_SUITE_P(Person, PersonDestroyedByItsHandler,
                         ::testing::Values(DestroyingHandlerCase{"ByItsMouseDownBeforeTheRegion", true, {"down"}},
                                           DestroyingHandlerCase{"ByItsRegionClick", false, {"down", "region 0"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Person, TakesThePicturesSizeAndShowsIt) {
  TVxPerson person;
  EXPECT_EQ(person.geometry(), QRect(0, 0, 32, 32));
  person.move(5, 6);
  plat::Bitmap picture(50, 40);
  picture.SetPixel(49, 39, plat::kBlue);
  person.SetPicture(picture);
  EXPECT_EQ(person.geometry(), QRect(5, 6, 50, 40));
  // An empty picture leaves the size as it was, so the widget does not collapse.
  person.SetPicture(plat::Bitmap());
  EXPECT_EQ(person.size(), QSize(50, 40));
  person.SetPicture(picture);
  const QImage shown = person.grab().toImage();
  EXPECT_EQ(plat::FromQRgb(shown.pixel(49, 39)), plat::kBlue);
  // A pixel of the picture that was not set shows as white.
  EXPECT_EQ(plat::FromQRgb(shown.pixel(0, 0)), plat::kWhite);
  EXPECT_TRUE(person.testAttribute(Qt::WA_OpaquePaintEvent));
}

}  // namespace
}  // namespace vx
