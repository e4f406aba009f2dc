#include "sprite_world.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "ka/base/memory_stream.h"
#include "ka/internal_check.h"
#include "support/picture_writer.h"
#include "support/protocol_shape_check.h"
#include "vexa/graphics/scene_initial_props.h"
#include "vexa/objects/classes/script_object_factory.h"
#include "vexa/objects/framework/string_object.h"
#include "vexa/res/dir_vxa.h"
#include "vexa/res/multi_vxa.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/vxbc_file.h"

namespace vx::test {
namespace {

constexpr const char* kSnippetPath = "snippet.vxs";

// Throwing keeps the noreturn promise and still unwinds the stack, so an internal error does not
// have to end the test process.
[[noreturn]] void ThrowInternalError(std::string_view reason) {
  throw std::runtime_error("internal error: " + std::string(reason));
}

vxc::CompileInput SnippetInput(const std::string& source) {
  std::string text = source;
  // The search is plain text: a snippet's own main counts only when spelled exactly "proc main(",
  // otherwise an empty one is appended.
  if (text.find("proc main(") == std::string::npos) text += "\nproc main() {}\n";
  vxc::CompileInput input;
  input.files = {VXC_PROTOCOL_PATH, kSnippetPath};
  const vxc::SourceReader files = vxc::FileSystemReader();
  // The snippet exists only in memory, so its path is answered here and other paths, such as the
  // protocol's, go to the file system. Both captures are copies because the reader outlives this
  // function.
  input.reader = [text, files](const std::string& path) -> std::optional<std::string> {
    if (path == kSnippetPath) return text;
    return files(path);
  };
  return input;
}

}  // namespace

std::string BmpPicture(int width, int height, const std::function<plat::Color(int x, int y)>& pixel) {
  vexa_test::BmpSpec spec;
  spec.width = width;
  spec.height = height;
  // BMP rows are padded to a multiple of four bytes: a width of 3 gives 9 bytes of colour, and (9
  // + 3) / 4 * 4 = 12.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  // Stored bottom row first, each pixel blue, green, red.
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const plat::Color colour = pixel(x, y);
      // The colour value holds blue in bits 16 to 23 and red in the lowest byte, so 0xC08040 is
      // written as C0, 80, 40.
      row += static_cast<char>(colour >> 16 & 0xFF);
      row += static_cast<char>(colour >> 8 & 0xFF);
      row += static_cast<char>(colour & 0xFF);
    }
    row.resize(static_cast<size_t>(rowBytes), '\0');
    spec.pixels += row;
  }
  return vexa_test::WriteBmp(spec);
}

SpriteWorldTest::SpriteWorldTest() {
  ka::SetInternalErrorHandlerForTesting(ThrowInternalError);
  background.SetAutoSize(false);
  background.resize(640, 480);
  InstallSystemHost(&host);
  plat::InstallInputLock(&inputLock);
  // The caller owns each timer, while timers_ keeps a plain pointer in order of creation.
  // SlideTimer and HitTimer rely on that order, and the pointers are good only while the owners
  // live.
  plat::SetTimerFactoryForTesting([this](std::function<void()> onTick) {
    auto timer = std::make_unique<ManualTimer>(std::move(onTick));
    timers_.push_back(timer.get());
    return timer;
  });
  TVxResServices services;
  services.createArchiveSet = [this] {
    auto set = std::make_unique<TVxMultiVxa>();
    set->AddPart(std::make_unique<TVxDirVxa>(media_.Path()));
    return set;
  };
  services.findMediaFile = [this](std::string_view name) {
    const std::string path = media_ / name;
    return std::filesystem::exists(path) ? path : std::string();
  };
  resources_ = std::make_unique<TVxResManager>(std::move(services));
  SetResManagerForTesting(resources_.get());
  SceneInitialProps().Reset();
  // The callbacks look up manager_ when they run, so they can be set here although the manager
  // does not exist until Load.
  processor_.SetOnCreateObject([this](TVxProcessor&, int32_t classIndex) { return manager_->CreateObject(classIndex); });
  processor_.SetOnSendMessage([this](TVxProcessor&, int32_t handle, int32_t message) {
    SendCheckingShape(*manager_, stack_, handle, message);
  });
}

// Objects go while the host, resources, timer factory and input lock they may use are still
// installed. The manager is null when a test never called Load.
SpriteWorldTest::~SpriteWorldTest() {
  if (manager_) manager_->DestroyAllObjects();
  manager_.reset();
  SetResManagerForTesting(nullptr);
  plat::SetTimerFactoryForTesting(nullptr);
  plat::InstallInputLock(nullptr);
  InstallSystemHost(nullptr);
  ka::SetInternalErrorHandlerForTesting(nullptr);
}

bool SpriteWorldTest::Load(const std::string& source) {
  manager_ = std::make_unique<TVxObjectManager>(TVxContext{&processor_, &stack_, nullptr}, NewScriptObject);
  try {
    image_ = vxc::Compile(SnippetInput(source));
  } catch (const vxc::CompileError& error) {
    ADD_FAILURE() << error.what();
    return false;
  }
  ka::MemoryStream stream(image_.file);
  ReadVxbcHeader(stream);
  processor_.LoadProgram(stream);
  processor_.Run(image_.map.init);
  EXPECT_EQ(stack_.Size(), 0) << "the init routine left cells on the stack";
  return true;
}

int32_t SpriteWorldTest::Address(std::string_view name) const {
  const vxc::MapEntry* entry = image_.map.Find(name);
  if (!entry) throw std::invalid_argument("no routine or global named " + std::string(name));
  return entry->address;
}

