#include "system_world.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ka/base/memory_stream.h"
#include "ka/debug.h"
#include "ka/internal_check.h"
#include "support/protocol_shape_check.h"
#include "vexa/core/text_values.h"
#include "vexa/objects/classes/script_object_factory.h"
#include "vexa/objects/framework/string_object.h"
#include "vexa/res/archive_discovery.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/vxbc_file.h"

namespace vx::test {
namespace {

constexpr const char* kSnippetPath = "snippet.vxs";

vxc::CompileInput SnippetInput(const std::string& source) {
  std::string text = source;
  // A plain text search decides whether an empty main is added, so the exact spelling "proc main("
  // matters: with a second space between the words, another main would be appended.
  if (text.find("proc main(") == std::string::npos) text += "\nproc main() {}\n";
  vxc::CompileInput input;
  input.files = {VXC_PROTOCOL_PATH, kSnippetPath};
  const vxc::SourceReader files = vxc::FileSystemReader();
  // The reader is called after this function has returned, so it holds copies of text and files,
  // not references to them.
  input.reader = [text, files](const std::string& path) -> std::optional<std::string> {
    if (path == kSnippetPath) return text;
    return files(path);
  };
  return input;
}

// An internal-error halt (an unknown message, say) fails the test instead of ending the process.
[[noreturn]] void ThrowInternalError(std::string_view reason) {
  throw std::runtime_error("internal error: " + std::string(reason));
}

// Leaves entries such as "prepare fuse 300" and, on destruction, "free fuse", so a test can check
// the order of the steps and that the effect was released. The log is held by reference and must
// outlive the effect.
class FakeEffect final : public plat::TransitionEffect {
 public:
  FakeEffect(EventLog& log, std::string kind, int milliseconds)
      : log_(log), kind_(std::move(kind)), duration_(milliseconds) {}
  ~FakeEffect() override { log_.push_back("free " + kind_); }
  void Prepare() override { log_.push_back("prepare " + kind_ + " " + std::to_string(duration_)); }
  void SetDuration(int milliseconds) override { duration_ = milliseconds; }
  int Duration() const override { return duration_; }
  void Execute() override { log_.push_back("execute " + kind_ + " " + std::to_string(duration_)); }

