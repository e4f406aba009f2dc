// The test scenes of the built-in application in the real player: the spaced-repetition test
// ZU1, its passes and the schedule it keeps per learner, and the question test SP3 with its
// command entries. The clock stands at a fixed moment, the random generator has a fixed seed and
// the waits of the feedback take no time, while the test watches what each of them shows.

#include <gtest/gtest.h>

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form.h"
#include "ka/background.h"
#include "ka/random.h"
#include "platform/clock/local_time.h"
#include "platform/gui/input_lock.h"
#include "support/course_player.h"
#include "support/fake_ticks.h"
#include "support/picture_writer.h"
#include "support/scratch_directory.h"
#include "vexa/exercises/zu1_test_manager.h"
#include "vexa/script/script_processor.h"

namespace vexa_test {
namespace {

using Boxes = std::vector<std::string>;

constexpr plat::LocalDateTime kNow{2027, 1, 2, 10, 30, 15, 0};

// The pictures both scenes load, each frame of a colour of its own.
void AddScenePictures(CourseSetup& course) {
  const struct {
    const char* name;
    int frames, width, height;
  } pictures[] = {
      {"_zu1bg", 1, 640, 480},       {"_zu1playbtn", 1, 40, 30},  {"_zu1blink3", 3, 60, 40},
      {"_zu1oksign", 1, 60, 40},     {"_zu1enterbtn", 1, 60, 20}, {"_zu1choicebar", 1, 300, 24},
      {"_zu1blink1", 2, 20, 20},     {"_zu1blink2", 2, 20, 20},   {"_sp3bg", 1, 640, 480},
      {"_sp2bg", 1, 640, 480},       {"_sp3playbtn", 1, 40, 30},  {"_sp3oksign", 1, 60, 40},
      {"_sp3enterbtn", 1, 60, 20},   {"_sp3choicebar", 1, 300, 24},
  };
  for (const auto& picture : pictures) {
    std::vector<uint32_t> colours;
    for (int i = 0; i < picture.frames; ++i) colours.push_back(0x204060u + 0x101010u * static_cast<uint32_t>(i));
    course.resources[std::string(picture.name) + ".bmp"] = WriteFrameStripBmp(colours, picture.width, picture.height);
  }
}

// The scene that the tests return to: a click area "again" leads back to the test scene.
std::string ReturnScene(std::string_view testScene) {
  return SceneScript({"createSpriteEx1 again 0 0 40 20 `` " + std::string(testScene), "END"});
}

// The sprite whose bounds start at the point, topmost first.
std::optional<SceneSprite> SpriteAt(const CoursePlayer& player, int left, int top) {
  const std::vector<SceneSprite> sprites = player.Sprites();
  for (auto sprite = sprites.rbegin(); sprite != sprites.rend(); ++sprite) {
    if (sprite->bounds.Left == left && sprite->bounds.Top == top) return *sprite;
  }
  return std::nullopt;
}

std::string CaptionAt(const CoursePlayer& player, int left, int top) {
  const std::optional<SceneSprite> sprite = SpriteAt(player, left, top);
  return sprite ? sprite->caption : "(no sprite)";
}

// Counts the scene view's paint events.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* view) { view->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

ka::TBackground* SceneView(const CoursePlayer& player) {
  for (QWidget* widget : player.Form()->findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<ka::TBackground*>(widget)) return view;
  }
  return nullptr;
}

// The fixed clock and seed of every test, and the waits taken at once. At each wait the test
// notes how many paints the view had and whether the input was locked.
class TestScenes : public ::testing::Test {
 protected:
  TestScenes() {
    plat::SetLocalNowOverride([this] { return now; });
    ka::SetRandomSeed(2027);
    AddScenePictures(course);
  }
  ~TestScenes() override { plat::SetLocalNowOverride({}); }

  struct Sleep {
    uint32_t milliseconds;
    int paints;
    bool locked;
  };

