// The protocol declarations: every class and System message is declared once, the generated
// header gives the engine the same shapes, and the real String object keeps to them.

#include "vexa/objects/protocol.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "compiler.h"
#include "support/protocol_shape_check.h"
#include "tools/vxc/snippet_world.h"
#include "vexa/objects/string_object.h"

namespace vxc::test {
namespace {

namespace protocol = vx::protocol;

std::unique_ptr<ParsedProgram> ProtocolOnly() {
  CompileInput input;
  input.files = {VXC_PROTOCOL_PATH};
  return Analyse(input);
}

TEST(Protocol, DeclaresEveryClassFrom0To26Once) {
  const auto parsed = ProtocolOnly();
  std::set<int32_t> indexes;
  for (const auto& cls : parsed->program.classes) {
    if (cls->index >= 0) {
      EXPECT_TRUE(indexes.insert(cls->index).second) << cls->name;
    }
  }
  EXPECT_EQ(indexes.size(), 27u);
  EXPECT_EQ(*indexes.begin(), 0);
  EXPECT_EQ(*indexes.rbegin(), 26);
}

TEST(Protocol, SystemDeclaresEveryMessageFrom0To144) {
  const auto parsed = ProtocolOnly();
  std::set<int32_t> numbers;
  for (const auto& message : parsed->program.systemClass->messages) numbers.insert(message->number);
  EXPECT_EQ(parsed->program.systemClass->messages.size(), 145u);
  EXPECT_EQ(numbers.size(), 145u);
  EXPECT_EQ(*numbers.rbegin(), 144);
}

struct ShapeCase {
  int32_t classIndex;
  int32_t message;
  const char* name;
  const char* params;
  char result;
  bool returns;
};

// A few messages of each kind, as the object protocol gives them.
const ShapeCase kShapes[] = {
    {protocol::String::kClass, 1, "String.setLiteral", "l", '-', true},
    {protocol::String::kClass, 3, "String.compare", "r", 'i', true},
    {protocol::System::kClass, 0, "System.transitionTo", "p", '-', true},
    {protocol::System::kClass, 24, "System.discardTwo", "ii", '-', true},
    {protocol::System::kClass, 87, "System.tokenize", "sh", '-', true},
    {protocol::System::kClass, 101, "System.showDialog", "siiiiisiiiiisiisi", 's', true},
    {protocol::System::kClass, 107, "System.identity", "i", 'i', true},
    {protocol::System::kClass, 116, "System.postNotify", "pi", '-', true},
    {protocol::Sprite::kClass, 13, "Sprite.setBounds", "iiii", '-', true},
    {protocol::Sprite::kClass, 46, "Sprite.findSpriteAtCenter", "s", 'h', true},
    {protocol::StringList::kClass, 20, "StringList.addCommand", "sp", '-', true},
    {protocol::ScriptProcessor::kClass, 18, "ScriptProcessor.scriptError", "s", '-', false},
    {protocol::Zu1TestManager::kClass, 0, "Zu1TestManager.load", "sss", 'b', true},
    {protocol::Matrix::kClass, 1000, "Object.getProp", "s", 's', true},
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, TheHeaderGivesTheDeclaredShape) {
  const ShapeCase& c = GetParam();
  const protocol::MessageShape* shape = protocol::FindMessageShape(c.classIndex, c.message);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->name, c.name);
  EXPECT_EQ(shape->params, c.params);
  EXPECT_EQ(shape->result, c.result);
  EXPECT_EQ(shape->pops, std::string(c.params).size());
  EXPECT_EQ(shape->pushes, c.result == '-' ? 0 : 1);
  EXPECT_EQ(shape->returns, c.returns);
}

std::string ShapeCaseName(const ::testing::TestParamInfo<ShapeCase>& info) {
  std::string name = info.param.name;
  name[name.find('.')] = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Messages, ShapeTest, ::testing::ValuesIn(kShapes), ShapeCaseName);

TEST(Protocol, UndeclaredMessagesHaveNoShape) {
  EXPECT_EQ(protocol::FindMessageShape(protocol::Edit::kClass, 7), nullptr);
  EXPECT_EQ(protocol::FindMessageShape(protocol::System::kClass, 145), nullptr);
  EXPECT_EQ(protocol::FindMessageShape(protocol::MediaPlayer::kClass, 0), nullptr);
}

TEST(Protocol, CallbackKindsGiveTheValuesTheEngineCallsWith) {
  EXPECT_EQ(protocol::Callbacks::kScene.params, "i");
  EXPECT_EQ(protocol::Callbacks::kKey.params, "iii");
  EXPECT_EQ(protocol::Callbacks::kSpriteMouse.params, "hiiii");
  EXPECT_EQ(protocol::Callbacks::kHotSpot.params, "hs");
  EXPECT_EQ(protocol::Callbacks::kWordChanged.params, "hss");
  EXPECT_EQ(protocol::Callbacks::kCommand.params, "h");
}

// The engine's own String object against the declarations, as every native handler's test can
// check its class.
TEST(Protocol, TheStringObjectPopsAndPushesWhatItDeclares) {
  SnippetWorld world("");
  ASSERT_TRUE(world.Compiled());
  auto& manager = world.Manager();
  auto& stack = world.Stack();
  const vx::TVxHandle target = world.NewString("abc");
  const vx::TVxHandle other = world.NewString("abd");
  for (int32_t message : {protocol::String::kAssign, protocol::String::kAppend}) {
    stack.Push(static_cast<int32_t>(other));
    vx::test::SendCheckingShape(manager, stack, target, message);
  }
  stack.Push(static_cast<int32_t>(other));
  vx::test::SendCheckingShape(manager, stack, target, protocol::String::kCompare);
  EXPECT_EQ(stack.Pop(), 3) << "abdabd against abd: the difference of the lengths";
  stack.Push(static_cast<int32_t>(world.NewString("key")));
  stack.Push(static_cast<int32_t>(world.NewString("value")));
  vx::test::SendCheckingShape(manager, stack, target, protocol::Object::kSetProp);
  stack.Push(static_cast<int32_t>(world.NewString("KEY")));
  vx::test::SendCheckingShape(manager, stack, target, protocol::Object::kGetProp);
  EXPECT_EQ(world.TakeText(static_cast<vx::TVxHandle>(stack.Pop())), "value");
  EXPECT_EQ(stack.Size(), 0);
}

}  // namespace
}  // namespace vxc::test
