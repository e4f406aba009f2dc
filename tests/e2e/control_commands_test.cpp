// The gap fills' Enter commands where their timing matters, on the real player: the command
// runs from a call posted by the key, so Enters that come before that call has run, and a scene
// change in between, are cases of their own. The cases a learner can play step by step are
// scene fixtures (tests/e2e/scenes/control_commands).

#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/course_player.h"
#include "app/form.h"
#include "vexa/script/script_processor.h"

namespace vexa_test {
namespace {

constexpr const char* kGapfillScene[] = {
    "createGapfill g",
    "g.setBounds 10 10 400 200",
    "g.loadFromString `A <gap type=\"write\" items=\"b\">`",
    "g.setEnterKeyCmd :entered",
    "createSpriteEx1 s 500 400 40 40 x next.sce",
    "END",
    ":entered",
    "msgBox entered",
    "END",
};

CourseSetup GapfillCourse() {
  CourseSetup setup;
  setup.resources["main.sce"] = SceneScript(std::vector<std::string>(std::begin(kGapfillScene), std::end(kGapfillScene)));
  setup.resources["next.sce"] = SceneScript({"setSceneVar arrived 1"});
  return setup;
}

// Enter on the focused gap as the keyboard sends it, with nothing run in between.
void PressEnterUnpumped(CoursePlayer& player) { QTest::keyClick(player.Form()->focusWidget(), Qt::Key_Return); }

TEST(GapfillEnterCommand, ASecondEnterBeforeThePostedCallHasRunIsRefusedAndALaterOneRuns) {
  CoursePlayer player(GapfillCourse());
  player.Start();
  ASSERT_NE(player.Form()->focusWidget(), nullptr) << "the gap fill's first gap has the focus";
  PressEnterUnpumped(player);
  PressEnterUnpumped(player);
  player.PumpUntilIdle();
  const std::vector<std::string> boxes = player.BoxTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("Gapfill: enterKeyCmd already in progress"), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[1], "entered");

  player.PressKey(Qt::Key_Return);
  ASSERT_EQ(player.BoxTexts().size(), 3u);
  EXPECT_EQ(player.BoxTexts()[2], "entered");
}

// The scene change was posted first, so the new scene is built before the Enter's call comes:
// the call finds the cell emptied and runs nothing, where the old scene's label is unknown.
TEST(GapfillEnterCommand, ACallPostedBeforeASceneChangeRunsNothingInTheNextScene) {
  CoursePlayer player(GapfillCourse());
  player.Start();
  QWidget* gap = player.Form()->focusWidget();
  ASSERT_NE(gap, nullptr);
  const QPoint sprite(520, 420);
  QWidget* target = player.Form()->childAt(sprite);
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(player.Form(), sprite));
  QTest::keyClick(gap, Qt::Key_Return);
  player.PumpUntilIdle();
  ASSERT_NE(player.SceneInterpreter(), nullptr);
  EXPECT_EQ(player.SceneInterpreter()->GetSceneVar("arrived"), "1");
  EXPECT_TRUE(player.BoxTexts().empty()) << player.BoxTexts().front();
}

}  // namespace
}  // namespace vexa_test
