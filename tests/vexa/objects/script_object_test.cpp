#include "vexa/objects/framework/script_object.h"

#include <gtest/gtest.h>

#include <string>

#include "ka/internal_check.h"
#include "script_object_fixture.h"
#include "vexa/objects/classes/crossword_object.h"
#include "vexa/objects/classes/font_object.h"
#include "vexa/objects/classes/ie_media_player_object.h"
#include "vexa/objects/classes/media_buttons_object.h"
#include "vexa/objects/classes/media_player_object.h"
#include "vexa/objects/classes/matrix_object.h"
#include "vexa/objects/classes/script_object_factory.h"
#include "vexa/objects/classes/script_processor_object.h"
#include "vexa/objects/classes/sprite_object.h"
#include "vexa/objects/classes/std_media_player_object.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/classes/text_object.h"
#include "vexa/objects/classes/timer_object.h"
#include "vexa/objects/classes/user_list_combo_box_object.h"
#include "vexa/objects/classes/vars_object.h"
#include "vexa/objects/classes/zu1_test_manager_object.h"
#include "vexa/vm/opcodes.h"

namespace vx::test {
namespace {

using Boxes = std::vector<std::pair<plat::BoxKind, std::string>>;

class PropertyTest : public ScriptObjectTest, public ::testing::WithParamInterface<int32_t> {
 protected:
  // Created after the base fixture is ready and before the test body runs, so a String object
  // under test is already included in the counts the bodies take.
  TVxHandle object = manager.CreateObject(GetParam());

  void SetProperty(std::string_view name, std::string_view value) {
    stack.Push(NewString(name));
    stack.Push(NewString(value));
    manager.SendMsg(object, protocol::Object::kSetProp);
  }

  // The value's text; the result String object is the caller's, so it is destroyed here.
  std::string GetProperty(std::string_view name) {
    stack.Push(NewString(name));
    manager.SendMsg(object, protocol::Object::kGetProp);
    EXPECT_EQ(stack.Size(), 4);
    TVxHandle result = stack.Pop();
    std::string text = TextOf(result);
    manager.SendMsg(result, kMsgDestroy);
    return text;
  }
};

TEST_P(PropertyTest, NeverSetGivesANewEmptyString) {
  int before = LiveStrings();
  stack.Push(NewString("_id"));
  manager.SendMsg(object, protocol::Object::kGetProp);
  TVxHandle result = stack.Pop();
  EXPECT_EQ(TextOf(result), "");
  EXPECT_EQ(LiveStrings(), before + 1);  // the name went, the result came
  EXPECT_EQ(stack.Size(), 0);
}

TEST_P(PropertyTest, NamesMatchWithoutRegardToCase) {
  SetProperty("_clickCmd", ":label");
  SetProperty("_id", "button1");
  EXPECT_EQ(GetProperty("_CLICKCMD"), ":label");
  EXPECT_EQ(GetProperty("_Id"), "button1");
  SetProperty("_ID", "button2");
  EXPECT_EQ(GetProperty("_id"), "button2");
  // Setting "_ID" replaced the value in the existing line: the line keeps its place and its first
  // spelling "_id", and no second line appears.
  EXPECT_EQ(dynamic_cast<TVxScriptObject*>(manager.Find(object))->PropertyText(),
            "_clickCmd=:label\r\n_id=button2\r\n");
}

TEST_P(PropertyTest, EmptyValueRemovesTheLine) {
  SetProperty("_storedPosition", "10,20");
  SetProperty("_storedPosition", "");
  EXPECT_EQ(GetProperty("_storedPosition"), "");
  // Reading back an empty value would not prove removal, since a property never set reads the
  // same; the property text does.
  EXPECT_EQ(dynamic_cast<TVxScriptObject*>(manager.Find(object))->PropertyText(), "");
}

TEST_P(PropertyTest, SetConsumesBothStringsAndPushesNothing) {
  int before = LiveStrings();
  SetProperty("a", "b");
  EXPECT_EQ(LiveStrings(), before);
  EXPECT_EQ(stack.Size(), 0);
  EXPECT_TRUE(boxes.MessageBoxes().empty());
}

TEST_P(PropertyTest, ValueIsPoppedBeforeTheName) {
  TVxHandle name = NewString("name");
  stack.Push(name);
  stack.Push(manager.CreateObject(TVxSystemObject::kClassIndex));  // not a String in the value's place
  EXPECT_THROW(manager.SendMsg(object, protocol::Object::kSetProp), EVxInvalidHandle);
  EXPECT_EQ(StackCells(), std::vector<int32_t>{name});
  EXPECT_EQ(TextOf(name), "name");
}

INSTANTIATE_TEST_SUITE_P(ScriptObject, PropertyTest,
                         ::testing::Values(TVxStringObject::kClassIndex, TVxSystemObject::kClassIndex),
                         [](const auto& info) { return info.param == 0 ? "String" : "System"; });

// A script class whose messages exercise the stack helpers from inside a handler.
class HelperProbe : public TVxScriptObject {
 public:
  // The body to run for message 0. Other messages go to the base class, so destroying the probe
  // works as for other script objects.
  std::function<void(HelperProbe&)> onMessage;
  int touched = 0;

