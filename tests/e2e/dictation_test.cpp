// The dictation scene in the real player: built from its settings script, typed into, finished
// on its done area with the result stored for the learner and the way back to the scene before;
// a settings script with an error; and one Listen through the real media engine.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <chrono>
#include <string>
#include <vector>

#include "platform/media/media_engine.h"
#include "platform/media/mpv_media_engine.h"
#include "platform/text/qt_text.h"
#include "support/audio_fixtures.h"
#include "support/course_player.h"
#include "support/picture_writer.h"
#include "vexa/exercises/dictor.h"
#include "vexa/res/reg.h"
#include "vexa/script/script_processor.h"

namespace vexa_test {
namespace {

using namespace std::chrono_literals;

constexpr QPoint kDoneArea(600, 30);
constexpr std::string_view kTask = "dict.sce!task";

std::string HeaderPicture() {
  BmpSpec spec;
  spec.width = 640;
  spec.height = 2;
  spec.pixels = std::string(640 * 2 * 3, '\x20');
  return WriteBmp(spec);
}

CourseSetup DictationCourse(const std::vector<std::string>& settings) {
  CourseSetup setup;
  setup.resources["main.sce"] = SceneScript({"createSpriteEx1 go 10 300 200 40 `` dict.sce"});
  std::vector<std::string> lines = {"//!type DICTOR1"};
  lines.insert(lines.end(), settings.begin(), settings.end());
  setup.resources["dict.sce"] = TextLines(lines);
  setup.resources["header.bmp"] = HeaderPicture();
  setup.resources["instructions.txt"] = TextLines({"Write what you hear."});
  setup.resources["seed.txt"] = TextLines({"Dear Sir,"});
  setup.resources["original.txt"] = TextLines({"Dear Sir, thank you for your letter."});
  setup.resources["other.txt"] = TextLines({"Another text."});
  return setup;
}

const std::vector<std::string> kAllSettings = {
    "setTopImageResName header.img",         "setInstrTextResName instructions.txt",
    "setSeedTextResName seed.txt",           "setAnswerAudioResName dictation.wav",
    "setAnswerTextResName original.txt",
};

class DictationScene : public ::testing::Test {
 protected:
  void Play(CourseSetup setup) {
    player = std::make_unique<CoursePlayer>(std::move(setup));
    player->Start();
    ASSERT_EQ(player->ExitCode(), std::nullopt);
  }
  void Enter() {
    const std::optional<SceneSprite> go = player->SpriteWithId("go");
    ASSERT_TRUE(go);
    player->Click(go->Centre());
  }
  vx::TVxDictor* Dictor() const {
    for (QWidget* widget : player->Widgets<QWidget>()) {
      if (auto* dictor = dynamic_cast<vx::TVxDictor*>(widget)) return dictor;
    }
    return nullptr;
  }
  std::string MemoText(int index) const {
    return plat::FromQString(Dictor()->findChildren<QPlainTextEdit*>()[index]->toPlainText());
  }
  std::string SceneScriptName() const {
    const vx::TVxScriptProcessor* interpreter = player->SceneInterpreter();
    return interpreter ? interpreter->ScriptName() : "";
  }
  std::string TaskValue() const {
    return vx::TVxReg(player->AutomaticUserFile(".vxr")).Get(kTask, "B", "none");
  }

