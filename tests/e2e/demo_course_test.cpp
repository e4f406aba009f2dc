// The demo course of the tree, played in the real player as a learner plays it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QImage>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/form.h"
#include "cr/crossword_view.h"
#include "platform/fs/file_system.h"
#include "support/course_player.h"
#include "support/fake_media_engine.h"
#include "support/fake_ticks.h"
#include "support/recording_dialogs.h"
#include "vexa/exercises/dictor.h"
#include "vexa/html/comment_form.h"
#include "vexa/html/glossary_form.h"
#include "vexa/media/custom_media_player.h"
#include "vexa/media/media_controls.h"
#include "vexa/media/std_media_player.h"
#include "support/recording_printer.h"
#include "support/scratch_directory.h"
#include "vexa/res/archive_discovery.h"
#include "vexa/res/archive_part.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/reg.h"
#include "vexa/res/scene_states.h"
#include "vexa/view/view.h"

namespace vexa_test {
namespace {

// The resources of a demo course's directory part, "kolt.vxa" or "scene-list/kolt.vxa".
CourseSetup DemoCourseSetup(const std::string& part = "kolt.vxa") {
  CourseSetup course;
  for (const auto& entry : std::filesystem::directory_iterator(VEXA_DEMO_DIR "/" + part)) {
    // Binary mode keeps the bytes as they are on the disk, line ends included.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The key is the bare file name, without the directory part, because scenes name each other
    // that way. An empty file leaves the text stream empty, so the resource is there with no
    // bytes.
    course.resources[entry.path().filename().string()] = bytes.str();
  }
  return course;
}

// The demo course with its media files, without the media directory's marker that every course
// has.
CourseSetup DemoCourseWithMedia() {
  CourseSetup course = DemoCourseSetup();
  for (const auto& entry : std::filesystem::directory_iterator(VEXA_DEMO_DIR "/media")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    course.mediaFiles[entry.path().filename().string()] = bytes.str();
  }
  course.mediaFiles.erase("media.dir");
  return course;
}

// The sum of the differences of two colours' red, green and blue.
int ColourDistance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The captions of the shown sprites that the learner cannot read, as the scene is painted: too
// few pixels inside the sprite stand out from the colour that most of it has (a black caption
// on the black scene draws none).
std::vector<std::string> UnreadableCaptions(const CoursePlayer& player) {
  constexpr int kInkDistance = 192;
  constexpr int kLeastInk = 20;
  const QImage scene = player.Form()->grab().toImage();
  std::vector<std::string> unreadable;
  for (const SceneSprite& sprite : player.Sprites()) {
    if (!sprite.visible || sprite.caption.empty()) continue;
    const QRect area = QRect(QPoint(sprite.bounds.Left, sprite.bounds.Top),
                             QPoint(sprite.bounds.Right - 1, sprite.bounds.Bottom - 1))
                           .intersected(scene.rect());
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) ++counts[scene.pixel(x, y)];
    }
    const QRgb ground =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    int ink = 0;
    for (const auto& [colour, count] : counts) ink += ColourDistance(colour, ground) > kInkDistance ? count : 0;
    if (ink < kLeastInk) unreadable.push_back(sprite.caption);
  }
  return unreadable;
}

const std::vector<std::string> kNone;

class DemoCourse : public ::testing::Test {
 protected:
  // Logs in as a new learner through the login picture's green button.
  void LogIn(CoursePlayer& player, std::string_view name) {
    std::vector<QComboBox*> boxes = player.Widgets<QComboBox>();
    ASSERT_EQ(boxes.size(), 1U);
    player.TypeText(name);
    player.Dialogs().AnswerYesNo(true);
    player.Click({265, 280});
  }
  void ClickCaption(CoursePlayer& player, std::string_view caption) {
    const std::optional<SceneSprite> sprite = player.SpriteWithCaption(caption);
    ASSERT_TRUE(sprite.has_value()) << caption;
    player.Click(sprite->Centre());
  }
  // Clicks the link whose text stands first on the page, just inside its start.
  void ClickLink(CoursePlayer& player, QTextBrowser& page, const QString& text) {
    QTextCursor inside = page.document()->find(text);
    ASSERT_FALSE(inside.isNull()) << text.toStdString();
    inside.setPosition(inside.selectionStart() + 1);
    const QPoint origin = page.mapTo(player.Form(), QPoint(0, 0));
    player.Click(origin + page.viewport()->mapTo(&page, page.cursorRect(inside).center()));
  }
  // Starts the player, logs in as a new learner and opens the menu's entry with the caption.
  void LogInAndOpen(CoursePlayer& player, std::string_view learner, std::string_view caption) {
    player.Start();
    LogIn(player, learner);
    ClickCaption(player, caption);
  }
};

