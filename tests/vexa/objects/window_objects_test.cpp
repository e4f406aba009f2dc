// The glossary and comment window objects (classes 11 and 12) as the course program drives them:
// made hidden by the System object, placed, their one message each, the media stopped before a
// comment, the windows gone with their objects, and bytecode that destroys an object or ends the
// scene while the object lets the pending messages run. Every message goes through the
// protocol's shape check.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/qt_message_pump.h"
#include "sprite_world.h"
#include "support/fake_media_engine.h"
#include "support/scratch_directory.h"
#include "vexa/html/comment_form.h"
#include "vexa/html/glossary_form.h"
#include "vexa/media/std_media_player.h"
#include "vexa/objects/classes/comment_window_object.h"
#include "vexa/objects/classes/glossary_window_object.h"
#include "vexa/objects/protocol.h"
#include "vexa/res/ini_settings.h"

namespace vx::test {
namespace {

constexpr std::string_view kWindows = R"(
  var GlossaryWindow glossary;
  var CommentWindow comment;
  var StdMediaPlayer player;
  proc makeGlossary() { glossary = sys.createGlossaryWindow(); }
  proc makeComment() { comment = sys.createCommentWindow(); }
  proc entry(str link) { glossary.showEntry(link); }
  proc showComment(str link) { comment.showComment(link); }
  proc destroyComment() { destroy(comment); }
  proc playOther() { player = sys.createStdMediaPlayer(); player.open("other.wav"); player.play(); }
  func int otherState() { return player.getState(); }
  proc stopAll() { sys.stopMedia(); }
)";

class WindowObjectsTest : public SpriteWorldTest {
 protected:
  WindowObjectsTest() {
    SetIniSettingsForTesting(&ini_);
    plat::InstallMessagePump(&pump_);
  }
  ~WindowObjectsTest() override {
    plat::InstallMessagePump(nullptr);
    SetIniSettingsForTesting(nullptr);
  }

  void SetUp() override {
    WriteMediaFile("_glosbg.bmp", BmpPicture(236, 226, [](int, int) { return plat::Color(0x404040); }));
    WriteMediaFile("_commbg.bmp", BmpPicture(236, 248, [](int, int) { return plat::Color(0x404040); }));
    WriteMediaFile("_mbtns.bmp", BmpPicture(60, 30, [](int, int) { return plat::Color(0x00FF00); }));
    WriteMediaFile("glossary.htm", "<p><a name=\"verb\">verb</a></p>");
    WriteMediaFile("c1.htm", "<p>the comment</p>");
    scratch_.Write("media/c1.wav", "sound");
    scratch_.Write("media/other.wav", "sound");
    ASSERT_TRUE(Load(std::string(kWindows)));
  }

  TVxGlossaryWindowObject& GlossaryObject() {
    return dynamic_cast<TVxGlossaryWindowObject&>(*Manager().Find(Global("glossary")));
  }
  TVxCommentWindowObject& CommentObject() {
    return dynamic_cast<TVxCommentWindowObject&>(*Manager().Find(Global("comment")));
  }
  // Runs the action from the event loop, at the next pass of the pending messages.
  static void AtNextPass(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }
  static void FreeWhatWaits() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  vexa_test::FakeMediaEngines engines;

