// The picture (class 18) and person (class 10) objects as the course program drives them: made by
// the System object on the scene background, their pictures, places and texts, the mouse-up and
// region events reaching their routines, a picture that destroys itself in its own mouse-up, and
// every message against the protocol.

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sprite_world.h"
#include "support/picture_writer.h"
#include "vexa/graphics/button.h"
#include "vexa/graphics/person.h"
#include "vexa/objects/classes/person_object.h"
#include "vexa/objects/classes/picture_object.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

// A 24-bit BMP of one colour ($00RRGGBB bytes as B, G, R); rows padded to four bytes.
std::string SolidBmp(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
  vexa_test::BmpSpec bmp;
  bmp.width = width;
  bmp.height = height;
  std::string row;
  for (int x = 0; x < width; ++x) row += std::string{static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
  row.resize((row.size() + 3) / 4 * 4, '\0');
  for (int y = 0; y < height; ++y) bmp.pixels += row;
  return vexa_test::WriteBmp(bmp);
}

constexpr std::string_view kControls = R"(
  var Picture picture;
  var Person person;
  var Picture sender;
  var int button;
  var int shift;
  var int x;
  var int y;
  var int ups;
  var Person regionSender;
  var int region = -1;
  var int regions;
  proc onMouseUp(Picture p, int b, int s, int px, int py) { sender = p; button = b; shift = s; x = px; y = py; ups++; }
  proc onRegion(Person p, int r) { regionSender = p; region = r; regions++; }
  proc destroyItself(Picture p, int b, int s, int px, int py) { destroy(p); ups++; }
  proc main() {
    picture = sys.createPicture();
    person = sys.createPerson();
  }
  proc loadPicture(str image) { picture.loadImage(image); }
  proc placePicture() { picture.setLeft(30); picture.setTop(40); }
  proc boundPicture() { picture.setBounds(1, 2, 3, 4); }
  proc withMouseUp() { picture.setMouseUpRoutine(&onMouseUp); }
  proc closingItself() { picture.setMouseUpRoutine(&destroyItself); }
  proc loadPerson() { person.loadPicture("face.img"); person.loadHitMap("regions.img"); person.setPosition(50, 60); }
  proc withRegions() { person.setRegionRoutine(&onRegion); }
  func str texts() {
    person.setText1("one");
    person.setText2("two");
    person.setText3("three");
    return person.getText1() + person.getText2() + person.getText3();
  }
)";

class PicturePersonObjectsTest : public SpriteWorldTest {
 protected:
  void SetUp() override {
    WriteMediaFile("card.bmp", SolidBmp(40, 30, 0x20, 0x40, 0x60));
    WriteMediaFile("face.bmp", SolidBmp(30, 20, 0x80, 0x80, 0x80));
    // Left half red (region 0), right half blue (region 2).
    vexa_test::BmpSpec regions;
    regions.width = 30;
    regions.height = 20;
    std::string row;
    for (int x = 0; x < 30; ++x) row += x < 15 ? std::string("\x00\x00\xFF", 3) : std::string("\xFF\x00\x00", 3);
    row.resize(92, '\0');
    for (int y = 0; y < 20; ++y) regions.pixels += row;
    WriteMediaFile("regions.bmp", vexa_test::WriteBmp(regions));
    ASSERT_TRUE(Load(std::string(kControls)));
    background.show();
  }

  TVxButton& Button() { return dynamic_cast<TVxPictureObject&>(*Manager().Find(Global("picture"))).Button(); }
  TVxPerson& PersonControl() { return dynamic_cast<TVxPersonObject&>(*Manager().Find(Global("person"))).Person(); }
};

TEST_F(PicturePersonObjectsTest, SystemMessagesMakeSceneScopedControlsOnTheBackground) {
  for (const char* global : {"picture", "person"}) {
    const TVxObject* object = Manager().Find(Global(global));
    ASSERT_NE(object, nullptr) << global;
    EXPECT_TRUE(object->SceneScoped()) << global;
  }
  EXPECT_EQ(Manager().Find(Global("picture"))->ClassIndex(), TVxPictureObject::kClassIndex);
  EXPECT_EQ(Manager().Find(Global("person"))->ClassIndex(), TVxPersonObject::kClassIndex);
  EXPECT_EQ(Button().parentWidget(), &background);
  EXPECT_EQ(Button().geometry(), QRect(0, 0, 32, 32));
  EXPECT_EQ(PersonControl().parentWidget(), &background);
  EXPECT_EQ(PersonControl().geometry(), QRect(0, 0, 32, 32));
}

