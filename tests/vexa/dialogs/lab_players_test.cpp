// The lab-player controllers on a registry file and a media directory of their own, with the
// player programs stood in for by small scripts that record how they were started. No X display:
// closing a player then ends the program this one started.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ka/assertion.h"
#include "lab_player_fixture.h"
#include "platform/fs/file_system.h"
#include "support/fake_player.h"
#include "support/recording_program.h"
#include "vexa/dialogs/lab_players.h"

namespace vx::test {
namespace {

using vexa_test::RecordingProgram;
using vexa_test::ScopedEnvironment;
using Lines = std::vector<std::string>;

constexpr std::string_view kOrvasiOld = "Software\\Welkaro Educational\\Orvasi\\";
constexpr std::string_view kOrvasiNew = "Software\\Orvasi Learning Solutions\\Orvasi\\";
constexpr std::string_view kPemuliBase = "Software\\Pemuli\\Tarvelo\\uPrax\\";
constexpr std::string_view kOrvasiUsage = "Orvasi Usage";
constexpr std::string_view kPemuliUsage = "Usage";

class LabPlayers : public ::testing::Test, public LabPlayerFixture {
 protected:
  // A stand-in for uPrax that records its arguments, registered as the installed player.
  RecordingProgram InstallPemuli() {
    RecordingProgram program(Dir() / "Pemuli/uPrax");
    Register(kPemuliRegistrationKey, program.Path());
    return program;
  }

  // The player's arguments, without the working directory the record starts with.
  static Lines Arguments(const RecordingProgram& program) {
    Lines record = program.WaitForRecord();
    if (!record.empty()) record.erase(record.begin());
    return record;
  }

