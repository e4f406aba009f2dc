#include "e2e/scene_fixture.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "ka/base/text_lines.h"
#include "ka/str_to_int.h"
#include "platform/dialogs/choice_captions.h"
#include "support/picture_writer.h"
#include "support/scratch_directory.h"
#include "vexa/res/logger.h"
#include "vexa/script/script_processor.h"

namespace vexa_test {
namespace {

constexpr std::string_view kMainScene = "main.sce";
// The prefix of a directive line; the interpreter's own directives begin "//!".
constexpr std::string_view kDirectivePrefix = "//=";

// Fails the running test at the fixture's line, with the message alone (ADD_FAILURE_AT would
// put "Failed" before it).
void FailAt(const std::string& path, int line, const std::string& message) {
  GTEST_MESSAGE_AT_(path.c_str(), line, "", ::testing::TestPartResult::kNonFatalFailure)
      << path << ":" << line << ": " << message;
}

// A directive's words: blanks separate them; a word in double quotes may hold blanks and the
// escapes \\ \" \t \r \n and \xHH. The reason when the text is not made so.
struct Words {
  std::vector<std::string> words;
  std::string error;
};

std::optional<char> Escaped(std::string_view text, size_t& i) {
  switch (text[i]) {
    case '\\': return '\\';
    case '"': return '"';
    case 't': return '\t';
    case 'r': return '\r';
    case 'n': return '\n';
    case 'x': {
      int32_t code = 0;
      if (i + 2 >= text.size() || !ka::TryStrToInt("$" + std::string(text.substr(i + 1, 2)), code)) return std::nullopt;
      i += 2;
      return static_cast<char>(code);
    }
    default: return std::nullopt;
  }
}

Words SplitWords(std::string_view text) {
  Words result;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (text[i] != '"') {
      while (i < text.size() && text[i] != ' ') word += text[i++];
      result.words.push_back(std::move(word));
      continue;
    }
    for (++i; i < text.size() && text[i] != '"'; ++i) {
      if (text[i] != '\\') {
        word += text[i];
        continue;
      }
      ++i;
      const std::optional<char> escaped = i < text.size() ? Escaped(text, i) : std::nullopt;
      if (!escaped) {
        result.error = "expected one of the escapes \\\\ \\\" \\t \\r \\n \\xHH, got \\" + std::string(text.substr(i, 1));
        return result;
      }
      word += *escaped;
    }
    if (i >= text.size()) {
      result.error = "expected a closing quote, got the end of the line";
      return result;
    }
    ++i;
    result.words.push_back(std::move(word));
  }
  return result;
}

// A text as a directive writes it, so that a failure can be copied into the fixture.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '\\': quoted += "\\\\"; break;
      case '"': quoted += "\\\""; break;
      case '\t': quoted += "\\t"; break;
      case '\r': quoted += "\\r"; break;
      case '\n': quoted += "\\n"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char code[5];
          std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
          quoted += code;
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

std::string Described(const plat::RecordedBox& box) {
  return (box.kind == plat::BoxKind::Error ? "error box " : "box ") + Quoted(box.text);
}

// The session log's rows without the header and without their date and time.
std::vector<std::string> SessionLogRows(const std::string& path) {
  std::vector<std::string> rows;
  const std::string_view header = vx::kSessionLogHeader.substr(0, vx::kSessionLogHeader.find('\r'));
  for (const std::string& line : CoursePlayer::FileLines(path)) {
    const size_t time = line.find('\t');
    const size_t scene = time == std::string::npos ? time : line.find('\t', time + 1);
    if (line != header && scene != std::string::npos) rows.push_back(line.substr(scene + 1));
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& words, std::string_view separator) {
  std::string joined;
  for (size_t i = 0; i < words.size(); ++i) joined += (i > 0 ? std::string(separator) : "") + words[i];
  return joined;
}

// The run of a fixture's steps on one player.
class SceneRun {
 public:
  SceneRun(const std::string& path, const CourseSetup& course) : path_(path), player_(course) {}

  void Play(const std::vector<SceneStep>& steps, int lastLine);

  void Answer(const SceneStep& step);
  void Click(const SceneStep& step);
  void Drag(const SceneStep& step);
  void Key(const SceneStep& step);
  void Type(const SceneStep& step);
  void Box(const SceneStep& step);
  void Error(const SceneStep& step);
  void Var(const SceneStep& step);
  void Scene(const SceneStep& step);
  void LogRow(const SceneStep& step);
  void Quit(const SceneStep& step);
  void ImageDialog(const SceneStep& step);

 private:
  void Start();
  // Every box shown before an action must have been expected, and the program must run.
  bool BeginAction(int line);
  void ExpectNoOtherBox(int line, std::string_view expectation);
  const plat::RecordedBox* NextBox(int line, const std::string& expected);
  // A scene point written as "X Y", or a sprite's object ID for its centre; index moves past it.
  std::optional<QPoint> Point(const SceneStep& step, size_t& index);
  void Fail(int line, const std::string& message) const;

  const std::string& path_;
  CoursePlayer player_;
  bool started_ = false;
  size_t boxesSeen_ = 0;
  size_t imageDialogsSeen_ = 0;
  size_t logRowsSeen_ = 0;
};

// The steps: names, how many arguments they take, and what runs them.
struct StepRule {
  std::string_view name;
  size_t minArguments;
  size_t maxArguments;
  void (SceneRun::*run)(const SceneStep&);
};

constexpr StepRule kStepRules[] = {
    {"answer", 1, 2, &SceneRun::Answer},  // yes | no | button N | hot-spot NAME
    {"click", 1, 5, &SceneRun::Click},    // target [ctrl] [shift] [alt] [right]
    {"drag", 2, 4, &SceneRun::Drag},      // target target
    {"key", 1, 1, &SceneRun::Key},        // Return, Ctrl+F5
    {"type", 1, 1, &SceneRun::Type},      // text
    {"box", 1, 1, &SceneRun::Box},        // text
    {"error", 1, 1, &SceneRun::Error},    // reason
    {"var", 3, 3, &SceneRun::Var},        // scope name value
    {"scene", 1, 1, &SceneRun::Scene},    // script name
    {"log-row", 3, 3, &SceneRun::LogRow}, // scene event details
    {"quit", 0, 0, &SceneRun::Quit},
    {"image-dialog", 2, 3, &SceneRun::ImageDialog},  // picture hot-spots [delay]
};

const StepRule* FindStepRule(std::string_view name) {
  for (const StepRule& rule : kStepRules) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

std::string DirectiveNames() {
  std::string names = "file, picture";
  for (const StepRule& rule : kStepRules) names += ", " + std::string(rule.name);
  return names;
}

struct ClickWord {
  std::string_view word;
  Qt::KeyboardModifier modifier;
  Qt::MouseButton button;
};

constexpr ClickWord kClickWords[] = {
    {"ctrl", Qt::ControlModifier, Qt::NoButton},
    {"shift", Qt::ShiftModifier, Qt::NoButton},
    {"alt", Qt::AltModifier, Qt::NoButton},
    {"right", Qt::NoModifier, Qt::RightButton},
};

struct VariableScope {
  std::string_view word;
  std::string (vx::TVxScriptProcessor::*read)(std::string_view) const;
};

// The scopes by the words of the interpreter's macros.
constexpr VariableScope kVariableScopes[] = {
    {"sceneVar", &vx::TVxScriptProcessor::GetSceneVar},
    {"appVar", &vx::TVxScriptProcessor::GetAppVar},
    {"userVar", &vx::TVxScriptProcessor::GetUserVar},
    {"iniVar", &vx::TVxScriptProcessor::GetIniVar},
};

void SceneRun::Play(const std::vector<SceneStep>& steps, int lastLine) {
  for (const SceneStep& step : steps) {
    // The answers before the first other step are ready for the questions of the start.
    if (step.name != "answer") Start();
    (this->*FindStepRule(step.name)->run)(step);
  }
  Start();
  ExpectNoOtherBox(lastLine, "no other box");
}

void SceneRun::Start() {
  if (started_) return;
  started_ = true;
  player_.Start();
}

bool SceneRun::BeginAction(int line) {
  ExpectNoOtherBox(line, "no box before this action");
  if (player_.Form() && !player_.ExitCode()) return true;
  Fail(line, "expected a running program, got " +
                 (player_.ExitCode() ? "its end with exit code " + std::to_string(*player_.ExitCode()) : "no main form"));
  return false;
}

void SceneRun::ExpectNoOtherBox(int line, std::string_view expectation) {
  const std::vector<plat::RecordedBox>& boxes = player_.Boxes();
  if (boxesSeen_ >= boxes.size()) return;
  std::string got;
  for (size_t i = boxesSeen_; i < boxes.size(); ++i) got += (i > boxesSeen_ ? ", " : "") + Described(boxes[i]);
  Fail(line, "expected " + std::string(expectation) + ", got " + got);
  boxesSeen_ = boxes.size();
}

const plat::RecordedBox* SceneRun::NextBox(int line, const std::string& expected) {
  if (boxesSeen_ < player_.Boxes().size()) return &player_.Boxes()[boxesSeen_++];
  Fail(line, "expected " + expected + ", got no box");
  return nullptr;
}

std::optional<QPoint> SceneRun::Point(const SceneStep& step, size_t& index) {
  if (index >= step.arguments.size()) {
    Fail(step.line, "expected a sprite's object ID or a point X Y, got the end of the line");
    return std::nullopt;
  }
  const std::string& first = step.arguments[index];
  int32_t x = 0;
  int32_t y = 0;
  if (ka::TryStrToInt(first, x)) {
    if (index + 1 < step.arguments.size() && ka::TryStrToInt(step.arguments[index + 1], y)) {
      index += 2;
      return QPoint(x, y);
    }
    Fail(step.line, "expected the point's Y after " + first);
    return std::nullopt;
  }
  ++index;
  if (std::optional<SceneSprite> sprite = player_.SpriteWithId(first)) return sprite->Centre();
  Fail(step.line, "expected a sprite with the object ID " + first + ", got none");
  return std::nullopt;
}

void SceneRun::Answer(const SceneStep& step) {
  const std::vector<std::string>& words = step.arguments;
  int32_t button = 0;
  if (words.size() == 1 && (words[0] == "yes" || words[0] == "no")) {
    player_.Dialogs().AnswerYesNo(words[0] == "yes");
  } else if (words.size() == 2 && words[0] == "button" && ka::TryStrToInt(words[1], button) && button >= 1) {
    player_.Dialogs().AnswerChoice(plat::kChoiceResultBase + button);
  } else if (words.size() == 2 && words[0] == "hot-spot") {
    player_.ImageDialogs().AnswerHotSpot(words[1]);
  } else {
    Fail(step.line, "expected yes, no, button N or hot-spot NAME, got " + Joined(words, " "));
  }
}

void SceneRun::Click(const SceneStep& step) {
  if (!BeginAction(step.line)) return;
  size_t next = 0;
  const std::optional<QPoint> at = Point(step, next);
  if (!at) return;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  Qt::MouseButton button = Qt::LeftButton;
  for (; next < step.arguments.size(); ++next) {
    const auto* word = std::find_if(std::begin(kClickWords), std::end(kClickWords),
                                    [&](const ClickWord& w) { return w.word == step.arguments[next]; });
    if (word == std::end(kClickWords)) {
      Fail(step.line, "expected ctrl, shift, alt or right, got " + step.arguments[next]);
      return;
    }
    modifiers |= word->modifier;
    if (word->button != Qt::NoButton) button = word->button;
  }
  player_.Click(*at, modifiers, button);
}

void SceneRun::Drag(const SceneStep& step) {
  if (!BeginAction(step.line)) return;
  size_t next = 0;
  const std::optional<QPoint> from = Point(step, next);
  const std::optional<QPoint> to = from ? Point(step, next) : std::nullopt;
  if (!to) return;
  if (next < step.arguments.size()) {
    Fail(step.line, "expected the end of the line after the drag's end, got " + step.arguments[next]);
    return;
  }
  player_.Drag(*from, *to);
}

void SceneRun::Key(const SceneStep& step) {
  if (!BeginAction(step.line)) return;
  const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(step.arguments[0]));
  if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
    Fail(step.line, "expected one key such as Return or Ctrl+F5, got " + step.arguments[0]);
    return;
  }
  player_.PressKey(sequence[0].key(), sequence[0].keyboardModifiers());
}

void SceneRun::Type(const SceneStep& step) {
  if (BeginAction(step.line)) player_.TypeText(step.arguments[0]);
}

void SceneRun::Box(const SceneStep& step) {
  const std::string expected = "box " + Quoted(step.arguments[0]);
  const plat::RecordedBox* box = NextBox(step.line, expected);
  if (box && box->text != step.arguments[0]) Fail(step.line, "expected " + expected + ", got " + Described(*box));
}

void SceneRun::Error(const SceneStep& step) {
  const std::string expected = "error box " + Quoted(step.errorBox);
  const plat::RecordedBox* box = NextBox(step.line, expected);
  if (box && (box->kind != plat::BoxKind::Error || box->text != step.errorBox)) {
    Fail(step.line, "expected " + expected + ", got " + Described(*box));
  }
}

void SceneRun::Var(const SceneStep& step) {
  const std::string& scopeWord = step.arguments[0];
  const std::string& name = step.arguments[1];
  const auto* scope = std::find_if(std::begin(kVariableScopes), std::end(kVariableScopes),
                                   [&](const VariableScope& s) { return s.word == scopeWord; });
  if (scope == std::end(kVariableScopes)) {
    Fail(step.line, "expected sceneVar, appVar, userVar or iniVar, got " + scopeWord);
    return;
  }
  const std::string expected = scopeWord + "[" + name + "] " + Quoted(step.arguments[2]);
  const vx::TVxScriptProcessor* interpreter = player_.SceneInterpreter();
  if (!interpreter) {
    Fail(step.line, "expected " + expected + ", got no scene-script scene");
    return;
  }
  const std::string value = (interpreter->*scope->read)(name);
  if (value != step.arguments[2]) Fail(step.line, "expected " + expected + ", got " + Quoted(value));
}

void SceneRun::Scene(const SceneStep& step) {
  const vx::TVxScriptProcessor* interpreter = player_.SceneInterpreter();
  const std::string got = interpreter ? "scene " + interpreter->ScriptName() : "no scene-script scene";
  if (got != "scene " + step.arguments[0]) Fail(step.line, "expected scene " + step.arguments[0] + ", got " + got);
}

void SceneRun::LogRow(const SceneStep& step) {
  const std::string expected = Joined(step.arguments, "\t");
  const std::vector<std::string> rows = SessionLogRows(player_.SessionLogFile());
  for (size_t i = logRowsSeen_; i < rows.size(); ++i) {
    if (rows[i] == expected) {
      logRowsSeen_ = i + 1;
      return;
    }
  }
  std::string got = logRowsSeen_ < rows.size() ? "rows" : "no more rows";
  for (size_t i = logRowsSeen_; i < rows.size(); ++i) got += (i > logRowsSeen_ ? ", " : " ") + Quoted(rows[i]);
  Fail(step.line, "expected session-log row " + Quoted(expected) + ", got " + got);
}

void SceneRun::Quit(const SceneStep& step) {
  if (!player_.QuitRequested()) Fail(step.line, "expected the program to quit, got it running");
}

void SceneRun::ImageDialog(const SceneStep& step) {
  const std::vector<vx::TVxDialog>& shown = player_.ImageDialogs().Shown();
  const std::string expected = "image dialog " + Joined(step.arguments, " ");
  if (imageDialogsSeen_ >= shown.size()) {
    Fail(step.line, "expected " + expected + ", got no image dialog");
    return;
  }
  const vx::TVxDialog& dialog = shown[imageDialogsSeen_++];
  int32_t delay = 0;
  const bool delayRead = step.arguments.size() < 3 || ka::TryStrToInt(step.arguments[2], delay);
  if (!delayRead || dialog.imageResName != step.arguments[0] || dialog.hotSpots != step.arguments[1] ||
      dialog.autoCloseDelayMs != delay) {
    Fail(step.line, "expected " + expected + ", got image dialog " + dialog.imageResName + " " + dialog.hotSpots + " " +
                        std::to_string(dialog.autoCloseDelayMs));
  }
}

void SceneRun::Fail(int line, const std::string& message) const { FailAt(path_, line, message); }

}  // namespace

