// The script processor object (class 24) with the real machine and object manager: command
// handlers are bytecode routines that read their parameters and write their results through
// the object's messages while the script runs.

#include "vexa/objects/classes/script_processor_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/image_builder.h"
#include "support/protocol_shape_check.h"
#include "support/recording_dialogs.h"
#include "vexa/objects/classes/script_object_factory.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/framework/string_object.h"
#include "vexa/res/app_vars.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/stack.h"

namespace vx::test {
namespace {

using Msg = protocol::ScriptProcessor;

// Stands in for a modal box: while it is open, a queued click runs the script from a label,
// under its own guard, as every event in a nested message loop does.
class ModalLoopObject : public TVxScriptObject {
 public:
  // The fixture's factory checks for this number before it asks NewScriptObject.
  static constexpr int32_t kClassIndex = 900;

  void HandleMessage(int32_t message) override {
    if (message != 0) return TVxScriptObject::HandleMessage(message);
    clickHandled = RunGuarded(Manager().Processor(), [this] {
      PushString(label);
      Manager().SendMsg(target, Msg::kRunFromLabel);
    });
  }

  TVxHandle target = 0;
  std::string label;
  bool clickHandled = false;
};

// The handler routines of the test's commands and the globals they use.
struct Program {
  // This and the other fields marked as globals hold addresses, not values; read them with
  // vm.ReadGlobal. The handler fields hold entry addresses of routines in image, which
  // registration passes on as the values of the usage lines.
  int32_t processorHandle = 0;  // global: the script processor object
  int32_t modalHandle = 0;      // global: the modal loop object
  int32_t counter = 0;          // global: "count" adds one
  int32_t gotHandle = 0;        // globals written by "paint"
  int32_t gotInt = 0;
  int32_t gotId = 0;
  int32_t afterModal = 0;       // global: 1 once "modal" has come back from the box
  int32_t setVar = 0;           // handler addresses
  int32_t setUserVar = 0;
  int32_t setAppVar = 0;
  int32_t paint = 0;
  int32_t count = 0;
  int32_t jump = 0;
  int32_t badIndex = 0;
  int32_t fail = 0;
  int32_t modal = 0;
  int32_t destroy = 0;
  int32_t failure = 0;  // literal
  ImageBuilder image;
};

// message(arguments already pushed) to the script processor object.
void SendToProcessor(ImageBuilder& b, const Program& p, int32_t message) {
  // The handle is loaded at run time because the program is built before the script processor
  // object exists; the fixture writes the global once it does.
  b.Push(message).Push(p.processorHandle).Op(Opcode::GLoad).Op(Opcode::Method);
}

// The handler's parameter n as a new String object, on the stack.
void PushParam(ImageBuilder& b, const Program& p, int32_t n) {
  b.Push(n);
  SendToProcessor(b, p, Msg::kGetParamStr);
}

// Emits a routine that passes the command's first parameter as name and its second as value to the
// given message, and returns its address. The three variable scopes differ only in that message.
int32_t SetterHandler(Program& p, int32_t message) {
  ImageBuilder& b = p.image;
  // Taken before anything is emitted, so it is the routine's entry.
  const int32_t address = b.AddressOf(b.Here());
  // One argument cell, as in every handler here: for an object command it holds the bound object's
  // handle.
  b.Enter(1);
  PushParam(b, p, 1);
  PushParam(b, p, 2);
  SendToProcessor(b, p, message);
  b.Op(Opcode::Return);
  return address;
}

Program BuildProgram() {
  Program p;
  ImageBuilder& b = p.image;
  p.processorHandle = b.Global();
  p.modalHandle = b.Global();
  p.counter = b.Global();
  p.gotHandle = b.Global();
  p.gotInt = b.Global();
  p.gotId = b.Global();
  p.afterModal = b.Global();
  p.failure = b.Literal("Custom failure");

  p.setVar = SetterHandler(p, Msg::kSetSceneVar);
  p.setUserVar = SetterHandler(p, Msg::kSetUserVar);
  p.setAppVar = SetterHandler(p, Msg::kSetAppVar);

  p.paint = b.AddressOf(b.Here());
  b.Enter(1);
  b.Push(p.gotHandle).LoadArgument(1, 1).Op(Opcode::GStore);
  b.Push(p.gotInt).Push(1);
  SendToProcessor(b, p, Msg::kGetParamInt);
  b.Op(Opcode::GStore);
  b.Push(p.gotId);
  SendToProcessor(b, p, Msg::kGetCurrentObjectId);
  b.Op(Opcode::GStore);
  b.Op(Opcode::Return);

  p.count = b.AddressOf(b.Here());
  b.Enter(1);
  b.Push(p.counter).Push(p.counter).Op(Opcode::GLoad).Op(Opcode::One).Op(Opcode::Add).Op(Opcode::GStore);
  b.Op(Opcode::Return);

  p.jump = b.AddressOf(b.Here());
  b.Enter(1);
  PushParam(b, p, 1);
  SendToProcessor(b, p, Msg::kRunFromLabel);
  b.Op(Opcode::Return);

  p.badIndex = b.AddressOf(b.Here());
  b.Enter(1);
  PushParam(b, p, 0);
  b.Op(Opcode::Wipe).Op(Opcode::Return);

  p.fail = b.AddressOf(b.Here());
  b.Enter(1);
  b.Push(p.failure).Push(protocol::String::kSetLiteral).Push(TVxStringObject::kClassIndex);
  b.Op(Opcode::CreateObj).Op(Opcode::Method2);
  SendToProcessor(b, p, Msg::kScriptError);
  b.Op(Opcode::Return);

  p.modal = b.AddressOf(b.Here());
  b.Enter(1);
  b.Push(0).Push(p.modalHandle).Op(Opcode::GLoad).Op(Opcode::Method);
  b.Push(p.afterModal).Op(Opcode::One).Op(Opcode::GStore);
  b.Op(Opcode::Return);

  p.destroy = b.AddressOf(b.Here());
  b.Enter(1);
  b.Push(kMsgDestroy).Push(p.processorHandle).Op(Opcode::GLoad).Op(Opcode::Method);
  b.Op(Opcode::Return);
  return p;
}

class ScriptProcessorObject : public ::testing::Test {
 protected:
  // The order counts: the image must be loaded before a handler can run, the System object must
  // exist before it can make the script processor object, and the global must hold the new handle
  // before a handler sends to it.
  ScriptProcessorObject() {
    vm.SetOnCreateObject([this](TVxProcessor&, int32_t classIndex) { return manager.CreateObject(classIndex); });
    vm.SetOnSendMessage([this](TVxProcessor&, int32_t handle, int32_t message) { Send(handle, message); });
    program.image.LoadInto(vm);
    system = dynamic_cast<TVxSystemObject*>(&manager.NewObject(TVxSystemObject::kClassIndex));
    // User variables live in the current user's store, so the scope needs a user before a script
    // touches it.
    system->SetCurrentUser(std::make_unique<TVxUser>("", ""));
    Send(system->Handle(), protocol::System::kCreateScriptProcessor);
    scriptHandle = stack.Pop();
    vm.WriteGlobal(program.processorHandle, scriptHandle);
    // Class 0 with an empty name holds the plain commands; the commands of class 1 are called on a
    // bound object, as in "box.paint". Each usage line gives the command word and its parameters,
    // and the item's value is the handler's address.
    Register(0, "", {{"setVar name value", program.setVar},
                     {"setUserVar name value", program.setUserVar},
                     {"setAppVar name value", program.setAppVar},
                     {"count", program.count},
                     {"jump label", program.jump},
                     {"badIndex", program.badIndex},
                     {"fail", program.fail},
                     {"modal", program.modal},
                     {"destroy", program.destroy}});
    Register(1, "Box", {{"paint n", program.paint}});
    // Taken after registration, so a later count equal to this shows that a run left no objects
    // behind.
    baselineObjects = manager.Count();
  }

