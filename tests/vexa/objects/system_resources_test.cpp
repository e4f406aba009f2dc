// The System object's services: resources and their listings with includes, files, audio,
// boxes, the developer display, the session log, options and system information.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <ostream>

#include "ka/base/wav_file.h"
#include "ka/debug.h"
#include "ka/sprite_debug.h"
#include "platform/clock/clock.h"
#include "platform/gui/screen_cursor.h"
#include "support/audio_fixtures.h"
#include "support/fake_ticks.h"
#include "support/picture_writer.h"
#include "support/scoped_environment.h"
#include "vexa/core/debug_log.h"
#include "vexa/graphics/scene_initial_props.h"
#include "vexa/objects/classes/system_resources.h"
#include "vexa/objects/error_beep/error_beep.h"
#include "vexa/objects/include_loader/include_loader.h"
#include "vexa/res/logger.h"
#include "system_world.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

// --- the include loader as a function

using Texts = std::vector<std::string>;

// The map moves into the closure, so the loader owns its texts and outlives the argument. The
// lookup is exact, capitals included: a name that reaches it in other capitals ends as "not
// found".
TVxLineLoader Files(std::map<std::string, Texts> files) {
  return [files = std::move(files)](std::string_view name) -> Texts {
    auto found = files.find(std::string(name));
    if (found == files.end()) throw EVxResError("Resource \"" + std::string(name) + "\" not found");
    return found->second;
  };
}

// Only include lines whose name ends in ".inc" in small letters are replaced, so "COMMON.INC",
// "common.INC" and "notes.txt" stay as plain lines. The name is all that follows the first space,
// so the line with two spaces asks for " x.inc", the key the map holds.
TEST(ExpandIncludes, ReplacesIncludeLinesByTheirFilesBetweenLineMarkers) {
  const auto files = Files({
      {"main.sce", {"//!type JI3", "a", "#include common.inc", "b", "#include COMMON.INC", "#include  x.inc",
                    "#include common.INC", "#include notes.txt", "end"}},
      {"common.inc", {"c1", "#include deep.inc", "c2"}},
      {"deep.inc", {"d1"}},
      {" x.inc", {"spaced"}},
  });
  EXPECT_EQ(ExpandIncludes("main.sce", files),
            (Texts{"//!type JI3", "a", "//!line common.inc 1", "c1", "//!line deep.inc 1", "d1",
                   "//!line common.inc 3", "c2", "//!line main.sce 4", "b", "#include COMMON.INC",
                   "//!line  x.inc 1", "spaced", "//!line main.sce 7", "#include common.INC",
                   "#include notes.txt", "end"}));
}

TEST(ExpandIncludes, IncludeOnLineFiveIsFollowedByTheMarkerOfLineSix) {
  // An included file without lines still leaves both of its markers, one right after the other.
  const auto files = Files({{"s.sce", {"1", "2", "3", "4", "#include i.inc", "6"}}, {"i.inc", {}}});
  EXPECT_EQ(ExpandIncludes("s.sce", files), (Texts{"1", "2", "3", "4", "//!line i.inc 1", "//!line s.sce 6", "6"}));
}

TEST(ExpandIncludes, CyclesAreResourceErrorsThatNameTheChain) {
  try {
    // The loader has no "A.inc", yet the error is a cycle and not "not found": names are compared
    // without regard to case, and before the file is loaded. The chain prints a name as its
    // include line wrote it.
    ExpandIncludes("a.inc", Files({{"a.inc", {"#include b.inc"}}, {"b.inc", {"x", "#include A.inc"}}}));
    ADD_FAILURE() << "no error";
  } catch (const EVxResError& error) {
    EXPECT_EQ(std::string(error.what()), "Include cycle: \"a.inc\" -> \"b.inc\" -> \"A.inc\"");
  }
  EXPECT_THROW(ExpandIncludes("self.inc", Files({{"self.inc", {"#include self.inc"}}})), EVxResError);
}