  void Start() {
    player.emplace(course);
    player->Start();
    ASSERT_EQ(player->ExitCode(), std::nullopt);
    counter.emplace(SceneView(*player));
  }
  void ClickCaption(std::string_view caption) {
    const std::optional<SceneSprite> sprite = player->SpriteWithCaption(caption);
    ASSERT_TRUE(sprite && sprite->visible) << "no bar " << caption;
    player->Click(sprite->Centre());
  }
  void ClickArea(int left, int top, int width, int height) { player->Click({left + width / 2, top + height / 2}); }
  void ClickId(std::string_view id) {
    const std::optional<SceneSprite> sprite = player->SpriteWithId(id);
    ASSERT_TRUE(sprite) << id;
    player->Click(sprite->Centre());
  }
  // The variables as the return scene's script reads them.
  std::string UserVar(std::string_view name) const { return Interpreter().GetUserVar(name); }
  std::string AppVar(std::string_view name) const { return Interpreter().GetAppVar(name); }
  const vx::TVxScriptProcessor& Interpreter() const {
    const vx::TVxScriptProcessor* interpreter = player->SceneInterpreter();
    if (!interpreter) throw std::runtime_error("no scene script on show");
    return *interpreter;
  }
  std::vector<uint32_t> SleepLengths() const {
    std::vector<uint32_t> lengths;
    for (const Sleep& sleep : sleeps) lengths.push_back(sleep.milliseconds);
    return lengths;
  }
  // Each of the blink's toggles reached the screen before the wait after it: one paint between
  // two of its waits, and every wait with the input locked.
  void ExpectBlinkPaintedEachToggle(size_t firstWait) const {
    ASSERT_LE(firstWait + 4, sleeps.size());
    for (size_t i = firstWait; i < firstWait + 4; ++i) {
      EXPECT_EQ(sleeps[i].milliseconds, 250u) << i;
      EXPECT_TRUE(sleeps[i].locked) << i;
      if (i > firstWait) {
        EXPECT_EQ(sleeps[i].paints - sleeps[i - 1].paints, 1) << "toggle before wait " << i;
      }
    }
  }
  bool InputLocked() const { return plat::CurrentInputLock() && plat::CurrentInputLock()->IsLocked(); }

  plat::LocalDateTime now = kNow;
  CourseSetup course;
  std::vector<Sleep> sleeps;
  FakeTicks ticks{0, [this](uint32_t milliseconds) {
                    sleeps.push_back({milliseconds, counter ? counter->paints : 0, InputLocked()});
                  }};
  std::optional<CoursePlayer> player;
  std::optional<PaintCounter> counter;
};

// --- ZU1

// Three items of type 1: the marked word is the prompt, column 2 the right answer.
const std::vector<std::string> kWordLines = {
    "Das <Haus> ist rot\thouse\ttree|car",
    "Der <Baum> ist gross\ttree\thouse|car",
    "Das <Auto> ist schnell\tcar\thouse|tree",
};
const std::map<std::string, std::string> kRightAnswerOf = {{"Haus", "house"}, {"Baum", "tree"}, {"Auto", "car"}};
const std::map<std::string, std::string> kIdOf = {{"Haus", "0000"}, {"Baum", "0001"}, {"Auto", "0002"}};
constexpr std::string_view kLevels = "10/20/30/40/50/60/70/1440";

std::string StorageKey(const std::vector<std::string>& lines, std::string_view levels) {
  vx::TZu1TestManager manager([&](std::string_view) { return lines; });
  return manager.StorageKey("words.txt", levels);
}

// The schedule's stamp "yyyymmddhhnnss" of the moment minutes after the time, within its month.
std::string Stamp(plat::LocalDateTime time, int minutes) {
  const int total = time.hour * 60 + time.minute + minutes;
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", time.year, time.month, time.day + total / 1440,
                (total % 1440) / 60, total % 60, time.second);
  return text;
}

class Zu1Scene : public TestScenes {
 protected:
  void WriteScene(const std::vector<std::string>& settings, std::string_view name = "main.sce") {
    std::vector<std::string> lines = {"//!type ZU1"};
    lines.insert(lines.end(), settings.begin(), settings.end());
    course.resources[std::string(name)] = TextLines(lines);
  }
  std::string Prompt() const { return CaptionAt(*player, 250, 171); }
  std::string Progress() const { return CaptionAt(*player, 186, 402); }
  void Skip() { ClickArea(178, 437, 132, 25); }
};