  // Every message but those to the modal stand-in is checked against the protocol.
  void Send(TVxHandle handle, int32_t message) {
    const TVxObject* target = manager.Find(handle);
    if (target && target->ClassIndex() == ModalLoopObject::kClassIndex) return manager.SendMsg(handle, message);
    // This path serves the tests and the bytecode alike, since the machine's send callback ends
    // here too.
    SendCheckingShape(manager, stack, handle, message);
  }

  TVxHandle NewString(std::string_view text) {
    auto& string = static_cast<TVxStringObject&>(manager.NewObject(TVxStringObject::kClassIndex));
    string.SetText(text);
    return string.Handle();
  }
  // The manager owns the list; the caller has to send it the destroy message when done.
  TVxStringListObject& NewList(std::vector<TVxStringListObject::Item> items) {
    auto& list = static_cast<TVxStringListObject&>(manager.NewObject(TVxStringListObject::kClassIndex));
    for (const auto& item : items) list.Add(item.text, item.value);
    return list;
  }
  // The text of the String object whose handle is on top; the object is destroyed.
  std::string PopText() { return TextOfAndDestroy(stack.Pop()); }
  std::string TextOfAndDestroy(TVxHandle handle) {
    auto* string = dynamic_cast<TVxStringObject*>(manager.Find(handle));
    if (!string) return "<no String object>";
    std::string text = string->Text();
    Send(handle, kMsgDestroy);
    return text;
  }

