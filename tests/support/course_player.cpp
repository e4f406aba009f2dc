#include "support/course_player.h"

#include <QTest>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "app/form.h"
#include "ka/base/text_lines.h"
#include "ka/debug.h"
#include "ka/file_utils.h"
#include "ka/frame_sprite.h"
#include "platform/fs/file_system.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/qt_message_pump.h"
#include "platform/gui/qt_num_lock.h"
#include "platform/text/ansi_text.h"
#include "platform/text/qt_text.h"
#include "support/ark_writer.h"
#include "vexa/objects/classes/script_object_factory.h"
#include "vexa/objects/classes/script_processor_object.h"
#include "vexa/objects/classes/sprite_object.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/res/archive_discovery.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/logger.h"
#include "vexa/res/res_manager.h"
#include "vexa/res/user.h"
#include "vexa/shell/config.h"
#include "vexa/shell/startup_checks.h"
#include "vexa/view/application.h"
#include "vexa/view/view.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/director.h"
#include "vexa/vm/object_manager.h"
#include "vexa/vm/quit.h"

namespace vexa_test {
namespace {

// The program's place in the course. Discovery finds the directory parts beside the folder
// "kolt.img"; the program file itself need not exist.
constexpr std::string_view kProgramFolder = "kolt.img";
constexpr std::string_view kProgramPath = "kolt.img/kolt";
constexpr std::string_view kIniPath = "kolt.img/kolt.ini";
constexpr std::string_view kDirectoryPart = "kolt.vxa";
constexpr std::string_view kArchiveFilePart = "kolt.img/kolt.vxa";

// The built-in program sets it in the interpreter of each scene-script scene to the scene's name.
constexpr std::string_view kSceneNameVar = "_sceResName";

// The map yields its keys in sorted order, so equal settings give equal text. One entry MediaDir
// with the value /t/media becomes "[Settings]", CR LF, "MediaDir=/t/media", CR LF.
std::string IniText(const std::map<std::string, std::string>& settings) {
  std::string text = "[Settings]\r\n";
  for (const auto& [key, value] : settings) text += key + "=" + value + "\r\n";
  return text;
}

void LayOutCourse(const ScratchDirectory& root, const CourseSetup& setup) {
  std::map<std::string, std::string> settings = {{std::string(vx::kMediaDirKey), root / "media"},
                                                 {std::string(vx::kUsersDirKey), root / "users"}};
  for (const auto& [key, value] : setup.iniSettings) settings[key] = value;
  root.Write(kIniPath, IniText(settings));
  if (setup.archiveFilePart) {
    ArkWriter part(1);
    for (const auto& [name, bytes] : setup.resources) part.Add(name, bytes);
    part.WriteFile(root / kArchiveFilePart);
  } else {
    root.MakeDirectory(kDirectoryPart);
    for (const auto& [name, bytes] : setup.resources) root.Write(std::string(kDirectoryPart) + "/" + name, bytes);
  }
  root.Write("media/media.dir");
  for (const auto& [name, bytes] : setup.mediaFiles) root.Write("media/" + name, bytes);
  root.MakeDirectory("users");
  for (const char* dir : {"xdg/runtime", "xdg/data", "xdg/state", "xdg/config"}) {
    std::filesystem::permissions(root.MakeDirectory(dir), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
  }
}

// The process as the course's own program would have it: the course's XDG directories, no sound
// device, the recording boxes, the Qt pump, the ini file of the course's program, and its
// archives.
vx::ProcessServices CourseProcess(const ScratchDirectory& root, const CourseSetup& setup,
                                  plat::RecordingDialogs& dialogs, plat::MessagePump& pump,
                                  std::optional<int>& exitCode) {
  vx::ProcessServices services;
  services.dialogs = &dialogs;
  services.messagePump = &pump;
  services.environment = {{"XDG_RUNTIME_DIR", root / "xdg/runtime"},
                          {"XDG_DATA_HOME", root / "xdg/data"},
                          {"XDG_STATE_HOME", root / "xdg/state"},
                          {"XDG_CONFIG_HOME", root / "xdg/config"},
                          {"SDL_AUDIODRIVER", "dummy"}};
  for (const auto& [name, value] : setup.environment) services.environment[name] = value;
  services.iniSettings.emplace(root / kIniPath, root / kProgramFolder);
  services.resources.emplace();
  services.resources->createArchiveSet = [programPath = root / kProgramPath] {
    return vx::CreateArchiveSet(programPath, plat::CurrentDialogs());
  };
  services.resources->findMediaFile = [](std::string_view name) { return vx::FindMediaFile(name); };
  services.programExit = [&exitCode](int code) {
    if (!exitCode) exitCode = code;
  };
  services.developerMode = setup.developerMode;
  services.numLock = setup.numLock;
  return services;
}

// The program's object manager with the setup's budgets on its machine and on every scene-script
// interpreter it creates.
vx::ObjectManagerFactory BudgetedObjectManagers(const CourseSetup& setup) {
  return [instructions = setup.instructionBudget, lines = setup.scriptLineBudget](const vx::TVxContext& context)
             -> std::unique_ptr<vx::ObjectManagerInterface> {
    context.processor->SetStepLimit(instructions);
    return std::make_unique<vx::TVxObjectManager>(context, [lines](int32_t classIndex) {
      std::unique_ptr<vx::TVxObject> object = vx::NewScriptObject(classIndex);
      if (auto* interpreter = dynamic_cast<vx::TVxScriptProcessorObject*>(object.get())) {
        interpreter->Processor().SetLineLimit(lines);
      }
      return object;
    });
  };
}

// A missing file is an ordinary result here, which CurrentSceneName turns into an empty name; only
// a file that exists is parsed.
std::optional<vxc::ImageMap> ReadImageMap(const std::string& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  return vxc::ImageMap::Parse(ReadWholeFile(path));
}

}  // namespace

// By the time the body runs the parameter has been moved from, so the layout reads setup_.
CoursePlayer::CoursePlayer(CourseSetup setup) : setup_(std::move(setup)) { LayOutCourse(root_, setup_); }

CoursePlayer::~CoursePlayer() {
  form_.reset();
  process_.reset();
}

void CoursePlayer::Start() {
  if (process_) throw std::logic_error("CoursePlayer: Start runs once");
  pump_ = std::make_unique<plat::QtMessagePump>();
  process_ = std::make_unique<vx::ProcessState>(CourseProcess(root_, setup_, dialogs_, *pump_, exitCode_));
  try {
    ka::StartDebugOverlay(plat::IsNumLockOn());
    if (!vx::RunStartupChecks()) {
      exitCode_ = vx::kStartupErrorExitCode;
      return;
    }
    vx::SetApplicationTitle(vx::kApplicationTitle);
    const vx::TVxConfig& config = vx::GetConfig();
    form_ = std::make_unique<vx::TVxForm>(config.SceneWidth(), config.SceneHeight(), environment_,
                                          BudgetedObjectManagers(setup_));
  } catch (...) {
    plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, vx::ErrorReportText(std::current_exception()));
    exitCode_ = vx::kStartupErrorExitCode;
    return;
  }
  // A program that has ended or quit inside the init routine never shows its window.
  if (exitCode_ || vx::QuitRequested()) return;
  form_->show();
  PumpUntilIdle();
}

bool CoursePlayer::QuitRequested() const { return vx::QuitRequested(); }

std::string CoursePlayer::ApplicationTitle() const { return vx::ApplicationTitle(); }

std::string CoursePlayer::Caption() const { return form_ ? plat::FromQString(form_->windowTitle()) : ""; }

// Works in two passes. The first goes through the object manager and notes which script object
// owns which sprite, keyed by the sprite's address; the second walks the background in index order
// and copies each sprite's state. The result is a snapshot: it does not follow later changes, so
// ask again after an action.
std::vector<SceneSprite> CoursePlayer::Sprites() const {
  std::vector<SceneSprite> sprites;
  const vx::TVxBackground* background = Background();
  if (!background) return sprites;
  std::map<const ka::TSprite*, const vx::TVxSpriteObject*> owners;
  if (vx::TVxDirector* director = form_->Director()) {
    if (auto* manager = dynamic_cast<vx::TVxObjectManager*>(&director->ObjectManager())) {
      for (int i = 0; i < manager->Count(); ++i) {
        if (auto* object = dynamic_cast<const vx::TVxSpriteObject*>(&manager->GetObject(i))) {
          owners[&object->Sprite()] = object;
        }
      }
    }
  }
  for (int i = 0; i < background->SpriteCount(); ++i) {
    const ka::TSprite* sprite = background->Sprites(i);
    SceneSprite seen;
    seen.bounds = sprite->GetBoundsRect();
    seen.visible = sprite->Visible();
    seen.draggable = sprite->CanMove();
    seen.dragRect = sprite->DragRect();
    seen.maskMouse = sprite->MaskMouse();
    // A sprite of another kind keeps the defaults of SceneSprite, such as a frame count of 1 and
    // an empty caption.
    if (const auto* frame = dynamic_cast<const ka::TCustomFrameSprite*>(sprite)) {
      seen.frameIndex = frame->FrameIndex();
      seen.frameCount = frame->FrameCount();
      seen.masked = frame->Masked();
      seen.filled = frame->Filled();
      seen.fillColor = frame->FillColor();
      const ka::TDrawText& caption = frame->Caption();
      seen.caption = caption.Text();
      seen.captionFont = caption.Font();
      seen.horzAlignment = caption.HorzAlignment();
      seen.vertAlignment = caption.VertAlignment();
      seen.horzAdjust = caption.HorzAdjust();
      seen.vertAdjust = caption.VertAdjust();
    }
    // A sprite that no script object owns is still reported, with handle 0 and empty properties
    // and groups.
    if (auto owner = owners.find(sprite); owner != owners.end()) {
      seen.handle = owner->second->Handle();
      seen.properties = owner->second->PropertyText();
      seen.groups = owner->second->GetGroups();
    }
    sprites.push_back(std::move(seen));
  }
  return sprites;
}

std::vector<std::string> CoursePlayer::BoxTexts() const {
  std::vector<std::string> texts;
  for (const plat::RecordedBox& box : Boxes()) texts.push_back(box.text);
  return texts;
}

// Searches from the bottom and returns the first match. Property gives an empty string for a
// missing line, so an empty id matches the lowest sprite that has no "_id".
std::optional<SceneSprite> CoursePlayer::SpriteWithId(std::string_view id) const {
  for (const SceneSprite& sprite : Sprites()) {
    if (sprite.Property("_id") == id) return sprite;
  }
  return std::nullopt;
}

std::optional<SceneSprite> CoursePlayer::SpriteWithCaption(std::string_view caption) const {
  // Both reverse iterators must come from one vector, and Sprites returns a new one per call,
  // hence the local copy. Going backwards makes the topmost sprite win when captions repeat;
  // hidden sprites count as well.
  std::vector<SceneSprite> sprites = Sprites();
  for (auto sprite = sprites.rbegin(); sprite != sprites.rend(); ++sprite) {
    if (sprite->caption == caption) return *sprite;
  }
  return std::nullopt;
}

int32_t CoursePlayer::CurrentScene() const {
  const vx::TVxSystemObject* system = vx::CurrentSystemObject();
  return system ? system->CurrentScene() : 0;
}

std::string CoursePlayer::CurrentSceneName() const {
  const int32_t scene = CurrentScene();
  if (scene == 0) return "";
  // A course with its own bytecode is never looked up in the built-in map, even when no programMap
  // was given: its addresses belong to another program and would yield wrong names.
  const bool ownProgram = setup_.resources.contains(std::string(vx::kCourseBytecodeName));
  const std::optional<vxc::ImageMap> map = ownProgram ? setup_.programMap : ReadImageMap(VEXA_BUILTIN_MAP_PATH);
  if (!map) return "";
  const vxc::MapEntry* entry = map->At(scene);
  // The address must be the exact start of a routine. With a routine at 120, scene 120 gives its
  // name, while an entry found for 124 but starting at 120 gives an empty string.
  if (!entry || entry->kind != vxc::MapEntry::Kind::Routine || entry->address != scene) return "";
  return entry->name;
}

const vx::TVxScriptProcessor* CoursePlayer::SceneInterpreter() const {
  vx::TVxDirector* director = form_ ? form_->Director() : nullptr;
  auto* manager = director ? dynamic_cast<vx::TVxObjectManager*>(&director->ObjectManager()) : nullptr;
  if (!manager) return nullptr;
  const vx::TVxScriptProcessor* scene = nullptr;
  for (int i = 0; i < manager->Count(); ++i) {
    if (auto* object = dynamic_cast<vx::TVxScriptProcessorObject*>(&manager->GetObject(i))) {
      if (!object->Processor().GetSceneVar(kSceneNameVar).empty()) scene = &object->Processor();
    }
  }
  return scene;
}

// The extension brings its own dot: "Anna" and ".log" make "Anna.log" in the users directory.
std::string CoursePlayer::LearnerFile(std::string_view learner, std::string_view extension) const {
  return plat::JoinPath(vx::GetUsersDir(), std::string(learner) + std::string(extension));
}

std::string CoursePlayer::AutomaticUserFile(std::string_view extension) const {
  // The player runs inside the test, so the executable here is the test binary, and its name in
  // lower case becomes part of the file name.
  const std::string program = plat::ChangeFileExt(plat::ExtractFileName(plat::ExecutablePath()), "");
  return plat::JoinPath(ka::GetWindowsDir(),
                        std::string(vx::kAutomaticUserPrefix) + plat::AnsiLowerCase(program) + std::string(extension));
}

std::string CoursePlayer::SessionLogFile() const {
  vx::TVxSystemObject* system = vx::CurrentSystemObject();
  return system ? vx::SessionLogFileName(system->CurrentUser()) : "";
}

std::vector<std::string> CoursePlayer::FileLines(const std::string& path) {
  return ka::SplitTextLines(ReadWholeFile(path));
}

// The point is in the form's coordinates, but QTest wants the target's own: for a control at (100,
// 50), the scene point (110, 60) becomes (10, 10).
void CoursePlayer::Click(QPoint scenePoint, Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
  RequireRunning();
  QWidget* target = WidgetAt(scenePoint);
  QTest::mouseClick(target, button, modifiers, target->mapFrom(form_.get(), scenePoint));
  PumpUntilIdle();
}

void CoursePlayer::Drag(QPoint from, QPoint to) {
  RequireRunning();
  constexpr int kSteps = 4;
  // The widget is chosen once, at the press, and gets every later event, even when the pointer has
  // left it, as a widget does that holds the mouse.
  QWidget* target = WidgetAt(from);
  QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(form_.get(), from));
  PumpUntilIdle();
  // With the button held, QTest sends each move to the pressed widget as an event.
  for (int step = 1; step <= kSteps; ++step) {
    // Multiplying before dividing keeps the steps even and makes the last one land exactly on the
    // end point: from x 0 to 100 the moves go to 25, 50, 75 and 100.
    QTest::mouseMove(target, target->mapFrom(form_.get(), from + (to - from) * step / kSteps));
    PumpUntilIdle();
  }
  QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(form_.get(), to));
  PumpUntilIdle();
}