TEST_F(DemoCourse, LogsInShowsTheMenuAndPlaysItsScenes) {
  CoursePlayer player(DemoCourseSetup());
  player.Start();
  ASSERT_EQ(player.ExitCode(), std::nullopt);
  EXPECT_EQ(player.ApplicationTitle(), "Vexa demo course");
  EXPECT_EQ(player.CurrentSceneName(), "loginScene");
  LogIn(player, "Dana");
  ASSERT_EQ(player.Boxes().size(), 1U) << "the question for a new learner";
  EXPECT_TRUE(player.SpriteWithCaption("Visit number 1").has_value());
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the menu";

  ClickCaption(player, "A page without a type");
  EXPECT_EQ(player.Boxes().back().text,
            "Unrecognized or missing scene //!type definition in scene 'notes.sce' line 1:\r\n\r\n"
            "These notes have no type line, so the player refuses to show them as a scene.");

  ClickCaption(player, "Unit 1: colours");
  ASSERT_TRUE(player.SpriteWithCaption("Unit 1: which one is red?").has_value());
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "unit 1";
  player.Click({320, 220});
  EXPECT_EQ(player.Boxes().back().text, "That is green. Try again.");
  player.Click({180, 220});
  EXPECT_EQ(player.Boxes().back().text, "Yes, that one is red.");
  EXPECT_TRUE(player.SpriteWithCaption("Visit number 2").has_value()) << "back in the menu";

  ClickCaption(player, "Counting game");
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the counting game";
  for (int i = 0; i < 3; ++i) ClickCaption(player, "Count");
  EXPECT_EQ(player.Boxes().back().text, "Three! You came from main.sce.");
  ClickCaption(player, "Exit");
  EXPECT_TRUE(player.QuitRequested());
  EXPECT_NE(std::ifstream(player.LearnerFile("Dana", ".vxr")).peek(), EOF);
}

// The media scene's film plays from its strip and its end runs the scene's command; the bell
// button plays the chime, whose end has a command of its own.
TEST_F(DemoCourse, TheMediaScenePlaysTheFilmFromItsStripAndRingsTheBell) {
  FakeMediaEngines engines;
  CoursePlayer player(DemoCourseWithMedia());
  LogInAndOpen(player, "Dana", "Watch and listen");
  ASSERT_TRUE(player.SpriteWithCaption("Ring the bell").has_value());
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the media scene";
  ASSERT_EQ(player.Widgets<vx::TVxCustomMediaPlayer>().size(), 2U);
  ASSERT_EQ(player.Widgets<vx::TVxMediaControls>().size(), 1U);
  vx::TVxCustomMediaPlayer& film = *player.Widgets<vx::TVxCustomMediaPlayer>().at(1);
  vx::TVxMediaControls& strip = *player.Widgets<vx::TVxMediaControls>().at(0);
  EXPECT_EQ(film.GetFileName(), "colours.y4m");
  EXPECT_EQ(strip.geometry(), QRect(260, 210, 120, 24)) << "five buttons of the picture's six";
  player.Click(strip.geometry().topLeft() + QPoint(12, 12));
  EXPECT_EQ(film.GetState(), vx::MediaPlayerState::Playing);
  FakeMediaEngine& filmEngine = engines.Last();
  filmEngine.ReachEnd();
  player.PumpUntilIdle();
  EXPECT_EQ(player.Boxes().back().text, "That was the whole film.");
  ClickCaption(player, "Ring the bell");
  ASSERT_EQ(player.Widgets<vx::TVxCustomMediaPlayer>().at(0)->GetState(), vx::MediaPlayerState::Playing);
}

