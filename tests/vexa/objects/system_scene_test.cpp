// The scene change and the event entries of the System object, driven by compiled course
// programs: the order of the transition's steps and phases, scene-scoped objects, nesting,
// errors inside a transition, keys, deferred calls and the two animation timers.

#include <gtest/gtest.h>

#include "ka/debug.h"
#include "platform/gui/screen_cursor.h"
#include "system_world.h"

namespace vx::test {
namespace {

// Scenes that report their phases as debug messages ("A0" ...), so that the phases land in the
// log between the transition's own steps. Scene A's build makes two string lists, the scene
// objects that the next transition destroys.
constexpr const char* kScenes = R"(
  var int lastPhase;
  proc report(str scene, int phase) { sys.debugMsg(scene + sys.intToStr(phase)); lastPhase = phase; }
  proc sceneA(int phase) {
    report("A", phase);
    if (phase == 0) {
      var StringList first = sys.createStringList();
      first.setProp("name", "a1");
      var StringList second = sys.createStringList();
      second.setProp("name", "a2");
    }
  }
  proc sceneB(int phase) { report("B", phase); }
  proc sceneC(int phase) { report("C", phase); }
  proc goA() { sys.transitionTo(&sceneA); }
  proc goB() { sys.transitionTo(&sceneB); }
  proc goBThenC() { sys.transitionTo(&sceneB); sys.transitionTo(&sceneC); }
  proc quit() { sys.transitionTo(null); }
)";

// The log without the entries a test does not look at.
EventLog Steps(const EventLog& log) {
  // Drops the "view colour" entries and keeps the rest in order, so the comparisons below still
  // catch any additional or misplaced step.
  EventLog steps;
  for (const std::string& entry : log) {
    if (!entry.starts_with("view colour")) steps.push_back(entry);
  }
  return steps;
}

class SystemScene : public ::testing::Test {
 protected:
  // Tests call this themselves instead of having a SetUp, because their extra routines must be
  // compiled in one program with the shared scenes. A failed ASSERT leaves only this helper, not
  // the test that called it.
  void Load(const std::string& extra = "") {
    world = std::make_unique<SystemWorld>(std::string(kScenes) + extra);
    ASSERT_TRUE(world->Compiled());
  }
  // transitionTo only posts the scene change, so the routine returns before anything has happened
  // and Pump then carries it out.
  void Go(std::string_view routine) {
    ASSERT_TRUE(world->Call(routine));
    world->Pump();
  }
  std::unique_ptr<SystemWorld> world;
};

TEST_F(SystemScene, FirstTransitionBuildsAndStartsWithoutLeaving) {
  Load();
  ASSERT_TRUE(world->Call("goA"));
  EXPECT_TRUE(world->log.empty()) << "transitionTo ran the transition inside its caller";
  world->Pump();
  // The effect is prepared before the background changes and executed after the bracket around
  // phase 0 has closed. The input is unlocked before phase 1, so the started scene can already
  // receive events. No phase 3 appears, as there is no scene to leave.
  EXPECT_EQ(Steps(world->log), (EventLog{"lock", "reset mouse", "prepare swap 0", "begin update", "bitmap 0x0",
                                         "overlay 2 A0", "end update", "execute swap 0", "unlock", "overlay 2 A1",
                                         "free swap"}));
  EXPECT_EQ(world->System().CurrentScene(), world->Address("sceneA"));
  EXPECT_EQ(world->System().PreviousScene(), 0);
  EXPECT_TRUE(SceneStarted());
}

TEST_F(SystemScene, NextTransitionLeavesTheSceneAndDestroysItsObjectsNewestFirst) {
  Load();
  Go("goA");
  // Only the handle is kept, because the transition destroys the player and a reference to it
  // would dangle.
  const TVxHandle player = world->NewMediaPlayer().Handle();
  const std::string stopped = "stop media " + std::to_string(player);
  // Any colour but black, so that the reset by the transition can be seen.
  world->host.backgroundColor = 0xABCDEF;
  world->log.clear();
  Go("goB");
  // Media stops before the effect is prepared. The old scene gets phase 3 while its objects still
  // exist; then they go, a2 before a1, and the picture is cleared before the new scene builds.
  EXPECT_EQ(Steps(world->log),
            (EventLog{"lock", "reset mouse", stopped, "prepare swap 0", "begin update", "overlay 2 A3", "destroy a2",
                      "destroy a1", "bitmap 0x0", "overlay 2 B0", "end update", "execute swap 0", "unlock",
                      "overlay 2 B1", "free swap"}));
  EXPECT_EQ(world->host.backgroundColor, plat::kBlack);
  EXPECT_EQ(world->Manager().Find(player), nullptr) << "the media player is scene-scoped";
  EXPECT_EQ(world->System().PreviousScene(), world->Address("sceneA"));
  EXPECT_EQ(world->System().CurrentScene(), world->Address("sceneB"));
}

TEST_F(SystemScene, TransitionToZeroLeavesTheSceneAndQuitsWithoutBuilding) {
  Load();
  Go("goA");
  world->log.clear();
  Go("quit");
  // Neither phase 0 nor phase 1 runs, and the host is told to quit only after the input is
  // unlocked and the effect freed.
  EXPECT_EQ(Steps(world->log), (EventLog{"lock", "reset mouse", "prepare swap 0", "begin update", "overlay 2 A3",
                                         "destroy a2", "destroy a1", "bitmap 0x0", "end update", "execute swap 0",
                                         "unlock", "free swap", "quit"}));
}

TEST_F(SystemScene, SecondTransitionOfOneEventRunsNestedWhenTheFirstUnlocks) {
  Load();
  Go("goA");
  world->log.clear();
  Go("goBThenC");
  // Both transitions are posted by one run. The first leaves A and builds B, then runs pending
  // messages as it unlocks, so the whole change to C happens inside it. Control then returns to
  // the outer transition, which still sends B its phase 1, after C has started.
  EXPECT_EQ(Entries(world->log, "overlay 2 "),
            (EventLog{"overlay 2 A3", "overlay 2 B0", "overlay 2 B3", "overlay 2 C0", "overlay 2 C1", "overlay 2 B1"}));
  EXPECT_EQ(world->System().CurrentScene(), world->Address("sceneC"));
  EXPECT_EQ(world->System().PreviousScene(), world->Address("sceneB"));
  // Nested transitions must still balance: the lock is released and no bracket stays open.
  EXPECT_FALSE(world->lock.IsLocked());
  EXPECT_EQ(world->host.bracketDepth, 0);
}

TEST_F(SystemScene, TransitionPostedWhileBuildingRunsNestedBeforeThePhaseOne) {
  Load(R"(
    proc sceneD(int phase) { report("D", phase); if (phase == 0) sys.transitionTo(&sceneC); }
    proc goD() { sys.transitionTo(&sceneD); })");
  Go("goD");
  // The change to C is posted in phase 0 but does not interrupt it; it waits for the unlock, which
  // comes before D's phase 1. D is therefore left before it is told that it has started.
  EXPECT_EQ(Entries(world->log, "overlay 2 "),
            (EventLog{"overlay 2 D0", "overlay 2 D3", "overlay 2 C0", "overlay 2 C1", "overlay 2 D1"}));
}

TEST_F(SystemScene, FuseAppliesToExactlyTheNextTransition) {
  Load("proc fuse() { sys.setFuseTransition(true); }");
  // The flag is set outside any transition and is used up by the first one, so the second falls
  // back to the plain swap.
  ASSERT_TRUE(world->Call("fuse"));
  Go("goA");
  Go("goB");
  EXPECT_EQ(Entries(world->log, "prepare"), (EventLog{"prepare fuse 500", "prepare swap 0"}));
  EXPECT_EQ(Entries(world->log, "execute"), (EventLog{"execute fuse 500", "execute swap 0"}));
}

TEST_F(SystemScene, OwnFuseEffectPreparesAndExecutesWithTheGivenDuration) {
  Load("proc begin() { sys.beginTransition(); } proc end(int ms) { sys.endTransition(ms); }");
  ASSERT_TRUE(world->Call("begin"));
  ASSERT_TRUE(world->Call("end", {250}));
  ASSERT_TRUE(world->Call("begin"));
  // beginTransition prepares before the duration is known and so takes the one in force: 500 at
  // first, then the 250 that the last endTransition gave.
  EXPECT_EQ(world->log, (EventLog{"prepare fuse 500", "execute fuse 250", "prepare fuse 250"}));
}

class SystemSceneFailure : public SystemScene, public ::testing::WithParamInterface<int> {};

// Scene F raises in the phase given by the global; the scene change stops there and gives back
// the bracket, the effect, the cursor and the input, and the error box reports the error.
TEST_P(SystemSceneFailure, ErrorInAPhaseEndsTheTransitionWithEverythingGivenBack) {
  // report comes before the failing strToInt, so the phase that raises still leaves its entry in
  // the log.
  Load(R"(
    var int failIn;
    proc sceneF(int phase) { report("F", phase); if (phase == failIn) sys.strToInt("no number"); }
    proc goF(int phase) { failIn = phase; sys.transitionTo(&sceneF); })");
  Go("goA");
  // Only the current scene gets the leave phase, so F has to be entered first. That entry goes
  // through, because phases 0 and 1 do not match failIn; the next goF then fails while leaving F.
  // In the other cases the scene left is A.
  if (GetParam() == kPhaseLeave) {
    ASSERT_TRUE(world->Call("goF", {kPhaseLeave}));
    world->Pump();
  }
  // A cursor other than the default, so that giving back the earlier one can be told from a plain
  // reset.
  plat::SetScreenCursor(plat::CursorShape::HourGlass);
  world->log.clear();
  ASSERT_TRUE(world->Call("goF", {GetParam()}));
  world->Pump();
  EXPECT_FALSE(world->lock.IsLocked());
  EXPECT_EQ(world->host.bracketDepth, 0);
  EXPECT_EQ(plat::ScreenCursor(), plat::CursorShape::HourGlass) << "the cursor before the transition comes back";
  // The effect is freed exactly once, on the error path as well.
  EXPECT_EQ(Entries(world->log, "free"), EventLog{"free swap"});
  ASSERT_FALSE(world->Boxes().empty());
  EXPECT_EQ(world->Boxes().back().text, "'no number' is not a valid integer value");
  const EventLog phases = Entries(world->log, "overlay 2 F");
  EXPECT_EQ(phases.back(), "overlay 2 F" + std::to_string(GetParam())) << "a later phase ran";
  // The screen cursor is not part of the world, so the test puts it back for those that follow.
  plat::SetScreenCursor(plat::CursorShape::Default);
}

INSTANTIATE_TEST_SUITE_P(Phases, SystemSceneFailure, ::testing::Values(kPhaseLeave, kPhaseBuild, kPhaseStarted),
                         [](const auto& info) { return "Phase" + std::to_string(info.param); });

TEST_F(SystemScene, AfterAFailedBuildTheSceneFieldsKeepTheNewScene) {
  Load("proc sceneF(int phase) { if (phase == 0) sys.strToInt(\"x\"); } proc goF() { sys.transitionTo(&sceneF); }");
  Go("goA");
  Go("goF");
  // The fields change before the build runs and are not rolled back when it fails, so F counts as
  // the current scene although its build did not finish.
  EXPECT_EQ(world->System().CurrentScene(), world->Address("sceneF"));
  EXPECT_EQ(world->System().PreviousScene(), world->Address("sceneA"));
}

TEST_F(SystemScene, DeferredCallRunsAfterThePostingRunWithTheValueZero) {
  Load(R"(
    proc later(int value) { sys.debugMsg("later " + sys.intToStr(value)); }
    proc post() { sys.postNotify(&later, 0); sys.debugMsg("posted"); })");
  ASSERT_TRUE(world->Call("post"));
  EXPECT_EQ(world->log, EventLog{"overlay 2 posted"});
  // The posting run has already returned here; the routine starts only now.
  world->Pump();
  EXPECT_EQ(world->log, (EventLog{"overlay 2 posted", "overlay 2 later 0"}));
}

TEST_F(SystemScene, DeferredCallWithAValueOtherThanZeroIsAnAssertionFailure) {
  Load("proc later(int value) {} proc post() { sys.postNotify(&later, 1); }");
  // The value is checked when the call is posted, so the posting run itself fails and nothing
  // enters the queue.
  EXPECT_FALSE(world->Call("post"));
  EXPECT_TRUE(world->host.posted.empty());
  ASSERT_EQ(world->Boxes().size(), 1u);
  EXPECT_NE(world->Boxes()[0].text.find("VxObjs"), std::string::npos) << world->Boxes()[0].text;
}

TEST_F(SystemScene, CallProcRunsTheRoutineAtOnceWithTheValue) {
  Load(R"(
    var int got;
    proc target(int value) { got = value; }
    proc run() { sys.callProc(&target, 42); sys.debugMsg(sys.intToStr(got)); })");
  // The assignment in target is visible to the very next statement, which shows that callProc does
  // not go through the queue.
  ASSERT_TRUE(world->Call("run"));
  EXPECT_EQ(world->log, EventLog{"overlay 2 42"});
}

// Key routines that log what they receive; scene K sets both in its build.
constexpr const char* kKeys = R"(
  proc onKey(int none, int key, int shift) {
    sys.debugMsg("key " + sys.intToStr(none) + " " + sys.intToStr(key) + " " + sys.intToStr(shift));
  }
  proc onDevKey(int none, int key, int shift) { sys.debugMsg("dev " + sys.intToStr(key)); }
  proc keysOnly() { sys.setKeyHandler(&onKey); }
  proc both() { sys.setKeyHandler(&onKey); sys.setDevKeyHandler(&onDevKey); }
)";

