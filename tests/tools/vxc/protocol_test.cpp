// The protocol declarations: every class and System message is declared once, the generated
// header gives the engine the same shapes, and the real String object keeps to them.

#include "vexa/objects/protocol.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler.h"
#include "support/protocol_shape_check.h"
#include "tools/vxc/snippet_world.h"
#include "vexa/objects/framework/string_object.h"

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

TEST(Protocol, SystemDeclaresEveryMessageFrom0To145) {
  const auto parsed = ProtocolOnly();
  std::set<int32_t> numbers;
  for (const auto& message : parsed->program.systemClass->messages) numbers.insert(message->number);
  EXPECT_EQ(parsed->program.systemClass->messages.size(), 146u);
  EXPECT_EQ(numbers.size(), 146u);
  EXPECT_EQ(*numbers.rbegin(), 145);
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

// A row of a class's message list, as the engine's dispatch expands it.
struct ListRow {
  int32_t classIndex;
  int32_t number;
  std::string name;
  std::string_view params;
  char result;
};

std::vector<ListRow> EveryListRow() {
  std::vector<ListRow> rows;
  int32_t cls = -1;
#define VX_COLLECT_ROW(name, number, params, result) rows.push_back({cls, number, #name, params, result});
#define VX_COLLECT_CLASS(Class, LIST) \
  cls = protocol::Class::kClass;      \
  LIST(VX_COLLECT_ROW)
  VX_OBJECT_MESSAGES(VX_COLLECT_ROW)
  VX_COLLECT_CLASS(String, VX_STRING_MESSAGES)
  VX_COLLECT_CLASS(System, VX_SYSTEM_MESSAGES)
  VX_COLLECT_CLASS(Timer, VX_TIMER_MESSAGES)
  VX_COLLECT_CLASS(Sprite, VX_SPRITE_MESSAGES)
  VX_COLLECT_CLASS(MediaPlayer, VX_MEDIA_PLAYER_MESSAGES)
  VX_COLLECT_CLASS(StdMediaPlayer, VX_STD_MEDIA_PLAYER_MESSAGES)
  VX_COLLECT_CLASS(MediaButtons, VX_MEDIA_BUTTONS_MESSAGES)
  VX_COLLECT_CLASS(IEMediaPlayer, VX_IE_MEDIA_PLAYER_MESSAGES)
  VX_COLLECT_CLASS(HtmlViewer, VX_HTML_VIEWER_MESSAGES)
  VX_COLLECT_CLASS(Memo, VX_MEMO_MESSAGES)
  VX_COLLECT_CLASS(Person, VX_PERSON_MESSAGES)
  VX_COLLECT_CLASS(GlossaryWindow, VX_GLOSSARY_WINDOW_MESSAGES)
  VX_COLLECT_CLASS(CommentWindow, VX_COMMENT_WINDOW_MESSAGES)
  VX_COLLECT_CLASS(Edit, VX_EDIT_MESSAGES)
  VX_COLLECT_CLASS(Font, VX_FONT_MESSAGES)
  VX_COLLECT_CLASS(Gapfill, VX_GAPFILL_MESSAGES)
  VX_COLLECT_CLASS(Dictor, VX_DICTOR_MESSAGES)
  VX_COLLECT_CLASS(Text, VX_TEXT_MESSAGES)
  VX_COLLECT_CLASS(Picture, VX_PICTURE_MESSAGES)
  VX_COLLECT_CLASS(StringList, VX_STRING_LIST_MESSAGES)
  VX_COLLECT_CLASS(UserListComboBox, VX_USER_LIST_COMBO_BOX_MESSAGES)
  VX_COLLECT_CLASS(AudioRecorder, VX_AUDIO_RECORDER_MESSAGES)
  VX_COLLECT_CLASS(Vars, VX_VARS_MESSAGES)
  VX_COLLECT_CLASS(Crossword, VX_CROSSWORD_MESSAGES)
  VX_COLLECT_CLASS(ScriptProcessor, VX_SCRIPT_PROCESSOR_MESSAGES)
  VX_COLLECT_CLASS(Zu1TestManager, VX_ZU1_TEST_MANAGER_MESSAGES)
  VX_COLLECT_CLASS(Matrix, VX_MATRIX_MESSAGES)
#undef VX_COLLECT_CLASS
#undef VX_COLLECT_ROW
  return rows;
}

// orvasi_getInstallStatus and OrvasiGetInstallStatus alike: orvasigetinstallstatus.
std::string FoldedName(std::string_view name) {
  std::string folded;
  for (char c : name)
    if (c != '_') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// The lists that the dispatch expands hold every declared message once, each with the shape
// that the header's table and the compiler give it.
TEST(Protocol, TheClassListsHoldEveryMessageWithItsShape) {
  const std::vector<ListRow> rows = EveryListRow();
  EXPECT_EQ(rows.size(), std::size(protocol::kMessageShapes));
  std::set<std::pair<int32_t, int32_t>> seen;
  for (const ListRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(seen.insert({row.classIndex, row.number}).second) << "listed twice";
    const protocol::MessageShape* shape = protocol::FindMessageShape(row.classIndex, row.number);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->classIndex, row.classIndex);
    EXPECT_EQ(FoldedName(shape->name.substr(shape->name.find('.') + 1)), FoldedName(row.name));
    EXPECT_EQ(shape->params, row.params);
    EXPECT_EQ(shape->result, row.result);
  }
}

TEST(Protocol, UndeclaredMessagesHaveNoShape) {
  EXPECT_EQ(protocol::FindMessageShape(protocol::Edit::kClass, 7), nullptr);
  EXPECT_EQ(protocol::FindMessageShape(protocol::System::kClass, 146), nullptr);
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