// The recording scene: three numbered clip toggles in the room, the ticked model clip played from
// the media directory, and the way back to the menu.
TEST_F(DemoCourse, TheRecordingScenePlaysATickedModelClipAndLeadsBack) {
  CoursePlayer player(DemoCourseWithMedia());
  LogInAndOpen(player, "Dana", "Say it after me");
  EXPECT_EQ(player.CurrentSceneName(), "recordingSceneProc");
  ASSERT_TRUE(player.SpriteWithCaption("Good morning!").has_value());
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the recording scene";
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(player.SpriteWithCaption(std::to_string(n)).has_value()) << n;
  ClickCaption(player, "1");
  EXPECT_EQ(player.SpriteWithCaption("1")->frameIndex, 1);
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the ticked toggle";
  player.Click({60, 56});
  const ka::TMessageLog& log = player.Form()->View()->Background()->Log();
  for (int i = 0; i < log.Count(); ++i) EXPECT_EQ(log.Line(i).text.find("Audio \""), std::string::npos) << log.Line(i).text;
  player.Click({580, 56});
  EXPECT_TRUE(player.SpriteWithCaption("Visit number 2").has_value()) << "back in the menu";
  EXPECT_EQ(player.Boxes().size(), 1U) << player.Boxes().back().text;
}

// The reading scene: the page with its pictures beside the word list, its links reaching the
// scene's command, printing, and the back link that navigates.
TEST_F(DemoCourse, TheReadingPageShowsItsPicturesLinksAndWordsPrintsAndLeadsBack) {
  CoursePlayer player(DemoCourseSetup());
  const plat::RecordingPrinter& printer = player.Printer();
  LogInAndOpen(player, "Fred", "Reading: colours");
  ASSERT_EQ(player.Widgets<QTextBrowser>().size(), 1U);
  QTextBrowser& page = *player.Widgets<QTextBrowser>().front();
  EXPECT_NE(page.toPlainText().indexOf("Three colours"), -1);
  int pictures = 0;
  for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      if (fragment.fragment().charFormat().isImageFormat()) {
        const QString key = fragment.fragment().charFormat().toImageFormat().name();
        EXPECT_FALSE(page.document()->resource(QTextDocument::ImageResource, QUrl(key)).value<QImage>().isNull()) << key.toStdString();
        ++pictures;
      }
    }
  }
  EXPECT_EQ(pictures, 3);
  ASSERT_EQ(player.Widgets<QTextEdit>().size(), 2U) << "the page and the word list";
  EXPECT_EQ(player.Widgets<QTextEdit>().back()->toPlainText(), "red\ngreen\nblue");

  ClickLink(player, page, "Green");
  ASSERT_FALSE(player.Boxes().empty());
  EXPECT_EQ(player.Boxes().back().text, "You read about green?x-link-color=%2300A000.");

  ClickCaption(player, "Print the page");
  ASSERT_EQ(printer.Jobs().size(), 1U);
  EXPECT_EQ(printer.Jobs()[0].title, "Reading: colours");

  ClickLink(player, page, "Back to the menu");
  EXPECT_TRUE(player.SpriteWithCaption("Sort the cards").has_value()) << "back in the menu";
}

// The dialogs scene: the help page in its box, printed and closed; the check-status picture after
// each answer; the question card whose clicked button chooses the reply. The pictures are the
// ones the real dialog would load, with the hot spots where their buttons are drawn.
TEST_F(DemoCourse, TheDialogsSceneOpensHelpShowsTheCheckStatusAndBranchesOnTheCard) {
  CoursePlayer player(DemoCourseSetup());
  LogInAndOpen(player, "Gina", "Help and dialogs");
  EXPECT_EQ(UnreadableCaptions(player), kNone);

  ClickCaption(player, "Open the help page");
  const auto shownPages = [&] {
    const std::vector<QTextBrowser*> pages = player.Widgets<QTextBrowser>();
    return std::count_if(pages.begin(), pages.end(), [](const QTextBrowser* page) { return !page->isHidden(); });
  };
  ASSERT_EQ(shownPages(), 1);
  EXPECT_NE(player.Widgets<QTextBrowser>().back()->toPlainText().indexOf("How to play"), -1);
  player.Click({38, 441});  // the print button
  ASSERT_EQ(player.Printer().Jobs().size(), 1U);
  EXPECT_EQ(player.Printer().Jobs()[0].title, "Vexa demo course");
  player.Click({602, 441});  // the close button
  EXPECT_EQ(shownPages(), 0);

  player.ImageDialogs().AnswerHotSpot("A");
  ClickCaption(player, "4");
  player.ImageDialogs().AnswerHotSpot("A");
  ClickCaption(player, "5");
  ASSERT_EQ(player.ImageDialogs().Shown().size(), 2U);
  EXPECT_EQ(player.ImageDialogs().Shown()[0].imageResName, "_dg1correct.img");
  EXPECT_EQ(player.ImageDialogs().Shown()[1].imageResName, "_dg1wrong.img");

  player.ImageDialogs().AnswerHotSpot("yes");
  ClickCaption(player, "Answer a question card");
  EXPECT_EQ(player.Boxes().back().text, "You said yes.");
  player.ImageDialogs().AnswerHotSpot("no");
  ClickCaption(player, "Answer a question card");
  EXPECT_EQ(player.Boxes().back().text, "You said no.");
}

