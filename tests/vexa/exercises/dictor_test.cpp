// The dictation control offscreen, on a fake media engine and a media directory of its own: its
// children, the Listen, pause and To Beginning row through a play, a failed open, the compare
// text, the result and the set-up.

#include "vexa/exercises/dictor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ka/base/text_lines.h"
#include "platform/text/qt_text.h"
#include "support/fake_media_engine.h"
#include "support/picture_writer.h"
#include "support/recording_dialogs.h"
#include "support/scratch_directory.h"
#include "vexa/res/dir_vxa.h"

namespace vx {
namespace {

using vexa_test::FakeMediaEngine;
using vexa_test::FakeMediaEngines;
using Lines = std::vector<std::string>;

constexpr std::string_view kOpenErrorText = "The file cannot be played";

class DictorTest : public ::testing::Test {
 protected:
  DictorTest() {
    scratch.Write("media/dictation.ogg", "OggS");
    vexa_test::BmpSpec header;
    header.width = 4;
    header.height = 2;
    header.pixels = std::string(24, '\x40');
    Write("header.bmp", vexa_test::WriteBmp(header));
    Write("instructions.txt", "Write what you hear.\r\nListen twice.\r\n");
    Write("seed.txt", "Dear Sir,\r\n");
    Write("original.txt", "Dear Sir, thank you\r\nfor your letter.\r\n");
    Write("empty.txt", "");
    parent.resize(kDictorWidth, kDictorHeight);
    parent.show();
  }

  void Write(std::string_view name, std::string_view bytes) { scratch.Write("course/" + std::string(name), bytes); }

  TVxResServices Services() {
    TVxResServices services;
    services.createArchiveSet = [this] {
      auto set = std::make_unique<TVxMultiVxa>();
      set->AddPart(std::make_unique<TVxDirVxa>(scratch / "course"));
      return set;
    };
    services.findMediaFile = [](std::string_view) { return std::string(); };
    return services;
  }

  TVxDictor& Dictor() {
    if (!dictor) {
      dictor = std::make_unique<TVxDictor>(&parent, resources, scratch / "media");
      dictor->show();
    }
    return *dictor;
  }
  void SetUp(TVxDictorNames names) { Dictor().Setup(names); }
  TVxDictorNames Full() const {
    return {"header.img", "instructions.txt", "seed.txt", "dictation.ogg", "original.txt"};
  }

  QPushButton& Listen() { return *Dictor().findChildren<QPushButton*>()[0]; }
  QPushButton& ToBeginning() { return *Dictor().findChildren<QPushButton*>()[1]; }
  QPushButton& ShowText() { return *Dictor().findChildren<QPushButton*>()[2]; }
  QPlainTextEdit& Memo(int index) { return *Dictor().findChildren<QPlainTextEdit*>()[index]; }
  QPlainTextEdit& Instructions() { return Memo(0); }
  QPlainTextEdit& Answer() { return Memo(1); }
  QPlainTextEdit& Compare() { return Memo(2); }
  Lines LinesOf(QPlainTextEdit& memo) { return ka::SplitTextLines(plat::FromQString(memo.toPlainText())); }