TEST(ExpandIncludes, NestingIsBounded) {
  std::map<std::string, Texts> files;
  // The chain ends in a plain line, so neither a cycle nor a missing file can raise the error
  // expected here; only the depth can.
  for (int i = 0; i <= kMaxIncludeDepth + 1; ++i) {
    files["f" + std::to_string(i) + ".inc"] = {"#include f" + std::to_string(i + 1) + ".inc"};
  }
  files["f" + std::to_string(kMaxIncludeDepth + 2) + ".inc"] = {"bottom"};
  try {
    // Files takes its map by value, so the loader works on a copy and the test can go on to
    // shorten the chain.
    ExpandIncludes("f0.inc", Files(files));
    ADD_FAILURE() << "no error";
  } catch (const EVxResError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Includes nested too deeply: \"f0.inc\" -> \"f1.inc\""));
  }
  files.erase("f" + std::to_string(kMaxIncludeDepth) + ".inc");
  // With the plain line here, f0 expands through exactly kMaxIncludeDepth includes, which is still
  // allowed. Each include contributes two markers and the bottom file one line, hence 2 *
  // kMaxIncludeDepth + 1.
  files["f" + std::to_string(kMaxIncludeDepth) + ".inc"] = {"bottom"};
  EXPECT_EQ(ExpandIncludes("f0.inc", Files(files)).size(), 2u * kMaxIncludeDepth + 1);
}

TEST(ExpandIncludes, MissingIncludeTravelsOn) {
  // m.sce itself is found, so the error comes from the loader's second call and has to pass
  // through the expander.
  EXPECT_THROW(ExpandIncludes("m.sce", Files({{"m.sce", {"#include gone.inc"}}})), EVxResError);
}

// --- texts

TEST(SystemTexts, GroupsAndStatistics) {
  // 999 and 1000 lie on either side of the first dot. The minus sign does not count as a digit:
  // -1234 gives "-1.234".
  EXPECT_EQ(GroupDigits(0), "0");
  EXPECT_EQ(GroupDigits(999), "999");
  EXPECT_EQ(GroupDigits(1000), "1.000");
  EXPECT_EQ(GroupDigits(1234567), "1.234.567");
  EXPECT_EQ(GroupDigits(-1234), "-1.234");
  TVxSceneStatistics statistics;
  statistics.imageLoadCount = 3;
  statistics.imageLoadBytes = 1234567;
  statistics.prefetchWaitingCount = 2;
  statistics.prefetchWaitingList = "(a.jpg, b.sce)";
  statistics.prefetchWaitingBytes = 2048;
  statistics.prefetchHitCount = 5;
  statistics.transitionTimeMs = 1234;
  statistics.oggRevision = 5;
  // The second argument is the decimal separator of the seconds, so 1234 ms reads "1,234 seconds",
  // a fraction, while the dots in the byte counts only group digits.
  EXPECT_EQ(StatisticsText(statistics, ','),
            "currentSceneImageLoadCount=3\r\ncurrentSceneImageLoadBytes=1.234.567\r\n"
            "prefetchItemsWaitingCount=2 (a.jpg, b.sce)\r\nprefetchItemsWaitingBytes=2.048\r\nprefetchHitCount=5\r\n"
            "transitionTime=1,234 seconds\r\n\r\noggaudioDllRevision=5\r\n");
  // The text stops before the verdict; the overlay tests below show it completed with "not found."
  // or "found but could not be played".
  EXPECT_EQ(AudioFailureText("clip.aud"), "Audio \"clip.aud\" (\"clip.ogg\" or \"clip.wav\")");
  EXPECT_EQ(UnknownSysOptionText("x"), "Unknown sysOption \"x\".");
}

TEST(ErrorBeep, IsAShortMonoPcmWave) {
  const std::string wav = ErrorBeepWav();
  const std::optional<ka::WavContents> read = ka::ReadPcmWav(wav);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->format, (ka::WavFormat{1, kErrorBeepRate, 16}));
  const double seconds = read->data.size() / 2.0 / kErrorBeepRate;
  EXPECT_GT(seconds, 0.1);
  EXPECT_LT(seconds, 0.5);
  const std::string file = ErrorBeepFile();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(vexa_test::ReadWholeFile(file), wav);
}

// --- the messages

