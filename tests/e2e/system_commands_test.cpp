// The scene scripts' system commands for variables, text, queries, control, dialogs and services,
// on the built-in application in the real player: scenes run the commands and show the results
// in boxes; the parameter checks of the interpreter and the handlers' own script errors show the
// interpreter's error box.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/form.h"
#include "support/course_player.h"
#include "support/scratch_directory.h"
#include "vexa/res/reg.h"
#include "vexa/shell/view.h"

namespace vexa_test {
namespace {

using Boxes = std::vector<std::string>;
using Lines = std::vector<std::string>;

// The interpreter's box for an error on a line of "main.sce", whose first script line is the
// file's second.
std::string ErrorBox(const Lines& lines, int index, const std::string& message) {
  return ScriptErrorBox("main.sce", index + 2, lines[static_cast<size_t>(index)], message);
}

// The course every case runs on: its own "main.sce" with a table, a second scene and the marker
// of a directory part, which scene states need.
CourseSetup CourseWithMainScene(const Lines& lines) {
  CourseSetup course;
  // The caller's lines become the entry scene, so a case differs from the others only in this
  // resource.
  course.resources["main.sce"] = SceneScript(lines);
  // This scene is the target for executeCmd; its single box shows that the change of scene really
  // took place.
  course.resources["other.sce"] = SceneScript({"msgBox `other scene`"});
  // Each row is a key, a tab and a value, closed by CR LF. The table case looks up key2, which is
  // here, and key3, which is not, and gets the row back whole, key and tab included, without the
  // line end.
  course.resources["rows.txt"] = "key1\tone\r\nkey2\ttwo\r\n";
  course.resources["<DIRVXA_TEST>"] = "";
  return course;
}

// One script with everything the player is expected to show for it. The instantiations below only
// list such cases; the one test body further down runs them all, so a new command usually needs
// just a new entry.
struct CommandCase {
  // The defaults let a case without an error stop after its boxes. Because the arguments are
  // positional, a case that needs answers but expects no error must still spell out -1 and an
  // empty message first. In the initializers the moved names are the parameters, not the members
  // they hide.
  CommandCase(const char* name, Lines lines, Boxes boxes, int errorLine = -1, std::string error = {},
              std::vector<bool> answers = {})
      : name(name), lines(std::move(lines)), boxes(std::move(boxes)), errorLine(errorLine), error(std::move(error)),
        answers(std::move(answers)) {}

