// The object protocol end to end: VXBC programs run by the director send createobj, method and
// method2 to the real object manager with the real classes.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ka/base/memory_stream.h"
#include "support/image_builder.h"
#include "support/recording_dialogs.h"
#include "vexa/objects/classes/script_object_factory.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/framework/string_object.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/director.h"
#include "vexa/vm/object_manager.h"

namespace vx::test {
namespace {

// No media directory and no course bytecode: the director loads the built-in image.
class BuiltinImageOnly final : public StartEnvironment {
 public:
  explicit BuiltinImageOnly(std::string image) : image_(std::move(image)) {}
  std::string MediaDirectory() override { return "/no/such/media"; }
  bool DirectoryExists(std::string_view) override { return false; }
  bool SetCurrentDirectory(std::string_view) override { return false; }
  bool ResourceExists(std::string_view) override { return false; }
  std::unique_ptr<ka::Stream> OpenResource(std::string_view) override { return nullptr; }
  // The name is ignored, so whichever built-in resource the director asks for, it gets the test's
  // image.
  std::unique_ptr<ka::Stream> OpenBuiltinResource(std::string_view) override {
    return std::make_unique<ka::MemoryStream>(image_);
  }

 private:
  std::string image_;
};

// Emits the String-constant idiom: a new String object holding the literal, its handle on top.
void PushStringConstant(ImageBuilder& b, int32_t literal) {
  b.Push(literal).Push(protocol::String::kSetLiteral).Push(TVxStringObject::kClassIndex);
  b.Op(Opcode::CreateObj).Op(Opcode::Method2);
}

// Sends message to the object whose handle is in the global; its arguments are on the stack.
void Send(ImageBuilder& b, int32_t message, int32_t handleGlobal) {
  // GLoad replaces the global's address with the handle stored there, so the handle is read when
  // the routine runs and not when the image is built.
  b.Push(message).Push(handleGlobal).Op(Opcode::GLoad).Op(Opcode::Method);
}

// Runs a whole director on an image built by the test. The exit hook collects exit codes instead
// of letting the process end, so an empty exitCodes means that the start went through.
class ProtocolTest : public ::testing::Test {
 protected:
  ProtocolTest() { SetProgramExitForTesting([this](int code) { exitCodes.push_back(code); }); }
  ~ProtocolTest() override { SetProgramExitForTesting(nullptr); }

  // The image must be complete, with its init routine set, before this call, because the director
  // loads and runs it here. The environment is handed over by reference and has to outlive the
  // director.
  void Start(const ImageBuilder& image) {
    environment = std::make_unique<BuiltinImageOnly>(image.FileBytes());
    director = std::make_unique<TVxDirector>(
        nullptr,
        [this](const TVxContext& context) {
          auto created = NewScriptObjectManager(context);
          // Ownership goes to the director, so this pointer is good only as long as the director
          // lives.
          manager = dynamic_cast<TVxObjectManager*>(created.get());
          return created;
        },
        *environment);
    director->Start();
  }

  int32_t Global(int32_t address) { return director->Processor().ReadGlobal(address); }
  // A handle that is dead or belongs to another class gives a marker text, so a comparison fails
  // with a readable message instead of a null access.
  std::string TextAt(int32_t handleGlobal) {
    auto* string = dynamic_cast<TVxStringObject*>(manager->Find(Global(handleGlobal)));
    return string ? string->Text() : "<no String object>";
  }
  int LiveStrings() const {
    int count = 0;
    for (int i = 0; i < manager->Count(); ++i) count += manager->GetObject(i).ClassIndex() == 0;
    return count;
  }