 private:
  EventLog& log_;
  std::string kind_;
  int duration_;
};

// Every class of the engine by the real factory, with the doubles in place of what is missing.
TVxClassFactory WorldFactory(EventLog& log) {
  return [&log](int32_t classIndex) -> std::unique_ptr<TVxObject> {
    switch (classIndex) {
      case protocol::Sprite::kClass:
        return std::make_unique<FakeSprite>();
      case protocol::StdMediaPlayer::kClass: {
        auto player = std::make_unique<FakeMediaPlayer>();
        // StopMedia uses this pointer without a null check, so it is set before the player leaves
        // the factory.
        player->log = &log;
        return player;
      }
      case protocol::StringList::kClass: {
        auto list = std::make_unique<LoggedStringList>();
        list->log = &log;
        return list;
      }
      default:
        return NewScriptObject(classIndex);
    }
  };
}

}  // namespace

EventLog Entries(const EventLog& log, std::string_view prefix) {
  EventLog entries;
  for (const std::string& entry : log) {
    if (entry.starts_with(prefix)) entries.push_back(entry);
  }
  return entries;
}

void FakeSystemHost::SetBackgroundBitmap(const plat::Bitmap& bitmap) {
  bitmapWidth = bitmap.Width();
  log_.push_back("bitmap " + std::to_string(bitmap.Width()) + "x" + std::to_string(bitmap.Height()));
}

void FakeSystemHost::BeginBackgroundUpdate() {
  ++bracketDepth;
  log_.push_back("begin update");
}

void FakeSystemHost::EndBackgroundUpdate() {
  // A surplus end raises before anything is counted or logged, so the depth does not fall below 0.
  if (bracketDepth == 0) throw ka::Exception("TBackground: Too many calls to EndUpdate");
  --bracketDepth;
  log_.push_back("end update");
}

std::unique_ptr<plat::TransitionEffect> FakeSystemHost::NewTransitionEffect(plat::TransitionKind kind,
                                                                           int milliseconds) {
  return std::make_unique<FakeEffect>(log_, kind == plat::TransitionKind::Fuse ? "fuse" : "swap", milliseconds);
}

void FakeInputLock::Lock() {
  // Only a change of state is logged, and calls do not nest: lock, lock, unlock ends unlocked with
  // two entries.
  if (!locked_) log_.push_back("lock");
  locked_ = true;
}

void FakeInputLock::Unlock() {
  if (locked_) log_.push_back("unlock");
  locked_ = false;
}

void PostedMessagePump::ProcessMessages() {
  while (!host_.posted.empty()) {
    // The message is copied and removed before it runs. pop_front ends the life of the queued
    // element, and a routine that pumps again must not meet the same message twice.
    const FakeSystemHost::Posted message = host_.posted.front();
    host_.posted.pop_front();
    TVxSystemObject* system = CurrentSystemObject();
    // A message addressed to a System object that is gone or has been replaced is dropped.
    if (system == nullptr || system->Handle() != message.system) continue;
    if (message.transition) {
      // A "quit" entry needs both a transition to routine 0 and a run that was not abandoned.
      if (RunGuarded(processor_, [&] { system->PerformTransition(message.routine); }) && message.routine == 0) {
        log_.push_back("quit");
      }
    } else {
      RunGuarded(processor_, [&] { system->CallScriptProc(message.routine, 0); });
    }
  }
}

ka::TPoint FakeSprite::CenterPoint() const { return ka::RectCenter(bounds); }

void FakeSprite::SetTopLeft(ka::TPoint topLeft) {
  // The size is read before bounds is overwritten: {10, 20, 40, 60} moved to (0, 5) becomes {0, 5,
  // 30, 45}.
  const int32_t width = bounds.Right - bounds.Left;
  const int32_t height = bounds.Bottom - bounds.Top;
  bounds = {topLeft.X, topLeft.Y, topLeft.X + width, topLeft.Y + height};
}

void FakeMediaPlayer::StopMedia() { log->push_back("stop media " + std::to_string(Handle())); }

void LoggedStringList::OnDestroy() { log->push_back("destroy " + GetTextValue(PropertyText(), "name")); }

SystemWorld::SystemWorld(const std::string& source, WorldSetup setup)
    : manager_(TVxContext{&processor_, &stack_, nullptr}, WorldFactory(log)) {
  ka::SetInternalErrorHandlerForTesting(ThrowInternalError);
  ka::SetDeveloperModeForTesting(false);
  plat::SetTimerFactoryForTesting([this](std::function<void()> onTick) {
    auto timer = std::make_unique<ManualTimer>(std::move(onTick));
    timers_.push_back(timer.get());
    return timer;
  });
  host.usersLogIn = setup.usersLogIn;
  host.logging = setup.logging;
  InstallSystemHost(&host);
  plat::InstallInputLock(&lock);
  plat::InstallMessagePump(&pump_);

  scratch_.MakeDirectory("Course/media");
  vexa_test::ArkWriter archive(1);
  for (const auto& [name, bytes] : setup.resources) archive.Add(name, bytes);
  archive.WriteFile(scratch_ / "Course/kolt.vxa");
  for (const auto& [name, bytes] : setup.mediaFiles) scratch_.Write("Course/media/" + name, bytes);
  scratch_.MakeDirectory("users");
  const std::string iniPath =
      scratch_.Write("Course/kolt.ini", "[Settings]\r\nMediaDir=media\r\nUsersDir=" + UsersDirectory() + "\r\n");
  ini_ = std::make_unique<TVxIniSettings>(iniPath, scratch_ / "Course");
  SetIniSettingsForTesting(ini_.get());
  TVxResServices services;
  services.createArchiveSet = [this] { return CreateArchiveSet(scratch_ / "Course/kolt", dialogs); };
  services.findMediaFile = [this](std::string_view name) { return ini_->FindMediaFile(name); };
  resources_ = std::make_unique<TVxResManager>(services);
  SetResManagerForTesting(resources_.get());

  processor_.SetOnCreateObject([this](TVxProcessor&, int32_t classIndex) { return manager_.CreateObject(classIndex); });
  processor_.SetOnSendMessage([this](TVxProcessor&, int32_t handle, int32_t message) {
    SendCheckingShape(manager_, stack_, handle, message);
  });
  try {
    image_ = vxc::Compile(SnippetInput(source));
  } catch (const vxc::CompileError& error) {
    ADD_FAILURE() << error.what();
    return;
  }
  compiled_ = true;
  ka::MemoryStream stream(image_.file);
  ReadVxbcHeader(stream);
  processor_.LoadProgram(stream);
  processor_.Run(image_.map.init);
  EXPECT_EQ(stack_.Size(), 0) << "the init routine left cells on the stack";
}

SystemWorld::~SystemWorld() {
  // The objects go first, while the host, the log and the services are still there for their
  // destroy handlers; a LoggedStringList, for one, writes to the log. The global pointers are
  // withdrawn next, because the members they point to die after this body.
  manager_.DestroyAllObjects();
  plat::InstallMessagePump(nullptr);
  plat::InstallInputLock(nullptr);
  InstallSystemHost(nullptr);
  SetResManagerForTesting(nullptr);
  SetIniSettingsForTesting(nullptr);
  plat::SetTimerFactoryForTesting(nullptr);
  ka::SetDeveloperModeForTesting(std::nullopt);
  ka::SetInternalErrorHandlerForTesting(nullptr);
}

TVxSystemObject& SystemWorld::System() {
  auto* system = dynamic_cast<TVxSystemObject*>(&manager_.GetObject(0));
  if (system == nullptr) throw std::logic_error("the oldest object is not the System object");
  return *system;
}

// Pushes the arguments in their written order and expects the routine to remove them. Pass result
// for a func, or its value stays on the stack and fails the depth check; pass none for a proc,
// which leaves nothing to pop. An abandoned run returns false and leaves *result as it was. An
// unknown routine name throws from Address, outside the guard.
bool SystemWorld::Call(std::string_view routine, const std::vector<int32_t>& args, int32_t* result) {
  const int32_t address = Address(routine);
  const int32_t before = stack_.Size();
  const bool finished = RunGuarded(processor_, [&] {
    for (int32_t arg : args) stack_.Push(arg);
    processor_.Run(address);
    if (result) *result = stack_.Pop();
  });
  EXPECT_EQ(stack_.Size(), before) << routine << " left cells on the stack";
  return finished;
}

std::string SystemWorld::CallText(std::string_view routine, const std::vector<int32_t>& args) {
  int32_t handle = 0;
  if (!Call(routine, args, &handle)) return "<raised>";
  return TakeText(handle);
}

int32_t SystemWorld::Address(std::string_view name) const {
  const vxc::MapEntry* entry = image_.map.Find(name);
  if (!entry) throw std::invalid_argument("no routine or global named " + std::string(name));
  return entry->address;
}

int32_t SystemWorld::Global(std::string_view name, int32_t index) {
  // Addresses count bytes and a cell has 4, so index 3 reads 12 bytes past the start of the
  // global.
  return processor_.ReadGlobal(Address(name) + 4 * index);
}

std::string SystemWorld::GlobalText(std::string_view name) {
  auto* string = dynamic_cast<TVxStringObject*>(manager_.Find(Global(name)));
  return string ? string->Text() : "<no string>";
}

TVxHandle SystemWorld::NewString(std::string_view text) {
  auto& string = static_cast<TVxStringObject&>(manager_.NewObject(TVxStringObject::kClassIndex));
  string.SetText(text);
  return string.Handle();
}

std::string SystemWorld::TakeText(TVxHandle handle) {
  auto* string = dynamic_cast<TVxStringObject*>(manager_.Find(handle));
  if (string == nullptr) {
    ADD_FAILURE() << "no String object " << handle;
    return {};
  }
  // The text is copied out first, because the destroy message ends the object that string points
  // to.
  std::string text = string->Text();
  manager_.SendMsg(handle, kMsgDestroy);
  return text;
}

FakeSprite& SystemWorld::NewSprite(ka::TRect bounds) {
  auto& sprite = dynamic_cast<FakeSprite&>(manager_.NewObject(protocol::Sprite::kClass));
  sprite.bounds = bounds;
  return sprite;
}

FakeMediaPlayer& SystemWorld::NewMediaPlayer() {
  return dynamic_cast<FakeMediaPlayer&>(manager_.NewObject(protocol::StdMediaPlayer::kClass));
}

// Only compiles and runs nothing; an empty result means that the source was accepted.
std::string CompileErrorOf(const std::string& source) {
  try {
    vxc::Compile(SnippetInput(source));
  } catch (const vxc::CompileError& error) {
    return error.what();
  }
  return "";
}

}  // namespace vx::test