  void Register(int32_t classIndex, std::string_view name, std::vector<TVxStringListObject::Item> usage) {
    TVxStringListObject& list = NewList(std::move(usage));
    stack.Push(classIndex);
    stack.Push(NewString(name));
    stack.Push(list.Handle());
    Send(scriptHandle, Msg::kRegisterScriptClass);
    Send(list.Handle(), kMsgDestroy);
  }

  void Load(const std::vector<std::string>& lines, std::string_view name = "main.sce") {
    std::vector<TVxStringListObject::Item> items;
    for (const std::string& line : lines) items.push_back({line, 0});
    TVxStringListObject& list = NewList(std::move(items));
    stack.Push(list.Handle());
    stack.Push(NewString(name));
    Send(scriptHandle, Msg::kLoadScript);
    Send(list.Handle(), kMsgDestroy);
  }

  // Sends the message as an event would: under the guard. False when it was abandoned.
  bool SendGuarded(int32_t message) {
    return RunGuarded(vm, [&] { Send(scriptHandle, message); });
  }

  std::string Get(int32_t message, std::string_view name) {
    stack.Push(NewString(name));
    Send(scriptHandle, message);
    return PopText();
  }

  TVxScriptProcessorObject& Object() {
    // Valid only while the script processor object lives; not for use after a test has destroyed
    // it.
    return static_cast<TVxScriptProcessorObject&>(*manager.Find(scriptHandle));
  }