  std::unique_ptr<CoursePlayer> player;
};

TEST_F(DictationScene, IsBuiltFromItsSettingsAndTheDoneAreaStoresTheResultAndGoesBack) {
  CourseSetup course = DictationCourse(kAllSettings);
  course.mediaFiles["dictation.wav"] = WavFile(Tone(4410, 1, 22050), 1, 22050);
  Play(course);
  struct Visit {
    const char* name;
    std::string typed;
    std::string stored;
  };
  const Visit visits[] = {
      {"long enough", " thank you for", "1"},
      {"too short after long enough", "x", "0"},
      {"nothing typed keeps the last result", "", "0"},
  };
  for (const Visit& visit : visits) {
    Enter();
    ASSERT_NE(Dictor(), nullptr) << visit.name;
    EXPECT_EQ(Dictor()->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(Dictor()->findChild<QLabel*>()->size(), QSize(640, 2));
    EXPECT_EQ(MemoText(0), "Write what you hear.");
    EXPECT_EQ(MemoText(1), "Dear Sir,");
    EXPECT_TRUE(Dictor()->findChildren<QPushButton*>()[0]->isVisibleTo(Dictor()));
    player->TypeText(visit.typed);
    EXPECT_EQ(MemoText(1), "Dear Sir," + visit.typed) << "the answer has the focus";
    player->Click(kDoneArea);
    EXPECT_EQ(Dictor(), nullptr) << visit.name;
    EXPECT_EQ(SceneScriptName(), "main.sce") << visit.name;
    EXPECT_EQ(TaskValue(), visit.stored) << visit.name;
  }
  EXPECT_TRUE(player->BoxTexts().empty());
}

TEST_F(DictationScene, NothingTypedOnTheFirstVisitWritesNothing) {
  Play(DictationCourse(kAllSettings));
  Enter();
  player->Click(kDoneArea);
  EXPECT_EQ(SceneScriptName(), "main.sce");
  EXPECT_EQ(TaskValue(), "none");
}

// The settings after the error stay unread, and those before it build the scene.
TEST_F(DictationScene, AnErrorInTheSettingsIsReportedAndTheSceneIsBuiltWithTheValuesBeforeIt) {
  Play(DictationCourse({"setInstrTextResName instructions.txt", "setAnswerTextResName other.txt",
                        "frobnicate now", "setAnswerTextResName original.txt",
                        "setSeedTextResName seed.txt"}));
  Enter();
  EXPECT_EQ(player->BoxTexts(), std::vector<std::string>{ScriptErrorBox(
                                    "dict.sce", 4, "frobnicate now", "Unknown command \"frobnicate\"")});
  ASSERT_NE(Dictor(), nullptr);
  EXPECT_EQ(MemoText(0), "Write what you hear.");
  EXPECT_EQ(MemoText(1), "");
  EXPECT_FALSE(Dictor()->findChildren<QPushButton*>()[0]->isVisibleTo(Dictor())) << "no audio";
  Dictor()->findChildren<QPushButton*>()[2]->click();
  EXPECT_NE(MemoText(2).find("Another text."), std::string::npos);
}

// The names are kept from one dictation scene to the next: a course may set a shared header once.
TEST_F(DictationScene, ASceneThatLeavesSettingsOutKeepsThoseOfTheDictationBefore) {
  CourseSetup course = DictationCourse(kAllSettings);
  course.resources["main.sce"] = SceneScript({"createSpriteEx1 go 10 300 200 40 `` dict.sce",
                                              "createSpriteEx1 second 10 360 200 40 `` second.sce"});
  course.resources["second.sce"] =
      TextLines({"//!type DICTOR1", "setAnswerAudioResName other.wav", "setAnswerTextResName other.txt"});
  Play(course);
  Enter();
  player->Click(kDoneArea);
  player->Click(player->SpriteWithId("second")->Centre());
  ASSERT_NE(Dictor(), nullptr);
  EXPECT_EQ(Dictor()->findChild<QLabel*>()->size(), QSize(640, 2));
  EXPECT_EQ(MemoText(0), "Write what you hear.");
  EXPECT_EQ(MemoText(1), "Dear Sir,");
  Dictor()->findChildren<QPushButton*>()[2]->click();
  EXPECT_NE(MemoText(2).find("Another text."), std::string::npos);
  EXPECT_TRUE(player->BoxTexts().empty());
}

// "_sceResBaseName" is the name before its first ".", and "_lastSceResName" the scene before.
TEST_F(DictationScene, TheSettingsReadTheScenesNames) {
  CourseSetup course = DictationCourse({"setInstrTextResName %@sceneVar[_sceResBaseName].txt",
                                        "setSeedTextResName %@sceneVar[_lastSceResName]"});
  course.resources["dict.txt"] = TextLines({"Named after the scene."});
  Play(course);
  Enter();
  ASSERT_NE(Dictor(), nullptr);
  EXPECT_TRUE(player->BoxTexts().empty());
  EXPECT_EQ(MemoText(0), "Named after the scene.");
  EXPECT_EQ(MemoText(1).rfind("//!type JI3\n", 0), 0u) << MemoText(1);
}

// The engine plays silently and as fast as it decodes.
struct SilentMediaEngine {
  SilentMediaEngine() {
    plat::SetMediaEngineFactoryForTesting([] { return plat::NewMpvMediaEngine(plat::MpvAudio::Silent); });
  }
  ~SilentMediaEngine() { plat::SetMediaEngineFactoryForTesting(nullptr); }
};

TEST_F(DictationScene, ListenPlaysTheAudioOfTheMediaDirectoryToItsEnd) {
  SilentMediaEngine engine;
  CourseSetup course = DictationCourse(kAllSettings);
  course.mediaFiles["dictation.wav"] = WavFile(Tone(8820, 1, 22050), 1, 22050);
  Play(course);
  Enter();
  ASSERT_NE(Dictor(), nullptr);
  QPushButton* listen = Dictor()->findChildren<QPushButton*>()[0];
  QPushButton* toBeginning = Dictor()->findChildren<QPushButton*>()[1];
  listen->click();
  EXPECT_EQ(listen->text(), "Pau&se");
  EXPECT_TRUE(toBeginning->isEnabled());
  EXPECT_TRUE(player->WaitUntil([&] { return listen->text() == "Li&sten"; }));
  EXPECT_FALSE(toBeginning->isEnabled());
  EXPECT_TRUE(player->BoxTexts().empty());
}

}  // namespace
}  // namespace vexa_test