// One row of the key table. developerDisplay turns on both developer mode and the overlay;
// developerRoutine chooses whether a developer key routine is set besides the ordinary one.
struct KeyCase {
  const char* name;
  bool developerDisplay;
  bool developerRoutine;
  int32_t key;
  const char* expected;  // the log entry, or "" when the key is dropped
};

class SystemKeys : public SystemScene, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SystemKeys, GoToTheRoutineTheirKindAndTheDisplayChoose) {
  const KeyCase& c = GetParam();
  Load(kKeys);
  ka::SetDeveloperModeForTesting(c.developerDisplay);
  ka::SetDebugOverlay(c.developerDisplay);
  ASSERT_TRUE(world->Call(c.developerRoutine ? "both" : "keysOnly"));
  // Shift and Ctrl together reach the routine as 5, the last number of the expected entries.
  plat::ShiftState shift;
  shift.shift = true;
  shift.ctrl = true;
  world->System().HandleKey(c.key, shift);
  // An empty expectation stands for an empty log, not for a log with one empty entry.
  EXPECT_EQ(world->log, std::string(c.expected).empty() ? EventLog{} : EventLog{c.expected});
}

// Codes 112 to 123, F1 to F12, are developer keys, but only on the developer display; 124 is
// already an ordinary key. On the display a developer key without a developer routine is dropped
// and does not fall back to the ordinary one. The last row keeps the low 16 bits: 0x10041 becomes
// 0x41, which is 65.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemKeys,
    ::testing::Values(KeyCase{"OrdinaryKey", false, false, 65, "overlay 2 key 0 65 5"},
                      KeyCase{"F5WithoutTheDisplay", false, true, 116, "overlay 2 key 0 116 5"},
                      KeyCase{"F5OnTheDisplay", true, true, 116, "overlay 2 dev 116"},
                      KeyCase{"F1OnTheDisplay", true, true, 112, "overlay 2 dev 112"},
                      KeyCase{"F12OnTheDisplay", true, true, 123, "overlay 2 dev 123"},
                      KeyCase{"F13IsNoDeveloperKey", true, true, 124, "overlay 2 key 0 124 5"},
                      KeyCase{"F5OnTheDisplayWithoutDeveloperRoutineIsDropped", true, false, 116, ""},
                      KeyCase{"OrdinaryKeyOnTheDisplay", true, true, 65, "overlay 2 key 0 65 5"},
                      KeyCase{"CodeIsCutToSixteenBits", false, false, 0x10041, "overlay 2 key 0 65 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemScene, EveryTransitionClearsTheKeyRoutines) {
  Load(kKeys);
  ka::SetDeveloperModeForTesting(true);
  ka::SetDebugOverlay(true);
  ASSERT_TRUE(world->Call("both"));
  Go("goA");
  world->log.clear();
  // 65 would go to the ordinary routine and 116 to the developer one, so both are shown to be
  // cleared.
  world->System().HandleKey(65, {});
  world->System().HandleKey(116, {});
  EXPECT_TRUE(world->log.empty());
}

TEST_F(SystemScene, NoKeyRoutineDropsTheKey) {
  Load();
  world->System().HandleKey(65, {});
  EXPECT_TRUE(world->log.empty());
  // A dropped key must not leave the arguments of its routine on the stack.
  EXPECT_EQ(world->Stack().Size(), 0);
}

// --- the slide timer

TEST_F(SystemScene, SlideBringsTheCentreOntoThePointInTenTicksRoundingHalvesToEven) {
  Load();
  FakeSprite& sprite = world->NewSprite({0, 0, 20, 20});
  world->System().StartSlide(sprite.Handle(), {15, 15});
  EXPECT_TRUE(world->SlideTimer().Enabled());
  EXPECT_EQ(world->SlideTimer().Interval(), kAnimationIntervalMs);
  EXPECT_TRUE(world->lock.IsLocked() == false) << "a slide does not lock the input";
  // A 20 by 20 sprite centred on (15, 15) has its corner at (5, 5), half a pixel per tick. The
  // exact positions 0.5, 1.5, 2.5, 3.5 and 4.5 round to 0, 2, 2, 4 and 4. Each position follows
  // from the start and the tick number; adding up rounded steps would not give this row.
  const ka::TPoint expected[] = {{0, 0}, {1, 1}, {2, 2}, {2, 2}, {2, 2}, {3, 3}, {4, 4}, {4, 4}, {4, 4}, {5, 5}};
  for (int tick = 1; tick <= kSlideSteps; ++tick) {
    world->SlideTimer().Fire();
    EXPECT_EQ(sprite.TopLeft(), expected[tick - 1]) << "after tick " << tick;
  }
  EXPECT_FALSE(world->SlideTimer().Enabled());
  // One more tick after the end must not move the sprite past its goal.
  world->SlideTimer().Fire();
  EXPECT_EQ(sprite.TopLeft(), (ka::TPoint{5, 5}));
}

TEST_F(SystemScene, SecondSlideTakesTheTimerOverAndTheFirstSpriteStaysWhereItIs) {
  Load();
  FakeSprite& first = world->NewSprite({0, 0, 20, 20});
  FakeSprite& second = world->NewSprite({100, 100, 110, 110});
  // The corner is to go from 0 to 100 in ten ticks, so three ticks bring it to 30, where it stays
  // once the second slide has the timer.
  world->System().StartSlide(first.Handle(), {110, 10});
  for (int i = 0; i < 3; ++i) world->SlideTimer().Fire();
  world->System().StartSlide(second.Handle(), {5, 105});
  for (int i = 0; i < kSlideSteps; ++i) world->SlideTimer().Fire();
  EXPECT_EQ(first.TopLeft(), (ka::TPoint{30, 0}));
  EXPECT_EQ(second.TopLeft(), (ka::TPoint{0, 100}));
}

TEST_F(SystemScene, SlideOfASpriteThatGoesStopsWithoutTouchingIt) {
  Load();
  FakeSprite& sprite = world->NewSprite({0, 0, 20, 20});
  world->System().StartSlide(sprite.Handle(), {50, 50});
  world->SlideTimer().Fire();
  // From here on sprite refers to a destroyed object, so the test looks only at the timer. The
  // next tick finds the sprite gone and stops the slide.
  world->Manager().SendMsg(sprite.Handle(), kMsgDestroy);
  world->SlideTimer().Fire();
  EXPECT_FALSE(world->SlideTimer().Enabled());
}

TEST_F(SystemScene, TransitionStopsARunningSlide) {
  Load();
  Go("goA");
  // Made after scene A has been built, so that the slide is running when the change to B begins.
  FakeSprite& sprite = world->NewSprite({0, 0, 20, 20});
  world->System().StartSlide(sprite.Handle(), {50, 50});
  world->SlideTimer().Fire();
  Go("goB");
  EXPECT_FALSE(world->SlideTimer().Enabled());
  EXPECT_FALSE(world->System().Sliding());
}

// --- the hit timer

class CountedSteps final : public TVxSteppedAnimation {
 public:
  // The steps are numbered downwards and the destructor logs too, so a test sees both how far the
  // animation came and when its owner let it go.
  CountedSteps(EventLog& log, int steps) : log_(log), steps_(steps) {}
  ~CountedSteps() override { log_.push_back("animation freed"); }
  bool Step() override {
    log_.push_back("step " + std::to_string(steps_));
    // True asks for another tick. Started with 2, the first step leaves 1 and goes on; the second
    // leaves 0 and ends the animation.
    return --steps_ > 0;
  }

 private:
  // A reference to the world's own log, so that the steps fall between the host's entries in their
  // true order.
  EventLog& log_;
  int steps_;
};

TEST_F(SystemScene, HitAnimationHoldsTheInputAndStepsInsideOneBracketPerTick) {
  Load();
  world->System().StartHitAnimation(std::make_unique<CountedSteps>(world->log, 2));
  EXPECT_TRUE(world->HitTimer().Enabled());
  EXPECT_EQ(world->HitTimer().Interval(), kAnimationIntervalMs);
  world->HitTimer().Fire();
  world->HitTimer().Fire();
  // Two steps need two ticks; this third one finds the timer off and adds nothing to the log.
  world->HitTimer().Fire();
  // The input stays locked from the start to the last tick, and the animation is freed before the
  // unlock.
  EXPECT_EQ(world->log, (EventLog{"lock", "begin update", "step 2", "end update", "begin update", "step 1",
                                  "end update", "animation freed", "unlock"}));
  EXPECT_FALSE(world->HitTimer().Enabled());
}

TEST_F(SystemScene, NewHitAnimationReplacesTheRunningOne) {
  Load();
  world->System().StartHitAnimation(std::make_unique<CountedSteps>(world->log, 5));
  world->System().StartHitAnimation(std::make_unique<CountedSteps>(world->log, 1));
  world->HitTimer().Fire();
  // The running animation is freed without another step and the lock is taken over: one lock and
  // one unlock serve both animations.
  EXPECT_EQ(world->log,
            (EventLog{"lock", "animation freed", "begin update", "step 1", "end update", "animation freed", "unlock"}));
}

TEST_F(SystemScene, TransitionEndsARunningHitAnimationAndUnlocks) {
  Load();
  Go("goA");
  world->System().StartHitAnimation(std::make_unique<CountedSteps>(world->log, 5));
  world->log.clear();
  Go("goB");
  EXPECT_EQ(Entries(world->log, "animation"), EventLog{"animation freed"});
  EXPECT_FALSE(world->HitTimer().Enabled());
  EXPECT_FALSE(world->lock.IsLocked());
  // A late tick must not reach the animation that the transition has freed.
  world->HitTimer().Fire();
  EXPECT_TRUE(Entries(world->log, "step").empty());
}

// --- view and input messages

TEST_F(SystemScene, ViewMessagesReachTheHost) {
  Load(R"(
    proc run() {
      sys.setBackgroundColor($00FF00);
      sys.setViewColor($0000FF);
      sys.setTitle("My course");
      sys.debugMsg(sys.getAppTitle());
      sys.debugMsg(sys.intToStr(sys.getBackgroundColor()));
      sys.beginBackgroundUpdate();
      sys.endBackgroundUpdate();
    }
    proc endTooOften() { sys.endBackgroundUpdate(); })");
  ASSERT_TRUE(world->Call("run"));
  // The programs write colours in hexadecimal: $0000FF is 255 and $00FF00 is 65280. Setting the
  // background colour leaves no log entry, so it is checked by reading it back.
  EXPECT_EQ(world->log, (EventLog{"view colour 255", "overlay 2 My course", "overlay 2 65280", "begin update",
                                  "end update"}));
  EXPECT_EQ(world->host.title, "My course");
  // An end without a begin fails the run and does not push the depth below zero.
  EXPECT_FALSE(world->Call("endTooOften"));
  EXPECT_EQ(world->Boxes().back().text, "TBackground: Too many calls to EndUpdate");
}

TEST_F(SystemScene, LockAndUnlockInputRunPendingMessagesBeforeUnlocking) {
  Load(R"(
    proc later(int value) { sys.debugMsg("later"); }
    proc run() { sys.lockInput(); sys.postNotify(&later, 0); sys.debugMsg("locked"); sys.unlockInput(); })");
  ASSERT_TRUE(world->Call("run"));
  // The posted call runs inside unlockInput, while the input is still locked. This order also lets
  // a second transition run nested in the first.
  EXPECT_EQ(world->log, (EventLog{"lock", "overlay 2 locked", "overlay 2 later", "unlock"}));
}

TEST_F(SystemScene, RunThatFailsWithAnOpenBracketGivesItBack) {
  Load(R"(
    proc failInside() { sys.beginBackgroundUpdate(); sys.beginBackgroundUpdate(); sys.strToInt("x"); }
    proc balanced() { sys.beginBackgroundUpdate(); sys.endBackgroundUpdate(); }
    proc sceneE(int phase) { if (phase == 0) { sys.beginBackgroundUpdate(); sys.strToInt("x"); } }
    proc goE() { sys.transitionTo(&sceneE); })");
  // A bracket opened outside any program. The failing run raises the depth from 1 to 3, and giving
  // back its own two must stop at 1.
  world->host.BeginBackgroundUpdate();
  EXPECT_FALSE(world->Call("failInside"));
  EXPECT_EQ(world->host.bracketDepth, 1) << "only the failed run's own brackets close";
  world->host.EndBackgroundUpdate();
  EXPECT_TRUE(world->Call("balanced"));
  EXPECT_EQ(world->host.bracketDepth, 0);
  // The bracket left open by the scene lies inside the transition's own, so both have to be closed
  // on the error path.
  Go("goE");
  EXPECT_EQ(world->host.bracketDepth, 0);
  EXPECT_FALSE(world->lock.IsLocked());
}

TEST_F(SystemScene, ScriptUpdateDepthCountsTheProgramsOpenBracketsOnly) {
  Load(R"(
    func int depth() { return sys.getScriptUpdateDepth(); }
    func int openTwo() { sys.beginBackgroundUpdate(); sys.beginBackgroundUpdate(); return depth(); }
    func int closeOne() { sys.endBackgroundUpdate(); return depth(); }
    proc failInside() { sys.beginBackgroundUpdate(); sys.strToInt("x"); })");
  // The host's depth is 1 from here on, while the program's own count starts at 0.
  world->host.BeginBackgroundUpdate();
  int32_t depth = -1;
  ASSERT_TRUE(world->Call("depth", {}, &depth));
  EXPECT_EQ(depth, 0) << "a bracket the engine opened itself is not the program's";
  // The count outlives a run that succeeds: the two brackets stay open for the later calls, and
  // closeOne takes them back one at a time.
  ASSERT_TRUE(world->Call("openTwo", {}, &depth));
  EXPECT_EQ(depth, 2);
  ASSERT_TRUE(world->Call("closeOne", {}, &depth));
  EXPECT_EQ(depth, 1);
  // This run takes the count from 1 to 2 and fails. Only its own bracket is closed, not the one
  // that openTwo left.
  EXPECT_FALSE(world->Call("failInside"));
  ASSERT_TRUE(world->Call("depth", {}, &depth));
  EXPECT_EQ(depth, 1) << "the guard closed the failed run's bracket";
  ASSERT_TRUE(world->Call("closeOne", {}, &depth));
  EXPECT_EQ(depth, 0);
  world->host.EndBackgroundUpdate();
  EXPECT_EQ(world->host.bracketDepth, 0);
}

TEST_F(SystemScene, RunThatFailsWhileLockedGivesTheInputBack) {
  Load("proc run() { sys.lockInput(); sys.strToInt(\"x\"); }");
  EXPECT_FALSE(world->Call("run"));
  // The program never reaches an unlockInput, so the lock has to be released when the failed run
  // ends.
  EXPECT_FALSE(world->lock.IsLocked());
}

TEST_F(SystemScene, SceneRoutinesAreReadBack) {
  // The program compares routine addresses, so both fields must hold the same values that &sceneA
  // and &sceneB give in the script.
  Load("func bool bAfterA() { return sys.getCurrentScene() == &sceneB && sys.getPreviousScene() == &sceneA; }");
  Go("goA");
  Go("goB");
  int32_t answer = 0;
  ASSERT_TRUE(world->Call("bAfterA", {}, &answer));
  EXPECT_EQ(answer, 1);
}

}  // namespace
}  // namespace vx::test