  plat::RecordingDialogs dialogs;
  // Installed before the machine and the manager exist and removed after they are gone, so a box
  // raised during setup or teardown is recorded too.
  plat::ScopedDialogs installed{dialogs};
  TVxStack stack{4096, 1 << 20, 4096};
  TVxProcessor vm{stack};
  TVxObjectManager manager{TVxContext{&vm, &stack, nullptr}, [](int32_t classIndex) -> std::unique_ptr<TVxObject> {
                             if (classIndex == ModalLoopObject::kClassIndex) return std::make_unique<ModalLoopObject>();
                             return NewScriptObject(classIndex);
                           }};
  // Built as a member, so the image is complete when the constructor body loads it.
  Program program = BuildProgram();
  TVxSystemObject* system = nullptr;
  TVxHandle scriptHandle = 0;
  int baselineObjects = 0;
};

TEST_F(ScriptProcessorObject, IsMadeByTheSystemObjectAndIsSceneScoped) {
  TVxObject* object = manager.Find(scriptHandle);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->ClassIndex(), TVxScriptProcessorObject::kClassIndex);
  EXPECT_NE(dynamic_cast<TVxScriptProcessorObject*>(object), nullptr);
  EXPECT_TRUE(object->SceneScoped());
  EXPECT_EQ(stack.Size(), 0);
}

TEST_F(ScriptProcessorObject, HandlersReadParametersAndWriteSceneVariables) {
  Load({"setVar colour red", "setVar \"two words\" `a b`", "count", "count"});
  EXPECT_TRUE(SendGuarded(Msg::kRun)) << (dialogs.Boxes().empty() ? "" : dialogs.Boxes()[0].text);
  EXPECT_EQ(Get(Msg::kGetSceneVar, "colour"), "red");
  EXPECT_EQ(Get(Msg::kGetSceneVar, "two words"), "a b");
  EXPECT_EQ(vm.ReadGlobal(program.counter), 2);
  EXPECT_EQ(stack.Size(), 0);
  EXPECT_EQ(manager.Count(), baselineObjects);  // every String object went again
  Send(scriptHandle, Msg::kGetRunning);
  EXPECT_EQ(stack.Pop(), 0);
}

TEST_F(ScriptProcessorObject, ObjectCommandsGetTheBoundHandle) {
  const TVxHandle box = NewString("stands for a sprite");
  stack.Push(NewString("box"));
  stack.Push(1);
  stack.Push(box);
  Send(scriptHandle, Msg::kAddScriptObject);
  Load({"box.paint $10"});
  ASSERT_TRUE(SendGuarded(Msg::kRun));
  EXPECT_EQ(vm.ReadGlobal(program.gotHandle), box);
  EXPECT_EQ(vm.ReadGlobal(program.gotInt), 16);
  EXPECT_EQ(TextOfAndDestroy(vm.ReadGlobal(program.gotId)), "box");

  stack.Push(NewString("box"));
  Send(scriptHandle, Msg::kScriptObjectExists);
  EXPECT_EQ(stack.Pop(), 1);
  stack.Push(NewString("box"));
  Send(scriptHandle, Msg::kRemoveScriptObject);
  stack.Push(NewString("box"));
  Send(scriptHandle, Msg::kScriptObjectExists);
  EXPECT_EQ(stack.Pop(), 0);
}

TEST_F(ScriptProcessorObject, VariableScopesGoThroughTheirMessages) {
  Load({"setUserVar level 5", "setAppVar objectTestApp on"});
  ASSERT_TRUE(SendGuarded(Msg::kRun));
  EXPECT_EQ(Get(Msg::kGetUserVar, "level"), "5");
  EXPECT_EQ(Get(Msg::kGetAppVar, "objectTestApp"), "on");
  EXPECT_EQ(system->CurrentUser().Store().GetStr("level", ""), "5");
  EXPECT_EQ(GetAppVars().GetStr("objectTestApp", ""), "on");
}

TEST_F(ScriptProcessorObject, UserVariablesFollowALogin) {
  Load({"setUserVar level 5"});
  ASSERT_TRUE(SendGuarded(Msg::kRun));
  system->SetCurrentUser(std::make_unique<TVxUser>("", ""));  // the first user and its store go
  EXPECT_EQ(Get(Msg::kGetUserVar, "level"), "");
  stack.Push(NewString("level"));
  stack.Push(NewString("9"));
  Send(scriptHandle, Msg::kSetUserVar);
  EXPECT_EQ(system->CurrentUser().Store().GetStr("level", ""), "9");
}

TEST_F(ScriptProcessorObject, AJumpFromAHandlerEndsTheRunAtTheEndOfItsSection) {
  Load({"jump sub", "count", "END", ":sub", "count", "count"});
  ASSERT_TRUE(SendGuarded(Msg::kRun));
  EXPECT_EQ(vm.ReadGlobal(program.counter), 2);
  stack.Push(NewString("SUB"));
  Send(scriptHandle, Msg::kLabelExists);
  EXPECT_EQ(stack.Pop(), 1);
  EXPECT_EQ(manager.Count(), baselineObjects);
}

// A nested run per pass would reach the machine's nesting bound long before the end.
TEST_F(ScriptProcessorObject, ALoopOfJumpsFromTheirOwnLinesRunsInOneRun) {
  Load({":loop", "count", "jump loop"});
  Object().Processor().SetLineLimit(3 * 100000);
  const MachineState before = vm.SaveState();
  EXPECT_TRUE(SendGuarded(Msg::kRun));
  EXPECT_EQ(vm.ReadGlobal(program.counter), 100000);
  EXPECT_TRUE(dialogs.Boxes().empty());
  EXPECT_EQ(vm.SaveState(), before);
  EXPECT_EQ(manager.Count(), baselineObjects);
}

// The click in the box runs the script nested from its label; the loop there jumps from its own
// lines, whose handlers run inside that nested run.
TEST_F(ScriptProcessorObject, ALoopInsideANestedRunRunsInThatRun) {
  auto& modal = static_cast<ModalLoopObject&>(manager.NewObject(ModalLoopObject::kClassIndex));
  modal.target = scriptHandle;
  modal.label = "click";
  vm.WriteGlobal(program.modalHandle, modal.Handle());
  Load({"modal", "END", ":click", ":loop", "count", "jump loop"});
  Object().Processor().SetLineLimit(2 + 3 * 1000);
  EXPECT_TRUE(SendGuarded(Msg::kRun));
  EXPECT_TRUE(modal.clickHandled);
  EXPECT_EQ(vm.ReadGlobal(program.counter), 1000);
  EXPECT_EQ(vm.ReadGlobal(program.afterModal), 1);
  EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(ScriptProcessorObject, AParameterIndexOfZeroIsAScriptErrorThatEndsTheEvent) {
  Load({"count", "badIndex", "count"});
  const MachineState before = vm.SaveState();
  EXPECT_FALSE(SendGuarded(Msg::kRun));
  ASSERT_EQ(dialogs.Boxes().size(), 1u);  // the script error's box and nothing else
  EXPECT_EQ(dialogs.Boxes()[0].kind, plat::BoxKind::Error);
  EXPECT_EQ(dialogs.Boxes()[0].text,
            "Error in file \"main.sce\" line 2:\r\n\r\nbadIndex\r\n\r\n(Parameter index 0 out of range.)");
  EXPECT_EQ(vm.ReadGlobal(program.counter), 1);
  EXPECT_EQ(vm.SaveState(), before);
  EXPECT_EQ(manager.Count(), baselineObjects);
  EXPECT_FALSE(Object().Processor().GetRunning());
}

TEST_F(ScriptProcessorObject, AHandlerReportsItsOwnScriptError) {
  Load({"fail", "count"});
  EXPECT_FALSE(SendGuarded(Msg::kRun));
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].text, "Error in file \"main.sce\" line 1:\r\n\r\nfail\r\n\r\n(Custom failure.)");
  EXPECT_EQ(vm.ReadGlobal(program.counter), 0);
  EXPECT_EQ(stack.Size(), 0);
}