TEST_F(Zu1Scene, APassAnsweredRightWrongAndSkippedIsScheduledAndTheNextPassFindsNothingDue) {
  course.resources["words.txt"] = TextLines(kWordLines);
  course.resources["done.sce"] = ReturnScene("main.sce");
  WriteScene({"dictResName=words.txt", "levelDefs=" + std::string(kLevels), "progressText=Question %q of %Q",
              "returnScene=done.sce"});
  // The debug log of the developer display names the clips that could not be played.
  course.developerMode = true;
  Start();
  EXPECT_EQ(Progress(), "Question 1 of 3");
  const int paintsBeforeAnswers = counter->paints;
  EXPECT_EQ(CaptionAt(*player, 51, 148), "0") << "no answers counted yet";
  const std::string first = Prompt();
  ClickCaption(kRightAnswerOf.at(first));
  EXPECT_EQ(Progress(), "Question 2 of 3");
  const std::string second = Prompt();
  ClickCaption(kRightAnswerOf.at(second) == "car" ? "house" : "car");
  const std::string third = Prompt();
  EXPECT_EQ(Progress(), "Question 3 of 3");
  EXPECT_EQ(CaptionAt(*player, 51, 148), "2") << "both answers were to items never seen";
  EXPECT_EQ(CaptionAt(*player, 560, 368), "1") << "the right answer went to level 7";
  Skip();
  ASSERT_EQ(player->BoxTexts(), Boxes{"No questions this time!"}) << "the second pass found nothing due";
  // Right: the feedback for 420 ms; then the level 7 indicator blinks as the next question
  // shows; wrong: the right answer blinks; the skip gives no feedback.
  EXPECT_EQ(SleepLengths(), (std::vector<uint32_t>{420, 500, 250, 250, 250, 250, 500}));
  EXPECT_GT(sleeps[0].paints, paintsBeforeAnswers) << "the feedback showed before the wait";
  EXPECT_GT(sleeps[1].paints, sleeps[0].paints) << "the indicator lit before the wait";
  ExpectBlinkPaintedEachToggle(2);
  const std::string key = StorageKey(kWordLines, kLevels);
  EXPECT_EQ(UserVar(key + ".expireItems"), "/" + kIdOf.at(third) + "0" + Stamp(kNow, 10) + "/" + kIdOf.at(second) +
                                               "0" + Stamp(kNow, 10) + "/" + kIdOf.at(first) + "7" +
                                               Stamp(kNow, 1440));
  const std::string counts = "words.txt." + std::string(kLevels);
  EXPECT_EQ(AppVar(counts + ".newCount"), "3");
  EXPECT_EQ(AppVar(counts + ".oldCount"), "");
  EXPECT_NE(ReadWholeFile(player->Path("xdg/state/vexa/vexa.log")).find("_zu1done.aud"), std::string::npos)
      << "the item that reached level 7 was announced";

  // Fifteen minutes later the two items at level 0 are due, the one at level 7 is not.
  now.minute += 15;
  ClickId("again");
  EXPECT_EQ(Progress(), "Question 1 of 2");
  const std::string again = Prompt();
  EXPECT_NE(again, first);
  ClickCaption(kRightAnswerOf.at(Prompt()));
  EXPECT_NE(Prompt(), first);
  ClickCaption(kRightAnswerOf.at(Prompt()));
  EXPECT_EQ(player->BoxTexts(), (Boxes{"No questions this time!", "No questions this time!"}));
  EXPECT_EQ(AppVar(counts + ".oldCount"), "2");
  EXPECT_EQ(AppVar(counts + ".newCount"), "3");
}

