#include "vexa/res/scene_states.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fs/file_system.h"
#include "support/ark_writer.h"
#include "support/recording_dialogs.h"
#include "support/scratch_directory.h"
#include "vexa/res/archive_discovery.h"
#include "vexa/res/res_manager.h"

namespace vx {
namespace {

using vexa_test::ScratchDirectory;

// A course of two directory parts beside "Data/Course.img/kolt": course.vxa and course.x01.
class SceneStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.Write("Data/course.vxa/intro.sce", "x");
    scratch_.Write("Data/course.vxa/Lesson.sce", "x");
    scratch_.Write("Data/course.x01/extra.sce", "x");
    scratch_.Write("Data/Course.img/kolt", "");
  }

  TVxResManager& Manager() {
    if (!manager_) {
      TVxResServices services;
      services.createArchiveSet = [this] { return CreateArchiveSet(scratch_ / "Data/Course.img/kolt", dialogs_); };
      services.findMediaFile = [](std::string_view) { return std::string(); };
      manager_ = std::make_unique<TVxResManager>(services);
    }
    return *manager_;
  }

  std::string StatesFile() const { return scratch_ / "Data/course.x01/_scestates.txt"; }
  std::string States() const { return vexa_test::ReadWholeFile(StatesFile()); }

  ScratchDirectory scratch_;
  plat::RecordingDialogs dialogs_;
  std::unique_ptr<TVxResManager> manager_;
};

TEST_F(SceneStatesTest, AMarkCyclesThroughYellowAndGreenToNone) {
  EXPECT_EQ(CycleSceneState(Manager(), "intro.sce"), 1);
  EXPECT_EQ(States(), "intro.sce=YELLOW\r\n");
  EXPECT_EQ(CycleSceneState(Manager(), "intro.sce"), 2);
  EXPECT_EQ(States(), "intro.sce=GREEN\r\n");
  EXPECT_EQ(CycleSceneState(Manager(), "intro.sce"), 0);
  EXPECT_EQ(States(), "");
}

TEST_F(SceneStatesTest, TheFileIsCreatedInTheNewestDirectoryPartAndKeptSorted) {
  CycleSceneState(Manager(), "Lesson.sce");
  CycleSceneState(Manager(), "extra.sce");
  CycleSceneState(Manager(), "intro.sce");
  CycleSceneState(Manager(), "extra.sce");
  EXPECT_EQ(States(), "extra.sce=GREEN\r\nintro.sce=YELLOW\r\nLesson.sce=YELLOW\r\n");
  EXPECT_FALSE(plat::FileExists(scratch_ / "Data/course.vxa/_scestates.txt"));
}

TEST_F(SceneStatesTest, TheLastOfSeveralLinesForASceneDecides) {
  scratch_.Write("Data/course.x01/_scestates.txt", "intro.sce=YELLOW\r\nintro.sce=green\r\nother=YELLOW\r\n");
  EXPECT_EQ(CycleSceneState(Manager(), "intro.sce"), 0);
  EXPECT_EQ(States(), "other=YELLOW\r\n");
}

TEST_F(SceneStatesTest, ScenesAreMatchedWithCase) {
  scratch_.Write("Data/course.x01/_scestates.txt", "Intro.sce=YELLOW\r\n");
  EXPECT_EQ(CycleSceneState(Manager(), "intro.sce"), 1);
  EXPECT_EQ(States(), "Intro.sce=YELLOW\r\nintro.sce=YELLOW\r\n");
}

TEST_F(SceneStatesTest, CleaningRemovesTheLinesOfScenesThatAreGone) {
  scratch_.Write("Data/course.x01/_scestates.txt", "zzz.sce=GREEN\r\nintro.sce=YELLOW\r\nno equals sign\r\ngone.sce=YELLOW\r\n");
  EXPECT_EQ(CycleSceneState(Manager(), "<CLEAN>"), 1);
  EXPECT_EQ(States(), "intro.sce=YELLOW\r\nno equals sign\r\n");
  EXPECT_EQ(CycleSceneState(Manager(), "<CLEAN>"), 0);
}

TEST_F(SceneStatesTest, CleaningWithoutAFileCreatesNothing) {
  EXPECT_EQ(CycleSceneState(Manager(), "<CLEAN>"), 0);
  EXPECT_FALSE(plat::FileExists(StatesFile()));
}

TEST(SceneStates, MarksNeedADirectoryPart) {
  ScratchDirectory scratch;
  scratch.Write("Course/kolt.vxa", vexa_test::ArkWriter(1).Add("intro.sce", "x").Bytes());
  plat::RecordingDialogs dialogs;
  for (const std::string& program : {scratch / "Course/kolt", scratch / "Nothing/kolt"}) {
    TVxResServices services;
    services.createArchiveSet = [&] { return CreateArchiveSet(program, dialogs); };
    services.findMediaFile = [](std::string_view) { return std::string(); };
    TVxResManager manager(services);
    EXPECT_EQ(CycleSceneState(manager, "intro.sce"), -1) << program;
  }
  EXPECT_EQ(plat::ListDirectory(scratch / "Course").size(), 1u);
}

}  // namespace
}  // namespace vx
