// The glossary and comment windows on the real player with the real media engine (silent): the
// links of a course page run doBuilderUrl, which opens glossary entries and spoken comments in
// the scene's two windows, one of each per scene, and a scene change closes both. The cases that
// only read boxes are scene fixtures (tests/e2e/scenes/system_commands/dialogs).

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/media/media_engine.h"
#include "platform/media/mpv_media_engine.h"
#include "support/audio_fixtures.h"
#include "support/course_player.h"
#include "support/picture_writer.h"
#include "vexa/html/comment_form.h"
#include "vexa/html/glossary_form.h"
#include "vexa/media/media_controls.h"
#include "vexa/media/std_media_player.h"
#include "vexa/script/script_processor.h"

namespace vexa_test {
namespace {

constexpr int kRate = 22050;

// Each link on a line of its own, in a large font, on a view at the scene's top left.
std::string LinksPage() {
  std::string page = "<html><body><font size=7>";
  for (const char* link : {"glossary.htm?id=1&amp;type=glossary&amp;target=verb\">GLOSS",
                           "comment.htm?id=2&amp;type=comment&amp;text=c1.htm&amp;sound=c1.wav\">SPOKEN",
                           "comment.htm?id=3&amp;type=comment&amp;text=c2.htm\">WRITTEN",
                           "comment.htm?id=4&amp;type=comment&amp;text=c1.htm&amp;sound=gone.wav\">BROKEN"}) {
    page += "<p><a href=\"" + std::string(link) + "</a></p>";
  }
  return page + "</font></body></html>";
}

CourseSetup WindowsCourse() {
  CourseSetup course;
  course.resources["main.sce"] = SceneScript({
      "createHtmlViewer view",
      "view.setBounds 0 0 400 460",
      "view.load links.htm",
      "view.setHotSpotClickCmd :clicked",
      "createSpriteEx1 leave 560 0 40 40 g next.sce",
      "END",
      ":clicked",
      "doBuilderUrl `%@sceneVar[__viewUrl]`",
      "END",
  });
  course.resources["next.sce"] = SceneScript({"setSceneVar here next"});
  course.resources["links.htm"] = LinksPage();
  std::string glossary = "<html><body>";
  for (int i = 0; i < 60; ++i) glossary += "<p>filler</p>";
  course.resources["glossary.htm"] = glossary + "<p><a name=\"Verb\">verb</a>: a word for a deed</p></body></html>";
  course.resources["c1.htm"] = "<p>the spoken comment</p>";
  course.resources["c2.htm"] = "<p>the written comment</p>";
  course.resources["_glosbg.bmp"] = WriteFrameStripBmp({0x202020}, 236, 226);
  course.resources["_commbg.bmp"] = WriteFrameStripBmp({0x202020}, 236, 248);
  course.resources["_mbtns.bmp"] = WriteFrameStripBmp(std::vector<uint32_t>(6, 0x808080), 10, 30);
  course.mediaFiles["c1.wav"] = WavFile(Tone(kRate * 4 / 10, 1, kRate), 1, kRate);
  return course;
}

class FloatingWindowsE2E : public ::testing::Test {
 protected:
  FloatingWindowsE2E() {
    plat::SetMediaEngineFactoryForTesting([] { return plat::NewMpvMediaEngine(plat::MpvAudio::Silent); });
  }
  ~FloatingWindowsE2E() override { plat::SetMediaEngineFactoryForTesting(nullptr); }

  void SetUp() override {
    player_ = std::make_unique<CoursePlayer>(WindowsCourse());
    player_->Start();
    ASSERT_EQ(player_->Widgets<QTextBrowser>().size(), 1u);
  }

  void ClickLink(const QString& caption) {
    QTextBrowser& view = *player_->Widgets<QTextBrowser>().front();
    const QTextCursor found = view.document()->find(caption);
    ASSERT_FALSE(found.isNull()) << caption.toStdString();
    QTextCursor inside(view.document());
    inside.setPosition(found.selectionStart() + 1);
    player_->Click(view.viewport()->mapTo(view.parentWidget(), view.cursorRect(inside).center()));
  }
  template <class Window>
  Window& OnlyWindow() const {
    const std::vector<Window*> windows = player_->Windows<Window>();
    EXPECT_EQ(windows.size(), 1u);
    return *windows.front();
  }
  static const QTextBrowser& TextOf(const QWidget& window) { return *window.findChild<QTextBrowser*>(); }

  std::unique_ptr<CoursePlayer> player_;
};

TEST_F(FloatingWindowsE2E, LinksOpenOneWindowOfEachKindPerSceneAndASceneChangeClosesBoth) {
  EXPECT_TRUE(player_->Windows<vx::TVxGlossaryForm>().empty());
  ClickLink("GLOSS");
  ClickLink("GLOSS");
  const vx::TVxGlossaryForm& glossary = OnlyWindow<vx::TVxGlossaryForm>();
  EXPECT_TRUE(glossary.isVisible());
  EXPECT_GT(TextOf(glossary).verticalScrollBar()->value(), 0) << "scrolled to the entry";
  EXPECT_TRUE(player_->Windows<vx::TVxCommentForm>().empty());

  ClickLink("SPOKEN");
  vx::TVxCommentForm& comment = OnlyWindow<vx::TVxCommentForm>();
  EXPECT_TRUE(comment.isVisible());
  EXPECT_EQ(comment.Player().GetFileName(), "c1.wav");
  EXPECT_NE(comment.Player().GetState(), vx::MediaPlayerState::Closed) << "the sound opened";
  EXPECT_FALSE(TextOf(comment).isVisible());
  EXPECT_EQ(TextOf(comment).toPlainText().toStdString(), "the spoken comment");
  QTest::mouseClick(&comment.Strip(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 5));
  EXPECT_TRUE(TextOf(comment).isVisible()) << "the text button shows the text";

  ClickLink("WRITTEN");
  EXPECT_EQ(&OnlyWindow<vx::TVxCommentForm>(), &comment);
  EXPECT_EQ(comment.Player().GetState(), vx::MediaPlayerState::Closed);
  EXPECT_TRUE(TextOf(comment).isVisible());
  EXPECT_EQ(TextOf(comment).toPlainText().toStdString(), "the written comment");
  EXPECT_TRUE(player_->BoxTexts().empty());

  player_->Click(player_->SpriteWithId("leave")->Centre());
  EXPECT_EQ(player_->SceneInterpreter()->ScriptName(), "next.sce");
  for (const vx::TVxGlossaryForm* window : player_->Windows<vx::TVxGlossaryForm>()) EXPECT_FALSE(window->isVisible());
  for (const vx::TVxCommentForm* window : player_->Windows<vx::TVxCommentForm>()) EXPECT_FALSE(window->isVisible());
  // The windows went with their objects and are freed once control is back in the main loop,
  // which the test stands in for.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(player_->Windows<vx::TVxGlossaryForm>().empty());
  EXPECT_TRUE(player_->Windows<vx::TVxCommentForm>().empty());
}

TEST_F(FloatingWindowsE2E, ASoundThatCannotBePlayedGivesItsBoxAndTheTextAtOnce) {
  ClickLink("BROKEN");
  EXPECT_EQ(player_->BoxTexts(), (std::vector<std::string>{"Cannot play audio \"gone.wav\"."}));
  const vx::TVxCommentForm& comment = OnlyWindow<vx::TVxCommentForm>();
  EXPECT_TRUE(comment.isVisible());
  EXPECT_TRUE(TextOf(comment).isVisible());
}

}  // namespace
}  // namespace vexa_test