  void HandleMessage(int32_t message) override {
    if (message == 0) {
      onMessage(*this);
    } else {
      TVxScriptObject::HandleMessage(message);
    }
  }
};

// Uses a second manager because its factory must also know class 2, for which NewScriptObject
// returns null. It shares the stack and processor with the base fixture, but handles for these
// tests must come from probeManager, hence ProbeString beside NewString.
class StackHelperTest : public ScriptObjectTest {
 protected:
  StackHelperTest() {
    probe = static_cast<HelperProbe*>(&probeManager.NewObject(2));
  }

  // Runs the body as a real message to the probe, so the helpers work within a handler. The call
  // is synchronous, so the bodies may capture locals of the test by reference.
  void Run(std::function<void(HelperProbe&)> body) {
    probe->onMessage = std::move(body);
    probeManager.SendMsg(probe->Handle(), 0);
  }

  TVxObjectManager probeManager{TVxContext{&processor, &stack, nullptr}, [](int32_t classIndex) -> std::unique_ptr<TVxObject> {
                                  if (classIndex == 2) return std::make_unique<HelperProbe>();
                                  return NewScriptObject(classIndex);
                                }};
  HelperProbe* probe = nullptr;

  TVxHandle ProbeString(std::string_view text) {
    auto& string = static_cast<TVxStringObject&>(probeManager.NewObject(TVxStringObject::kClassIndex));
    string.SetText(text);
    return string.Handle();
  }
};

TEST_F(StackHelperTest, PopStringCopiesAndDestroysExactlyOnce) {
  TVxHandle string = ProbeString("text");
  stack.Push(string);
  // The same handle lies on the stack twice: the first pop copies the text and destroys the
  // object, so the second finds a dead handle.
  stack.Push(string);
  std::string first;
  Run([&](HelperProbe& self) {
    first = self.PopString();
    EXPECT_EQ(self.Manager().Find(string), nullptr);
    EXPECT_THROW(self.PopString(), EVxInvalidHandle);
  });
  EXPECT_EQ(first, "text");
  EXPECT_EQ(boxes.MessageBoxes(), (Boxes{{plat::BoxKind::Plain, TVxObjectManager::InvalidHandleText(string)},
                                {plat::BoxKind::Plain, std::string(TVxObjectManager::kCheckCreatedText)}}));
  // What remains is the probe itself.
  EXPECT_EQ(probeManager.Count(), 1);
}

TEST_F(StackHelperTest, PopStringOfAnotherClassIsRejectedAndKeepsTheObject) {
  TVxHandle system = probeManager.CreateObject(TVxSystemObject::kClassIndex);
  stack.Push(system);
  Run([&](HelperProbe& self) { EXPECT_THROW(self.PopString(), EVxInvalidHandle); });
  EXPECT_NE(probeManager.Find(system), nullptr);
  EXPECT_EQ(boxes.MessageBoxes().size(), 2u);
}

TEST_F(StackHelperTest, PopObjectChecksTheClass) {
  TVxHandle string = ProbeString("x");
  stack.Push(string);
  stack.Push(probe->Handle());
  Run([&](HelperProbe& self) {
    EXPECT_EQ(&self.PopObject<HelperProbe>(2), &self);
    // PopObject lends the object and does not destroy it, so the same handle can be pushed again
    // below for the check against the wrong class.
    EXPECT_EQ(self.PopObject<TVxStringObject>(TVxStringObject::kClassIndex).Text(), "x");
  });
  stack.Push(string);
  Run([&](HelperProbe& self) { EXPECT_THROW(self.PopObject<HelperProbe>(2), EVxInvalidHandle); });
  EXPECT_NE(probeManager.Find(string), nullptr);
}

TEST_F(StackHelperTest, PopFromAnEmptyStackIsTheStackError) {
  Run([&](HelperProbe& self) {
    try {
      self.PopInt();
      ADD_FAILURE() << "no stack error";
    } catch (const EVxStack& error) {
      EXPECT_EQ(error.Code(), EVxStack::kUnderflow);
    }
    // An empty stack is reported before any handle is looked up, so this is a stack error and not
    // an invalid handle.
    EXPECT_THROW(self.PopString(), EVxStack);
  });
}

TEST_F(StackHelperTest, BooleansUseTheLowEightBits) {
  // Popped in reverse: -1 and 0x1FF end in 0xFF and are true, -256 ends in 0x00 and is false, 0x80
  // is true, 0x100 is false, then 1 is true and 0 is false. Testing the whole cell would wrongly
  // give true for -256 and 0x100.
  for (int32_t cell : {0, 1, 0x100, 0x80, -256, 0x1FF, -1}) stack.Push(cell);
  std::vector<bool> read;
  Run([&](HelperProbe& self) {
    for (int i = 0; i < 7; ++i) read.push_back(self.PopBool());
    self.PushBool(true);
    self.PushBool(false);
  });
  EXPECT_EQ(read, (std::vector<bool>{true, true, false, true, false, true, false}));
  EXPECT_EQ(StackCells(), (std::vector<int32_t>{1, 0}));
}

TEST_F(StackHelperTest, PushStringMakesAnAnnouncedStringTheReceiverOwns) {
  Run([&](HelperProbe& self) {
    self.PushInt(-5);
    self.PushString("result");
  });
  // Two cells, the integer below and the String's handle on top.
  ASSERT_EQ(stack.Size(), 8);
  TVxObject* result = probeManager.Find(stack.Pop());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->ClassIndex(), TVxStringObject::kClassIndex);
  EXPECT_FALSE(result->SceneScoped());
  EXPECT_EQ(static_cast<TVxStringObject*>(result)->Text(), "result");
  EXPECT_EQ(stack.Pop(), -5);
}

TEST_F(StackHelperTest, EventRoutineGetsTheHandleThenTheValues) {
  ImageBuilder image;
  int32_t first = image.Global();
  int32_t second = image.Global();
  int32_t third = image.Global();
  ImageBuilder::Label routine = image.Here();
  image.Enter(3);
  // LoadArgument takes the argument's number, counted from 1, and the routine's argument count,
  // here 3: the handle and the two values.
  image.Push(first).LoadArgument(1, 3).Op(Opcode::GStore);
  image.Push(second).LoadArgument(2, 3).Op(Opcode::GStore);
  image.Push(third).LoadArgument(3, 3).Op(Opcode::GStore);
  image.Op(Opcode::Return);
  image.LoadInto(processor);

  Run([&](HelperProbe& self) {
    self.RunEventRoutine(image.AddressOf(routine), {8, -3});
    // Address 0 means that no routine is set, so nothing runs and nothing stays on the stack; the
    // globals keep the values of the first call.
    self.RunEventRoutine(0, {1, 2});
  });
  EXPECT_EQ(processor.ReadGlobal(first), probe->Handle());
  EXPECT_EQ(processor.ReadGlobal(second), 8);
  EXPECT_EQ(processor.ReadGlobal(third), -3);
  EXPECT_EQ(stack.Size(), 0);
}

TEST_F(StackHelperTest, ObjectDestroyedByItsEventRoutineLivesUntilTheRoutineReturns) {
  // Replaces the base fixture's callback, which would look for the probe's handle in the wrong
  // manager.
  processor.SetOnSendMessage(
      [this](TVxProcessor&, int32_t handle, int32_t message) { probeManager.SendMsg(handle, message); });
  ImageBuilder image;
  image.Global();  // address 0 names no routine
  ImageBuilder::Label routine = image.Here();
  // The routine sends message -1, which destroys, to the handle it got as its argument, that is,
  // to the object whose RunEventRoutine is still running.
  image.Enter(1).Push(-1).LoadArgument(1, 1).Op(Opcode::Method).Op(Opcode::Return);
  image.LoadInto(processor);

  // Kept in a local because probe points to a destroyed object once the routine has returned.
  TVxHandle handle = probe->Handle();
  probe->RunEventRoutine(image.AddressOf(routine));
  EXPECT_EQ(probeManager.Find(handle), nullptr);
  EXPECT_EQ(probeManager.Count(), 0);
}

TEST(NewScriptObject, KnowsTheClassesTheEngineHas) {
  EXPECT_NE(dynamic_cast<TVxStringObject*>(NewScriptObject(0).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxSystemObject*>(NewScriptObject(1).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxTimerObject*>(NewScriptObject(2).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxSpriteObject*>(NewScriptObject(3).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxMediaPlayerObject*>(NewScriptObject(4).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxStdMediaPlayerObject*>(NewScriptObject(5).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxMediaButtonsObject*>(NewScriptObject(6).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxIEMediaPlayerObject*>(NewScriptObject(7).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxFontObject*>(NewScriptObject(14).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxTextObject*>(NewScriptObject(17).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxStringListObject*>(NewScriptObject(19).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxUserListComboBoxObject*>(NewScriptObject(20).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxVarsObject*>(NewScriptObject(22).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxCrosswordObject*>(NewScriptObject(23).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxScriptProcessorObject*>(NewScriptObject(24).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxZu1TestManagerObject*>(NewScriptObject(25).get()), nullptr);
  EXPECT_NE(dynamic_cast<TVxMatrixObject*>(NewScriptObject(26).get()), nullptr);
  for (int32_t classIndex : {-1, 27, 1000}) EXPECT_EQ(NewScriptObject(classIndex), nullptr) << classIndex;
}

using SystemObjectTest = ScriptObjectTest;

TEST_F(SystemObjectTest, PublishesItselfWhileItLives) {
  EXPECT_EQ(CurrentSystemObject(), nullptr);
  TVxHandle system = manager.CreateObject(TVxSystemObject::kClassIndex);
  EXPECT_EQ(CurrentSystemObject(), manager.Find(system));
  EXPECT_FALSE(CurrentSystemObject()->SceneScoped());
  // A scene change removes scene-scoped objects only, so the System object and its published
  // pointer stay until it is destroyed by message.
  manager.DestroySceneObjects();
  EXPECT_EQ(CurrentSystemObject(), manager.Find(system));
  manager.SendMsg(system, kMsgDestroy);
  EXPECT_EQ(CurrentSystemObject(), nullptr);
}

using SystemObjectDeathTest = SystemObjectTest;

// The first number past the System object's own goes up the chain, which knows it no more.
TEST_F(SystemObjectDeathTest, AMessagePastItsOwnEndsTheProgramAsUnknown) {
  plat::InstallDialogs(nullptr);
  TVxHandle system = manager.CreateObject(TVxSystemObject::kClassIndex);
  const int32_t message = 146;
  EXPECT_EXIT(manager.SendMsg(system, message), ::testing::ExitedWithCode(ka::kInternalErrorExitCode),
              "INTERNAL ERROR \\(TVxObject: Unknown msg \\(ClassIndex=1 MsgIndex=" + std::to_string(message) + "\\)\\)");
}

}  // namespace
}  // namespace vx::test