// Type 3 in the second layout: typed answers in the edit box, the hint, and the blinks painted
// as they happen.
TEST_F(Zu1Scene, TypedAnswersAreNormalisedAndTheHintTurnsARightAnswerWrong) {
  const std::vector<std::string> lines = {
      "Ich <gehe> nach Hause\tgehen, ich\t\t\tlaufe\tq1.aud",
      "Du <kommst> heute\tkommen, du\t\t\t\tq2.aud",
  };
  const std::map<std::string, std::string> typed = {{"gehen, ich", "  LAUFE  "}, {"kommen, du", "kommst"}};
  course.resources["words.txt"] = TextLines(lines);
  course.resources["done.sce"] = ReturnScene("other.sce");
  WriteScene({"dictResName=words.txt", "levelDefs=" + std::string(kLevels), "testType=3", "sceneLayout=slLusk",
              "returnScene=done.sce"});
  WriteScene({"dictResName=words.txt", "levelDefs=5/20/30/40/50/60/70/1440", "testType=3", "sceneLayout=slOther",
              "returnScene=done.sce"},
             "other.sce");
  Start();
  ASSERT_EQ(player->Widgets<QLineEdit>().size(), 1u);
  EXPECT_TRUE(player->Widgets<QLineEdit>()[0]->isVisible());
  const std::string first = Prompt();
  player->TypeText(typed.at(first));
  player->PressKey(Qt::Key_Return);
  const std::string second = Prompt();
  ASSERT_NE(second, first);
  EXPECT_TRUE(SpriteAt(*player, 189, 105)->visible) << "the question has audio";
  player->Click(SpriteAt(*player, 189, 105)->Centre());
  const int paintsBeforeWrong = counter->paints;
  player->TypeText(typed.at(second));
  player->PressKey(Qt::Key_Return);
  EXPECT_EQ(player->BoxTexts(), Boxes{"No questions this time!"});
  // Right: the sign for 420 ms; the level 7 label marked for 500 ms as the next question shows;
  // the hinted answer is wrong and its right answer blinks.
  EXPECT_EQ(SleepLengths(), (std::vector<uint32_t>{420, 500, 250, 250, 250, 250}));
  EXPECT_GT(sleeps[2].paints, paintsBeforeWrong);
  ExpectBlinkPaintedEachToggle(2);
  const std::string key = StorageKey(lines, kLevels);
  const std::string idOfFirst = first == "gehen, ich" ? "0000" : "0001";
  const std::string idOfSecond = first == "gehen, ich" ? "0001" : "0000";
  EXPECT_EQ(UserVar(key + ".expireItems"),
            "/" + idOfSecond + "0" + Stamp(kNow, 10) + "/" + idOfFirst + "7" + Stamp(kNow, 1440));

  // A scene with an unknown layout keeps the last one: its enter button stands where the second
  // layout puts it.
  ClickId("again");
  EXPECT_EQ(player->BoxTexts(), (Boxes{"No questions this time!", "Unknown sceneLayout value: 'slOther'"}));
  EXPECT_TRUE(SpriteAt(*player, 375, 279)) << "the enter button of the second layout";
  EXPECT_FALSE(SpriteAt(*player, 251, 251)) << "no feedback sprite of the first layout";
}

TEST_F(Zu1Scene, MoreThanFiveChoicesStillOfferTheRightOne) {
  course.resources["words.txt"] = TextLines({"Ein <Zebra> hier\tzebra\ta|b|c|d|e"});
  WriteScene({"dictResName=words.txt", "levelDefs=" + std::string(kLevels)});
  Start();
  std::vector<std::string> bars;
  for (int top = 238; top <= 338; top += 25) bars.push_back(CaptionAt(*player, 250, top));
  EXPECT_EQ(bars, (std::vector<std::string>{"a", "b", "c", "d", "zebra"}));
}

// Definitions of three levels: only those labels count, and an answer to the top level asks for
// no level that does not exist.
TEST_F(Zu1Scene, FewerLevelsThanPlacesShowOnlyTheLevelsThatExist) {
  course.resources["words.txt"] = TextLines(kWordLines);
  WriteScene({"dictResName=words.txt", "levelDefs=10/20/30", "maxQuestionCount=2"});
  Start();
  EXPECT_EQ(CaptionAt(*player, 173, 368), "0");
  EXPECT_EQ(CaptionAt(*player, 248, 368), "") << "no level 3";
  ClickCaption(kRightAnswerOf.at(Prompt()));
  EXPECT_EQ(CaptionAt(*player, 173, 368), "1") << "right at first sight: the top level";
  EXPECT_EQ(CaptionAt(*player, 560, 368), "");
  EXPECT_TRUE(player->BoxTexts().empty()) << player->BoxTexts().front();
  EXPECT_FALSE(InputLocked());
}