TEST_F(PicturePersonObjectsTest, APictureTakesItsImagesSizeAndItsPlace) {
  CallProcedure("loadPicture", {NewString("card.img")});
  EXPECT_EQ(Button().geometry(), QRect(0, 0, 40, 30));
  CallProcedure("placePicture");
  EXPECT_EQ(Button().geometry(), QRect(30, 40, 40, 30));
  CallProcedure("boundPicture");
  EXPECT_EQ(Button().geometry(), QRect(1, 2, 3, 4));
}

TEST_F(PicturePersonObjectsTest, AMissingImageIsTheResourceError) {
  EXPECT_EQ(TryFunction("loadPicture", {NewString("gone.img")}), std::nullopt);
  ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
  EXPECT_NE(boxes.MessageBoxes()[0].second.find("gone"), std::string::npos) << boxes.MessageBoxes()[0].second;
  EXPECT_EQ(Button().geometry(), QRect(0, 0, 32, 32));
}

TEST_F(PicturePersonObjectsTest, TheMouseUpRoutineGetsTheButtonShiftAndPoint) {
  CallProcedure("loadPicture", {NewString("card.img")});
  CallProcedure("withMouseUp");
  QTest::mouseClick(&Button(), Qt::RightButton, Qt::ShiftModifier, QPoint(7, 9));
  EXPECT_EQ(Global("ups"), 1);
  EXPECT_EQ(Global("sender"), Global("picture"));
  EXPECT_EQ(Global("button"), 1);
  EXPECT_EQ(Global("shift") & 1, 1);
  EXPECT_EQ(Global("x"), 7);
  EXPECT_EQ(Global("y"), 9);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The help box's close button: the object and its button go, and nothing touches them after.
TEST_F(PicturePersonObjectsTest, APictureThatDestroysItselfInItsMouseUpGoesSafely) {
  CallProcedure("loadPicture", {NewString("card.img")});
  CallProcedure("closingItself");
  QPointer<TVxButton> button = &Button();
  const TVxHandle picture = Global("picture");
  QTest::mouseClick(button.data(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(Global("ups"), 1);
  EXPECT_EQ(Manager().Find(picture), nullptr);
  EXPECT_TRUE(button.isNull()) << "the button is freed once its event returned";
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PicturePersonObjectsTest, APersonsRegionReachesItsRoutine) {
  CallProcedure("loadPerson");
  CallProcedure("withRegions");
  EXPECT_EQ(PersonControl().geometry(), QRect(50, 60, 30, 20));
  QTest::mouseClick(&PersonControl(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_EQ(Global("region"), 0);
  EXPECT_EQ(Global("regionSender"), Global("person"));
  QTest::mouseClick(&PersonControl(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 3));
  EXPECT_EQ(Global("region"), 2);
  EXPECT_EQ(Global("regions"), 2);
}

TEST_F(PicturePersonObjectsTest, APersonKeepsThreeTexts) {
  EXPECT_EQ(TakeText(CallFunction("texts")), "onetwothree");
}

TEST_F(PicturePersonObjectsTest, SceneChangeTakesBothControlsAway) {
  QPointer<TVxButton> button = &Button();
  QPointer<TVxPerson> person = &PersonControl();
  Manager().DestroySceneObjects();
  EXPECT_TRUE(button.isNull());
  EXPECT_TRUE(person.isNull());
}

// Every message that the protocol declares for the two classes, sent with arguments of its
// declared kinds: each handler pops and pushes exactly what it declares.
TEST_F(PicturePersonObjectsTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  const int strings = LiveObjects(protocol::String::kClass);
  const int sent = WalkMessages(Global("picture"), protocol::Picture::kClass, "card.img") +
                   WalkMessages(Global("person"), protocol::Person::kClass, "face.img");
  EXPECT_EQ(sent, 15);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(LiveObjects(protocol::String::kClass), strings);
}

}  // namespace
}  // namespace vx::test