// The cards snap into the box they are dropped near; the check counts those in their own box.
TEST_F(DemoCourse, TheCardsExerciseSnapsAndChecks) {
  CoursePlayer player(DemoCourseSetup());
  LogInAndOpen(player, "Emil", "Sort the cards");
  ASSERT_TRUE(player.SpriteWithCaption("Put each card into the box of its colour").has_value());
  EXPECT_EQ(UnreadableCaptions(player), kNone);
  player.Drag({130, 330}, {480, 170});  // blue, near the blue box
  player.Drag({320, 330}, {110, 150});  // red, near the red box
  ClickCaption(player, "Check");
  EXPECT_EQ(player.Boxes().back().text,
            "2 of 3 cards are in their box. Drag each card into the box of its colour.");
  player.Drag({510, 330}, {330, 180});  // green
  ClickCaption(player, "Check");
  EXPECT_EQ(player.Boxes().back().text, "All cards are in their boxes. Well done!");
  const std::vector<SceneSprite> sprites = player.Sprites();
  bool blueInItsBox = false;
  for (const SceneSprite& sprite : sprites) {
    blueInItsBox |= sprite.properties.find("_id=cardBlue") != std::string::npos &&
                    sprite.bounds == ka::TRect{480, 130, 540, 190};
  }
  EXPECT_TRUE(blueInItsBox) << "snapped centre on centre";
}

// The crossword has the focus as its scene starts; each new word shows its clue, and the check
// says whether every letter is right.
TEST_F(DemoCourse, TheCrosswordShowsTheClueOfEachWordAndChecks) {
  CoursePlayer player(DemoCourseSetup());
  LogInAndOpen(player, "Fritz", "Crossword");
  ASSERT_TRUE(player.SpriteWithCaption("Fill in the crossword").has_value());
  const std::vector<cr::TCrCrosswordView*> views = player.Widgets<cr::TCrCrosswordView>();
  ASSERT_EQ(views.size(), 1U);
  const auto cellCentre = [&](int x, int y) {
    const ka::TRect cell = views[0]->CellRect(x, y, false);
    return views[0]->pos() + QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
  };
  player.TypeText("cat");
  player.PressKey(Qt::Key_Return);
  EXPECT_TRUE(player.SpriteWithCaption("Clue: The highest point").has_value());
  player.PressKey(Qt::Key_Down);
  player.TypeText("op");
  ClickCaption(player, "Check");
  EXPECT_EQ(player.Boxes().back().text, "Not yet: some letters are missing or wrong.");
  player.Click(cellCentre(0, 1));
  EXPECT_TRUE(player.SpriteWithCaption("Clue: It gives milk").has_value());
  player.TypeText("ow");
  ClickCaption(player, "Check");
  EXPECT_EQ(player.Boxes().back().text, "All the words are right. Well done!");
  EXPECT_EQ(UnreadableCaptions(player), kNone);
}

// The village's regions come from its matrix: the house, the tree, and neither.
TEST_F(DemoCourse, TheVillageNamesThePlacePressedFromItsMatrix) {
  CoursePlayer player(DemoCourseSetup());
  LogInAndOpen(player, "Greta", "The village");
  const QPoint picture(170, 100);
  player.Click(picture + QPoint(90, 120));
  EXPECT_EQ(player.Boxes().back().text, "That is the house.");
  player.Click(picture + QPoint(230, 60));
  EXPECT_EQ(player.Boxes().back().text, "That is the tree.");
  player.Click(picture + QPoint(20, 20));
  EXPECT_EQ(player.Boxes().back().text, "That is the sky or the meadow.");
}