int32_t SpriteWorldTest::Global(std::string_view name, int32_t index) {
  // The index counts 32-bit cells, so index 2 reads 8 bytes past the global's address.
  return processor_.ReadGlobal(Address(name) + 4 * index);
}

std::optional<int32_t> SpriteWorldTest::TryFunction(std::string_view name, const std::vector<int32_t>& args) {
  const int32_t before = stack_.Size();
  int32_t result = 0;
  const bool finished = RunGuarded(processor_, [&] {
    for (int32_t arg : args) stack_.Push(arg);
    processor_.Run(Address(name));
    // Size counts bytes: the routine must have removed its arguments and left one 4-byte cell. The
    // check does not stop the lambda, so the pop follows in either case.
    EXPECT_EQ(stack_.Size(), before + 4) << name << " left other cells than its result";
    result = stack_.Pop();
  });
  if (!finished) return std::nullopt;
  return result;
}

int32_t SpriteWorldTest::CallFunction(std::string_view name, const std::vector<int32_t>& args) {
  const std::optional<int32_t> result = TryFunction(name, args);
  EXPECT_TRUE(result.has_value()) << name << " failed";
  // The failure is already recorded above; the 0 only lets the test carry on.
  return result.value_or(0);
}

void SpriteWorldTest::CallProcedure(std::string_view name, const std::vector<int32_t>& args) {
  const int32_t before = stack_.Size();
  RunGuarded(processor_, [&] {
    for (int32_t arg : args) stack_.Push(arg);
    processor_.Run(Address(name));
    // Inside the guarded body this check is reached only when the routine returns normally.
    EXPECT_EQ(stack_.Size(), before) << name << " left cells on the stack";
  });
}

TVxSpriteObject& SpriteWorldTest::SpriteIn(std::string_view global, int32_t index) {
  // The global must hold the handle of a live object, since the result of Find is dereferenced. An
  // object of another class makes the reference cast throw std::bad_cast.
  return dynamic_cast<TVxSpriteObject&>(*manager_->Find(Global(global, index)));
}

// The init routine creates the System object before it calls main, which puts it at index 0.
TVxSystemObject& SpriteWorldTest::System() { return dynamic_cast<TVxSystemObject&>(manager_->GetObject(0)); }

TVxHandle SpriteWorldTest::NewString(std::string_view text) {
  auto& string = dynamic_cast<TVxStringObject&>(manager_->NewObject(TVxStringObject::kClassIndex));
  string.SetText(text);
  return string.Handle();
}

std::string SpriteWorldTest::TakeText(TVxHandle handle) {
  auto* string = dynamic_cast<TVxStringObject*>(manager_->Find(handle));
  if (!string) return "<no String object>";
  // The text is copied before the destroy message, because the object is gone afterwards.
  std::string text = string->Text();
  manager_->SendMsg(handle, kMsgDestroy);
  return text;
}

void SpriteWorldTest::Send(TVxHandle handle, int32_t message, const std::vector<int32_t>& args) {
  for (int32_t arg : args) stack_.Push(arg);
  SendCheckingShape(*manager_, stack_, handle, message);
}

int32_t SpriteWorldTest::SendForResult(TVxHandle handle, int32_t message, const std::vector<int32_t>& args) {
  Send(handle, message, args);
  return stack_.Pop();
}

void SpriteWorldTest::SendDroppingResult(TVxHandle handle, const protocol::MessageShape& shape,
                                         const std::vector<int32_t>& args) {
  Send(handle, shape.message, args);
  if (shape.pushes == 0) return;
  const int32_t result = stack_.Pop();
  if (shape.result == 's') TakeText(result);
}

int SpriteWorldTest::WalkMessages(TVxHandle receiver, int32_t classIndex, const WalkArgument& argument) {
  int sent = 0;
  for (const protocol::MessageShape& shape : protocol::kMessageShapes) {
    if (shape.classIndex != classIndex) continue;
    SCOPED_TRACE(shape.name);
    std::vector<int32_t> args;
    for (size_t i = 0; i < shape.params.size(); ++i) args.push_back(argument(shape, i));
    const int32_t height = stack_.Size();
    SendDroppingResult(receiver, shape, args);
    EXPECT_EQ(stack_.Size(), height);
    ++sent;
  }
  return sent;
}

int SpriteWorldTest::WalkMessages(TVxHandle receiver, int32_t classIndex, std::string_view text, int32_t number) {
  return WalkMessages(receiver, classIndex, [&](const protocol::MessageShape& shape, size_t index) {
    return shape.params[index] == 's' ? NewString(text) : number;
  });
}

int SpriteWorldTest::LiveObjects(int32_t classIndex) const {
  int count = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (int i = 0; i < manager_->Count(); ++i) count += manager_->GetObject(i).ClassIndex() == classIndex;
  return count;
}

int SpriteWorldTest::RunTimer(ManualTimer& timer) {
  // Counts the calls of Fire that return true, so the loop ends only if the timer is stopped at
  // some point.
  int ticks = 0;
  while (timer.Fire()) ++ticks;
  return ticks;
}

plat::Color SpriteWorldTest::ScenePixel(int x, int y) {
  background.BeginUpdate();
  // The whole client area is marked so that the back buffer is composed afresh before the pixel is
  // read.
  background.InvalidateArea(background.ClientRect());
  background.EndUpdate();
  return background.BackBuffer().Pixel(x, y);
}

}  // namespace vx::test