TEST_F(Zu1Scene, BadLevelDefinitionsShowTheManagersTextAndBuildNothing) {
  course.resources["words.txt"] = TextLines(kWordLines);
  WriteScene({"dictResName=words.txt", "levelDefs=1/2/3/4/5/6/7/8/9/10/11"});
  Start();
  EXPECT_EQ(player->BoxTexts(), Boxes{std::string(vx::kLevelDefsCountText)});
  EXPECT_TRUE(player->Sprites().empty());
  EXPECT_FALSE(InputLocked());
}

// --- SP3 and SP2

// Ten items of type 1: the marked word is the prompt and the right answer.
std::vector<std::string> Dictionary(int items, std::string_view type = "//!type SP3-1") {
  std::vector<std::string> lines = {std::string(type), "// items: ID, sentence, answer, wrong choices"};
  for (int i = 1; i <= items; ++i) {
    const std::string word = "word" + std::to_string(i);
    lines.push_back("w" + std::to_string(i) + "\tThe <" + word + "> here\t" + word + "\tnone|other");
  }
  return lines;
}

class Sp3Scene : public TestScenes {
 protected:
  Sp3Scene() { course.resources["done.sce"] = SceneScript({"END"}); }
  void WriteScene(const std::vector<std::string>& settings, std::string_view name = "test.sce") {
    std::vector<std::string> lines = {"//!type SP3"};
    lines.insert(lines.end(), settings.begin(), settings.end());
    course.resources[std::string(name)] = TextLines(lines);
  }
  // The main scene enters the test by a scene name or runs a command.
  void StartWith(const std::string& command) {
    course.resources["main.sce"] = SceneScript({command});
    Start();
  }
  std::string Prompt() const { return CaptionAt(*player, 250, 185); }
  std::string Progress() const { return CaptionAt(*player, 186, 402); }
  std::string Score() const { return CaptionAt(*player, 52, 102); }
  void AnswerRight() { ClickCaption(Prompt()); }
  void AnswerWrong() { ClickCaption("none"); }
  void Skip() { ClickArea(179, 437, 131, 25); }
  void Exit() { ClickArea(584, 23, 38, 38); }
  bool OnReturnScene() const { return player->SceneInterpreter() != nullptr; }
};

TEST_F(Sp3Scene, ASceneOfThreeQuestionsOfTenStoresItsResult) {
  course.resources["dict.txt"] = TextLines(Dictionary(10));
  WriteScene({"dictResName=dict.txt", "maxQuestionCount=3", "returnScene=done.sce"});
  StartWith("executeCmd test.sce");
  EXPECT_EQ(Progress(), "Question 1/3");
  EXPECT_EQ(Score(), "0 / 3");
  std::vector<std::string> asked = {Prompt()};
  AnswerRight();
  asked.push_back(Prompt());
  AnswerWrong();
  EXPECT_EQ(Progress(), "Question 3/3");
  EXPECT_EQ(Score(), "1 / 3");
  asked.push_back(Prompt());
  Skip();
  ASSERT_TRUE(OnReturnScene());
  EXPECT_TRUE(player->BoxTexts().empty()) << player->BoxTexts().front();
  const auto id = [](const std::string& word) { return "w" + word.substr(4); };
  EXPECT_EQ(UserVar("test.sce"), "33");
  EXPECT_EQ(AppVar("_sp3Finished"), "1");
  EXPECT_EQ(AppVar("_sp3TestType"), "1");
  EXPECT_EQ(AppVar("_sp3dictResName"), "dict.txt");
  EXPECT_EQ(AppVar("_sp3QuestionCount"), "3");
  EXPECT_EQ(AppVar("_sp3CorrectCount"), "1");
  EXPECT_EQ(AppVar("_sp3CorrectIdList"), id(asked[0]));
  EXPECT_EQ(AppVar("_sp3WrongCount"), "2");
  EXPECT_EQ(AppVar("_sp3WrongIdList"), id(asked[1]) + "|" + id(asked[2]));
  EXPECT_NE(asked[0], asked[1]);
  EXPECT_NE(asked[1], asked[2]);
  EXPECT_NE(asked[0], asked[2]) << "no item comes twice";
  // The right answer blinked after the wrong one; the right one showed the sign for 420 ms.
  EXPECT_EQ(SleepLengths(), (std::vector<uint32_t>{420, 250, 250, 250, 250}));
  ExpectBlinkPaintedEachToggle(1);
}