// The words page: its links open glossary entries and the spoken and the written comment in the
// scene's two floating windows, which the way back to the menu closes.
TEST_F(DemoCourse, TheWordsPageOpensGlossaryEntriesAndComments) {
  FakeMediaEngines engines;
  CoursePlayer player(DemoCourseWithMedia());
  LogInAndOpen(player, "Gina", "Words and comments");
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the words scene";
  ASSERT_EQ(player.Widgets<QTextBrowser>().size(), 1U);
  QTextBrowser& page = *player.Widgets<QTextBrowser>().front();
  const auto textOf = [](const QWidget& window) -> const QTextBrowser& { return *window.findChild<QTextBrowser*>(); };

  ClickLink(player, page, "lime");
  ASSERT_EQ(player.Windows<vx::TVxGlossaryForm>().size(), 1U);
  const vx::TVxGlossaryForm& glossary = *player.Windows<vx::TVxGlossaryForm>().front();
  EXPECT_TRUE(glossary.isVisible());
  EXPECT_GT(textOf(glossary).verticalScrollBar()->value(), 0) << "at the entry for lime";

  ClickLink(player, page, "a spoken comment");
  ASSERT_EQ(player.Windows<vx::TVxCommentForm>().size(), 1U);
  vx::TVxCommentForm& comment = *player.Windows<vx::TVxCommentForm>().front();
  EXPECT_TRUE(comment.isVisible());
  EXPECT_EQ(comment.Player().GetFileName(), "chime.wav");
  EXPECT_EQ(comment.Player().GetState(), vx::MediaPlayerState::Playing);
  EXPECT_FALSE(textOf(comment).isVisible());
  const QPoint textButton(comment.Strip().width() / 5 + comment.Strip().width() / 10, comment.Strip().height() / 2);
  QTest::mouseClick(&comment.Strip(), Qt::LeftButton, Qt::NoModifier, textButton);
  EXPECT_TRUE(textOf(comment).isVisible());
  EXPECT_NE(textOf(comment).toPlainText().indexOf("You heard the bell"), -1);

  ClickLink(player, page, "a written one");
  EXPECT_EQ(player.Windows<vx::TVxCommentForm>().size(), 1U);
  EXPECT_TRUE(textOf(comment).isVisible());
  EXPECT_NE(textOf(comment).toPlainText().indexOf("Red, green and blue"), -1);
  EXPECT_EQ(player.Boxes().size(), 1U) << "only the question for a new learner";

  ClickCaption(player, "Menu");
  EXPECT_TRUE(player.SpriteWithCaption("Sort the cards").has_value()) << "back in the menu";
  for (const vx::TVxCommentForm* window : player.Windows<vx::TVxCommentForm>()) EXPECT_FALSE(window->isVisible());
  for (const vx::TVxGlossaryForm* window : player.Windows<vx::TVxGlossaryForm>()) EXPECT_FALSE(window->isVisible());
}

// The story's first gap has the focus; Enter in a gap checks the story, and the edit box's
// answer is checked by its button.
TEST_F(DemoCourse, TheGapFillExerciseChecksTypedAndPickedAnswers) {
  CoursePlayer player(DemoCourseSetup());
  LogInAndOpen(player, "Gina", "Fill the gaps");
  EXPECT_EQ(UnreadableCaptions(player), kNone);
  player.TypeText("went");
  player.PressKey(Qt::Key_Return);
  EXPECT_TRUE(player.SpriteWithCaption("1 of 3 gaps right").has_value());
  player.PressKey(Qt::Key_Tab);
  player.PressKey(Qt::Key_Down);  // the sorted list's first answer after the empty one
  player.PressKey(Qt::Key_Return);
  EXPECT_TRUE(player.SpriteWithCaption("2 of 3 gaps right").has_value());

  player.Click({30, 310});
  player.TypeText("Blue");
  ClickCaption(player, "Check");
  EXPECT_TRUE(player.SpriteWithCaption("Right, it is blue.").has_value());
  EXPECT_EQ(player.Boxes().size(), 1U) << "only the question for a new learner";
}

