// The help box, the image dialog and the developer notices of the built-in program on the real
// player: the four objects of the help box over the scene, printing and closing it (the close
// button destroyed inside its own event), a scene change and a missing page; the rectangle the
// image dialog is centred in; and the notices that the developer keys show through the image
// dialog.

#include <QTextBrowser>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form.h"
#include "support/course_player.h"
#include "support/picture_writer.h"
#include "vexa/graphics/button.h"
#include "vexa/view/view.h"

namespace vexa_test {
namespace {

// Shown controls of a type on the scene background, bottom first; destroyed ones may wait hidden
// for their deferred deletion. The button has no meta-object of its own, so Qt's lookup by type
// finds every widget: the type is checked here.
template <class Widget>
std::vector<Widget*> Shown(const CoursePlayer& player) {
  std::vector<Widget*> shown;
  for (QWidget* widget : player.Widgets<QWidget>()) {
    if (auto* typed = dynamic_cast<Widget*>(widget); typed && !widget->isHidden()) shown.push_back(typed);
  }
  return shown;
}

// A scene with a sprite that opens the help page, a sprite below the box that the learner can
// still click, and a sprite that changes the scene; the box's pictures and the page.
class HelpBox : public ::testing::Test {
 protected:
  HelpBox() {
    course.resources["vexa.cfg"] = TextLines({"setProductTitle `Kolt help`"});
    course.resources["main.sce"] = SceneScript({
        "createSpriteEx1 open 300 462 40 16 `` help.htm",
        "createSpriteEx1 again 350 462 40 16 `` help.htm",
        "createSpriteEx1 other 400 462 40 16 `` :other",
        "createSpriteEx1 missing 450 462 40 16 `` gone.htm",
        "createSpriteEx1 leave 500 462 40 16 `` next.sce",
        "END",
        ":other",
        "msgBox `other clicked`",
        "END",
    });
    course.resources["next.sce"] = SceneScript({"createSpriteEx1 back 0 0 20 20 `` main.sce"});
    course.resources["_hbbg.bmp"] = WriteFrameStripBmp({0xC0C0C0}, 640, 460);
    course.resources["_hbprint.bmp"] = WriteFrameStripBmp({0x00FF00}, 60, 30);
    course.resources["_hbclose.bmp"] = WriteFrameStripBmp({0x0000FF}, 60, 30);
    course.resources["help.htm"] = "<p>How to play</p>";
  }

  void ClickSprite(CoursePlayer& player, std::string_view id) {
    const std::optional<SceneSprite> sprite = player.SpriteWithId(id);
    ASSERT_TRUE(sprite.has_value()) << id;
    player.Click(sprite->Centre());
  }
  static void ClickButton(CoursePlayer& player, const vx::TVxButton& button) {
    player.Click(button.geometry().center());
  }

  CourseSetup course;
};

TEST_F(HelpBox, AHelpPageOpensFourObjectsOverTheSceneInTheirOrder) {
  CoursePlayer player(course);
  player.Start();
  ClickSprite(player, "open");
  ASSERT_EQ(Shown<QTextBrowser>(player).size(), 1u);
  const std::vector<vx::TVxButton*> buttons = Shown<vx::TVxButton>(player);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0]->geometry(), QRect(0, 0, 640, 460)) << "the background at its picture's place and size";
  EXPECT_EQ(buttons[1]->geometry(), QRect(8, 426, 60, 30)) << "the print button";
  EXPECT_EQ(buttons[2]->geometry(), QRect(572, 426, 60, 30)) << "the close button";
  QTextBrowser& page = *Shown<QTextBrowser>(player)[0];
  EXPECT_EQ(page.geometry(), QRect(8, 8, 624, 410));
  EXPECT_GT(page.frameWidth(), 0) << "a single border";
  EXPECT_EQ(page.toPlainText().toStdString(), "How to play");
  // Bottom first: the page and the buttons lie above the background.
  const QObjectList children = page.parentWidget()->children();
  EXPECT_LT(children.indexOf(buttons[0]), children.indexOf(&page));
  EXPECT_LT(children.indexOf(&page), children.indexOf(buttons[1]));
  EXPECT_LT(children.indexOf(buttons[1]), children.indexOf(buttons[2]));
  EXPECT_TRUE(player.BoxTexts().empty());
}