// The command asks only the listed items, on its default background (the only one the course
// has) although no test scene came before; a test scene after it asks from the whole dictionary
// again.
TEST_F(Sp3Scene, TheCommandAsksTheListedItemsAndALaterSceneAllOfThem) {
  course.resources["dict.txt"] = TextLines(Dictionary(10));
  WriteScene({"dictResName=dict.txt", "maxQuestionCount=3", "returnScene=done.sce"});
  course.resources.erase("_sp2bg.bmp");
  StartWith("executeSp3 1 dict.txt `w2|w5` 10 test.sce");
  EXPECT_EQ(Progress(), "Question 1/2");
  std::vector<std::string> asked = {Prompt()};
  AnswerRight();
  asked.push_back(Prompt());
  AnswerRight();
  EXPECT_TRUE(player->BoxTexts().empty()) << player->BoxTexts().front();
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"word2", "word5"}));
  EXPECT_EQ(Progress(), "Question 1/3") << "the scene entry's questions";
  AnswerRight();
  AnswerRight();
  AnswerRight();
  ASSERT_TRUE(OnReturnScene());
  EXPECT_EQ(AppVar("_sp3QuestionCount"), "3");
  EXPECT_EQ(UserVar("test.sce"), "100");
}

TEST_F(Sp3Scene, ADictionaryWithoutItemsFinishesAtOnceAndStoresNoPercentage) {
  course.resources["dict.txt"] = TextLines(Dictionary(0));
  WriteScene({"dictResName=dict.txt", "returnScene=done.sce"});
  StartWith("executeCmd test.sce");
  ASSERT_TRUE(OnReturnScene());
  EXPECT_TRUE(player->BoxTexts().empty()) << player->BoxTexts().front();
  EXPECT_EQ(AppVar("_sp3Finished"), "1");
  EXPECT_EQ(AppVar("_sp3QuestionCount"), "0");
  EXPECT_EQ(UserVar("test.sce"), "");
}

TEST_F(Sp3Scene, OneWrongOfTwoHundredIsNinetyNinePercent) {
  course.resources["dict.txt"] = TextLines(Dictionary(200));
  WriteScene({"dictResName=dict.txt", "returnScene=done.sce"});
  StartWith("executeCmd test.sce");
  for (int i = 0; i < 199; ++i) AnswerRight();
  EXPECT_EQ(Score(), "199 / 200");
  Skip();
  ASSERT_TRUE(OnReturnScene());
  EXPECT_EQ(UserVar("test.sce"), "99");
}

TEST_F(Sp3Scene, ATypedAnswerCountsWithoutItsExtraBlanksAndCapitals) {
  course.resources["dict.txt"] = TextLines({"//!type SP3-1", "h1\tI see <the big house> now\tWhat do you see?"});
  WriteScene({"dictResName=dict.txt", "testType=3", "returnScene=done.sce"});
  StartWith("executeCmd test.sce");
  EXPECT_EQ(Prompt(), "What do you see?");
  player->TypeText("  The   BIG  house ");
  player->PressKey(Qt::Key_Return);
  ASSERT_TRUE(OnReturnScene());
  EXPECT_EQ(AppVar("_sp3CorrectIdList"), "h1");
}

