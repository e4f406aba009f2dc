#include "vexa/objects/framework/string_object.h"

#include <gtest/gtest.h>

#include "ka/internal_check.h"
#include "script_object_fixture.h"
#include "vexa/objects/classes/system_object.h"

namespace vx::test {
namespace {

using StringObjectTest = ScriptObjectTest;

TEST_F(StringObjectTest, AssignCopiesTheSourceAndKeepsIt) {
  TVxHandle target = NewString("old");
  TVxHandle source = NewString("new text");
  stack.Push(source);
  manager.SendMsg(target, protocol::String::kAssign);
  EXPECT_EQ(TextOf(target), "new text");
  EXPECT_EQ(TextOf(source), "new text");
  EXPECT_EQ(stack.Size(), 0);
}

TEST_F(StringObjectTest, AssignLiteralTakesTheTextAtTheAddress) {
  ImageBuilder image;
  image.Literal("first");
  int32_t address = image.Literal("Gr\xFC\xDF" "e");
  image.LoadInto(processor);
  TVxHandle target = NewString("old");
  stack.Push(address);
  manager.SendMsg(target, protocol::String::kSetLiteral);
  EXPECT_EQ(TextOf(target), "Gr\xFC\xDF" "e");
  EXPECT_EQ(stack.Size(), 0);
}

TEST_F(StringObjectTest, LiteralOutsideTheImageIsAMachineError) {
  ImageBuilder image;
  int32_t address = image.Literal("x");
  image.LoadInto(processor);
  TVxHandle target = NewString("kept");
  stack.Push(address + 2);
  EXPECT_THROW(manager.SendMsg(target, protocol::String::kSetLiteral), EVxProcessor);
  EXPECT_EQ(TextOf(target), "kept");
}

TEST_F(StringObjectTest, AppendAddsTheOthersTextAndKeepsIt) {
  TVxHandle target = NewString("ab");
  TVxHandle other = NewString("cd");
  stack.Push(other);
  manager.SendMsg(target, protocol::String::kAppend);
  EXPECT_EQ(TextOf(target), "abcd");
  EXPECT_EQ(TextOf(other), "cd");

  stack.Push(target);
  manager.SendMsg(target, protocol::String::kAppend);
  EXPECT_EQ(TextOf(target), "abcdabcd");
}

struct CompareCase {
  const char* name;
  std::string own;
  std::string other;
  int32_t result;
};

class StringCompareTest : public ScriptObjectTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(StringCompareTest, PushesTheOrdinalDifference) {
  TVxHandle own = NewString(GetParam().own);
  TVxHandle other = NewString(GetParam().other);
  stack.Push(other);
  manager.SendMsg(own, protocol::String::kCompare);
  EXPECT_EQ(StackCells(), std::vector<int32_t>{GetParam().result});
  EXPECT_EQ(TextOf(other), GetParam().other);
}

// In the last row the bytes count as unsigned, 233 - 122 = 111; as signed values the result would
// be negative.
INSTANTIATE_TEST_SUITE_P(
    TVxStringObject, StringCompareTest,
    ::testing::Values(CompareCase{"Equal", "abc", "abc", 0}, CompareCase{"BothEmpty", "", "", 0},
                      CompareCase{"LastCharSmaller", "abc", "abd", -1},
                      CompareCase{"Prefix", "ab", "abc", -1}, CompareCase{"Longer", "abcde", "ab", 3},
                      CompareCase{"CaseCounts", "a", "A", 32}, CompareCase{"FirstCharDecides", "b", "azz", 1},
                      CompareCase{"BytesUnsigned", "\xE9", "z", 0xE9 - 'z'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringObjectTest, OperandThatIsNoStringIsReportedAndRaises) {
  TVxHandle target = NewString("kept");
  TVxHandle system = manager.CreateObject(TVxSystemObject::kClassIndex);
  TVxHandle destroyed = NewString("gone");
  manager.SendMsg(destroyed, kMsgDestroy);

  for (TVxHandle operand : {system, destroyed, TVxHandle{0}}) {
    boxes.Clear();
    stack.Push(operand);
    EXPECT_THROW(manager.SendMsg(target, protocol::String::kAppend), EVxInvalidHandle);
    EXPECT_EQ(boxes.MessageBoxes(), (std::vector<std::pair<plat::BoxKind, std::string>>{
                               {plat::BoxKind::Plain, TVxObjectManager::InvalidHandleText(operand)},
                               {plat::BoxKind::Plain, std::string(TVxObjectManager::kCheckCreatedText)}}));
  }
  EXPECT_EQ(TextOf(target), "kept");
  EXPECT_NE(manager.Find(system), nullptr);
}

TEST_F(StringObjectTest, InvalidHandleErrorNamesHandleAndClass) {
  EVxInvalidHandle error(0x2A, 0);
  // The handle is printed as eight hexadecimal digits, padded with zeros: 0x2A becomes $0000002A.
  EXPECT_EQ(error.Message(), "TVxScriptObject: handle $0000002A names no object of class 0");
}

using StringObjectDeathTest = StringObjectTest;

TEST_F(StringObjectDeathTest, UnknownMessageHalts) {
  // With no dialogs installed the halt's text goes to the standard error stream, which EXPECT_EXIT
  // matches against the pattern. The statement runs in a child process, so the exit does not end
  // the test program.
  plat::InstallDialogs(nullptr);
  TVxHandle string = NewString("x");
  EXPECT_EXIT(manager.SendMsg(string, 4), ::testing::ExitedWithCode(ka::kInternalErrorExitCode),
              "INTERNAL ERROR \\(TVxObject: Unknown msg \\(ClassIndex=0 MsgIndex=4\\)\\)");
}

}  // namespace
}  // namespace vx::test
