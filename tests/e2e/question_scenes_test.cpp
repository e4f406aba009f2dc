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
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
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

std::string Lines(const std::vector<std::string>& lines) { return TextLines(lines); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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

std::string Stamp(plat::LocalDateTime time, int minutes) {
  int total = time.hour * 60 + time.minute + minutes;
  char text[15];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", time.year, time.month, time.day + total / 1440,
                (total % 1440) / 60, total % 60, time.second);
  return text;
}

class Zu1Scene : public TestScenes {
 protected:
  void WriteScene(const std::vector<std::string>& settings, std::string_view name = "main.sce") {
    std::vector<std::string> lines = {"//!type ZU1"};
    lines.insert(lines.end(), settings.begin(), settings.end());
    course.resources[std::string(name)] = Lines(lines);
  }
  std::string Prompt() const { return CaptionAt(*player, 250, 171); }
  std::string Progress() const { return CaptionAt(*player, 186, 402); }
  void Skip() { ClickArea(178, 437, 132, 25); }
};

TEST_F(Zu1Scene, APassAnsweredRightWrongAndSkippedIsScheduledAndTheNextPassFindsNothingDue) {
  course.resources["words.txt"] = Lines(kWordLines);
  course.resources["done.sce"] = ReturnScene("main.sce");
  WriteScene({"dictResName=words.txt", "levelDefs=" + std::string(kLevels), "progressText=Question %q of %Q",
              "returnScene=done.sce"});
  // The debug log of the developer display names the clips that could not be played.
  course.developerMode = true;
  Start();
  EXPECT_EQ(Progress(), "Question 1 of 3");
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
  const std::string key = StorageKey(kWordLines, kLevels);
  EXPECT_EQ(UserVar(key + ".expireItems"), "/" + kIdOf.at(third) + "0" + Stamp(kNow, 10) + "/" + kIdOf.at(second) +
                                               "0" + Stamp(kNow, 10) + "/" + kIdOf.at(first) + "7" +
                                               Stamp(kNow, 1440));
  const std::string counts = "words.txt." + std::string(kLevels);
  EXPECT_EQ(AppVar(counts + ".newCount"), "3");
  EXPECT_EQ(AppVar(counts + ".oldCount"), "");
  EXPECT_NE(ReadFile(player->Path("xdg/state/vexa/vexa.log")).find("_zu1done.aud"), std::string::npos)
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

}  // namespace
}  // namespace vexa_test