TEST_F(ScriptProcessorObject, AScriptErrorInANestedModalLoopStopsTheScriptCleanly) {
  auto& modal = static_cast<ModalLoopObject&>(manager.NewObject(ModalLoopObject::kClassIndex));
  modal.target = scriptHandle;
  modal.label = "click";
  vm.WriteGlobal(program.modalHandle, modal.Handle());
  Load({"count", "modal", "count", "END", ":click", "count", "badIndex", "count", ":again", "count"});
  const MachineState before = vm.SaveState();

  EXPECT_TRUE(SendGuarded(Msg::kRun));  // the outer event itself ends normally

  EXPECT_FALSE(modal.clickHandled);
  EXPECT_EQ(vm.ReadGlobal(program.afterModal), 1);  // the handler went on after the box
  EXPECT_EQ(vm.ReadGlobal(program.counter), 2);     // no line ran after the error
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].text,
            "Error in file \"main.sce\" line 7:\r\n\r\nbadIndex\r\n\r\n(Parameter index 0 out of range.)");
  EXPECT_FALSE(Object().Processor().GetRunning());
  EXPECT_EQ(vm.SaveState(), before);
  EXPECT_EQ(manager.Count(), baselineObjects + 1);

  // The next event runs the script again.
  stack.Push(NewString("again"));
  EXPECT_TRUE(SendGuarded(Msg::kRunFromLabel));
  EXPECT_EQ(vm.ReadGlobal(program.counter), 3);
}

