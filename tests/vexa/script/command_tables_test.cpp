// The dictionary, the command tables built from usage lines with their parameter checks, the
// object list and the duplicate-free string list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ka/assertion.h"
#include "vexa/core/split_params.h"
#include "vexa/script/class_list.h"
#include "vexa/script/dict.h"
#include "vexa/script/method.h"
#include "vexa/script/obj_list.h"
#include "vexa/script/sc_string_list.h"
#include "vexa/script/script_class.h"

namespace vx {
namespace {

// Counts how many values are alive.
struct Counted {
  // Each constructor adds one and the destructor takes one away, so the counter equals the number
  // of living objects. A moved-from object still counts until it is destroyed.
  explicit Counted(int* live, int id = 0) : live(live), id(id) { ++*live; }
  Counted(Counted&& other) noexcept : live(other.live), id(other.id) { ++*live; }
  // With a move constructor declared and this deleted, a value can be neither copied nor assigned;
  // a container has to move it into place.
  Counted& operator=(Counted&&) = delete;
  ~Counted() { --*live; }
  // Points to the test's own counter, which must outlive the values. The tests therefore put the
  // dictionary in an inner scope and read the counter after it.
  int* live;
  int id;
};

TEST(VxDict, RefusesAPresentKeyAndLeavesTheValueWithTheCaller) {
  int live = 0;
  {
    TVxDict<std::unique_ptr<Counted>> dict;
    EXPECT_TRUE(dict.Add("a", std::make_unique<Counted>(&live, 1)));
    auto rejected = std::make_unique<Counted>(&live, 2);
    // std::move only offers the pointer. Add must not take it before it knows that the key is
    // free, otherwise the value would be lost with the refusal.
    EXPECT_FALSE(dict.Add("a", std::move(rejected)));
    ASSERT_NE(rejected, nullptr);  // not taken, not freed
    EXPECT_EQ((*dict.Find("a"))->id, 1);
    EXPECT_EQ(live, 2);
    rejected.reset();
    EXPECT_EQ(dict.Count(), 1);
  }
  EXPECT_EQ(live, 0);
}

TEST(VxDict, FreesARemovedValueAndAllValuesAtTheEnd) {
  int live = 0;
  {
    TVxDict<Counted> dict;
    // The temporary is destroyed after each Add, so three keys leave three living values, not six.
    for (const char* key : {"x", "y", "z"}) dict.Add(key, Counted(&live));
    EXPECT_EQ(live, 3);
    EXPECT_TRUE(dict.Remove("y"));
    EXPECT_EQ(live, 2);
    EXPECT_FALSE(dict.Remove("y"));
    EXPECT_EQ(dict.Find("y"), nullptr);
  }
  EXPECT_EQ(live, 0);
}

struct CheckCase {
  const char* name;
  // Goes through TVxClass like a real usage line, which splits it into the command name and the
  // specification.
  const char* usage;  // the command name, a blank and its parameter words
  std::vector<std::string> params;
  const char* message;  // empty when the check passes
};

class ParameterCheck : public ::testing::TestWithParam<CheckCase> {};

// Builds a class with one command, finds the command by name and checks the parameters against its
// specification. The message is compared only on failure.
TEST_P(ParameterCheck, GivesTheExactMessage) {
  TVxClass scriptClass("", {{GetParam().usage, 100}});
  const std::string usage = GetParam().usage;
  // For a line without a blank, such as "refresh", find gives npos and substr then returns the
  // whole line.
  TVxMethod* method = scriptClass.FindMethod(usage.substr(0, usage.find(' ')));
  ASSERT_NE(method, nullptr);
  std::string message;
  const bool passed = method->CheckParams(GetParam().params, message);
  EXPECT_EQ(passed, std::string(GetParam().message).empty()) << message;
  if (!passed) {
    EXPECT_EQ(message, GetParam().message);
  }
}

// Words with "?" are optional, so "a ?keyPrefix ?keySuffix" allows 1..3 parameters. A word
// containing "..." lifts the upper limit but still counts towards the minimum:
// "userVarId1...userVarIdN destSceneVarId" needs 2. Listed values compare with case and as whole
// words, so "t" does not pass for "true". For "relOp==" both "=" and "==" are accepted.
INSTANTIATE_TEST_SUITE_P(
    UsageLines, ParameterCheck,
    ::testing::Values(
        CheckCase{"NoParamsNoneGiven", "refresh", {}, ""},
        CheckCase{"NoParamsOneGiven", "refresh", {"x"}, "Too many parameters; 1 found, total of 0 allowed"},
        CheckCase{"ExactCountTooFew", "move x y", {"1"}, "Too few parameters; 1 found, total of 2 required"},
        CheckCase{"ExactCountTooMany", "move x y", {"1", "2", "3"},
                  "Too many parameters; 3 found, total of 2 allowed"},
        CheckCase{"OptionalNoneGiven", "deleteUserVars a ?keyPrefix ?keySuffix", {},
                  "Too few parameters; 0 found, total of 1..3 required"},
        CheckCase{"OptionalOneGiven", "deleteUserVars a ?keyPrefix ?keySuffix", {"x"}, ""},
        CheckCase{"OptionalAllGiven", "deleteUserVars a ?keyPrefix ?keySuffix", {"x", "y", "z"}, ""},
        CheckCase{"OptionalTooMany", "deleteUserVars a ?keyPrefix ?keySuffix", {"1", "2", "3", "4"},
                  "Too many parameters; 4 found, total of 1..3 allowed"},
        CheckCase{"ListedValueTrue", "setVisible isVisible=true/false", {"true"}, ""},
        CheckCase{"ListedValueFalse", "setVisible isVisible=true/false", {"false"}, ""},
        CheckCase{"ValueOtherCase", "setVisible isVisible=true/false", {"True"},
                  "Parameter number 1 is invalid. Correct usage: \r\nsetVisible isVisible=true/false"},
        CheckCase{"ValuePrefix", "setVisible isVisible=true/false", {"t"},
                  "Parameter number 1 is invalid. Correct usage: \r\nsetVisible isVisible=true/false"},
        // Both words joined by their slash lie, slash-framed, in the allowed text.
        CheckCase{"BothValuesJoined", "setVisible isVisible=true/false", {"true/false"}, ""},
        CheckCase{"SecondPositionChecked", "setLicense id licenseType=S/N", {"anything", "X"},
                  "Parameter number 2 is invalid. Correct usage: \r\nsetLicense id licenseType=S/N"},
        CheckCase{"FirstPositionFree", "setLicense id licenseType=S/N", {"S", "N"}, ""},
        CheckCase{"UnlimitedAboveMinimum", "addUserVars userVarId1...userVarIdN destSceneVarId",
                  {"a", "b", "c", "d", "e"}, ""},
        CheckCase{"UnlimitedBelowMinimum", "addUserVars userVarId1...userVarIdN destSceneVarId", {"a"},
                  "Too few parameters; 1 found, total of 2..2147483647 required"},
        CheckCase{"UnlimitedChecksNoValues", "pick mode=a/b ...", {"zzz", "1", "2", "3"}, ""},
        CheckCase{"EqualsRelationDouble", "setSceneVarIf v a relOp== b t e", {"v", "1", "==", "1", "y", "n"}, ""},
        CheckCase{"EqualsRelationSingle", "setSceneVarIf v a relOp== b t e", {"v", "1", "=", "1", "y", "n"}, ""},
        CheckCase{"EqualsRelationOther", "setSceneVarIf v a relOp== b t e", {"v", "1", "<", "1", "y", "n"},
                  "Parameter number 3 is invalid. Correct usage: \r\nsetSceneVarIf v a relOp== b t e"}),
    [](const auto& info) { return info.param.name; });

TEST(Method, DerivesItsCountsOnceFromTheSpec) {
  TVxMethod optional("cmd", "a ?b ?c", 7);
  EXPECT_EQ(optional.MinParams(), 1);
  EXPECT_EQ(optional.MaxParams(), 3);
  // There is one entry for each parameter; an empty one means that the position takes any text.
  EXPECT_EQ(optional.AllowedValues(), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(optional.Data(), 7);

  TVxMethod listed("cmd", "x mode=a/b", 0);
  // The list is framed by slashes on both sides, so a value can be looked up as "/a/" without
  // matching part of a longer word.
  EXPECT_EQ(listed.AllowedValues(), (std::vector<std::string>{"", "/a/b/"}));
  TVxMethod unlimited("cmd", "a...b", 0);
  EXPECT_EQ(unlimited.MaxParams(), kUnlimitedParams);
  // Without entries there is nothing to compare, which is why "pick mode=a/b ..." accepts "zzz" in
  // the table above.
  EXPECT_TRUE(unlimited.AllowedValues().empty());
}

// Construction lies outside the expectation and must succeed; the specification is split no
// earlier than the first check, and the exception surfaces there.
TEST(Method, ABrokenQuoteInTheSpecIsTheTokenizersError) {
  TVxMethod method("cmd", "a \"b", 0);
  std::string message;
  EXPECT_THROW(method.CheckParams({"1", "2"}, message), EQuotationMismatch);
}

TEST(ScriptClass, SplitsUsageLinesAtTheFirstBlank) {
  TVxClass scriptClass("Sprite", {{"show", 10}, {"move x y", 20}, {"say  two blanks", 30}});
  EXPECT_EQ(scriptClass.Name(), "Sprite");
  EXPECT_EQ(scriptClass.MethodCount(), 3);
  TVxMethod* show = scriptClass.FindMethod("show");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->Spec(), "");
  EXPECT_EQ(show->Data(), 10);
  EXPECT_EQ(scriptClass.FindMethod("move")->Spec(), "x y");
  // The first of the two blanks separates name and specification, the second stays in the
  // specification.
  EXPECT_EQ(scriptClass.FindMethod("say")->Spec(), " two blanks");
  EXPECT_EQ(scriptClass.FindMethod("Show"), nullptr);  // exact case
}

// The usage lines differ, but the part before the blank is the same, and that name is the key.
TEST(ScriptClass, ACommandNamedTwiceIsAnAssertionFailure) {
  try {
    TVxClass scriptClass("", {{"show a", 1}, {"show b", 2}});
    FAIL() << "no assertion failure";
  } catch (const ka::EAssertionFailure& e) {
    // Compares just the beginning, because the text goes on with a line number.
    EXPECT_TRUE(e.Message().starts_with("Assertion failure (VxScrUti, line ")) << e.Message();
  }
}

TEST(ClassList, IndexesClassesByPosition) {
  TVxClassList classes;
  classes.Add(std::make_unique<TVxClass>("", std::vector<TVxUsageLine>{}));
  classes.Add(std::make_unique<TVxClass>("Sprite", std::vector<TVxUsageLine>{}));
  EXPECT_EQ(classes.Count(), 2);
  EXPECT_EQ(classes.Get(1)->Name(), "Sprite");
  // An index past the end or below zero gives null, so callers can look up an unchecked class
  // index.
  EXPECT_EQ(classes.Get(2), nullptr);
  EXPECT_EQ(classes.Get(-1), nullptr);
}

// Ids are compared exactly, so "box" and "Box" are two objects. The refused second Add must leave
// the first binding with its class 1 and handle 500 in place, and removing "box" must not touch
// "Box".
TEST(ObjList, BindsIdsCaseSensitivelyOnce) {
  TVxObjList objects;
  EXPECT_TRUE(objects.Add("box", 1, 500));
  EXPECT_FALSE(objects.Add("box", 2, 600));
  EXPECT_TRUE(objects.Add("Box", 3, 700));
  const TVxObjListItem* box = objects.Find("box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->classIndex, 1);
  EXPECT_EQ(box->handle, 500);
  EXPECT_TRUE(objects.Remove("box"));
  EXPECT_FALSE(objects.Remove("box"));
  EXPECT_EQ(objects.Find("box"), nullptr);
  EXPECT_NE(objects.Find("Box"), nullptr);
}

// Only the same spelling counts as a duplicate: "Start" and "start" live side by side, each with
// its own index.
TEST(ScStringList, RefusesExactDuplicatesOnly) {
  TScStringList labels;
  labels.Add("Start");
  labels.Add("start");
  EXPECT_EQ(labels.Count(), 2);
  EXPECT_EQ(labels.IndexOf("start"), 1);
  EXPECT_EQ(labels.IndexOf("START"), -1);
  try {
    labels.Add("Start");
    FAIL() << "no error";
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "String list does not allow duplicates");
  }
  // The refused Add leaves the list as it was.
  EXPECT_EQ(labels.Count(), 2);
  EXPECT_EQ(labels.Get(0), "Start");
}

}  // namespace
}  // namespace vx