  // Declared first and therefore destroyed last, so the recording dialogs are still there while
  // the director and its objects go down.
  plat::InstalledRecordingDialogs boxes;
  std::vector<int> exitCodes;
  std::unique_ptr<StartEnvironment> environment;
  std::unique_ptr<TVxDirector> director;
  TVxObjectManager* manager = nullptr;
};

TEST_F(ProtocolTest, InitRoutineCreatesObjectsAndTalksToThem) {
  ImageBuilder b;
  const int32_t system = b.Global();
  const int32_t greeting = b.Global();
  const int32_t value = b.Global();
  const int32_t comparison = b.Global();
  const int32_t hello = b.Literal("Hello");
  const int32_t idName = b.Literal("_id");
  const int32_t idUpper = b.Literal("_ID");
  const int32_t button = b.Literal("button1");
  const auto init = b.Here();
  b.Enter(0);
  b.Push(system).Push(TVxSystemObject::kClassIndex).Op(Opcode::CreateObj).Op(Opcode::GStore);
  b.Push(greeting);
  PushStringConstant(b, hello);
  b.Op(Opcode::GStore);
  // System.1001("_id", "button1"), then value := System.1000("_ID")
  PushStringConstant(b, idName);
  PushStringConstant(b, button);
  Send(b, protocol::Object::kSetProp, system);
  b.Push(value);
  PushStringConstant(b, idUpper);
  Send(b, protocol::Object::kGetProp, system);
  b.Op(Opcode::GStore);
  // comparison := greeting.3(value)
  b.Push(comparison).Push(value).Op(Opcode::GLoad);
  Send(b, protocol::String::kCompare, greeting);
  b.Op(Opcode::GStore);
  b.Op(Opcode::Return);
  b.SetInitRoutine(init);

  Start(b);

  ASSERT_TRUE(exitCodes.empty()) << boxes.MessageBoxes().at(0).second;
  EXPECT_EQ(manager->Find(Global(system)), CurrentSystemObject());
  EXPECT_EQ(&manager->GetObject(0), CurrentSystemObject());
  EXPECT_EQ(TextAt(greeting), "Hello");
  EXPECT_EQ(TextAt(value), "button1");
  EXPECT_EQ(Global(comparison), 'H' - 'b');
  EXPECT_EQ(LiveStrings(), 2);  // the names and the value went to the messages that took them
  EXPECT_EQ(director->Stack().Size(), 0);
  EXPECT_TRUE(boxes.MessageBoxes().empty());

  director.reset();
  EXPECT_EQ(CurrentSystemObject(), nullptr);
}

TEST_F(ProtocolTest, MessageToAnInvalidHandleLeavesItsArgumentsOnTheStack) {
  ImageBuilder b;
  const int32_t left = b.Global();
  const int32_t destroyed = b.Global();
  const auto init = b.Here();
  b.Enter(0);
  b.Push(destroyed).Push(TVxStringObject::kClassIndex).Op(Opcode::CreateObj).Op(Opcode::GStore);
  // The object goes but the global keeps its old handle, which the next line uses as an invalid
  // one.
  b.Push(kMsgDestroy).Push(destroyed).Op(Opcode::GLoad).Op(Opcode::Method);
  // Before Method the stack holds the address of left, 77, message 5 and the dead handle. Method
  // removes the last two, and since no object takes the argument, GStore finds 77 above the
  // address.
  b.Push(left).Push(77).Push(5).Push(destroyed).Op(Opcode::GLoad).Op(Opcode::Method);
  b.Op(Opcode::GStore);  // the 77 is still there and lands in the global
  b.Op(Opcode::Return);
  b.SetInitRoutine(init);

  Start(b);

  EXPECT_TRUE(exitCodes.empty());
  EXPECT_EQ(Global(left), 77);
  // A single bad send shows two plain boxes, first the text with the handle and then the advice.
  EXPECT_EQ(boxes.MessageBoxes(), (std::vector<std::pair<plat::BoxKind, std::string>>{
                             {plat::BoxKind::Plain, TVxObjectManager::InvalidHandleText(Global(destroyed))},
                             {plat::BoxKind::Plain, std::string(TVxObjectManager::kCheckCreatedText)}}));
  EXPECT_EQ(manager->Count(), 0);
}

TEST_F(ProtocolTest, WrongHandleForAStringAbandonsTheRunAndTheGuardRestoresTheMachine) {
  ImageBuilder b;
  const int32_t system = b.Global();
  const int32_t reached = b.Global();
  const auto init = b.Here();
  b.Enter(0).Push(system).Push(TVxSystemObject::kClassIndex).Op(Opcode::CreateObj).Op(Opcode::GStore);
  b.Op(Opcode::Return);
  // An event routine that passes the System object where a String name belongs.
  const auto event = b.Here();
  b.Enter(1).Push(system).Op(Opcode::GLoad);
  Send(b, protocol::Object::kGetProp, system);
  b.Push(reached).Push(1).Op(Opcode::GStore).Op(Opcode::Return);
  b.SetInitRoutine(init);
  Start(b);

  TVxProcessor& processor = director->Processor();
  const MachineState before = processor.SaveState();
  const bool finished = RunGuarded(processor, [&] {
    processor.Stack().Push(0);
    processor.Run(b.AddressOf(event));
  });

  EXPECT_FALSE(finished);
  EXPECT_EQ(processor.SaveState(), before);
  EXPECT_EQ(Global(reached), 0);
  ASSERT_EQ(boxes.MessageBoxes().size(), 3u);
  EXPECT_EQ(boxes.MessageBoxes()[0].second, TVxObjectManager::InvalidHandleText(Global(system)));
  EXPECT_EQ(boxes.MessageBoxes()[2], std::make_pair(plat::BoxKind::Error,
                                           std::string(EVxInvalidHandle(Global(system), 0).Message())));
  EXPECT_NE(manager->Find(Global(system)), nullptr);
}

}  // namespace
}  // namespace vx::test