SceneFixture::SceneFixture(std::string path, std::string_view text) : path_(std::move(path)) {
  const std::vector<std::string> lines = ka::SplitTextLines(text);
  lineCount_ = static_cast<int>(lines.size());
  // The course file being filled, and the "error" steps that wait for its next script line.
  std::string fileName(kMainScene);
  std::vector<std::string> fileLines;
  std::vector<size_t> waitingErrors;
  auto closeFile = [&] {
    for (size_t step : waitingErrors) Fail(steps_[step].line, "expected a script line below, got the end of " + fileName);
    waitingErrors.clear();
    course_.resources[fileName] = TextLines(fileLines);
  };
  for (int number = 1; number <= lineCount_; ++number) {
    const std::string& line = lines[static_cast<size_t>(number - 1)];
    if (!line.starts_with(kDirectivePrefix)) {
      const int lineInFile = static_cast<int>(fileLines.size()) + 1;
      for (size_t step : waitingErrors) {
        steps_[step].errorBox = ScriptErrorBox(fileName, lineInFile, line, steps_[step].arguments[0]);
      }
      waitingErrors.clear();
      fileLines.push_back(line);
      continue;
    }
    const Words words = SplitWords(std::string_view(line).substr(kDirectivePrefix.size()));
    if (!words.error.empty() || words.words.empty()) {
      Fail(number, words.error.empty() ? "expected a directive (" + DirectiveNames() + "), got nothing" : words.error);
      continue;
    }
    const std::string& name = words.words[0];
    const std::vector<std::string> arguments(words.words.begin() + 1, words.words.end());
    if (name == "file") {
      closeFile();
      AddCourseFile(number, arguments);
      fileName = arguments.empty() ? "" : arguments[0];
      fileLines.clear();
      continue;
    }
    // The directive stays in the course file: a comment in a script.
    fileLines.push_back(line);
    if (name == "picture") {
      AddPicture(number, arguments);
      continue;
    }
    const StepRule* rule = FindStepRule(name);
    if (!rule) {
      Fail(number, "expected a directive (" + DirectiveNames() + "), got " + name);
    } else if (arguments.size() < rule->minArguments || arguments.size() > rule->maxArguments) {
      Fail(number, "expected " + std::to_string(rule->minArguments) + " to " + std::to_string(rule->maxArguments) +
                       " arguments of " + name + ", got " + std::to_string(arguments.size()));
    } else {
      if (name == "error") waitingErrors.push_back(steps_.size());
      steps_.push_back({number, name, arguments, {}});
    }
  }
  closeFile();
}