 private:
  vexa_test::ScratchDirectory scratch_;
  TVxIniSettings ini_{"", scratch_.Path()};
  plat::QtMessagePump pump_;
};

TEST_F(WindowObjectsTest, TheGlossaryIsMadeHiddenAtTheRightEdgeOfTheScreenAfterThePendingMessages) {
  bool ranInside = false;
  AtNextPass([&] { ranInside = true; });
  CallProcedure("makeGlossary");
  EXPECT_TRUE(ranInside) << "the creation lets the pending messages run";
  TVxGlossaryWindowObject& object = GlossaryObject();
  EXPECT_TRUE(object.SceneScoped());
  ASSERT_NE(object.Form(), nullptr);
  const TVxGlossaryForm& form = *object.Form();
  EXPECT_FALSE(form.isVisible());
  const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
  EXPECT_EQ(form.pos(), QPoint(screenWidth - 236, 0));
  CallProcedure("entry", {NewString("glossary.htm?type=glossary&target=verb")});
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(WindowObjectsTest, TheCommentWindowIsMadeHiddenAtTheTopLeftAndShowsAComment) {
  CallProcedure("makeComment");
  TVxCommentWindowObject& object = CommentObject();
  EXPECT_TRUE(object.SceneScoped());
  ASSERT_NE(object.Form(), nullptr);
  const TVxCommentForm& form = *object.Form();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.pos(), QPoint(0, 0));
  CallProcedure("showComment", {NewString("x?type=comment&text=c1.htm")});
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Viewer().View().Visible());
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The comment's message stops every media object before it plays; the media stopped by a clip or
// the stop command leave the comment's own player alone.
TEST_F(WindowObjectsTest, ACommentStopsAllMediaFirstAndStopAllMediaLeavesTheCommentPlaying) {
  CallProcedure("makeComment");
  CallProcedure("playOther");
  ASSERT_EQ(CallFunction("otherState"), 2);
  CallProcedure("showComment", {NewString("x?type=comment&text=c1.htm&sound=c1.wav")});
  EXPECT_EQ(CallFunction("otherState"), 1);
  const TVxStdMediaPlayer& own = CommentObject().Form()->Player();
  EXPECT_EQ(own.GetState(), MediaPlayerState::Playing);
  CallProcedure("stopAll");
  EXPECT_EQ(own.GetState(), MediaPlayerState::Playing);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(WindowObjectsTest, ASceneChangeTakesBothWindowsAway) {
  CallProcedure("makeGlossary");
  CallProcedure("makeComment");
  CallProcedure("showComment", {NewString("x?type=comment&text=c1.htm&sound=c1.wav")});
  QPointer<QWidget> glossary = GlossaryObject().Form();
  QPointer<QWidget> comment = CommentObject().Form();
  Manager().DestroySceneObjects();
  EXPECT_EQ(Manager().Find(Global("glossary")), nullptr);
  EXPECT_EQ(Manager().Find(Global("comment")), nullptr);
  ASSERT_FALSE(comment.isNull());
  EXPECT_FALSE(comment->isVisible()) << "hidden at once";
  FreeWhatWaits();
  EXPECT_TRUE(glossary.isNull());
  EXPECT_TRUE(comment.isNull());
}

struct EndCase {
  const char* name;
  bool sceneChange;  // else the object is destroyed
};

// Bytecode that runs in ShowComment's first pass of the messages ends the object, or the scene:
// the object and its window wait until the message has returned, which stops at once.
TEST_F(WindowObjectsTest, AnObjectEndedInsideItsCommentsPassOfMessagesStopsAndGoesAfterwards) {
  const EndCase cases[] = {{"destroyed", false}, {"scene change", true}};
  for (const EndCase& end : cases) {
    SCOPED_TRACE(end.name);
    CallProcedure("makeComment");
    QPointer<QWidget> form = CommentObject().Form();
    const int engine = engines.Count() - 1;
    AtNextPass([&] {
      if (end.sceneChange) {
        Manager().DestroySceneObjects();
      } else {
        CallProcedure("destroyComment");
      }
    });
    CallProcedure("showComment", {NewString("x?type=comment&text=c1.htm&sound=c1.wav")});
    EXPECT_EQ(Manager().Find(Global("comment")), nullptr);
    ASSERT_FALSE(form.isNull());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(engines.Count(), engine + 1);
    EXPECT_TRUE(engines.Last().calls.empty()) << "nothing played after the object went";
    FreeWhatWaits();
    EXPECT_TRUE(form.isNull());
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The glossary's creation lets the pending messages run; a scene change there ends it.
TEST_F(WindowObjectsTest, AGlossaryWhoseSceneEndsInsideItsCreationGoesAfterwards) {
  AtNextPass([&] { Manager().DestroySceneObjects(); });
  CallProcedure("makeGlossary");
  EXPECT_EQ(Manager().Find(Global("glossary")), nullptr);
  EXPECT_EQ(LiveObjects(TVxGlossaryWindowObject::kClassIndex), 0);
  FreeWhatWaits();
  EXPECT_TRUE(background.findChildren<TVxGlossaryForm*>().empty());
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Every message that the protocol declares for the two classes, sent with arguments of its
// declared kinds: each handler pops and pushes exactly what it declares.
TEST_F(WindowObjectsTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  CallProcedure("makeGlossary");
  CallProcedure("makeComment");
  const int strings = LiveObjects(protocol::String::kClass);
  const std::string_view link = "x?text=c1.htm&target=verb";
  const int sent = WalkMessages(Global("glossary"), protocol::GlossaryWindow::kClass, link) +
                   WalkMessages(Global("comment"), protocol::CommentWindow::kClass, link);
  EXPECT_EQ(sent, 2);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(LiveObjects(protocol::String::kClass), strings);
}

}  // namespace
}  // namespace vx::test