TEST_F(HelpBox, TheScenesSpritesOutsideTheBoxStayClickable) {
  CoursePlayer player(course);
  player.Start();
  ClickSprite(player, "open");
  ClickSprite(player, "other");
  EXPECT_EQ(player.BoxTexts(), std::vector<std::string>{"other clicked"});
}

TEST_F(HelpBox, PrintSendsThePageWithTheApplicationTitle) {
  CoursePlayer player(course);
  player.Start();
  ClickSprite(player, "open");
  ClickButton(player, *Shown<vx::TVxButton>(player)[1]);
  ASSERT_EQ(player.Printer().Jobs().size(), 1u);
  EXPECT_EQ(player.Printer().Jobs()[0].title, player.ApplicationTitle());
  EXPECT_EQ(player.Printer().Jobs()[0].title, "Kolt help");
  EXPECT_EQ(Shown<vx::TVxButton>(player).size(), 3u) << "the box stays";
}

// The close button is destroyed inside its own mouse-up; the sanitizer build checks that nothing
// touches it afterwards.
TEST_F(HelpBox, CloseRemovesAllFourAndABoxOpensAnewAfterwards) {
  CoursePlayer player(course);
  player.Start();
  ClickSprite(player, "open");
  ClickButton(player, *Shown<vx::TVxButton>(player)[2]);
  EXPECT_TRUE(Shown<vx::TVxButton>(player).empty());
  EXPECT_TRUE(Shown<QTextBrowser>(player).empty());
  ClickSprite(player, "open");
  EXPECT_EQ(Shown<vx::TVxButton>(player).size(), 3u);
  EXPECT_EQ(Shown<QTextBrowser>(player).size(), 1u);
  EXPECT_TRUE(player.BoxTexts().empty());
}

// Our choice where one box is open: the second closes it first, so its buttons act on its own
// objects.
TEST_F(HelpBox, ASecondBoxClosesTheFirst) {
  CoursePlayer player(course);
  player.Start();
  ClickSprite(player, "open");
  ClickSprite(player, "again");
  EXPECT_EQ(Shown<vx::TVxButton>(player).size(), 3u);
  ASSERT_EQ(Shown<QTextBrowser>(player).size(), 1u);
  ClickButton(player, *Shown<vx::TVxButton>(player)[2]);
  EXPECT_TRUE(Shown<vx::TVxButton>(player).empty());
  EXPECT_TRUE(Shown<QTextBrowser>(player).empty());
  EXPECT_TRUE(player.BoxTexts().empty());
}

TEST_F(HelpBox, ASceneChangeRemovesAnOpenBoxAndItsHandles) {
  CoursePlayer player(course);
  player.Start();
  ClickSprite(player, "open");
  ClickSprite(player, "leave");
  EXPECT_TRUE(Shown<vx::TVxButton>(player).empty());
  EXPECT_TRUE(Shown<QTextBrowser>(player).empty());
  ClickSprite(player, "back");
  ClickSprite(player, "open");
  EXPECT_EQ(Shown<vx::TVxButton>(player).size(), 3u) << "no dead handles were destroyed on the way";
  EXPECT_TRUE(player.BoxTexts().empty());
}

TEST_F(HelpBox, AMissingPageIsReportedAndTheBoxStillCloses) {
  CoursePlayer player(course);
  player.Start();
  ClickSprite(player, "missing");
  ASSERT_EQ(player.BoxTexts().size(), 1u);
  EXPECT_NE(player.BoxTexts()[0].find("Resource \"gone.htm\" not found"), std::string::npos) << player.BoxTexts()[0];
  ASSERT_EQ(Shown<vx::TVxButton>(player).size(), 3u);
  EXPECT_EQ(Shown<QTextBrowser>(player).size(), 1u);
  ClickButton(player, *Shown<vx::TVxButton>(player)[2]);
  EXPECT_TRUE(Shown<vx::TVxButton>(player).empty());
  EXPECT_TRUE(Shown<QTextBrowser>(player).empty());
}