  // It becomes part of the test's name, so it must be unique within its instantiation and made of
  // characters that GoogleTest accepts there. Only the pointer is kept, which is enough for string
  // literals.
  const char* name;
  // The order matters beyond the run itself: errorLine counts into this list, so inserting a line
  // before the failing one means raising that index too.
  Lines lines;
  // The boxes the scene shows, in order; with an error line, its error box follows them.
  Boxes boxes;
  int errorLine;  // index into lines, -1 for none
  // The bare message, without the frame that the interpreter's box puts around it; ErrorBox adds
  // that. It is read only when errorLine is 0 or more, so a message given along with -1 would go
  // unnoticed.
  std::string error;
  // Answers to the questions the scene asks.
  std::vector<bool> answers;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase. Without it, a failing case would be printed as raw bytes instead of its name.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

// The fixture holds no state: each case builds its own course and player in the test body, so
// variables and answers cannot carry over through it.
class SystemCommandScene : public ::testing::TestWithParam<CommandCase> {};

// The whole list of boxes is compared, not just the last one. That is why many scripts end in
// "msgBox never" or "msgBox fell": if the command before it fails to stop or jump, the extra box
// breaks the comparison.
TEST_P(SystemCommandScene, ShowsWhatItsCommandsDid) {
  const CommandCase& c = GetParam();
  CoursePlayer player(CourseWithMainScene(c.lines));
  // The answers are queued before the start because the scene asks its questions while Start runs.
  // They are given in the order in which the questions come.
  for (bool yes : c.answers) player.Dialogs().AnswerYesNo(yes);
  player.Start();
  // The case is const, so the error box is appended to a copy. It goes last because an error ends
  // the script, and no box can follow it.
  Boxes expected = c.boxes;
  if (c.errorLine >= 0) expected.push_back(ErrorBox(c.lines, c.errorLine, c.error));
  EXPECT_EQ(player.BoxTexts(), expected);
}

// Without this generator the cases would be numbered, and a failure would not show which command
// it concerns.
std::string CaseName(const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; }

// Some results follow from rounding and formatting. 199 of 200 is 99.5 percent but gives 99, so
// 100 appears only for a full score. 2.5 times 3 with two decimals and a comma gives 7,50; an
// absent variable counts as zero and gives 0.0, while the text abc leaves an empty result. Adding
// to an absent variable instead raises a conversion error, whose box is listed as plain text
// because it lacks the script error frame. iterate first shows its "not yet implemented" box, then
// stops at the gap after item02, so item04 is not reached.
INSTANTIATE_TEST_SUITE_P(
    Variables, SystemCommandScene,
    ::testing::Values(
        CommandCase{"SetInEachScope",
                    {"setSceneVar s one", "setAppVar a two", "setUserVar u three",
                     "msgBox `%@sceneVar[s] %@appVar[a] %@userVar[u]`"},
                    {"one two three"}},
        CommandCase{"SetSceneVarIfComparesWithCase",
                    {"setSceneVarIf v abc == abc yes no", "setSceneVarIf w abc = ABC yes no",
                     "msgBox `%@sceneVar[v] %@sceneVar[w]`"},
                    {"yes no"}},
        CommandCase{"AddSceneVarAddsANegativeNumber",
                    {"setSceneVar n 5", "addSceneVar n -7", "msgBox %@sceneVar[n]"},
                    {"-2"}},
        CommandCase{"AddSceneVarOnAnEmptyVariableIsAConversionError",
                    {"addSceneVar n 1", "msgBox never"},
                    {"'' is not a valid integer value"}},
        CommandCase{"AddUserVarsCountsAnAbsentVariableAsZero",
                    {"setUserVar x 2", "addUserVars x y total", "setUserVar z 40", "addUserVars x y z sum",
                     "msgBox `%@sceneVar[total] %@sceneVar[sum]`"},
                    {"2 42"}},
        CommandCase{"MulSceneVarWithDecimalsAndSeparator",
                    {"setSceneVar m 2.5", "mulSceneVar m 3 2 ,", "mulSceneVar empty 4 1 .", "setSceneVar t abc",
                     "mulSceneVar t 2 0 .", "msgBox `%@sceneVar[m] %@sceneVar[empty] [%@sceneVar[t]]`"},
                    {"7,50 0.0 []"}},
        CommandCase{"DivSceneVar",
                    {"setSceneVar d 10", "divSceneVar d 4 2 .", "msgBox %@sceneVar[d]"},
                    {"2.50"}},
        CommandCase{"WrapSceneVarWrapsAtBothEnds",
                    {"setSceneVar a 6", "wrapSceneVar a 1 5", "setSceneVar b 0", "wrapSceneVar b 1 5",
                     "setSceneVar c 3", "wrapSceneVar c 1 5", "msgBox `%@sceneVar[a] %@sceneVar[b] %@sceneVar[c]`"},
                    {"1 5 3"}},
        CommandCase{"ZeroPrefixPadsAShortTextOnly",
                    {"setSceneVar a 7", "zeroPrefix a 3", "setSceneVar b 1234", "zeroPrefix b 3",
                     "msgBox `%@sceneVar[a] %@sceneVar[b]`"},
                    {"007 1234"}},
        CommandCase{"ScoreToPercentShowsAFullScoreOnly",
                    {"scoreToPercent 199 200 a", "scoreToPercent 200 200 b", "scoreToPercent 1 3 c",
                     "scoreToPercent 0 5 d", "msgBox `%@sceneVar[a] %@sceneVar[b] %@sceneVar[c] %@sceneVar[d]`"},
                    {"99 100 33 0"}},
        CommandCase{"ScoreToPercentOfNoScoreOfNoMaximumIsZero",
                    {"scoreToPercent 0 0 p", "msgBox %@sceneVar[p]"},
                    {"0"}},
        CommandCase{"ScoreBelowZero",
                    {"scoreToPercent -1 5 p", "msgBox never"},
                    {},
                    0,
                    "score must be equal or greater than 0"},
        CommandCase{"ScoreAboveTheMaximum",
                    {"scoreToPercent 6 5 p", "msgBox never"},
                    {},
                    0,
                    "maxScore must equal or greater than score"},
        CommandCase{"DeleteUserVarsByPrefix",
                    {"setUserVar ab.x 1", "setUserVar ab.y 2", "setUserVar cd.x 3", "deleteUserVars ab",
                     "msgBox `[%@userVar[ab.x]|%@userVar[ab.y]|%@userVar[cd.x]]`"},
                    {"[||3]"}},
        CommandCase{"DeleteUserVarsBySuffix",
                    {"setUserVar ab.x 1", "setUserVar ab.y 2", "setUserVar cd.x 3", "deleteUserVars `` .x",
                     "msgBox `[%@userVar[ab.x]|%@userVar[ab.y]|%@userVar[cd.x]]`"},
                    {"[|2|]"}},
        CommandCase{"DeleteUserVarsWithoutParametersDeletesAll",
                    {"setUserVar ab.x 1", "setUserVar cd.x 3", "deleteUserVars",
                     "msgBox `[%@userVar[ab.x]|%@userVar[cd.x]]`"},
                    {"[|]"}},
        CommandCase{"IterateLeavesTheLastItemFound",
                    {"setSceneVar item01 a", "setSceneVar item02 b", "setSceneVar item04 d",
                     "iterate item# 01 itUntilSceneVarEmpty unused",
                     "msgBox `%@sceneVar[__iterateItemNumber] %@sceneVar[__iterateItemId] "
                     "%@sceneVar[__iterateItemValue]`"},
                    {"NOT YET IMPLEMENTED!", "02 item02 b"}},
        CommandCase{"IterateWithoutHashEndsAfterOneItem",
                    {"setSceneVar single x", "iterate single 1 itUntilSceneVarEmpty unused",
                     "msgBox `%@sceneVar[__iterateItemId]=%@sceneVar[__iterateItemValue]`"},
                    {"NOT YET IMPLEMENTED!", "single=x"}},
        CommandCase{"IterateOverNothingSetsNothing",
                    {"iterate none# 1 itUntilSceneVarEmpty unused", "msgBox `[%@sceneVar[__iterateItemId]]`"},
                    {"NOT YET IMPLEMENTED!", "[]"}}),
    CaseName);

// Positions count from zero: copying 3 characters of Hello from position 1 gives ell, ll is found
// at 2, and a text that is not found gives -1. strSplit writes the number of items to p0 and the
// items from p1 on. The separator $7C is the hexadecimal code of the bar, so item 1 of a|b is b.
// The random commands get a range of a single value, which makes their result predictable: 5
// padded to two digits is 05.
INSTANTIATE_TEST_SUITE_P(
    Text, SystemCommandScene,
    ::testing::Values(
        CommandCase{"StrCopyStrIndexStrReplace",
                    {"strCopy Hello 1 3 a", "strIndex Hello ll b", "strIndex Hello x c", "strReplace a-b-c - + d",
                     "msgBox `%@sceneVar[a] %@sceneVar[b] %@sceneVar[c] %@sceneVar[d]`"},
                    {"ell 2 -1 a+b+c"}},
        CommandCase{"StrSplitCountsAndNumbersTheItems",
                    {"strSplit a,b,c , p", "msgBox `%@sceneVar[p0] %@sceneVar[p1] %@sceneVar[p2] %@sceneVar[p3]`"},
                    {"3 a b c"}},
        CommandCase{"ChangeFileExt",
                    {"changeFileExt picture.bmp .img v", "msgBox %@sceneVar[v]"},
                    {"picture.img"}},
        CommandCase{"ListItemsWithAHexSeparatorOrAsWritten",
                    {"getListItem a|b $7C 1 v", "getListItem x;y ; 0 w", "getListItemCount a|b|c $7C n",
                     "msgBox `%@sceneVar[v] %@sceneVar[w] %@sceneVar[n]`"},
                    {"b x 3"}},
        CommandCase{"GetTableRowFindsTheRowByItsKey",
                    {"getTableRow rows.txt key2 v", "getTableRow rows.txt key3 w",
                     "msgBox `%@sceneVar[v][%@sceneVar[w]]`"},
                    {"key2\ttwo[]"}},
        CommandCase{"RandomNumbersWithinOneValue",
                    {"makeRandomPermutation 5 5 2 , p", "getRandom 4 4 r", "msgBox `%@sceneVar[p] %@sceneVar[r]`"},
                    {"05 4"}}),
    CaseName);

// The existence queries answer 1 or 0, and the four digits run together as 1010: the scene is
// there, the picture is not, the sprite s was just created, and t never was. Cycling starts from
// state 0, so three calls give 1, 2 and then 0 again, which shows the wrap.
INSTANTIATE_TEST_SUITE_P(
    Queries, SystemCommandScene,
    ::testing::Values(
        CommandCase{"ResourcesAndObjects",
                    {"getResExists main.sce a", "getResExists missing.img b", "createSprite s", "getObjExists s c",
                     "getObjExists t d", "msgBox `%@sceneVar[a]%@sceneVar[b]%@sceneVar[c]%@sceneVar[d]`"},
                    {"1010"}},
        CommandCase{"RegistryDataFallsBackToTheDefault",
                    {"getRegData Software\\Nowhere item fallback v", "msgBox %@sceneVar[v]"},
                    {"fallback"}},
        CommandCase{"SceneStatesCycle",
                    {"cycleSceneState main.sce a", "cycleSceneState main.sce b", "cycleSceneState main.sce c",
                     "msgBox `%@sceneVar[a] %@sceneVar[b] %@sceneVar[c]`"},
                    {"1 2 0"}}),
    CaseName);

// In the first jump case gotoIfWrong comes first and must let the script pass before gotoIfCorrect
// jumps. In the second, _correct is never set, and that already counts as wrong. executeCmd does
// not leave at once: the rest of the script runs, so "after" appears before the other scene's box.
// That delay is also where its refusal of labels differs from the goto commands, which take them.
INSTANTIATE_TEST_SUITE_P(
    Control, SystemCommandScene,
    ::testing::Values(
        CommandCase{"GotoIfCorrectJumpsOnACorrectResult",
                    {"setSceneVar _correct 1", "gotoIfWrong wrong", "gotoIfCorrect right", "msgBox fell", "END",
                     ":wrong", "msgBox wrong", "END", ":right", "msgBox right"},
                    {"right"}},
        CommandCase{"GotoIfWrongJumpsOnAnyOtherResult",
                    {"gotoIfCorrect right", "gotoIfWrong wrong", "msgBox fell", "END", ":right", "msgBox right", "END",
                     ":wrong", "msgBox wrong"},
                    {"wrong"}},
        CommandCase{"ExecuteCmdGoesToTheSceneAfterTheScript",
                    {"executeCmd other.sce", "msgBox after"},
                    {"after", "other scene"}},
        CommandCase{"ExecuteCmdRefusesALabel",
                    {"executeCmd :start", "msgBox never", ":start"},
                    {},
                    0,
                    "Specifying a label is not allowed in executeCmd"},
        CommandCase{"ExitApplicationAnsweredNoGoesOn",
                    {"exitApplication `Quit now?`", "msgBox stayed"},
                    {"Quit now?", "stayed"},
                    -1,
                    "",
                    {false}},
        CommandCase{"ProcessMessagesAndWait",
                    {"processMessages", "wait 5", "msgBox done"},
                    {"done"}}),
    CaseName);

// The doubled backslash in C++ is a single one in the script, so both commands receive a backslash
// followed by n. msgBox shows these two characters unchanged, while confirmationDlg turns them
// into CR LF. The answer arrives in the variable as 1 for yes and 0 for no. A link whose type is
// neither comment nor glossary is passed over without a box or an error.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, SystemCommandScene,
    ::testing::Values(
        CommandCase{"MsgBoxShowsTheTextAsWritten",
                    {"msgBox `a\\nb`"},
                    {"a\\nb"}},
        CommandCase{"ConfirmationDlgBreaksLinesAndAnswersYes",
                    {"confirmationDlg `Save?\\nReally?` v", "msgBox %@sceneVar[v]"},
                    {"Save?\r\nReally?", "1"},
                    -1,
                    "",
                    {true}},
        CommandCase{"ConfirmationDlgAnsweredNo",
                    {"confirmationDlg Save? v", "msgBox %@sceneVar[v]"},
                    {"Save?", "0"},
                    -1,
                    "",
                    {false}},
        CommandCase{"DoBuilderUrlIgnoresOtherLinks",
                    {"doBuilderUrl `http://x/?id=1&type=other&`", "msgBox after"},
                    {"after"}}),
    CaseName);

// Brackets may follow one another but not nest: each endUpdate frees the way for the next
// beginUpdate, with or without an effect and a time. The error index shows which command is
// refused. In EndUpdateTwice it is 2, the third line, because the first endUpdate still had a
// bracket to close.
INSTANTIATE_TEST_SUITE_P(
    UpdateBracket, SystemCommandScene,
    ::testing::Values(
        CommandCase{"CutAndFuseBracketsInTurn",
                    {"beginUpdate", "endUpdate", "beginUpdate teFuse 20", "endUpdate", "beginUpdate teFuse", "endUpdate",
                     "msgBox painted"},
                    {"painted"}},
        CommandCase{"SecondBeginUpdate",
                    {"beginUpdate teFuse", "beginUpdate", "msgBox never"},
                    {},
                    1,
                    "Another noncommitted beginUpdate already in progress"},
        CommandCase{"EndUpdateAlone",
                    {"endUpdate", "msgBox never"},
                    {},
                    0,
                    "endUpdate without beginUpdate"},
        CommandCase{"EndUpdateTwice",
                    {"beginUpdate", "endUpdate", "endUpdate"},
                    {},
                    2,
                    "endUpdate without beginUpdate"}),
    CaseName);

// The interpreter checks counts and listed values against the usage line, and the handlers read
// integers through it.
INSTANTIATE_TEST_SUITE_P(
    ParameterErrors, SystemCommandScene,
    ::testing::Values(
        CommandCase{"TooFew", {"setSceneVar v"}, {}, 0, "Too few parameters; 1 found, total of 2 required"},
        CommandCase{"TooMany", {"endUpdate now"}, {}, 0, "Too many parameters; 1 found, total of 0 allowed"},
        CommandCase{"OptionalOnesCounted", {"beginUpdate teFuse 5 6"}, {}, 0,
                    "Too many parameters; 3 found, total of 0..2 allowed"},
        CommandCase{"AddUserVarsNeedsADestination", {"addUserVars total"}, {}, 0,
                    "Too few parameters; 1 found, total of 2..2147483647 required"},
        CommandCase{"ValueNotListed", {"iterate a# 1 itOnce l"}, {}, 0,
                    "Parameter number 3 is invalid. Correct usage: \r\n"
                    "iterate itemMask startNumber iterationType=itUntilSceneVarEmpty callLabel"},
        CommandCase{"RelationNotEquality", {"setSceneVarIf v 1 < 2 t e"}, {}, 0,
                    "Parameter number 3 is invalid. Correct usage: \r\n"
                    "setSceneVarIf sceneVarId value1 relOp== value2 thenValue elseValue"},
        CommandCase{"EffectNotListed", {"beginUpdate teCut"}, {}, 0,
                    "Parameter number 1 is invalid. Correct usage: \r\n"
                    "beginUpdate ?transitionEffect=teFuse ?transitionEffectTimeInMs"},
        CommandCase{"TestTypeNotListed", {"executeSp3 5 dict.txt `` 10 main.sce"}, {}, 0,
                    "Parameter number 1 is invalid. Correct usage: \r\n"
                    "executeSp3 testType=1/2/3/4 dictResName questionIdList maxQuestionCount returnCmd"},
        CommandCase{"IntegerExpected", {"zeroPrefix v three"}, {}, 0, "Invalid integer: \"three\""},
        CommandCase{"FuseTimeNotAnInteger", {"beginUpdate teFuse soon", "beginUpdate", "endUpdate"}, {}, 0,
                    "Invalid integer: \"soon\""}),
    CaseName);

// Commands whose scene, object class or engine service the player does not have yet parse, and
// then stop the script with an error that names them.
INSTANTIATE_TEST_SUITE_P(
    Unavailable, SystemCommandScene,
    ::testing::Values(
        CommandCase{"ExecuteSp2", {"executeSp2 1 dict.txt `` 10 main.sce", "msgBox never"}, {}, 0,
                    "Command \"executeSp2\" is not available"},
        CommandCase{"ExecuteSp3", {"executeSp3 4 dict.txt `a|b` 10 main.sce"}, {}, 0,
                    "Command \"executeSp3\" is not available"},
        CommandCase{"CommentLink", {"doBuilderUrl `http://x/?id=1&type=comment&`"}, {}, 0,
                    "Command \"doBuilderUrl\" is not available"},
        CommandCase{"GlossaryLink", {"doBuilderUrl `http://x/?id=1&type=glossary&`"}, {}, 0,
                    "Command \"doBuilderUrl\" is not available"},
        CommandCase{"ShowDialog",
                    {"showDialog pic.img 300 200 0 0 0 `Hello` 10 10 280 100 255 Arial 12 0 `` 0 spot"},
                    {},
                    0,
                    "Command \"showDialog\" is not available"},
        CommandCase{"ShowImageDlg", {"showImageDlg pic.img `A,1,1,5,5` v"}, {}, 0,
                    "Command \"showImageDlg\" is not available"},
        CommandCase{"ShowCheckStatusDlg", {"showCheckStatusDlg"}, {}, 0,
                    "Command \"showCheckStatusDlg\" is not available"},
        CommandCase{"InstallExtFromWeb", {"installExtFromWeb http://a/x.rar http://b/x.rar http://c/"}, {}, 0,
                    "Command \"installExtFromWeb\" is not available"},
        CommandCase{"OrvasiStatus", {"orvasi_getInstallStatus v"}, {}, 0,
                    "Command \"orvasi_getInstallStatus\" is not available"},
        CommandCase{"OrvasiPositions", {"orvasi_setInitialPositions 1 2 3 4"}, {}, 0,
                    "Command \"orvasi_setInitialPositions\" is not available"},
        CommandCase{"OrvasiPlay", {"orvasi_play clip.avi"}, {}, 0, "Command \"orvasi_play\" is not available"},
        CommandCase{"OrvasiClose", {"orvasi_close"}, {}, 0, "Command \"orvasi_close\" is not available"},
        CommandCase{"PemuliStatus", {"pemuli_getInstallStatus v"}, {}, 0,
                    "Command \"pemuli_getInstallStatus\" is not available"},
        CommandCase{"PemuliPositions", {"pemuli_setInitialPositions 1 2 3 4"}, {}, 0,
                    "Command \"pemuli_setInitialPositions\" is not available"},
        CommandCase{"PemuliPlay", {"pemuli_play clip.avi"}, {}, 0, "Command \"pemuli_play\" is not available"},
        CommandCase{"PemuliClose", {"pemuli_close"}, {}, 0, "Command \"pemuli_close\" is not available"}),
    CaseName);

// Tells whether the background is still held inside an update bracket. The tests ask after Start
// or a click has returned, when a bracket left open would still show here.
bool BackgroundUpdating(const CoursePlayer& player) { return player.Form()->View()->Background()->Updating(); }

// A run that fails inside an update bracket leaves the bracket to the engine, which closes it;
// the scene's next bracket, here from a click, is then not refused, and the display paints.
struct FailedBracketCase {
  const char* name;
  // Runs between beginUpdate and endUpdate and has to fail there; only then is the script's own
  // endUpdate skipped and the bracket left open.
  const char* failingLine;
  // Only a part of the box's text, searched for within it, unlike the complete message a
  // CommandCase gives.
  const char* errorPart;
};

class FailedUpdateBracket : public ::testing::TestWithParam<FailedBracketCase> {};

// The failure and the recovery are checked in one player, since the point is that the state left
// by the failed run does not spoil the next one.
TEST_P(FailedUpdateBracket, NeitherFreezesTheDisplayNorBlocksTheNextBracket) {
  // The button is created before the bracket, because nothing after the failing line runs and the
  // click needs a target. END keeps a run that did not fail from falling through into :again; such
  // a run would show no box and be caught by the count below.
  CoursePlayer player(CourseWithMainScene({"createSpriteEx1 button 10 10 50 50 buttons :again", "beginUpdate teFuse",
                                           GetParam().failingLine, "endUpdate", "END", ":again", "beginUpdate",
                                           "endUpdate", "msgBox again"}));
  player.Start();
  // This must be an assertion that ends the test, since the next line reads the first box and
  // would go out of bounds if there were none.
  ASSERT_EQ(player.Boxes().size(), 1u);
  EXPECT_NE(player.Boxes()[0].text.find(GetParam().errorPart), std::string::npos) << player.Boxes()[0].text;
  // Checked before the click, so that it is the failed run's bracket that is found closed and not
  // the one the click opens and closes itself.
  EXPECT_FALSE(BackgroundUpdating(player));
  // The point lies within the button created at 10 10 with 50 50, so the click runs the script
  // from :again.
  player.Click(QPoint(30, 30));
  // Had the first bracket stayed open, beginUpdate would have been refused here, and the last box
  // would be that error instead.
  EXPECT_EQ(player.BoxTexts().back(), "again");
  EXPECT_FALSE(BackgroundUpdating(player));
}

// The two cases fail in different places: one command accepts its parameter but cannot find the
// picture, the other is stopped by a value that is not an integer. The lambda does the work of
// CaseName, which takes only CommandCase parameters.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedUpdateBracket,
    ::testing::Values(FailedBracketCase{"MissingPicture", "loadBackgroundImage missing.img", "missing.img"},
                      FailedBracketCase{"ScriptError", "zeroPrefix v three", "Invalid integer: \"three\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Here nothing fails: the script ends normally with its bracket open, and the change of scene has
// to clear it.
TEST(UpdateBracket, ASceneThatLeavesItOpenIsClosedWhenTheNextSceneIsBuilt) {
  CourseSetup course = CourseWithMainScene({"beginUpdate", "executeCmd next.sce"});
  // The opening beginUpdate is the actual probe. If the bracket of the first scene were still in
  // progress, it would be refused and "next" would not be shown.
  course.resources["next.sce"] = SceneScript({"beginUpdate", "endUpdate", "msgBox next"});
  CoursePlayer player(course);
  player.Start();
  // Comparing the full list also rules out an error box from either scene.
  EXPECT_EQ(player.BoxTexts(), Boxes{"next"});
  EXPECT_FALSE(BackgroundUpdating(player));
}

// Without a question there is nothing to confirm, so no box may appear and the request to quit
// must already stand when Start returns.
TEST(ExitApplication, EndsTheSessionAtOnce) {
  CoursePlayer player(CourseWithMainScene({"exitApplication"}));
  player.Start();
  EXPECT_TRUE(player.Boxes().empty());
  EXPECT_TRUE(player.QuitRequested());
}

// Counterpart of the Control case answered with no, where the script goes on to its next box
// instead.
TEST(ExitApplication, EndsTheSessionWhenTheQuestionIsAnsweredYes) {
  CoursePlayer player(CourseWithMainScene({"exitApplication `Quit now?`"}));
  // Has to be queued before Start, which runs the scene up to the question.
  player.Dialogs().AnswerYesNo(true);
  player.Start();
  EXPECT_EQ(player.BoxTexts(), Boxes{"Quit now?"});
  EXPECT_TRUE(player.QuitRequested());
}

// Apart from logMsg and setUserVar, the commands in this script are there to show that they run
// through without a box or an error; only the closing msgBox may be seen.
TEST(Services, LogMsgWritesTheSessionLogAndUserVariablesAreSaved) {
  CourseSetup course = CourseWithMainScene({"logMsg Checked `all right`", "setUserVar lesson 3", "stopMedia",
                                           "prefetchRes rows.txt", "debugMsg `for developers`", "spell `a b`", "msgBox done"});
  // Logging is switched on through the course's configuration, which has to be in place before the
  // player is built from the course.
  course.resources["vexa.cfg"] = "setLogging true\r\n";
  CoursePlayer player(course);
  player.Start();
  EXPECT_EQ(player.BoxTexts(), Boxes{"done"});
  // The value is read back from the file through a separate registry object, not from the running
  // player. The player still exists at this point, so the variable must have been saved during the
  // run and not on closing. The empty default makes a missing entry fail the comparison.
  EXPECT_EQ(vx::TVxReg(player.AutomaticUserFile(".vxr")).GetStr("lesson", ""), "3");
  const std::vector<std::string> log = CoursePlayer::FileLines(player.AutomaticUserFile(".log"));
  // Stops the test on an empty log, because taking the last line of an empty list is undefined.
  ASSERT_FALSE(log.empty());
  // Only the end of the line is compared, which leaves whatever precedes the parameters open. The
  // parameters are separated by tabs, and the backquotes keep "all right" together as one. The
  // entry must also be the last in the log, so the commands after logMsg may not add lines.
  EXPECT_TRUE(log.back().ends_with("\tChecked\tall right")) << log.back();
}

TEST(Queries, GetFileExistsLooksAtThePath) {
  // Declared before the player so that it is destroyed after it, and the directory outlasts the
  // whole run.
  ScratchDirectory files;
  const std::string present = files.Write("present.txt", "x");
  // The paths are put in backquotes so that one containing spaces still counts as a single
  // parameter. The slash binds more tightly than the plus, so the path of the absent file is
  // complete before it is joined to the script text.
  CoursePlayer player(CourseWithMainScene({"getFileExists `" + present + "` a", "getFileExists `" + files / "absent.txt" +
                                           "` b", "msgBox `%@sceneVar[a]%@sceneVar[b]`"}));
  player.Start();
  // The two flags stand side by side: 1 for the file just written, 0 for the one that was never
  // created.
  EXPECT_EQ(player.BoxTexts(), Boxes{"10"});
}

}  // namespace
}  // namespace vexa_test
