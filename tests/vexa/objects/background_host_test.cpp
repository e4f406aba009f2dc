// The background half of the System object's host on the sprite engine's real background, and a
// whole scene change on it: the new scene shows only once it is complete.

#include "vexa/view/background_host.h"

#include <gtest/gtest.h>

#include "ka/background.h"
#include "system_world.h"

namespace vx::test {
namespace {

// The view half for the test: posts go to the world's pump; a view colour asks for a look at
// what the background shows.
class TestViewHost final : public TVxBackgroundHost {
 public:
  TestViewHost(ka::TBackground& background, FakeSystemHost& posts) : TVxBackgroundHost(background), posts_(posts) {}
  bool UsersLogIn() const override { return false; }
  bool LoggingEnabled() const override { return false; }
  std::string ProductName() const override { return ""; }
  int SceneWidth() const override { return 64; }
  int SceneHeight() const override { return 48; }
  std::string ApplicationTitle() const override { return ""; }
  void SetTitle(std::string_view) override {}
  void SetViewColor(plat::Color) override { shown.push_back(Shown()); }
  void PostTransition(TVxHandle system, int32_t routine) override { posts_.PostTransition(system, routine); }
  void PostCallNotify(TVxHandle system, int32_t routine) override { posts_.PostCallNotify(system, routine); }

  // The colour in the middle of the background as the screen has it.
  QColor Shown() const { return Background().grab().toImage().pixelColor(32, 24); }

  std::vector<QColor> shown;

 private:
  FakeSystemHost& posts_;
};

class BackgroundHostTest : public ::testing::Test {
 protected:
  BackgroundHostTest() {
    background.resize(64, 48);
    background.show();
  }
  ka::TBackground background;
  EventLog log;
};

TEST_F(BackgroundHostTest, ColourBracketsAndTheMessageLogReachTheBackground) {
  FakeSystemHost posts(log);
  TestViewHost host(background, posts);
  host.SetBackgroundColor(plat::kRed);
  EXPECT_EQ(host.BackgroundColor(), plat::kRed);
  host.BeginBackgroundUpdate();
  EXPECT_TRUE(background.Updating());
  host.EndBackgroundUpdate();
  EXPECT_FALSE(background.Updating());
  try {
    host.EndBackgroundUpdate();
    ADD_FAILURE() << "no error";
  } catch (const ka::Exception& error) {
    EXPECT_EQ(std::string(error.what()), ka::kTooManyEndUpdateText);
  }
  host.AddOverlayMessage(ka::kLogDebugMessage, "hello");
  ASSERT_EQ(background.Log().Count(), 1);
  EXPECT_EQ(background.Log().Line(0).type, ka::kLogDebugMessage);
  EXPECT_TRUE(background.Log().Line(0).text.ends_with("debugMsg=\"hello\" ")) << background.Log().Line(0).text;
  host.SetBackgroundEnabled(false);
  EXPECT_FALSE(background.isEnabled());
  host.SetBackgroundEnabled(true);
}

TEST_F(BackgroundHostTest, SceneChangeShowsTheNewSceneOnlyWhenItIsBuilt) {
  SystemWorld world(R"(
    proc red(int phase) { if (phase == 0) sys.setBackgroundColor($0000FF); }
    proc blue(int phase) {
      if (phase == 0) {
        // Closing the transition's bracket repaints the background at once; the captured
        // picture still lies over it.
        sys.setBackgroundColor($FF0000);
        sys.endBackgroundUpdate();
        sys.setViewColor(0);
        sys.beginBackgroundUpdate();
      }
      if (phase == 1) sys.setViewColor(0);
    }
    proc goRed() { sys.transitionTo(&red); }
    proc goBlue() { sys.transitionTo(&blue); })");
  ASSERT_TRUE(world.Compiled());
  TestViewHost host(background, world.host);
  InstallSystemHost(&host);
  ASSERT_TRUE(world.Call("goRed"));
  world.Pump();
  EXPECT_EQ(host.Shown(), QColor(Qt::red));
  ASSERT_TRUE(world.Call("goBlue"));
  world.Pump();
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(host.shown[0], QColor(Qt::red)) << "the unfinished scene showed during its build";
  EXPECT_EQ(host.shown[1], QColor(Qt::blue));
  EXPECT_EQ(host.Shown(), QColor(Qt::blue));
  InstallSystemHost(&world.host);
}
}  // namespace
}  // namespace vx::test