void CoursePlayer::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  RequireRunning();
  QTest::keyClick(KeyTarget(), key, modifiers);
  PumpUntilIdle();
}

void CoursePlayer::TypeText(std::string_view text) {
  RequireRunning();
  // QTest's own keyClicks knows ASCII only; the key of any other character is its upper case,
  // as the window system gives it.
  for (const QChar character : plat::ToQString(text)) {
    // The key code is the upper-case letter while the event's text keeps the character as typed:
    // "a" is sent as Qt::Key_A with the text "a". KeyTarget is asked again for each character, so
    // typing follows the focus if a key moves it.
    const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, KeyTarget(), key, QString(character), Qt::NoModifier);
  }
  PumpUntilIdle();
}

// Has no RequireRunning check, so pumping is allowed after the program has ended.
void CoursePlayer::PumpUntilIdle() { plat::ProcessMessages(); }

void CoursePlayer::Wait(std::chrono::milliseconds duration) {
  RequireRunning();
  // qWait processes events as it waits, which a plain sleep would not, so timers can fire.
  QTest::qWait(static_cast<int>(duration.count()));
  PumpUntilIdle();
}

bool CoursePlayer::WaitUntil(const std::function<bool()>& done) {
  constexpr auto kStep = std::chrono::milliseconds(20);
  for (int i = 0; i < 500 && !done(); ++i) Wait(kStep);
  return done();
}