// The image dialogs are centred in the scene view as the screen has it.
TEST(ImageDialogArea, IsTheSceneViewsRectangleOnTheScreen) {
  CourseSetup course;
  course.resources["main.sce"] = SceneScript({"showImageDlg card.img `` choice"});
  CoursePlayer player(course);
  player.ImageDialogs().AnswerClick(5, 5);
  player.Start();
  ASSERT_EQ(player.ImageDialogs().Shown().size(), 1u);
  const vx::TVxView& view = *player.Form()->View();
  const QPoint origin = view.mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(player.ImageDialogs().Shown()[0].area,
            (ka::TRect{origin.x(), origin.y(), origin.x() + view.width(), origin.y() + view.height()}));
  EXPECT_GT(view.width(), 0);
}

struct NoticeRow {
  const char* name;
  Qt::Key key;
  int presses;
  const char* notice;
};

const NoticeRow kNoticeRows[] = {
    {"F4Disables", Qt::Key_F4, 1, "ERROR SOUND <FONT COLOR=#FFC000>DISABLED</FONT>"},
    {"F4AgainEnables", Qt::Key_F4, 2, "ERROR SOUND <FONT COLOR=#00FF00>ENABLED</FONT>"},
    {"F5Restarts", Qt::Key_F5, 1, "RESTARTING CURRENT SCENE..."},
    {"F6Reloads", Qt::Key_F6, 1, "RELOADING BACKGROUND IMAGE..."},
    {"F12EntersTheSceneList", Qt::Key_F12, 1, "ENTERING SCENE LIST..."},
};

class DeveloperNotice : public ::testing::TestWithParam<NoticeRow> {};

// A blue card of 350 x 70 without picture, its text centred in bold, white Arial 12, that
// ignores clicks and closes after 450 ms.
TEST_P(DeveloperNotice, IsTheShortBlueImageDialogWithItsText) {
  CourseSetup course;
  course.developerMode = true;
  course.numLock = true;
  course.resources["main.sce"] = SceneScript({"createSpriteEx1 a 0 0 20 20 `` ``"});
  CoursePlayer player(course);
  player.Start();
  for (int i = 0; i < GetParam().presses; ++i) player.PressKey(GetParam().key);
  ASSERT_EQ(player.ImageDialogs().Shown().size(), static_cast<size_t>(GetParam().presses));
  const vx::TVxDialog& notice = player.ImageDialogs().Shown().back();
  EXPECT_EQ(notice.text, "HTML:<center><b>" + std::string(GetParam().notice) + "</b></center>");
  EXPECT_EQ(notice.imageResName, "");
  EXPECT_EQ(notice.windowWidth, 350);
  EXPECT_EQ(notice.windowHeight, 70);
  EXPECT_EQ(notice.windowBgColor, 16711680);
  EXPECT_EQ(notice.windowHorzAdjust, 0);
  EXPECT_EQ(notice.windowVertAdjust, 0);
  EXPECT_EQ(notice.textBox, (ka::TRect{0, 20, 350, 55}));
  EXPECT_EQ(notice.textBoxColor, 16711680);
  EXPECT_EQ(notice.textFontName, "Arial");
  EXPECT_EQ(notice.textFontSize, 12);
  EXPECT_EQ(notice.textFontColor, 16777215);
  EXPECT_EQ(notice.hotSpots, "");
  EXPECT_EQ(notice.autoCloseDelayMs, -450);
}

INSTANTIATE_TEST_SUITE_P(Keys, DeveloperNotice, ::testing::ValuesIn(kNoticeRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa_test
