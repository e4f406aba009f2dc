// The text and font objects: the sprite's caption and its font as the course program sets
// them, what the scene then shows, and the companions' lives beside their sprite.

#include <gtest/gtest.h>

#include <string>

#include "sprite_world.h"
#include "vexa/graphics/scene_initial_props.h"
#include "vexa/objects/classes/font_object.h"
#include "vexa/objects/classes/text_object.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

// A black 200 x 40 box at (0, 0) with the caption "WWWWWW" in the scene's caption font.
constexpr std::string_view kCaptionedSprite = R"(
  var Sprite sprite;
  var Text text;
  var Font font;
  proc main() {
    sprite = sys.createSprite();
    sprite.setBounds(0, 0, 200, 40);
    sprite.setStoredWidth(200);
    sprite.setStoredHeight(40);
    sprite.setFilled(true);
    sprite.setFillColor(0);
    sprite.setCaption("WWWWWW");
    text = sprite.getTextObject();
    font = text.getFont();
  }
  proc alignRight() { text.setHorzAlignment(2); }
  proc makeRed() { font.setColor($0000FF); }
  proc makeBig() { font.setSize(24); }
  proc setText(str s) { text.setText(s); }
  func str getText() { return text.getText(); }
  func int horzAlignment(int value) { text.setHorzAlignment(value); return text.getHorzAlignment(); }
  func int vertAlignment(int value) { text.setVertAlignment(value); return text.getVertAlignment(); }
  func int style(int bits) { font.setStyle(bits); return font.getStyle(); }
  func bool sameCompanions() { return sprite.getTextObject() == text && text.getFont() == font; }
)";

// Both counting helpers work on the area of the 200 x 40 box that kCaptionedSprite places at the
// scene's origin, so their coordinates hold only while that box stays at (0, 0). Since the box is
// filled with black, every pixel in it that isn't black comes from the caption.
class TextFontTest : public SpriteWorldTest {
 protected:
  // Pixels of the box that the test's predicate accepts, in columns from left to right.
  template <class Accept>
  int CountPixels(int left, int right, Accept accept) {
    // Called as a statement, with no use of a result: the loops below read the back buffer
    // directly, right after the scene has been asked for a pixel.
    ScenePixel(0, 0);
    int count = 0;
    for (int y = 0; y < 40; ++y) {
      // The left column is included and the right one is not, so (0, 100) and (100, 200) split the
      // box into halves that share no pixel.
      for (int x = left; x < right; ++x) count += accept(background.BackBuffer().Pixel(x, y)) ? 1 : 0;
    }
    return count;
  }
  static bool Lit(plat::Color colour) { return colour != plat::kBlack; }
  // Red is the low byte, as in the $0000FF that makeRed sends: 0xFF is above 0x80 and the green
  // byte 0 is below 0x40. White fails because its green byte is 0xFF. The limits leave room for
  // the darker blended pixels at the edges of letters; blue is not looked at.
  static bool Reddish(plat::Color colour) { return (colour & 0xFF) > 0x80 && (colour >> 8 & 0xFF) < 0x40; }

  // Counts the pixel rows that hold at least one lit pixel, a measure of the caption's height that
  // doesn't depend on how many letters it has or where they stand.
  int Rows() {
    ScenePixel(0, 0);
    int rows = 0;
    for (int y = 0; y < 40; ++y) {
      bool lit = false;
      for (int x = 0; x < 200; ++x) lit = lit || Lit(background.BackBuffer().Pixel(x, y));
      rows += lit ? 1 : 0;
    }
    return rows;
  }
};

TEST_F(TextFontTest, CaptionMessagesChangeWhatTheSceneShows) {
  ASSERT_TRUE(Load(std::string(kCaptionedSprite)));
  // Six letters in the caption font have to fit into half of the box, otherwise the empty-half
  // checks here and after alignRight could not hold.
  const int leftBefore = CountPixels(0, 100, Lit);
  EXPECT_GT(leftBefore, 0) << "the caption starts at the left";
  EXPECT_EQ(CountPixels(100, 200, Lit), 0);

  CallProcedure("alignRight");
  EXPECT_EQ(CountPixels(0, 100, Lit), 0);
  EXPECT_GT(CountPixels(100, 200, Lit), 0);
  // Taken before the colour changes, so that the reddish pixels found after makeRed can only come
  // from the font object.
  EXPECT_EQ(CountPixels(0, 200, Reddish), 0);

  CallProcedure("makeRed");
  EXPECT_GT(CountPixels(100, 200, Reddish), 0) << "the font object's colour is the caption's";

  // Measured after the alignment and colour changes, so the size is the only thing that differs
  // between the two row counts.
  const int smallRows = Rows();
  CallProcedure("makeBig");
  EXPECT_GT(Rows(), smallRows);
}