TEST_F(ScriptProcessorObject, DestroyedByItsOwnHandlerItStopsAfterTheLine) {
  Load({"destroy", "count"});
  EXPECT_TRUE(SendGuarded(Msg::kRun));
  EXPECT_EQ(manager.Find(scriptHandle), nullptr);
  EXPECT_EQ(vm.ReadGlobal(program.counter), 0);
  EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(ScriptProcessorObject, ASceneTransitionDestroysIt) {
  manager.DestroySceneObjects();
  EXPECT_EQ(manager.Find(scriptHandle), nullptr);
  EXPECT_NE(manager.Find(system->Handle()), nullptr);
}

TEST_F(ScriptProcessorObject, ListArgumentsMustBeStringLists) {
  const TVxHandle stringInsteadOfList = NewString("notALine");
  EXPECT_FALSE(RunGuarded(vm, [&] {
    stack.Push(stringInsteadOfList);
    stack.Push(NewString("main.sce"));
    Send(scriptHandle, Msg::kLoadScript);
  }));
  ASSERT_GE(dialogs.Boxes().size(), 2u);
  EXPECT_EQ(dialogs.Boxes()[0].text, TVxObjectManager::InvalidHandleText(stringInsteadOfList));
  EXPECT_EQ(dialogs.Boxes()[1].text, TVxObjectManager::kCheckCreatedText);
  EXPECT_EQ(stack.Size(), 0);
  EXPECT_NE(manager.Find(stringInsteadOfList), nullptr);  // read, not consumed
}

TEST_F(ScriptProcessorObject, AnswersTheBookkeepingMessages) {
  Load({"//!line parts.inc 1", "count", "//!line main.sce 2", "count"});
  Send(scriptHandle, Msg::kGetIncludeFiles);
  EXPECT_EQ(PopText(), "parts.inc");
  Send(scriptHandle, Msg::kGetParamCount);
  EXPECT_EQ(stack.Pop(), 0);
  Send(scriptHandle, Msg::kBeginHandler);
  Send(scriptHandle, Msg::kEndHandler);
  EXPECT_FALSE(SendGuarded(Msg::kEndHandler));
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].text,
            "Error in script \"main.sce\" or in its include files (parts.inc):\r\n\r\n"
            "Unbalanced BeginHandler/EndHandler calls.");
  stack.Push(NewString("nothing"));
  Send(scriptHandle, Msg::kDumpVars);
  EXPECT_EQ(stack.Size(), 0);
  EXPECT_EQ(manager.Count(), baselineObjects);
}

// Uses no fixture, because that would make a System object with a user. The call goes straight to
// the object without a guard, so the exception reaches the test itself.
TEST(ScriptProcessorObjectWithoutUser, UserVariablesNeedTheSystemObjectsUser) {
  TVxStack stack{4096, 65536, 4096};
  TVxProcessor vm{stack};
  TVxObjectManager manager{TVxContext{&vm, &stack, nullptr}, NewScriptObject};
  auto& object = static_cast<TVxScriptProcessorObject&>(manager.NewObject(TVxScriptProcessorObject::kClassIndex));
  try {
    object.Processor().GetUserVar("x");
    FAIL() << "no error";
  } catch (const ka::Exception& e) {
    EXPECT_EQ(e.Message(), "TVxScriptProcessorObject: there is no System object with a current user");
  }
}

}  // namespace
}  // namespace vx::test