  ScopedEnvironment noDisplay_{"DISPLAY", std::nullopt};
  FixedOriginView view_{{100, 50}};
};

// Settings -------------------------------------------------------------------------------------

struct LoadCase {
  const char* name;
  SixValues inRegistry;
  bool complete;
  SixValues loaded;  // reading stops at the first absent value
};

class SettingsLoad : public LabPlayers, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, ReadsTheSixValuesInOrderUntilTheFirstAbsentOne) {
  const LoadCase& c = GetParam();
  WriteValues(kPemuliBase, kPemuliUsage, c.inRegistry);
  TVxPemuliSettings settings;
  EXPECT_EQ(settings.Load(kPemuliBase), c.complete);
  SixValues loaded;
  for (size_t i = 0; i < loaded.size(); ++i) loaded[i] = settings.Value(static_cast<TVxLabPlayerSetting>(i));
  EXPECT_EQ(loaded, c.loaded);
}

constexpr int32_t kLargest = 2147483647;

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsLoad,
    ::testing::Values(
        LoadCase{"AllSix", {1, 0, -20, 30, 40, 50}, true, {1, 0, -20, 30, 40, 50}},
        LoadCase{"NoneAtAll", {}, false, {}},
        LoadCase{"StopsAtTheFirstAbsent", {1, 1, 10, std::nullopt, 40, 50}, false, {1, 1, 10, {}, {}, {}}},
        LoadCase{"WithoutTheLastOne", {1, 1, 10, 20, 30, std::nullopt}, false, {1, 1, 10, 20, 30, {}}},
        LoadCase{"TheLargestIntegerIsAbsent", {1, kLargest, 10, 20, 30, 40}, false, {1, {}, {}, {}, {}, {}}},
        LoadCase{"OneBelowIsAValue", {1, kLargest - 1, 10, 20, 30, 40}, true, {1, kLargest - 1, 10, 20, 30, 40}},
        LoadCase{"TheSmallestIntegerIsAValue", {1, 1, INT32_MIN, 20, 30, 40}, true, {1, 1, INT32_MIN, 20, 30, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabPlayers, ASettingOfAnotherKindIsAbsent) {
  WriteValues(kPemuliBase, kPemuliUsage, {1, 1, 10, 20, 30, 40});
  Registry().WriteString(plat::RegistryRoot::CurrentUser, std::string(kPemuliBase) + "Usage", "Window Size", "1");
  TVxPemuliSettings settings;
  EXPECT_FALSE(settings.Load(kPemuliBase));
  EXPECT_EQ(settings.Value(TVxLabPlayerSetting::AlwaysOnTop), 1);
  EXPECT_EQ(settings.Value(TVxLabPlayerSetting::WindowSize), std::nullopt);
}

TEST_F(LabPlayers, EachPlayerReadsItsOwnUsageSubkey) {
  WriteValues(kOrvasiOld, kPemuliUsage, {1, 1, 10, 20, 30, 40});
  TVxOrvasiSettings orvasi;
  EXPECT_FALSE(orvasi.Load(kOrvasiOld));
  WriteValues(kOrvasiOld, kOrvasiUsage, {1, 1, 10, 20, 30, 40});
  EXPECT_TRUE(orvasi.Load(kOrvasiOld));
}

TEST_F(LabPlayers, SaveWritesTheSixValuesInOrderUnderTheirKeys) {
  TVxOrvasiSettings settings;
  const SixValues values{1, 0, -1, 200, 300, 2147483646};
  for (size_t i = 0; i < values.size(); ++i) settings.SetValue(static_cast<TVxLabPlayerSetting>(i), values[i]);
  ASSERT_TRUE(settings.Save(kOrvasiNew));
  EXPECT_EQ(RegistryText(),
            "[HKEY_CURRENT_USER]\r\n"
            "Software\\Orvasi Learning Solutions\\Orvasi\\Orvasi Usage\\Alwaysontop=dword:00000001\r\n"
            "Software\\Orvasi Learning Solutions\\Orvasi\\Orvasi Usage\\Window Size=dword:00000000\r\n"
            "Software\\Orvasi Learning Solutions\\Orvasi\\Window Position\\VideoWindowX=dword:ffffffff\r\n"
            "Software\\Orvasi Learning Solutions\\Orvasi\\Window Position\\VideoWindowY=dword:000000c8\r\n"
            "Software\\Orvasi Learning Solutions\\Orvasi\\Window Position\\SmallWindowX=dword:0000012c\r\n"
            "Software\\Orvasi Learning Solutions\\Orvasi\\Window Position\\SmallWindowY=dword:7ffffffe\r\n");
}

TEST_F(LabPlayers, SaveDeletesTheValuesTheSettingsLack) {
  Registry().WriteDword(plat::RegistryRoot::CurrentUser, std::string(kPemuliBase) + "Usage", "Volume", 7);
  WriteValues(kPemuliBase, kPemuliUsage, {1, 1, 10, 20, 30, 40});
  TVxPemuliSettings settings;
  settings.SetValue(TVxLabPlayerSetting::VideoWindowY, 5);
  ASSERT_TRUE(settings.Save(kPemuliBase));
  EXPECT_EQ(ReadValues(kPemuliBase, kPemuliUsage), (SixValues{std::nullopt, std::nullopt, std::nullopt, 5, std::nullopt, std::nullopt}));
  EXPECT_EQ(Registry().ReadDword(plat::RegistryRoot::CurrentUser, std::string(kPemuliBase) + "Usage", "Volume"), 7u);
}

TEST_F(LabPlayers, ARegistryThatCannotBeWrittenFailsTheSave) {
  Dir().MakeDirectory("config/vexa/registry.ini");
  TVxPemuliSettings settings;
  settings.SetValue(TVxLabPlayerSetting::AlwaysOnTop, 1);
  EXPECT_FALSE(settings.Save(kPemuliBase));
  EXPECT_FALSE(settings.Load(kPemuliBase));
}

// Installation and errors ----------------------------------------------------------------------

TEST_F(LabPlayers, APlayerIsInstalledWhenItsRegistrationNamesAnExistingFile) {
  TVxPemuliController pemuli;
  EXPECT_FALSE(pemuli.IsInstalled());
  Register(kPemuliRegistrationKey, "");
  EXPECT_FALSE(pemuli.IsInstalled());
  Register(kPemuliRegistrationKey, Dir() / "Pemuli/uPrax");
  EXPECT_FALSE(pemuli.IsInstalled());
  Dir().MakeDirectory("Pemuli/uPrax");
  EXPECT_FALSE(pemuli.IsInstalled());
  Register(kPemuliRegistrationKey, Dir().Write("PEMULI/UPRAX.EXE"));
  EXPECT_TRUE(pemuli.IsInstalled());
  EXPECT_EQ(pemuli.ExecutablePath(), Dir() / "PEMULI/UPRAX.EXE");
  // The other player's registration is its own.
  EXPECT_FALSE(TVxOrvasiController().IsInstalled());
}

TEST_F(LabPlayers, PlayingWithoutThePlayerSaysSoAndDoesNothingElse) {
  AddMediaFile("clip.mp3");
  TVxOrvasiController orvasi;
  TVxPemuliController pemuli;
  orvasi.SetInitialPositions(view_, 1, 2, 3, 4);
  orvasi.Play("clip.mp3");
  pemuli.Play("clip.mp3");
  EXPECT_EQ(Dialogs().MessageBoxes(), (std::vector<std::pair<plat::BoxKind, std::string>>{
                                          {plat::BoxKind::Error, "Orvasi.exe not found."},
                                          {plat::BoxKind::Error, "uPrax.exe not found."}}));
  EXPECT_FALSE(plat::FileExists(Registry().FilePath()));
}

TEST_F(LabPlayers, AMissingMediaFileIsNamedAsThePlayWasAskedFor) {
  const RecordingProgram player = InstallPemuli();
  AddMediaFile("Lesson 1/Clip.mp4");
  TVxPemuliController pemuli;
  pemuli.Play("Lesson 1\\Clip.MP3");
  EXPECT_EQ(Dialogs().MessageBoxes(), (std::vector<std::pair<plat::BoxKind, std::string>>{
                                          {plat::BoxKind::Error, "Media file \"Lesson 1\\Clip.MP3\" not found."}}));
}

TEST_F(LabPlayers, APlayerThatCannotStartIsNamedWithItsParameters) {
  const std::string executable = Dir().Write("Pemuli/uPrax", "not a program");
  ::chmod(executable.c_str(), 0644);
  Register(kPemuliRegistrationKey, executable);
  const std::string media = AddMediaFile("two words.mp3");
  TVxPemuliController pemuli;
  pemuli.Play("TWO WORDS.MP3");
  EXPECT_EQ(Dialogs().MessageBoxes(),
            (std::vector<std::pair<plat::BoxKind, std::string>>{
                {plat::BoxKind::Error, "Error executing \"" + executable + " " + media + " /play\"."}}));
}

// Starting --------------------------------------------------------------------------------------

TEST_F(LabPlayers, ThePlayerGetsTheMediaPathAndItsSwitchAsTwoArguments) {
  const std::string media = AddMediaFile("Two Words.ogg");
  const RecordingProgram pemuli = InstallPemuli();
  TVxPemuliController().Play("two words.ogg");
  EXPECT_EQ(Arguments(pemuli), (Lines{media, "/play"}));

  const RecordingProgram orvasi(Dir() / "Orvasi/orvasi");
  Register(kOrvasiRegistrationKey, orvasi.Path());
  TVxOrvasiController().Play("two words.ogg");
  EXPECT_EQ(Arguments(orvasi), (Lines{media, "/PLAY"}));
  EXPECT_TRUE(Dialogs().MessageBoxes().empty());
}

TEST_F(LabPlayers, PlayingWithoutInitialPositionsLeavesTheRegistryAsItWas) {
  AddMediaFile("clip.mp3");
  const RecordingProgram player = InstallPemuli();
  WriteValues(kPemuliBase, kPemuliUsage, {0, 2, 10, 20, 30, std::nullopt});
  const std::string before = RegistryText();
  {
    TVxPemuliController pemuli;
    pemuli.Play("clip.mp3");
    EXPECT_FALSE(Arguments(player).empty());
    pemuli.Play("clip.mp3");
  }
  EXPECT_EQ(RegistryText(), before);
}

// Placement -------------------------------------------------------------------------------------

TEST_F(LabPlayers, OnlyTheFirstPositionsCountAndTheViewsOriginIsAddedOnce) {
  AddMediaFile("clip.mp3");
  const RecordingProgram player = InstallPemuli();
  TVxPemuliController pemuli;
  pemuli.SetInitialPositions(view_, 10, 20, 30, 40);
  pemuli.SetInitialPositions(view_, 1, 2, 3, 4);
  EXPECT_EQ(ReadValues(kPemuliBase, kPemuliUsage), SixValues{}) << "written only when the player starts";
  pemuli.Play("clip.mp3");
  const SixValues placed{1, 1, 110, 70, 130, 90};
  EXPECT_EQ(ReadValues(kPemuliBase, kPemuliUsage), placed);

  // The next starts find them as they are, whatever the player or the view did meanwhile.
  view_.origin = {500, 500};
  WriteValues(kPemuliBase, kPemuliUsage, {0, 0, 0, 0, 0, 0});
  pemuli.Play("clip.mp3");
  EXPECT_EQ(ReadValues(kPemuliBase, kPemuliUsage), (SixValues{0, 0, 0, 0, 0, 0}));
}

struct BaseCase {
  const char* name;
  const char* executable;  // in the scratch directory
  bool backslashes;        // registered with "\" between folders, as the installers write it
  const char* oldSetup;     // the old base's "Setup" value "Type"; nullptr: none
  const char* newSetup;
  bool oldBase;
};

class OrvasiBase : public LabPlayers, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(OrvasiBase, IsTheOldOneWhereTheOldMakerInstalledIt) {
  const BaseCase& c = GetParam();
  AddMediaFile("clip.mp3");
  const RecordingProgram player(Dir() / c.executable);
  std::string registered = player.Path();
  if (c.backslashes) std::replace(registered.begin(), registered.end(), '/', '\\');
  Register(kOrvasiRegistrationKey, registered);
  for (auto [base, type] : {std::pair{kOrvasiOld, c.oldSetup}, std::pair{kOrvasiNew, c.newSetup}}) {
    if (type) Registry().WriteString(plat::RegistryRoot::LocalMachine, std::string(base) + "Setup", "Type", type);
  }
  TVxOrvasiController orvasi;
  orvasi.SetInitialPositions(view_, 1, 2, 3, 4);
  orvasi.Play("clip.mp3");
  const SixValues placed{1, 1, 101, 52, 103, 54};
  EXPECT_EQ(ReadValues(c.oldBase ? kOrvasiOld : kOrvasiNew, kOrvasiUsage), placed);
  EXPECT_EQ(ReadValues(c.oldBase ? kOrvasiNew : kOrvasiOld, kOrvasiUsage), SixValues{});
}

// The old base: (the path test holds or the new base is not set up) and the old base is set up.
INSTANTIATE_TEST_SUITE_P(
    Table, OrvasiBase,
    ::testing::Values(
        BaseCase{"OldFolderBothSetUp", "Welkaro Educational/Orvasi/orvasi", false, "Full", "Full", true},
        BaseCase{"OldFolderOnlyOldSetUp", "Welkaro Educational/Orvasi/orvasi", false, "Full", nullptr, true},
        BaseCase{"OldFolderOnlyNewSetUp", "Welkaro Educational/Orvasi/orvasi", false, nullptr, "Full", false},
        BaseCase{"OldFolderNoneSetUp", "Welkaro Educational/Orvasi/orvasi", false, nullptr, nullptr, false},
        BaseCase{"OldFolderWithBackslashes", "Welkaro Educational/Orvasi/orvasi", true, "Full", "Full", true},
        BaseCase{"OldFolderInOtherCase", "welkaro EDUCATIONAL/orvasi", false, "Full", "Full", true},
        BaseCase{"BothMakersFolders", "Orvasi Learning Solutions/Welkaro Educational/orvasi", false, "Full", "Full",
                 false},
        BaseCase{"BothMakersFoldersWithBackslashes", "Welkaro Educational/Orvasi Learning Solutions/orvasi", true,
                 "Full", "Full", false},
        BaseCase{"OtherFolderBothSetUp", "Orvasi Learning Solutions/Orvasi/orvasi", false, "Full", "Full", false},
        BaseCase{"OtherFolderOnlyOldSetUp", "Orvasi Learning Solutions/Orvasi/orvasi", false, "Full", nullptr, true},
        BaseCase{"OtherFolderOnlyNewSetUp", "bin/orvasi", true, nullptr, "Full", false},
        BaseCase{"OtherFolderNoneSetUp", "bin/orvasi", false, nullptr, nullptr, false},
        BaseCase{"EmptyTypeIsNoSetUp", "bin/orvasi", false, "Full", "", true},
        BaseCase{"EmptyOldTypeIsNoSetUp", "Welkaro Educational/orvasi", false, "", "Full", false},
        BaseCase{"FolderNameOnlyInTheFileName", "Welkaro Educational.orvasi", false, "Full", "Full", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The learner's settings -------------------------------------------------------------------------

struct RestoreCase {
  const char* name;
  SixValues learner;
};

class LearnerSettings : public LabPlayers, public ::testing::WithParamInterface<RestoreCase> {};

// Also when the learner's key lacks some of them: the learner's other values are not lost.
TEST_P(LearnerSettings, AreRestoredExactlyAtTheEnd) {
  AddMediaFile("clip.mp3");
  const RecordingProgram player = InstallPemuli();
  const std::string usage = std::string(kPemuliBase) + "Usage";
  Registry().WriteDword(plat::RegistryRoot::CurrentUser, usage, "Volume", 9);
  WriteValues(kPemuliBase, kPemuliUsage, GetParam().learner);
  {
    TVxPemuliController pemuli;
    pemuli.SetInitialPositions(view_, 1, 2, 3, 4);
    pemuli.Play("clip.mp3");
    ASSERT_EQ(ReadValues(kPemuliBase, kPemuliUsage), (SixValues{1, 1, 101, 52, 103, 54}));
  }
  EXPECT_EQ(ReadValues(kPemuliBase, kPemuliUsage), GetParam().learner);
  EXPECT_EQ(Registry().ReadDword(plat::RegistryRoot::CurrentUser, usage, "Volume"), 9u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LearnerSettings,
    ::testing::Values(RestoreCase{"AllSix", {0, 2, -5, 600, 700, 800}},
                      RestoreCase{"WithoutSmallWindowY", {0, 2, -5, 600, 700, std::nullopt}},
                      RestoreCase{"OnlyTheUsage", {1, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
                      RestoreCase{"NoneOfThem", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What counts as absent for the reading of the learner's settings is still the learner's value.
TEST_F(LabPlayers, ALearnersValueOfTheLargestIntegerComesBackAsItWas) {
  AddMediaFile("clip.mp3");
  const RecordingProgram player = InstallPemuli();
  const SixValues learner{0, 2, kLargest, 600, 700, 800};
  WriteValues(kPemuliBase, kPemuliUsage, learner);
  {
    TVxPemuliController pemuli;
    pemuli.SetInitialPositions(view_, 1, 2, 3, 4);
    pemuli.Play("clip.mp3");
  }
  EXPECT_EQ(ReadValues(kPemuliBase, kPemuliUsage), learner);
}

TEST_F(LabPlayers, IncompleteLearnerSettingsAreReadAgainByTheNextCall) {
  WriteValues(kPemuliBase, kPemuliUsage, {0, 2, 10, 20, 30, std::nullopt});
  {
    TVxPemuliController pemuli;
    pemuli.SetInitialPositions(view_, 1, 2, 3, 4);
    WriteValues(kPemuliBase, kPemuliUsage, {0, 2, 10, 20, 30, 40});
    pemuli.SetInitialPositions(view_, 5, 6, 7, 8);
    // The player changes them afterwards; the end gives back those the second call read.
    WriteValues(kPemuliBase, kPemuliUsage, {1, 1, 1, 1, 1, 1});
  }
  EXPECT_EQ(ReadValues(kPemuliBase, kPemuliUsage), (SixValues{0, 2, 10, 20, 30, 40}));
}

TEST_F(LabPlayers, NothingIsWrittenAtTheEndWhenTheLearnersSettingsWereNeverRead) {
  WriteValues(kPemuliBase, kPemuliUsage, {0, 2, 10, 20, 30, std::nullopt});
  {
    TVxPemuliController pemuli;
    pemuli.SetInitialPositions(view_, 1, 2, 3, 4);
    WriteValues(kPemuliBase, kPemuliUsage, {1, 1, 1, 1, 1, 1});
  }
  EXPECT_EQ(ReadValues(kPemuliBase, kPemuliUsage), (SixValues{1, 1, 1, 1, 1, 1}));
}

// Closing without an X display -----------------------------------------------------------------

// The fake player, registered as uPrax; without a display it waits for a signal.
class WithoutDisplay : public LabPlayers {
 protected:
  WithoutDisplay() {
    Register(kPemuliRegistrationKey, VEXA_FAKE_PLAYER_PATH);
    AddMediaFile("clip.mp3");
  }

  // Starts the player through the controller; its process id, or 0.
  pid_t Start(TVxPemuliController& pemuli) {
    std::filesystem::remove(record_);
    pemuli.Play("clip.mp3");
    const std::optional<vexa_test::FakePlayerRecord> started = vexa_test::WaitForFakePlayerRecord(record_);
    return started ? started->process : 0;
  }

  // Whether the process still exists (a zombie counts: it ended and was not waited for).
  static bool Exists(pid_t process) { return ::kill(process, 0) == 0 || errno != ESRCH; }

  const std::string record_ = Dir() / "player.record";
  ScopedEnvironment recordSetting_{vexa_test::kFakePlayerRecord, record_};
};

TEST_F(WithoutDisplay, ClosingEndsThePlayerThisProgramStarted) {
  TVxPemuliController pemuli;
  const pid_t player = Start(pemuli);
  ASSERT_GT(player, 0);
  pemuli.ClosePlayer();
  EXPECT_FALSE(Exists(player));
}

TEST_F(WithoutDisplay, ASceneChangeEndsThePlayerThisProgramStarted) {
  TVxLabPlayers players;
  const pid_t player = Start(PemuliController());
  ASSERT_GT(player, 0);
  CloseExternalPlayers();
  EXPECT_FALSE(Exists(player));
}

// Controllers ----------------------------------------------------------------------------------

TEST_F(LabPlayers, TheControllersLiveAsLongAsTheirSet) {
  EXPECT_THROW(OrvasiController(), ka::EAssertionFailure);
  {
    TVxLabPlayers players;
    EXPECT_EQ(&OrvasiController(), &OrvasiController());
    EXPECT_NE(static_cast<TVxLabPlayerController*>(&OrvasiController()),
              static_cast<TVxLabPlayerController*>(&PemuliController()));
  }
  EXPECT_THROW(PemuliController(), ka::EAssertionFailure);
}

}  // namespace
}  // namespace vx::test