constexpr const char* kServices = R"(
  var StringList list;
  func StringList loadText(str name) { return sys.loadTextWithIncludes(name); }
  func StringList resources() { return sys.getResourceList(); }
  func bool exists(str name) { return sys.resExists(name); }
  func str location(str name) { return sys.getResLocation(name); }
  proc prefetch(str name) { sys.prefetchRes(name); }
  func bool mounted(str ext) { return sys.isArchiveKindMounted(ext); }
  func str info(int n) { return sys.getSysInfo(n); }
  proc play(str name) { sys.playAudio(name); }
  func bool confirm(str text) { return sys.confirmationDlg(text); }
  proc box(str text) { sys.msgBox(text); }
  proc overlay(int type, str text) { sys.addOverlayMsg(type, text); }
  proc debug(str text) { sys.debugMsg(text); }
  func str temp(str suffix) { return sys.createTempFile(suffix); }
  func bool remove(str path) { return sys.deleteFile(path); }
  func bool fileThere(str path) { return sys.fileExists(path); }
  proc option(str name, str value) { sys.setSysOption(name, value); }
  proc log(str event, str details) { sys.logMsg(event, details); }
  func str registry(str folder, str item) { return sys.getRegData(folder, item, "fallback"); }
  func int cycle(str scene) { return sys.cycleSceneState(scene); }
  proc font(str name, int size, bool bold, bool italic, int colour) { sys.setSpriteInitialFont(name, size, bold, italic, colour); }
  proc trace(int flag) { sys.toggleTraceWindow(flag); }
  proc traceScript() {
    var ScriptProcessor processor = sys.createScriptProcessor();
    var StringList lines = sys.createStringList();
    lines.add("// comment");
    processor.loadScript(lines, "main.sce");
    processor.setSceneVar("who", "Anna");
    processor.run();
  }
  func bool developer() { return sys.isDeveloperMode(); }
  proc stop() { sys.stopMedia(); }
  proc shell(str command) { sys.shellExecute(command); }
  proc install(str primary, str secondary, str manual) { sys.installExtFromWeb(primary, secondary, manual); }
  proc background(str image) { sys.loadBackgroundImage(image); }
  proc later(int value) { sys.debugMsg("later"); }
  proc waitAfterPosting(int ms) { sys.postNotify(&later, 0); sys.wait(ms); sys.debugMsg("waited"); }
  proc scene(int phase) {}
  proc go() { sys.transitionTo(&scene); }
  // Loads the hall twice while it is left and once while it is built.
  proc pictures(int phase) {
    if (phase == 3) { sys.loadBackgroundImage("hall.img"); sys.loadBackgroundImage("hall.img"); }
    if (phase == 0) sys.loadBackgroundImage("hall.img");
  }
  proc goPictures() { sys.transitionTo(&pictures); }
)";

// The resources and media files that the tests rely on. self.inc includes itself, broken.sce asks
// for a file that does not exist, and broken.ogg can be found but not played. Programs ask for
// hall.bmp as "hall.img" and for voice.wav as "voice.aud".
WorldSetup Course() {
  WorldSetup setup;
  setup.resources["main.sce"] = "//!type JI3\r\nfirst\r\n#include common.inc\r\nlast\r\n";
  setup.resources["common.inc"] = "shared\r\n";
  setup.resources["self.inc"] = "#include self.inc\r\n";
  setup.resources["broken.sce"] = "#include gone.inc\r\n";
  vexa_test::BmpSpec bmp;
  bmp.width = 2;
  bmp.height = 2;
  bmp.pixels = std::string(16, '\x40');
  setup.resources["hall.bmp"] = vexa_test::WriteBmp(bmp);
  // 2205 samples at 22050 a second last 100 ms. The waiting clip test measures against this
  // length, so a shorter tone would break its bound of 90 ms.
  setup.mediaFiles["voice.wav"] = vexa_test::WavFile(vexa_test::Tone(2205, 1, 22050), 1, 22050);
  setup.mediaFiles["broken.ogg"] = "no Ogg stream at all";
  return setup;
}

class SystemServices : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<SystemWorld>(kServices, Course());
    ASSERT_TRUE(world->Compiled());
  }
  // The handle of a String object travels as a plain 32-bit number, so texts and numbers can share
  // one argument list.
  int32_t S(std::string_view text) { return static_cast<int32_t>(world->NewString(text)); }
  // The result starts at -1 so that a routine that set nothing is not taken for one that answered
  // 0 or 1. Where -1 is the expected answer, as from "cycle", the check on Call shows that the
  // routine ran.
  int32_t Int(std::string_view routine, const std::vector<int32_t>& args) {
    int32_t result = -1;
    EXPECT_TRUE(world->Call(routine, args, &result)) << routine;
    return result;
  }
  // Gives null for a handle that finds no object as well as for an object of another class, so
  // callers check it before use.
  TVxStringListObject* List(int32_t handle) {
    return dynamic_cast<TVxStringListObject*>(world->Manager().Find(handle));
  }
  std::unique_ptr<SystemWorld> world;
};

