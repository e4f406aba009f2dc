// The crossword view as a scene's control: made shown with tab stop on, focused through the
// platform's rule, and safe to destroy from its own word handler.

#include "cr/crossword_control.h"

#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cr/crossword_view.h"
#include "ka/base/memory_stream.h"
#include "platform/gui/control_focus.h"

namespace cr {
namespace {

std::unique_ptr<TCrCrosswordData> Crossword(std::string_view text) {
  auto data = std::make_unique<TCrCrosswordData>();
  ka::MemoryStream stream{std::string(text)};
  data->LoadFromStream(stream);
  return data;
}

constexpr std::string_view kTwoWords = "[grid]\nab.cd\n[cues]\nCD=second\n";

struct Scene {
  QWidget window;
  QWidget* panel = new QWidget(&window);
  std::unique_ptr<TCrCrosswordControl> control = NewCrosswordControl(*panel);
  QPointer<TCrCrosswordView> view = panel->findChild<TCrCrosswordView*>();
};

TEST(CrosswordControl, IsAShownViewWithTabStopPlacedByLeftAndTop) {
  Scene scene;
  ASSERT_TRUE(scene.view);
  EXPECT_TRUE(scene.view->isVisibleTo(&scene.window));
  EXPECT_EQ(scene.view->focusPolicy(), Qt::TabFocus) << "tab stop, and no focus by a click before the view's own";
  scene.control->SetTop(12);
  scene.control->SetLeft(30);
  EXPECT_EQ(scene.view->pos(), QPoint(30, 12));
  scene.control->SetColors(0x112233, 0x445566);
  EXPECT_TRUE(scene.control->IsSolved()) << "the default crossword";
}

TEST(CrosswordControl, TheWordHandlerRunsWithTheNewDataInPlace) {
  Scene scene;
  std::string seen;
  scene.control->SetOnWordChanged([&] {
    seen = scene.control->CurrentWord() + "/" + scene.control->CurrentCue() + "/" +
           std::to_string(scene.control->Data().CueCount());
  });
  scene.control->SetData(Crossword("[grid]\n.cd\n[cues]\nCD=only\n"));
  EXPECT_EQ(seen, "CD/only/1");
  EXPECT_FALSE(scene.control->IsSolved());
}

TEST(CrosswordControl, FocusFollowsThePlatformsRule) {
  Scene scene;
  scene.control->Focus();
  EXPECT_EQ(scene.window.focusWidget(), scene.view.data());
  scene.panel->hide();
  EXPECT_THROW(scene.control->Focus(), plat::EFocusError);
}

TEST(CrosswordControl, DestroyedByItsWordHandlerItsViewGoesOnceTheKeyIsHandled) {
  Scene scene;
  scene.control->SetData(Crossword(kTwoWords));
  scene.window.show();
  scene.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.window));
  scene.control->Focus();
  int calls = 0;
  scene.control->SetOnWordChanged([&] {
    ++calls;
    scene.control.reset();
  });
  QTest::keyClick(scene.view, Qt::Key_End);
  EXPECT_EQ(calls, 0);
  QTest::keyClick(scene.view, Qt::Key_PageDown);  // End, then Right into the second word
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(scene.view) << "freed while its key was still being handled";
  EXPECT_FALSE(scene.view->isVisible());
  QTest::keyClick(scene.view, Qt::Key_Left);  // a key that reaches it before it goes fires nothing
  EXPECT_EQ(calls, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(scene.view);
}

}  // namespace
}  // namespace cr