  FakeMediaEngine& Engine() { return engines.Last(); }
  // Clicks, then lets the engine's notifications arrive.
  void Click(QPushButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  void PlayTo(int32_t milliseconds) {
    Click(Listen());
    Engine().SetPosition(milliseconds);
  }

  vexa_test::ScratchDirectory scratch;
  FakeMediaEngines engines;
  plat::RecordingDialogs dialogs;
  plat::ScopedDialogs scopedDialogs{dialogs};
  TVxResManager resources{Services()};
  QWidget parent;
  std::unique_ptr<TVxDictor> dictor;
};

TEST_F(DictorTest, IsBuiltBlackAtTheTopLeftWithItsPanelsButtonsAndMemos) {
  EXPECT_EQ(Dictor().geometry(), QRect(0, 0, 640, 480));
  EXPECT_EQ(Dictor().palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(QFontInfo(Dictor().font()).family(), "Liberation Sans");
  EXPECT_EQ(Listen().text(), "Li&sten");
  EXPECT_EQ(Listen().geometry(), QRect(8, 0, 73, 25));
  EXPECT_EQ(ToBeginning().text(), "To &Beginning");
  EXPECT_EQ(ToBeginning().geometry(), QRect(89, 0, 105, 25));
  EXPECT_FALSE(ToBeginning().isEnabled());
  EXPECT_EQ(ShowText().text(), "Show &Text");
  EXPECT_EQ(ShowText().geometry(), QRect(542, 0, 90, 25));
  EXPECT_EQ(Listen().parentWidget()->geometry(), QRect(0, 447, 640, 33));
  EXPECT_EQ(Listen().parentWidget()->palette().color(QPalette::Window), QColor(0xE1, 0xE2, 0xF1));
  EXPECT_EQ(Instructions().parentWidget()->geometry(), QRect(0, 62, 640, 80));
  EXPECT_EQ(Instructions().geometry(), QRect(8, 8, 624, 64));
  EXPECT_TRUE(Instructions().isReadOnly());
  EXPECT_EQ(Instructions().frameShape(), QFrame::NoFrame);
  EXPECT_EQ(Answer().parentWidget()->geometry(), QRect(0, 142, 640, 305));
  EXPECT_EQ(Answer().geometry(), QRect(8, 8, 624, 289));
  EXPECT_EQ(QFontInfo(Answer().font()).family(), "Liberation Serif");
  EXPECT_EQ(Compare().geometry(), Answer().geometry());
  EXPECT_FALSE(Compare().isVisibleTo(&Dictor()));
  EXPECT_FALSE(Compare().isEnabled());
  EXPECT_TRUE(Compare().isReadOnly());
}

TEST_F(DictorTest, SetupLoadsWhatIsNamedAndFocusesTheAnswerAtTheEndOfTheInitialText) {
  SetUp(Full());
  const QLabel* picture = Dictor().findChild<QLabel*>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->geometry(), QRect(0, 0, 4, 2));
  EXPECT_EQ(LinesOf(Instructions()), (Lines{"Write what you hear.", "Listen twice."}));
  EXPECT_EQ(LinesOf(Answer()), Lines{"Dear Sir,"});
  EXPECT_EQ(Answer().textCursor().position(), 9);
  EXPECT_EQ(Answer().textCursor().selectedText(), "");
  EXPECT_EQ(parent.focusWidget(), &Answer());
  EXPECT_FALSE(Dictor().Typed());
  QTest::keyClicks(&Answer(), " I");
  EXPECT_TRUE(Dictor().Typed());
}

TEST_F(DictorTest, SetupWithEmptyNamesHidesTheButtonsWithNothingToWorkOn) {
  struct Row {
    const char* name;
    TVxDictorNames names;
    bool listenRow;
    bool showText;
  };
  const Row rows[] = {
      {"all names", Full(), true, true},
      {"no audio", {"", "", "", "", "original.txt"}, false, true},
      {"no reference", {"", "", "", "dictation.ogg", ""}, true, false},
      {"nothing", {}, false, false},
  };
  for (const Row& row : rows) {
    dictor.reset();
    SetUp(row.names);
    EXPECT_EQ(Listen().isVisibleTo(&Dictor()), row.listenRow) << row.name;
    EXPECT_EQ(ToBeginning().isVisibleTo(&Dictor()), row.listenRow) << row.name;
    EXPECT_EQ(ShowText().isVisibleTo(&Dictor()), row.showText) << row.name;
  }
}

TEST_F(DictorTest, ASetupResourceThatDoesNotLoadRaisesTheResourceError) {
  EXPECT_THROW(SetUp({"", "missing.txt", "", "", ""}), ka::Exception);
  EXPECT_THROW(SetUp({"missing.img", "", "", "", ""}), EVxResError);
}

TEST_F(DictorTest, ListenOpensAndPlaysTheAudioOfTheMediaDirectory) {
  SetUp(Full());
  Click(Listen());
  EXPECT_EQ(Engine().calls, (std::vector<std::string>{"open " + scratch / "media/dictation.ogg", "play"}));
  EXPECT_EQ(Listen().text(), "Pau&se");
  EXPECT_TRUE(ToBeginning().isEnabled());
  EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(DictorTest, APauseGoesBackTwoSecondsButNotBeforeTheStart) {
  const std::pair<int32_t, int32_t> rows[] = {{1500, 0}, {5000, 3000}, {2000, 0}};
  for (const auto& [at, back] : rows) {
    dictor.reset();
    SetUp(Full());
    PlayTo(at);
    Click(Listen());
    EXPECT_EQ(Engine().calls.back(), "seek " + std::to_string(back)) << at;
    EXPECT_EQ(Engine().PositionMs(), back) << at;
    EXPECT_FALSE(Engine().IsPlaying()) << at;
    EXPECT_EQ(Listen().text(), "Li&sten") << at;
    EXPECT_TRUE(ToBeginning().isEnabled()) << "the stop's notification leaves a pause alone, " << at;
  }
}

TEST_F(DictorTest, ListenAfterAPauseGoesOnFromWhereThePauseWentBack) {
  SetUp(Full());
  PlayTo(5000);
  Click(Listen());
  Click(Listen());
  EXPECT_EQ(Engine().calls.back(), "play");
  EXPECT_EQ(Engine().PositionMs(), 3000);
  EXPECT_EQ(Listen().text(), "Pau&se");
}

TEST_F(DictorTest, TheEndOfTheAudioResetsTheRowAndListenThenPlaysFromTheStart) {
  SetUp(Full());
  PlayTo(4000);
  Engine().ReachEnd();
  QCoreApplication::processEvents();
  EXPECT_EQ(Listen().text(), "Li&sten");
  EXPECT_FALSE(ToBeginning().isEnabled());
  Engine().calls.clear();
  Click(Listen());
  EXPECT_EQ(Engine().calls, (std::vector<std::string>{"seek 0", "play"}));
  EXPECT_EQ(Listen().text(), "Pau&se");
  EXPECT_TRUE(ToBeginning().isEnabled());
}

TEST_F(DictorTest, ToBeginningStopsAndRewindsTheAudio) {
  SetUp(Full());
  PlayTo(5000);
  Click(Listen());
  Click(ToBeginning());
  EXPECT_EQ(Engine().PositionMs(), 0);
  EXPECT_FALSE(Engine().IsPlaying());
  EXPECT_EQ(Listen().text(), "Li&sten");
  EXPECT_FALSE(ToBeginning().isEnabled());
  PlayTo(2500);
  Click(ToBeginning());
  EXPECT_EQ(Engine().calls.back(), "seek 0");
  EXPECT_FALSE(ToBeginning().isEnabled());
}

// Each Listen reports the file that does not open; To Beginning never has a closed device.
TEST_F(DictorTest, AFailedOpenIsReportedAtEachListenAndLeavesTheRowUsable) {
  SetUp(Full());
  engines.Last().openError = std::string(kOpenErrorText);
  Click(Listen());
  Click(Listen());
  EXPECT_EQ(dialogs.MessageBoxes(), (std::vector<std::pair<plat::BoxKind, std::string>>{
                                        {plat::BoxKind::Error, std::string(kOpenErrorText)},
                                        {plat::BoxKind::Error, std::string(kOpenErrorText)}}));
  EXPECT_EQ(Listen().text(), "Li&sten");
  EXPECT_FALSE(ToBeginning().isEnabled());
  Engine().openError.clear();
  Click(Listen());
  EXPECT_EQ(Listen().text(), "Pau&se");
  EXPECT_EQ(dialogs.Boxes().size(), 2u);
}

TEST_F(DictorTest, ShowTextComparesTheAnswerWithTheOriginalAndHideTextGoesBack) {
  struct Row {
    const char* name;
    const char* typed;
    Lines shown;
  };
  const Row rows[] = {
      {"a last line with text", "Dear Sir, thank\nyou",
       {"Dear Sir, thank", "you", "", std::string(kOriginalTextLine), "Dear Sir, thank you", "for your letter."}},
      {"a trailing empty line", "Dear Sir\n\n",
       {"Dear Sir", "", std::string(kOriginalTextLine), "Dear Sir, thank you", "for your letter."}},
      {"a blank last line", "Dear Sir\n  ",
       {"Dear Sir", "  ", std::string(kOriginalTextLine), "Dear Sir, thank you", "for your letter."}},
      {"nothing typed", "", {std::string(kOriginalTextLine), "Dear Sir, thank you", "for your letter."}},
  };
  for (const Row& row : rows) {
    dictor.reset();
    SetUp({"", "", "", "", "original.txt"});
    Answer().setPlainText(row.typed);
    Click(ShowText());
    EXPECT_EQ(LinesOf(Compare()), row.shown) << row.name;
    EXPECT_TRUE(Compare().isVisible()) << row.name;
    EXPECT_FALSE(Answer().isEnabled()) << row.name;
    EXPECT_EQ(ShowText().text(), "Hide &Text") << row.name;
    Click(ShowText());
    EXPECT_FALSE(Compare().isVisible()) << row.name;
    EXPECT_TRUE(Answer().isEnabled()) << row.name;
    EXPECT_EQ(ShowText().text(), "Show &Text") << row.name;
  }
}

TEST_F(DictorTest, ResultComparesTheCompactedLengthsOnceAnythingWasTyped) {
  Write("hundred.txt", std::string(60, 'r') + "\r\n  " + std::string(20, 'r') + "   \t " + std::string(19, 'r') + "\r\n");
  struct Row {
    const char* name;
    TVxDictorNames names;
    std::string typed;  // typed over the initial text; "" types nothing
    int32_t result;
  };
  const Row rows[] = {
      {"nothing typed, with an initial text", {"", "", "seed.txt", "", "hundred.txt"}, "", 0},
      {"50 against 100", {"", "", "", "", "hundred.txt"}, std::string(30, 't') + "\n" + std::string(20, 't'), 2},
      {"49 against 100", {"", "", "", "", "hundred.txt"}, "   " + std::string(29, 't') + "  \n\n " + std::string(20, 't'), 1},
      {"blanks collapse", {"", "", "", "", "hundred.txt"}, std::string(47, 't') + "     t", 1},
      {"an empty reference text", {"", "", "", "", "empty.txt"}, "x", 2},
      {"no reference name", {"", "", "", "", ""}, "x", 2},
      {"typed, then all deleted", {"", "", "", "", "hundred.txt"}, "\b", 1},
  };
  for (const Row& row : rows) {
    dictor.reset();
    SetUp(row.names);
    if (row.typed == "\b") {
      QTest::keyClicks(&Answer(), "ab");
      Answer().clear();
    } else if (!row.typed.empty()) {
      Answer().setPlainText(QString::fromStdString(row.typed));
    }
    EXPECT_EQ(Dictor().Result(), row.result) << row.name;
  }
  EXPECT_EQ(CompactedLength({std::string(60, 'r'), "  " + std::string(20, 'r') + "   \t " + std::string(19, 'r')}), 100);
}

TEST_F(DictorTest, TheDoneAreaFiresOnDone) {
  SetUp(Full());
  int done = 0;
  Dictor().OnDone = [&] { ++done; };
  QWidget* header = Dictor().childAt(300, 30);
  QWidget* area = Dictor().childAt(600, 30);
  ASSERT_NE(area, nullptr);
  ASSERT_NE(area, header);
  EXPECT_EQ(area->mapTo(&Dictor(), QPoint(0, 0)), QPoint(560, 0));
  EXPECT_EQ(area->size(), QSize(80, 60));
  QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(300, 30));
  EXPECT_EQ(done, 0) << "left of the done area";
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(40, 30));
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace vx