TEST_F(TextFontTest, TextKeepsItsLineBreakMarkersAndSplitsAtThem) {
  ASSERT_TRUE(Load(std::string(kCaptionedSprite)));
  CallProcedure("setText", {NewString("one<BR>two")});
  EXPECT_EQ(TakeText(CallFunction("getText")), "one<BR>two");
  // The script reads back the text with its marker, while the caption's line list holds the parts
  // without it: one string for getText, two lines for drawing.
  EXPECT_EQ(SpriteIn("sprite").Sprite().Caption().Lines(), (std::vector<std::string>{"one", "two"}));
}

// One row serves both axes: value is what the script sends, read is what the getter then returns,
// and stored is what the caption holds. Left therefore also stands for top, and Right for bottom.
struct AlignmentCase {
  const char* name;
  int32_t value;
  int32_t read;
  ka::TAlignment stored;
};

// TextFontTest is already a gtest fixture, so only the parameter interface is mixed in; TEST_P
// needs both.
class AlignmentTest : public TextFontTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(AlignmentTest, TranslatesScriptValues) {
  ASSERT_TRUE(Load(std::string(kCaptionedSprite)));
  const AlignmentCase& c = GetParam();
  // Bound before the script calls, so it has to refer to the live caption; a copy would not show
  // what the setters change.
  const ka::TDrawText& caption = SpriteIn("sprite").Sprite().Caption();
  EXPECT_EQ(CallFunction("horzAlignment", {c.value}), c.read);
  EXPECT_EQ(caption.HorzAlignment(), c.stored);
  // The vertical axis starts at Center, so expecting Left for 7 and -1 proves that an unknown
  // value is stored as Left and not just ignored. The horizontal axis starts at Left and could not
  // tell the two apart.
  EXPECT_EQ(CallFunction("vertAlignment", {c.value}), c.read);
  EXPECT_EQ(caption.VertAlignment(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    TextObject, AlignmentTest,
    ::testing::Values(AlignmentCase{"LeftOrTop", 0, 0, ka::TAlignment::Left},
                      AlignmentCase{"Centre", 1, 1, ka::TAlignment::Center},
                      AlignmentCase{"RightOrBottom", 2, 2, ka::TAlignment::Right},
                      AlignmentCase{"OtherValue", 7, 0, ka::TAlignment::Left},
                      AlignmentCase{"Negative", -1, 0, ka::TAlignment::Left}),
    [](const auto& info) { return std::string(info.param.name); });

// The program never touches alignment or font, so these are the values a sprite's caption has from
// its creation.
TEST_F(TextFontTest, NewSpritesCaptionIsVerticallyCentredInTheScenesFont) {
  ASSERT_TRUE(Load(std::string(kCaptionedSprite)));
  const ka::TDrawText& caption = SpriteIn("sprite").Sprite().Caption();
  EXPECT_EQ(caption.VertAlignment(), ka::TAlignment::Center);
  EXPECT_EQ(caption.HorzAlignment(), ka::TAlignment::Left);
  EXPECT_EQ(caption.Font(), SceneInitialProps().Font());
}

TEST_F(TextFontTest, StyleKeepsTheFourBits) {
  ASSERT_TRUE(Load(std::string(kCaptionedSprite)));
  // 255 has all eight low bits set; only the low four survive, which gives 15.
  EXPECT_EQ(CallFunction("style", {255}), 15);
  EXPECT_EQ(SpriteIn("sprite").Sprite().Caption().Font().style,
            plat::kFontBold | plat::kFontItalic | plat::kFontUnderline | plat::kFontStrikeOut);
  // 18 is binary 10010: bit 16 is dropped and 2 remains. Since the style was 15 before, this also
  // shows that setStyle replaces the old bits and does not add to them.
  EXPECT_EQ(CallFunction("style", {16 + 2}), 2);
}

TEST_F(TextFontTest, FontObjectSetsAndReadsTheCaptionFont) {
  ASSERT_TRUE(Load(R"(
    var Font font;
    proc main() { font = sys.createSprite().getTextObject().getFont(); }
    proc setAll(str name, int size, int colour) { font.setName(name); font.setSize(size); font.setColor(colour); }
    func str name() { return font.getName(); }
    func int size() { return font.getSize(); }
    func int colour() { return font.getColor(); })"));
  CallProcedure("setAll", {NewString("Courier New"), 14, 0x00FF00});
  EXPECT_EQ(TakeText(CallFunction("name")), "Courier New");
  EXPECT_EQ(CallFunction("size"), 14);
  EXPECT_EQ(CallFunction("colour"), 0x00FF00);
  // The program keeps no variable for its sprite, so it is reached by its handle, 1. The cast to a
  // reference throws std::bad_cast if creation order changes and another class gets that handle.
  const plat::Font& caption = dynamic_cast<TVxSpriteObject&>(Manager().GetObject(1)).Sprite().Caption().Font();
  EXPECT_EQ(caption.name, "Courier New");
  EXPECT_EQ(caption.size, 14);
  EXPECT_EQ(caption.color, 0x00FF00);
}

TEST_F(TextFontTest, CompanionsKeepTheirHandlesAndDieWithTheirSprite) {
  ASSERT_TRUE(Load(std::string(kCaptionedSprite)));
  // The script asks for both companions a second time and compares handles, so a getter that made
  // a new object on each call would fail here.
  EXPECT_EQ(CallFunction("sameCompanions"), 1);
  // Neither companion is scene scoped, so the scene change reaches them through their sprite and
  // not on its own account.
  EXPECT_FALSE(Manager().Find(Global("text"))->SceneScoped());
  EXPECT_FALSE(Manager().Find(Global("font"))->SceneScoped());
  Manager().DestroySceneObjects();
  EXPECT_EQ(Manager().Find(Global("sprite")), nullptr);
  EXPECT_EQ(Manager().Find(Global("text")), nullptr);
  EXPECT_EQ(Manager().Find(Global("font")), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty()) << "each of the three is destroyed exactly once";
}

TEST_F(TextFontTest, ACompanionDestroyedByTheProgramIsNotDestroyedAgain) {
  ASSERT_TRUE(Load(std::string(kCaptionedSprite)));
  // Goes from the innermost object outwards: the text has to cope with a font that is already
  // gone, and the sprite with a missing text.
  Send(Global("font"), kMsgDestroy);
  Send(Global("text"), kMsgDestroy);
  Send(Global("sprite"), kMsgDestroy);
  EXPECT_EQ(LiveObjects(TVxSpriteObject::kClassIndex) + LiveObjects(TVxTextObject::kClassIndex) +
                LiveObjects(TVxFontObject::kClassIndex),
            0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Made directly by class index, without an owner: every message is answered and changes nothing.
TEST_F(TextFontTest, UnownedTextAndFontObjectsAnswerWithoutEffect) {
  ASSERT_TRUE(Load(""));
  const TVxHandle text = Manager().CreateObject(protocol::Text::kClass);
  // A text without a sprite still hands out a real font object, which is then just as unowned.
  const TVxHandle font = SendForResult(text, protocol::Text::kGetFont);
  ASSERT_NE(Manager().Find(font), nullptr);
  EXPECT_EQ(SendForResult(Manager().CreateObject(protocol::Font::kClass), protocol::Font::kGetSize), 0);

  using T = protocol::Text;
  // Each of these setters takes one integer. The 1 sent differs from the 0 that every getter below
  // must return, so a value that was kept would show up.
  for (int32_t setter : {T::kSetColor, T::kSetOpaque, T::kSetHorzAdjust, T::kSetHorzAlignment, T::kSetShadowColor,
                         T::kSetShadowDX, T::kSetShadowDY, T::kSetVertAdjust, T::kSetVertAlignment}) {
    Send(text, setter, {1});
  }
  Send(text, T::kSetText, {NewString("ignored")});
  for (int32_t getter : {T::kGetColor, T::kGetOpaque, T::kGetHorzAdjust, T::kGetHorzAlignment, T::kGetShadowColor,
                         T::kGetShadowDX, T::kGetShadowDY, T::kGetVertAdjust, T::kGetVertAlignment}) {
    EXPECT_EQ(SendForResult(text, getter), 0) << getter;
  }
  // Even without a caption the answer is a String object, an empty one, and TakeText has to take
  // it for the String count at the end to be zero.
  EXPECT_EQ(TakeText(SendForResult(text, T::kGetText)), "");

  using F = protocol::Font;
  Send(font, F::kSetColor, {5});
  Send(font, F::kSetSize, {12});
  Send(font, F::kSetStyle, {3});
  Send(font, F::kSetName, {NewString("Arial")});
  EXPECT_EQ(SendForResult(font, F::kGetColor), 0);
  EXPECT_EQ(SendForResult(font, F::kGetSize), 0);
  EXPECT_EQ(SendForResult(font, F::kGetStyle), 0);
  EXPECT_EQ(TakeText(SendForResult(font, F::kGetName)), "");
  // Ignored messages must still pop their arguments; a handler that returned early without doing
  // so would leave them on the stack.
  EXPECT_EQ(Stack().Size(), 0);
  // Covers the strings passed to setText and setName, which have to be released although their
  // text is dropped, as well as the two results taken above.
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

}  // namespace
}  // namespace vx::test
