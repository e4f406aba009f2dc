// The scene-script commands of HTML views and memos on the real player, where a case needs more
// than boxes and variables: what the view shows between loads, and which control has the focus.
// The cases that only act and read boxes are scene fixtures (tests/e2e/scenes/html_memo).

#include <QTextBrowser>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form.h"
#include "support/course_player.h"
#include "support/recording_printer.h"
#include "support/scratch_directory.h"

namespace vexa_test {
namespace {

// A scene with a view of page.htm and sprites whose clicks run the labels after END.
std::vector<std::string> ViewerScene() {
  return {
      "createHtmlViewer view",
      "view.setBounds 0 0 300 200",
      "view.load page.htm",
      "createSpriteEx1 same 400 0 40 40 g :same",
      "createSpriteEx1 force 400 50 40 40 g :force",
      "createSpriteEx1 missing 400 100 40 40 g :missing",
      "END",
      ":same",
      "view.load page.htm false",
      "END",
      ":force",
      "view.load page.htm",
      "END",
      ":missing",
      "view.load missing.htm false",
      "END",
  };
}

class HtmlViewerCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    CourseSetup course;
    course.resources["main.sce"] = SceneScript(ViewerScene());
    course.resources["page.htm"] = "<p>the page</p>";
    player_ = std::make_unique<CoursePlayer>(course);
    player_->Start();
    ASSERT_EQ(player_->Widgets<QTextBrowser>().size(), 1u);
  }

  QTextBrowser& Browser() const { return *player_->Widgets<QTextBrowser>().front(); }
  std::string Shown() const { return Browser().toPlainText().toStdString(); }
  void ClickSprite(std::string_view id) { player_->Click(player_->SpriteWithId(id)->Centre()); }

  std::unique_ptr<CoursePlayer> player_;
};

// The test writes over what the view shows: only a load brings the page back.
TEST_F(HtmlViewerCommands, LoadWithoutReloadLeavesThePageLoadedLastAndWithOneParameterReloads) {
  EXPECT_EQ(Shown(), "the page");
  Browser().setPlainText("written over");
  ClickSprite("same");
  EXPECT_EQ(Shown(), "written over");
  ClickSprite("force");
  EXPECT_EQ(Shown(), "the page");
  EXPECT_TRUE(player_->BoxTexts().empty());
}

TEST_F(HtmlViewerCommands, AFailedLoadWithoutReloadIsTriedAgain) {
  ClickSprite("missing");
  ClickSprite("missing");
  const std::vector<std::string> boxes = player_->BoxTexts();
  ASSERT_EQ(boxes.size(), 2u);
  for (const std::string& box : boxes) EXPECT_NE(box.find("missing.htm"), std::string::npos) << box;
  EXPECT_EQ(Shown(), "the page");
}

TEST(MemoCommands, TheMemoShowsItsTextResourceAndHasTheFocusAtSceneStart) {
  CourseSetup course;
  course.resources["main.sce"] = SceneScript({
      "createMemo notes",
      "notes.setBounds 10 10 200 100",
      "notes.load notes.txt",
      "notes.setReadOnly true",
  });
  course.resources["notes.txt"] = "first line\r\nsecond line\r\n";
  CoursePlayer player(course);
  player.Start();
  ASSERT_EQ(player.Widgets<QTextEdit>().size(), 1u);
  QTextEdit* memo = player.Widgets<QTextEdit>().front();
  EXPECT_EQ(memo->toPlainText().toStdString(), "first line\nsecond line");
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->geometry(), QRect(10, 10, 200, 100));
  EXPECT_EQ(player.Form()->focusWidget(), memo);
  EXPECT_TRUE(player.BoxTexts().empty());
}

TEST(MemoCommands, AHiddenMemoIsNotFocusedAtSceneStart) {
  CourseSetup course;
  course.resources["main.sce"] = SceneScript({"createMemo notes", "notes.setVisible false"});
  CoursePlayer player(course);
  player.Start();
  ASSERT_EQ(player.Widgets<QTextEdit>().size(), 1u);
  EXPECT_NE(player.Form()->focusWidget(), player.Widgets<QTextEdit>().front());
  EXPECT_TRUE(player.BoxTexts().empty());
}

TEST(HtmlViewerPrinting, PrintCommandPrintsThePageAsOneJobTitledWithItsCaption) {
  CourseSetup course;
  course.resources["main.sce"] = SceneScript({"createHtmlViewer view", "view.load page.htm", "view.print `Unit 3`"});
  course.resources["page.htm"] = "<p>the page</p>";
  CoursePlayer player(course);
  const plat::RecordingPrinter& printer = player.Printer();
  player.Start();
  ASSERT_EQ(printer.Jobs().size(), 1u);
  EXPECT_EQ(printer.Jobs()[0].title, "Unit 3");
  EXPECT_EQ(printer.Jobs()[0].pages, 1);
}

}  // namespace
}  // namespace vexa_test