TEST_F(SystemServices, LoadTextWithIncludesGivesANewSceneScopedList) {
  TVxStringListObject* list = List(Int("loadText", {S("main.sce")}));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->SceneScoped());
  EXPECT_EQ(list->Texts(), (Texts{"//!type JI3", "first", "//!line common.inc 1", "shared", "//!line main.sce 4",
                                  "last"}));
}

TEST_F(SystemServices, FailedLoadDestroysTheListAndReportsTheError) {
  // Three ways to fail: a cycle, a missing include and a missing main file. The list exists by the
  // time loading fails, so exactly one must be destroyed; it has no name, which is why the entry
  // ends after the space.
  for (const char* name : {"self.inc", "broken.sce", "missing.sce"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(world->Call("loadText", {S(name)}));
    EXPECT_EQ(Entries(world->log, "destroy"), EventLog{"destroy "}) << "the list of a failed load stayed";
    world->log.clear();
  }
  // The boxes are not cleared between the rounds, so the first one belongs to self.inc.
  EXPECT_EQ(world->Boxes()[0].text, "Include cycle: \"self.inc\" -> \"self.inc\"");
}

TEST_F(SystemServices, ResourceListIsSortedAndNamesAreFound) {
  TVxStringListObject* list = List(Int("resources", {}));
  ASSERT_NE(list, nullptr);
  // The media files voice.wav and broken.ogg are not listed, although resExists finds "voice.aud"
  // below.
  EXPECT_EQ(list->Texts(), (Texts{"broken.sce", "common.inc", "hall.bmp", "main.sce", "self.inc"}));
  EXPECT_EQ(Int("exists", {S("MAIN.SCE")}), 1);
  EXPECT_EQ(Int("exists", {S("hall.img")}), 1);
  EXPECT_EQ(Int("exists", {S("voice.aud")}), 1) << "audio of the media directory";
  EXPECT_EQ(Int("exists", {S("nothing.txt")}), 0);
  EXPECT_EQ(world->CallText("location", {S("main.sce")}), "") << "an item of an archive file";
  EXPECT_EQ(Int("mounted", {S("VXA")}), 1);
  EXPECT_EQ(Int("mounted", {S("x01")}), 0);
  EXPECT_EQ(Int("cycle", {S("main.sce")}), -1) << "no directory part";
}

TEST_F(SystemServices, PrefetchTwiceIsAResourceError) {
  EXPECT_TRUE(world->Call("prefetch", {S("main.sce")}));
  EXPECT_FALSE(world->Call("prefetch", {S("main.sce")}));
  EXPECT_EQ(world->Boxes().back().text, "ERROR: Resource \"main.sce\" is already prefetched.");
  EXPECT_NE(world->CallText("info", {6}).find("prefetchItemsWaitingCount=1 (main.sce)\r\n"), std::string::npos);
  // "go" only posts the transition; the prefetched copies stay until Pump runs it. The blank after
  // "=0" below is the one that otherwise parts the count from the list of names.
  world->Call("go");
  world->Pump();
  EXPECT_NE(world->CallText("info", {6}).find("prefetchItemsWaitingCount=0 \r\n"), std::string::npos)
      << "the transition clears the prefetched copies";
}

TEST_F(SystemServices, PictureStatisticsCountOnlyWhatTheNewSceneLoads) {
  const int64_t hall = static_cast<int64_t>(Course().resources.at("hall.bmp").size());
  const auto statistics = [&](int count, int hits) {
    return "currentSceneImageLoadCount=" + std::to_string(count) + "\r\ncurrentSceneImageLoadBytes=" +
           GroupDigits(count * hall) + "\r\nprefetchItemsWaitingCount=0 \r\nprefetchItemsWaitingBytes=0\r\n" +
           "prefetchHitCount=" + std::to_string(hits) + "\r\n";
  };
  const auto shown = [&](const std::string& expected) { return world->CallText("info", {6}).substr(0, expected.size()); };
  ASSERT_TRUE(world->Call("background", {S("hall.img")}));
  ASSERT_TRUE(world->Call("prefetch", {S("hall.img")}));
  ASSERT_TRUE(world->Call("background", {S("hall.img")}));
  EXPECT_EQ(shown(statistics(2, 1)), statistics(2, 1)) << "the prefetch reads the archive, the open takes its copy";
  ASSERT_TRUE(world->Call("goPictures"));
  world->Pump();
  EXPECT_EQ(shown(statistics(1, 0)), statistics(1, 0)) << "the first scene's build";
  ASSERT_TRUE(world->Call("goPictures"));
  world->Pump();
  EXPECT_EQ(shown(statistics(1, 0)), statistics(1, 0)) << "the loads of the scene that was left are forgotten";
}

TEST_F(SystemServices, SystemInformation) {
  EXPECT_EQ(world->CallText("info", {0}), "24");
  EXPECT_EQ(world->CallText("info", {1}), "exe 14.9.04 R8");
  world->NewSprite({0, 0, 1, 1});
  world->NewSprite({0, 0, 1, 1});
  // Read just before the question, since an object made in between would change the answer.
  const int objects = world->Manager().Count();
  EXPECT_EQ(world->CallText("info", {2}), std::to_string(objects));
  EXPECT_EQ(world->CallText("info", {3}), "2");
  EXPECT_EQ(world->CallText("info", {4}), "800");
  EXPECT_EQ(world->CallText("info", {5}), "600");
  // Numbers on either side of the known range, 0 to 6, give an empty text and do not fail the run.
  EXPECT_EQ(world->CallText("info", {7}), "");
  EXPECT_EQ(world->CallText("info", {-1}), "");
  const std::string statistics = world->CallText("info", {6});
  EXPECT_TRUE(statistics.starts_with("currentSceneImageLoadCount=0\r\ncurrentSceneImageLoadBytes=0\r\n"))
      << statistics;
  EXPECT_TRUE(statistics.ends_with("\r\n\r\noggaudioDllRevision=5\r\n")) << statistics;
}

TEST_F(SystemServices, BackgroundImageComesFromTheResources) {
  ASSERT_TRUE(world->Call("background", {S("hall.img")}));
  EXPECT_EQ(world->log, EventLog{"bitmap 2x2"});
  EXPECT_FALSE(world->Call("background", {S("missing.img")}));
  // The log still has its single entry: a failed load hands no bitmap to the host, so the earlier
  // picture stays.
  EXPECT_EQ(world->log, EventLog{"bitmap 2x2"});
}

TEST_F(SystemServices, MissingClipIsReportedOnTheOverlayOnly) {
  // The run succeeds: a missing clip does not stop the program, and the report goes to the overlay
  // as type 1 without a box.
  ASSERT_TRUE(world->Call("play", {S("absent.aud")}));
  EXPECT_EQ(world->log, EventLog{"overlay 1 Audio \"absent.aud\" (\"absent.ogg\" or \"absent.wav\") not found."});
  EXPECT_TRUE(world->Boxes().empty());
}

TEST_F(SystemServices, ClipThatCannotPlayIsReported) {
  // broken.ogg passes the search and fails only when it is played, so the text differs from that
  // of a missing clip.
  ASSERT_TRUE(world->Call("play", {S("broken.aud")}));
  EXPECT_EQ(world->log, EventLog{"overlay 1 Audio \"broken.aud\" (\"broken.ogg\" or \"broken.wav\") found but could not "
                                 "be played (try closing other audio-applications)."});
}

struct FailedClipLogCase {
  const char* name;
  bool developer;
  const char* clip;
  // The message of the debug log's one entry; none: no log at all.
  const char* logged;
};

void PrintTo(const FailedClipLogCase& c, std::ostream* out) { *out << c.name; }

class FailedClipLog : public SystemServices, public ::testing::WithParamInterface<FailedClipLogCase> {};

TEST_P(FailedClipLog, WritesTheOverlayTextToTheDebugLogInDeveloperMode) {
  const FailedClipLogCase& c = GetParam();
  const vexa_test::ScopedEnvironment stateHome("XDG_STATE_HOME", world->Scratch() / "state");
  ka::SetDeveloperModeForTesting(c.developer);
  ASSERT_TRUE(world->Call("option", {S("errorSoundEnabled"), S("false")}));
  ASSERT_TRUE(world->Call("play", {S(c.clip)}));
  if (c.logged == nullptr) {
    EXPECT_FALSE(fs::exists(DebugLogPath()));
    return;
  }
  EXPECT_EQ(world->log, EventLog{"overlay 1 " + std::string(c.logged)});
  const std::string log = vexa_test::ReadWholeFile(DebugLogPath());
  EXPECT_TRUE(log.starts_with(std::string(kDebugLogSeparator) + "\r\n")) << log;
  EXPECT_EQ(log.find(kDebugLogSeparator, 1), std::string::npos) << "more than one entry: " << log;
  const size_t lineEnd = log.rfind("\r\n! ", log.size() - 3);
  ASSERT_NE(lineEnd, std::string::npos) << log;
  // The last line: the time stamp, then the message.
  const std::string lastLine = log.substr(lineEnd + 2);
  EXPECT_EQ(lastLine.substr(std::string_view("! yyyy-mm-dd hh:nn:ss ").size()), std::string(c.logged) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    SystemServices, FailedClipLog,
    ::testing::Values(
        FailedClipLogCase{"NotFound", true, "absent.aud",
                          "Audio \"absent.aud\" (\"absent.ogg\" or \"absent.wav\") not found."},
        FailedClipLogCase{"NotFoundWhileWaiting", true, "!absent.aud",
                          "Audio \"absent.aud\" (\"absent.ogg\" or \"absent.wav\") not found."},
        FailedClipLogCase{"NotPlayable", true, "broken.aud",
                          "Audio \"broken.aud\" (\"broken.ogg\" or \"broken.wav\") found but could not be played "
                          "(try closing other audio-applications)."},
        FailedClipLogCase{"NormalRun", false, "absent.aud", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemServices, ClipPlaysWithoutWaitingOrTouchingTheScene) {
  ASSERT_TRUE(world->Call("play", {S("voice.aud")}));
  EXPECT_TRUE(world->log.empty());
}

TEST_F(SystemServices, WaitingClipDropsTheScenesInputAndEndsWithTheArrow) {
  plat::SetScreenCursor(plat::CursorShape::HourGlass);
  // Placed straight into the host's queue, so that the call is already pending when the clip
  // starts.
  world->host.posted.push_back({false, world->System().Handle(), world->Address("later")});
  const auto start = std::chrono::steady_clock::now();
  // The leading "!" makes playAudio wait for the end of the clip. Posted calls still run
  // meanwhile, which is why "later" is logged between disabling and enabling the background. The
  // hourglass set above ends as the default cursor and is not restored.
  ASSERT_TRUE(world->Call("play", {S("!voice.aud")}));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
  EXPECT_EQ(world->log, (EventLog{"disable background", "overlay 2 later", "enable background"}));
  EXPECT_EQ(plat::ScreenCursor(), plat::CursorShape::Default);
}

TEST_F(SystemServices, StopMediaStopsEveryMediaObjectInCreationOrder) {
  const TVxHandle first = world->NewMediaPlayer().Handle();
  // A sprite between the two players shows that objects without media are passed over.
  world->NewSprite({0, 0, 1, 1});
  const TVxHandle second = world->NewMediaPlayer().Handle();
  ASSERT_TRUE(world->Call("stop"));
  EXPECT_EQ(world->log, (EventLog{"stop media " + std::to_string(first), "stop media " + std::to_string(second)}));
}

TEST_F(SystemServices, BoxesAndOverlayMessages) {
  // The answers are queued and used in order: the first question gets yes, the second no.
  world->dialogs.AnswerYesNo(true);
  world->dialogs.AnswerYesNo(false);
  EXPECT_EQ(Int("confirm", {S("Leave?")}), 1);
  EXPECT_EQ(Int("confirm", {S("Really?")}), 0);
  ASSERT_TRUE(world->Call("box", {S("Well done.")}));
  ASSERT_EQ(world->Boxes().size(), 3u);
  EXPECT_EQ(world->Boxes()[0].kind, plat::BoxKind::Confirmation);
  EXPECT_EQ(world->Boxes()[0].text, "Leave?");
  EXPECT_EQ(world->Boxes()[2].kind, plat::BoxKind::Information);
  EXPECT_EQ(world->Boxes()[2].text, "Well done.");
  ASSERT_TRUE(world->Call("overlay", {4, S("trace line")}));
  ASSERT_TRUE(world->Call("debug", {S("checkpoint")}));
  // addOverlayMsg passes its type through, while debugMsg always writes type 2.
  EXPECT_EQ(world->log, (EventLog{"overlay 4 trace line", "overlay 2 checkpoint"}));
}

TEST_F(SystemServices, TemporaryFilesAreNewOwnerOnlyFiles) {
  const std::string path = world->CallText("temp", {S(".rec")});
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(fs::path(path).filename().string().starts_with("~")) << path;
  EXPECT_TRUE(path.ends_with(".rec"));
  struct stat info {};
  // lstat does not follow links, so a symbolic link at this path would fail the regular file
  // check.
  ASSERT_EQ(::lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 0);
  EXPECT_EQ(Int("fileThere", {S(path)}), 1);
  EXPECT_EQ(Int("remove", {S(path)}), 1);
  // The file is already gone, so the second removal answers 0 without failing the run. Empty paths
  // below are answered the same way.
  EXPECT_EQ(Int("remove", {S(path)}), 0);
  EXPECT_EQ(Int("fileThere", {S(path)}), 0);
  EXPECT_EQ(Int("remove", {S("")}), 0);
  EXPECT_EQ(Int("fileThere", {S("")}), 0);
}

TEST_F(SystemServices, SystemOptions) {
  ASSERT_TRUE(world->Call("option", {S("drawDebugCenterPoints"), S("false")}));
  EXPECT_FALSE(ka::DrawDebugCenterPoints());
  ASSERT_TRUE(world->Call("option", {S("drawDebugCenterPoints"), S("true")}));
  EXPECT_TRUE(ka::DrawDebugCenterPoints());
  ASSERT_TRUE(world->Call("option", {S("errorSoundEnabled"), S("false")}));
  EXPECT_FALSE(ErrorBeepEnabled());
  world->Call("go");
  world->Pump();
  EXPECT_TRUE(ErrorBeepEnabled()) << "every transition switches the beep on again";
  // A value that is no Boolean fails the run, whereas the unknown name below shows an error box
  // and lets the run go on. Option names are compared with their capitals. In both cases the beep
  // keeps its setting.
  EXPECT_FALSE(world->Call("option", {S("errorSoundEnabled"), S("yes")}));
  EXPECT_EQ(world->Boxes().back().text, "Invalid Boolean value \"yes\" (must be \"true\" or \"false\")");
  EXPECT_TRUE(ErrorBeepEnabled());
  ASSERT_TRUE(world->Call("option", {S("ErrorSoundEnabled"), S("false")}));
  EXPECT_EQ(world->Boxes().back().kind, plat::BoxKind::Error);
  EXPECT_EQ(world->Boxes().back().text, "Unknown sysOption \"ErrorSoundEnabled\".");
  EXPECT_TRUE(ErrorBeepEnabled());
}

TEST_F(SystemServices, SessionLogIsWrittenOnlyWhenLoggingIsOn) {
  const std::string logFile = SessionLogFileName(world->System().CurrentUser());
  // With logging off the message leaves neither a file nor an overlay entry.
  ASSERT_TRUE(world->Call("log", {S("Answer"), S("right")}));
  EXPECT_FALSE(fs::exists(logFile));
  EXPECT_TRUE(world->log.empty());
  world->host.logging = true;
  ASSERT_TRUE(world->Call("log", {S("Answer"), S("right")}));
  ASSERT_TRUE(fs::exists(logFile));
  // The file separates its fields with tabs and the overlay with slashes. What comes before the
  // event varies, so only the ends are compared.
  EXPECT_NE(vexa_test::ReadWholeFile(logFile).find("\tAnswer\tright\r\n"), std::string::npos);
  ASSERT_EQ(world->log.size(), 1u);
  EXPECT_TRUE(world->log[0].starts_with("overlay 3 ")) << world->log[0];
  EXPECT_TRUE(world->log[0].ends_with("/Answer/right")) << world->log[0];
  EXPECT_EQ(world->log[0].find('\t'), std::string::npos);
}

TEST_F(SystemServices, RegistryReadsGiveTheDefaultForWhatIsMissing) {
  EXPECT_EQ(world->CallText("registry", {S("HKEY_CURRENT_USER\\Software\\Nothing\\Here"), S("Value")}), "fallback");
  // A folder that names no known root also gives the default and raises nothing.
  EXPECT_EQ(world->CallText("registry", {S("no root"), S("Value")}), "fallback");
}

TEST_F(SystemServices, SpriteInitialFontLastsUntilTheNextTransition) {
  ASSERT_TRUE(world->Call("font", {S("Times New Roman"), 14, 1, 1, 0x0000FF}));
  const plat::Font set = SceneInitialProps().Font();
  EXPECT_EQ(set.name, "Times New Roman");
  EXPECT_EQ(set.size, 14);
  // The two flags of the message are joined into one style value, and the transition below sets it
  // back to 0.
  EXPECT_EQ(set.style, plat::kFontBold | plat::kFontItalic);
  EXPECT_EQ(set.color, 0x0000FF);
  world->Call("go");
  world->Pump();
  const plat::Font reset = SceneInitialProps().Font();
  EXPECT_EQ(reset.name, "Arial");
  EXPECT_EQ(reset.size, 9);
  EXPECT_EQ(reset.style, 0);
  EXPECT_EQ(reset.color, plat::kWhite);
}

TEST_F(SystemServices, TraceWindowOnlyForExactlyOne) {
  ASSERT_TRUE(world->Call("trace", {0}));
  ASSERT_TRUE(world->Call("trace", {2}));
  EXPECT_TRUE(Entries(world->log, "toggle").empty());
  ASSERT_TRUE(world->Call("trace", {1}));
  EXPECT_EQ(Entries(world->log, "toggle"), EventLog{"toggle trace window"});
}

TEST_F(SystemServices, ScriptProcessorsTraceIntoTheTraceWindowWhileItIsShown) {
  ASSERT_TRUE(world->Call("traceScript"));
  EXPECT_TRUE(Entries(world->log, "trace ").empty()) << "traced while the window was hidden";
  ASSERT_TRUE(world->Call("trace", {1}));
  ASSERT_TRUE(world->Call("traceScript"));
  EXPECT_EQ(Entries(world->log, "trace "),
            (EventLog{"trace ===> SCENEVAR who=\"Anna\"", "trace [1] // comment", "trace [2] END"}));
}

TEST_F(SystemServices, DeveloperModeIsTheDeveloperDisplay) {
  EXPECT_EQ(Int("developer", {}), 0);
  // Both switches are needed, so each step here turns on one more and asks again.
  ka::SetDeveloperModeForTesting(true);
  EXPECT_EQ(Int("developer", {}), 0) << "developer mode without the overlay switch";
  ka::SetDebugOverlay(true);
  EXPECT_EQ(Int("developer", {}), 1);
}

TEST_F(SystemServices, ShellExecuteOfAMissingFileShowsTheExecutionError) {
  // The run itself succeeds; the failure shows only in the box.
  ASSERT_TRUE(world->Call("shell", {S("no-such-program.exe|/x")}));
  ASSERT_EQ(world->Boxes().size(), 1u);
  EXPECT_TRUE(world->Boxes()[0].text.starts_with("Execution error.")) << world->Boxes()[0].text;
}

// Message 125 hands the configured product name and the three locations to the host's installer
// and then rebuilds the archive set, whatever the installation came to: a patch part that it
// unpacked is found at once, also when it raised afterwards.
struct InstallationCase {
  const char* name;
  bool raises;
};

class InstallationMessage : public SystemServices, public ::testing::WithParamInterface<InstallationCase> {};

TEST_P(InstallationMessage, HandsOverTheLocationsAndRebuildsTheArchiveSet) {
  world->host.onInstall = [this] {
    vexa_test::ArkWriter(1).Add("unit9.sce", "//!type JI3\r\n").WriteFile(world->Scratch() / "Course/kolt.x01");
    if (GetParam().raises) throw EVxResError("The disk is full");
  };
  EXPECT_EQ(Int("exists", {S("unit9.sce")}), 0);
  EXPECT_EQ(world->Call("install", {S("http://a/p.rar"), S("http://b/s.rar"), S("setup.sh")}), !GetParam().raises);
  EXPECT_EQ(world->log, EventLog{"install Kolt course|http://a/p.rar|http://b/s.rar|setup.sh"});
  if (GetParam().raises) {
    ASSERT_EQ(world->Boxes().size(), 1u);
    EXPECT_NE(world->Boxes()[0].text.find("The disk is full"), std::string::npos) << world->Boxes()[0].text;
  }
  EXPECT_EQ(Int("exists", {S("unit9.sce")}), 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, InstallationMessage,
                         ::testing::Values(InstallationCase{"Ended", false}, InstallationCase{"Raised", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemServices, WaitSleepsWithoutProcessingMessages) {
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(world->Call("waitAfterPosting", {40}));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
  // The posted call is still pending after the sleep, unlike during a waiting clip, and runs only
  // when Pump is called.
  EXPECT_EQ(world->log, EventLog{"overlay 2 waited"});
  world->Pump();
  EXPECT_EQ(world->log, (EventLog{"overlay 2 waited", "overlay 2 later"}));
}

TEST_F(SystemServices, WaitSleepsThroughThePlatformClock) {
  vexa_test::FakeTicks ticks(1000);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(world->Call("waitAfterPosting", {20000}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(ticks.Sleeps(), std::vector<uint32_t>{20000});
  EXPECT_EQ(plat::TickCount(), 21000u);
  EXPECT_EQ(world->log, EventLog{"overlay 2 waited"}) << "the sleep processes no message";
}

}  // namespace
}  // namespace vx::test