// Leaving by the exit area stores the percentage over all questions; the results keep the random
// values of the build.
TEST_F(Sp3Scene, ExitAfterTwoAnswersStoresThePercentageOnly) {
  course.resources["dict.txt"] = TextLines(Dictionary(4));
  WriteScene({"dictResName=dict.txt", "returnScene=done.sce"});
  StartWith("executeCmd test.sce");
  AnswerRight();
  AnswerRight();
  Exit();
  ASSERT_TRUE(OnReturnScene());
  EXPECT_EQ(UserVar("test.sce"), "50");
  EXPECT_EQ(AppVar("_sp3Finished"), "0");
  for (const char* name : {"_sp3TestType", "_sp3QuestionCount", "_sp3CorrectCount", "_sp3CorrectIdList", "_sp3WrongCount", "_sp3WrongIdList"}) {
    const std::string value = AppVar(name);
    EXPECT_TRUE(!value.empty() && value.find_first_not_of("0123456789") == std::string::npos) << name << " " << value;
  }
  EXPECT_NE(AppVar("_sp3CorrectIdList"), AppVar("_sp3WrongIdList"));
}

TEST_F(Sp3Scene, ADictionaryOfAnotherFormatIsRefusedAndNothingIsBuilt) {
  course.resources["dict.txt"] = TextLines(Dictionary(3, "  //!type SP2-1"));
  WriteScene({"dictResName=dict.txt", "returnScene=done.sce"});
  StartWith("executeCmd test.sce");
  EXPECT_EQ(player->BoxTexts(), Boxes{"Invalid dictionary file format: '  //!type SP2-1'"});
  EXPECT_TRUE(player->Sprites().empty());
}

TEST_F(Sp3Scene, MoreThanFiveChoicesStillOfferTheRightOne) {
  course.resources["dict.txt"] = TextLines({"//!type SP3-1", "z1\tA <zebra> here\tzebra\ta|b|c|d|e"});
  WriteScene({"dictResName=dict.txt"});
  StartWith("executeCmd test.sce");
  std::vector<std::string> bars;
  for (int top = 238; top <= 338; top += 25) bars.push_back(CaptionAt(*player, 250, top));
  EXPECT_EQ(bars, (std::vector<std::string>{"a", "b", "c", "d", "zebra"}));
}

// The older variant: its own background (the course has no other) and result names, the
// dictionary unchecked, the listed items that it has.
TEST_F(Sp3Scene, TheOlderVariantKeepsItsOwnResultsAndAsksTheListedItemsFound) {
  course.resources["dict.txt"] = TextLines(Dictionary(3, "// no type line"));
  course.resources.erase("_sp3bg.bmp");
  StartWith("executeSp2 1 dict.txt `w3|zz` 10 done.sce");
  EXPECT_EQ(player->BoxTexts(), Boxes{"Item with ID 'zz' not found."});
  EXPECT_EQ(Prompt(), "word3");
  AnswerRight();
  ASSERT_TRUE(OnReturnScene());
  EXPECT_EQ(AppVar("_sp2Finished"), "1");
  EXPECT_EQ(AppVar("_sp2QuestionCount"), "1");
  EXPECT_EQ(AppVar("_sp2CorrectIdList"), "w3");
  EXPECT_EQ(AppVar("_sp3Finished"), "");
}

// An error while the answer is judged (here in the return command's scene) leaves the input
// unlocked.
TEST_F(Sp3Scene, AnErrorInsideTheCheckLeavesTheInputUnlocked) {
  course.resources["dict.txt"] = TextLines(Dictionary(1));
  WriteScene({"dictResName=dict.txt", "returnScene=bad.sce"});
  WriteScene({"dictResName=dict.txt", "testType=three"}, "bad.sce");
  StartWith("executeCmd test.sce");
  AnswerRight();
  ASSERT_EQ(player->BoxTexts().size(), 1u);
  EXPECT_NE(player->BoxTexts()[0].find("three"), std::string::npos) << player->BoxTexts()[0];
  EXPECT_FALSE(InputLocked());
}

}  // namespace
}  // namespace vexa_test