// childAt gives null where no visible child lies; the form itself then takes the event.
QWidget* CoursePlayer::WidgetAt(QPoint scenePoint) const {
  QWidget* target = form_->childAt(scenePoint);
  return target ? target : form_.get();
}

vx::TVxBackground* CoursePlayer::Background() const { return form_ ? form_->View()->Background() : nullptr; }

QWidget* CoursePlayer::KeyTarget() const {
  // For a window, focusWidget names the child that would have the focus if the window were active,
  // so keys arrive without relying on window activation.
  QWidget* focus = form_->focusWidget();
  return focus ? focus : form_.get();
}

// A mere quit request does not stop actions; only a missing form or a recorded exit code does.
void CoursePlayer::RequireRunning() const {
  if (!form_ || exitCode_) throw std::logic_error("CoursePlayer: no running program to act on");
}

std::string SceneSprite::Property(std::string_view name) const {
  const std::string prefix = std::string(name) + "=";
  for (const std::string& line : ka::SplitTextLines(properties)) {
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  }
  return {};
}

std::string TextLines(const std::vector<std::string>& lines) { return ka::JoinTextLines(lines); }

std::string SceneScript(const std::vector<std::string>& lines) { return "//!type JI3\r\n" + TextLines(lines); }

std::string ScriptErrorBox(std::string_view file, int line, std::string_view text, std::string_view reason) {
  std::string box = "Error in file \"" + std::string(file) + "\" line " + std::to_string(line) + ":\r\n\r\n" + std::string(text);
  if (!reason.empty()) box += "\r\n\r\n(" + std::string(reason) + ".)";
  return box;
}

}  // namespace vexa_test