// The dictation fills the scene under its header; Listen plays the tune, Show Text shows the
// original, and the header's green button stores the result and leads back to the menu.
TEST_F(DemoCourse, TheDictationPlaysComparesAndStoresItsResult) {
  FakeMediaEngines engines;
  CoursePlayer player(DemoCourseWithMedia());
  LogInAndOpen(player, "Dora", "Dictation");
  vx::TVxDictor* dictor = nullptr;
  for (QWidget* widget : player.Widgets<QWidget>()) {
    if (auto* control = dynamic_cast<vx::TVxDictor*>(widget)) dictor = control;
  }
  ASSERT_NE(dictor, nullptr);
  EXPECT_EQ(dictor->findChild<QLabel*>()->size(), QSize(640, 62)) << "the header picture";
  const QList<QPushButton*> buttons = dictor->findChildren<QPushButton*>();
  buttons[0]->click();
  EXPECT_EQ(engines.Last().calls.back(), "play");
  EXPECT_EQ(engines.Last().calls.front(), "open " + player.Path("media/dictation.wav"));
  player.TypeText(" is warm and the sky is blue.");
  buttons[2]->click();
  const QList<QPlainTextEdit*> memos = dictor->findChildren<QPlainTextEdit*>();
  EXPECT_TRUE(memos[2]->toPlainText().contains("The children play in the park."));
  buttons[2]->click();
  player.Click({600, 30});
  EXPECT_TRUE(player.SpriteWithCaption("Visit number 2").has_value()) << "back in the menu";
  EXPECT_EQ(vx::TVxReg(player.LearnerFile("Dora", ".vxr")).Get("dictation.sce!task", "B", ""), "1");
  EXPECT_EQ(player.Boxes().size(), 1U) << "only the question for a new learner";
}

// The cards' centres by their IDs.
std::map<std::string, QPoint> CardCentres(const CoursePlayer& player) {
  std::map<std::string, QPoint> centres;
  for (const SceneSprite& sprite : player.Sprites()) {
    if (sprite.groups.find("card") != std::string::npos) centres[sprite.Property("_id")] = sprite.Centre();
  }
  return centres;
}

std::string Describe(const std::map<std::string, QPoint>& centres) {
  std::string text;
  for (const auto& [id, centre] : centres) {
    text += id + " at " + std::to_string(centre.x()) + "," + std::to_string(centre.y()) + " ";
  }
  return text;
}

// A card dropped on a box that holds another sends that one to where the dropped card was
// picked up: from the row below, and from box to box.
TEST_F(DemoCourse, ABoxHoldsOneCard) {
  CoursePlayer player(DemoCourseSetup());
  LogInAndOpen(player, "Fred", "Sort the cards");
  const QPoint redBox(130, 160);
  const QPoint greenBox(320, 160);
  player.Drag({130, 330}, {135, 165});  // blue into the red box
  player.Drag({320, 330}, {125, 155});  // red onto it
  std::map<std::string, QPoint> expected = {{"cardBlue", {320, 330}}, {"cardRed", redBox}, {"cardGreen", {510, 330}}};
  EXPECT_TRUE(player.WaitUntil([&] { return CardCentres(player) == expected; })) << Describe(CardCentres(player));
  player.Drag({510, 330}, {320, 170});  // green into the green box
  player.Drag(redBox, {315, 160});      // red from its box onto the green one
  expected = {{"cardBlue", {320, 330}}, {"cardRed", greenBox}, {"cardGreen", redBox}};
  EXPECT_TRUE(player.WaitUntil([&] { return CardCentres(player) == expected; })) << Describe(CardCentres(player));
}

// The tests: the word test in both layouts, left by its exit area, and the question test, whose
// score the tests' menu shows. The waits of the feedback take no time.
TEST_F(DemoCourse, TheTestsAskWordsAndQuestionsAndKeepTheScore) {
  FakeTicks ticks;
  CoursePlayer player(DemoCourseSetup());
  LogInAndOpen(player, "Vera", "Tests");
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the tests' menu";
  const auto captionAt = [&](int left, int top) {
    for (const SceneSprite& sprite : player.Sprites()) {
      if (sprite.bounds.Left == left && sprite.bounds.Top == top) return sprite.caption;
    }
    return std::string("(none)");
  };

  ClickCaption(player, "Word test: choose");
  EXPECT_EQ(captionAt(186, 402), "Word 1 of 5");
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the word test";
  const std::map<std::string, std::string> words = {
      {"house", "house"}, {"tree", "tree"}, {"sky", "sky"}, {"water", "water"}, {"cat", "cat"}};
  ClickCaption(player, words.at(captionAt(250, 171)));
  EXPECT_EQ(captionAt(186, 402), "Word 2 of 5");
  player.Click({585, 42});  // the exit area
  ASSERT_TRUE(player.SpriteWithCaption("Word test: type").has_value()) << "back in the tests' menu";

  ClickCaption(player, "Word test: type");
  EXPECT_EQ(captionAt(186, 402), "Sentence 1 of 3");
  const std::map<std::string, std::string> verbs = {{"go (past)", "went"}, {"be (she)", "is"}, {"have (they)", "have"}};
  for (int i = 0; i < 3; ++i) {
    player.TypeText(verbs.at(captionAt(250, 171)));
    player.PressKey(Qt::Key_Return);
  }
  EXPECT_EQ(player.Boxes().back().text, "Well done: nothing is due now.");
  ASSERT_TRUE(player.SpriteWithCaption("Question test").has_value());

  ClickCaption(player, "Question test");
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the question test";
  const std::map<std::string, std::string> answers = {
      {"sit (past)", "sat"}, {"be (we)", "were"}, {"take (past)", "took"}, {"see (past)", "saw"}, {"run (past)", "ran"}};
  for (int i = 0; i < 4; ++i) ClickCaption(player, answers.at(captionAt(250, 185)));
  EXPECT_TRUE(player.SpriteWithCaption("Last question test: 100").has_value());
}