SceneFixture SceneFixture::FromFile(const std::string& path) { return SceneFixture(path, ReadWholeFile(path)); }

void SceneFixture::AddCourseFile(int line, const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) {
    Fail(line, "expected one file name, got " + std::to_string(arguments.size()));
  } else {
    ExpectNewFile(line, arguments[0]);
  }
}

void SceneFixture::ExpectNewFile(int line, const std::string& name) {
  if (course_.resources.contains(name)) Fail(line, "expected a file not given before, got " + name + " again");
}

void SceneFixture::AddPicture(int line, const std::vector<std::string>& arguments) {
  std::vector<int32_t> numbers;
  for (size_t i = 1; i < arguments.size(); ++i) {
    int32_t number = 0;
    if (!ka::TryStrToInt(arguments[i], number)) {
      Fail(line, "expected a number, got " + arguments[i]);
      return;
    }
    numbers.push_back(number);
  }
  if (numbers.size() < 3 || numbers[0] <= 0 || numbers[1] <= 0) {
    Fail(line, "expected picture NAME FRAME-WIDTH HEIGHT COLOUR..., got " + Joined(arguments, " "));
    return;
  }
  ExpectNewFile(line, arguments[0]);
  const std::vector<uint32_t> colours(numbers.begin() + 2, numbers.end());
  course_.resources[arguments[0]] = WriteFrameStripBmp(colours, numbers[0], numbers[1]);
}

void SceneFixture::Play() const {
  if (!readable_) return;
  SceneRun(path_, course_).Play(steps_, lineCount_);
}

void SceneFixture::Fail(int line, const std::string& message) {
  readable_ = false;
  FailAt(path_, line, message);
}

}  // namespace vexa_test