TEST_F(DemoCourse, WithoutAMainSceneTheSceneListLeadsToTheScenes) {
  CoursePlayer player(DemoCourseSetup("scene-list/kolt.vxa"));
  player.Start();
  ASSERT_TRUE(player.Boxes().empty()) << player.Boxes()[0].text;
  EXPECT_EQ(player.ApplicationTitle(), "Vexa scene list demo");
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the list";
  ClickCaption(player, "colours");
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the colours";
  player.Click({180, 220});
  ASSERT_EQ(player.Boxes().size(), 1U);
  EXPECT_EQ(player.Boxes()[0].text, "You clicked red.");
  ClickCaption(player, "List");
  ClickCaption(player, "greeting");
  ASSERT_TRUE(player.SpriteWithCaption("Hello! Click anywhere to go back to the list.").has_value());
  EXPECT_EQ(UnreadableCaptions(player), kNone) << "the greeting";
  player.Click({320, 100});
  EXPECT_TRUE(player.SpriteWithCaption("[ REFRESH ]").has_value());
}

// The demo programs as the build lays them out for scripts/run-demo.sh.
struct DemoProgram {
  const char* name;
  const char* program;
};

const DemoProgram kDemoPrograms[] = {{"DemoCourse", VEXA_DEMO_COURSE_PROGRAM},
                                     {"SceneList", VEXA_SCENE_LIST_PROGRAM}};

// Where a path leads once links are followed: a link into the tree leads into the tree.
std::filesystem::path Resolved(const std::string& path) { return std::filesystem::weakly_canonical(path); }

bool LiesIn(const std::string& path, const std::string& directory) {
  const std::filesystem::path inner = Resolved(path);
  const std::filesystem::path outer = Resolved(directory);
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// What playing a demo writes, the learners and the scene-state marks, goes to the build, never
// into the tree's demo/, while the course's own files come from there.
TEST(DemoPrograms, KeepTheLearnersAndTheSceneStatesInTheBuild) {
  for (const DemoProgram& demo : kDemoPrograms) {
    SCOPED_TRACE(demo.name);
    const vx::TVxIniSettings ini(plat::ChangeFileExt(demo.program, ".ini"), plat::ExtractFileDir(demo.program));
    const std::string users = ini.GetUsersDir();
    EXPECT_TRUE(LiesIn(users, VEXA_BUILD_DIR) && !LiesIn(users, VEXA_DEMO_DIR)) << Resolved(users);

    plat::RecordingDialogs dialogs;
    const std::unique_ptr<vx::TVxMultiVxa> parts = vx::CreateArchiveSet(demo.program, dialogs);
    EXPECT_TRUE(LiesIn(parts->GetLocation("vexa.cfg"), VEXA_DEMO_DIR)) << Resolved(parts->GetLocation("vexa.cfg"));
    const std::string marks = parts->Contains(vx::kSceneStatesFileName)
                                  ? parts->GetLocation(vx::kSceneStatesFileName)
                                  : plat::ExtractFileDir(parts->GetLocation(vx::kDirectoryPartProbe));
    EXPECT_TRUE(LiesIn(marks, VEXA_BUILD_DIR) && !LiesIn(marks, VEXA_DEMO_DIR)) << Resolved(marks);
  }
}

}  // namespace
}  // namespace vexa_test
