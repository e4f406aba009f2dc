// The crossword text format: what each kind of text reads as, and the error each broken rule
// raises.

#include "cr/crossword_data.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ka/assertion.h"
#include "ka/base/memory_stream.h"
#include "ka/number_text.h"
#include "platform/text/ansi_text.h"

namespace cr {
namespace {

void Load(TCrCrosswordData& data, std::string_view text, std::vector<std::string>* notices = nullptr) {
  ka::MemoryStream stream{std::string(text)};
  TCrLoadNotice onNotice;
  if (notices) onNotice = [notices](std::string_view message) { notices->emplace_back(message); };
  data.LoadFromStream(stream, onNotice);
}

// One token per cell, rows separated by " / ": "*label" a label cell, "." a plain black cell,
// the solution in lower case an open cell, the letter itself a given cell; "!" marks an
// emphasized cell.
std::string CellToken(const TCrCell& cell) {
  std::string token;
  if (cell.Kind == ckBlack) {
    token = IsLabelCell(cell) ? "*" + std::string(cell.Label.Text()) : ".";
    if (!IsLabelCell(cell) && (cell.Current != ' ' || cell.Solution != ' ')) token = "?black";
  } else if (cell.Kind == ckOpen) {
    token = cell.Current == ' ' ? std::string(1, plat::AnsiToLower(cell.Solution)) : "?open";
  } else {
    token = cell.Current == cell.Solution ? std::string(1, cell.Current) : "?given";
  }
  return cell.Emphasized ? token + "!" : token;
}

std::string Describe(const TCrGrid& grid) {
  std::string text;
  for (int y = 0; y < grid.Height(); ++y) {
    if (y > 0) text += " / ";
    for (int x = 0; x < grid.Width(); ++x) text += (x > 0 ? " " : "") + CellToken(grid.GetCell(x, y));
  }
  return text;
}

struct ReadCase {
  const char* name;
  const char* text;
  const char* grid;
};

class CrosswordReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CrosswordReadTest, ReadsTheGrid) {
  TCrCrosswordData data;
  Load(data, GetParam().text);
  EXPECT_EQ(Describe(data.Grid()), GetParam().grid);
}

INSTANTIATE_TEST_SUITE_P(
    CrosswordData, CrosswordReadTest,
    ::testing::Values(
        ReadCase{"DefaultText", "[grid]\r\nABCDE\r\nFGHIJ\r\nKLMNO\r\nPQRST\r\nUVWXY\r\n",
                 "A B C D E / F G H I J / K L M N O / P Q R S T / U V W X Y"},
        ReadCase{"EveryKindOfCell", "[grid]\n*.aZ5_-\n", "*?? . a Z 5 _ -"},
        ReadCase{"AccentedLettersByTheAnsiTable", "[grid]\n\xE4\xC4\xDF\xFF\n", "\xE4 \xC4 \xDF \xFF"},
        ReadCase{"WidthFromTheFirstRowUpToItsFirstLabel", "[grid]\nab*<x>\ncd*<y>\n", "a b *x / c d *y"},
        ReadCase{"ALabelPartWithoutSeparatorsIsTheFirstLabel", "[grid]\na**<x>\nb**abcdefgh\n",
                 "a *x *?? / b *abcde *??"},
        ReadCase{"LabelsBetweenAnglesCutToFive", "[grid]\n*a*bc<ab><abcdefg>\n", "*ab a *abcde b c"},
        ReadCase{"MoreLabelCellsThanLabels", "[grid]\n***ab<x>\n", "*x *?? *?? a b"},
        ReadCase{"AnEmptyLabelIsMissing", "[grid]\n**<>x>\n", "*?? *x"},
        ReadCase{"SectionNamesWithoutRegardToCase", "[GRID]\nab\n[Cues]\nAB=x\n", "a b"},
        ReadCase{"BlankAndCommentLinesAreDropped", "// head\n[grid]\n\n  \t\n//ab\nab\n//cd\ncd\n", "a b / c d"},
        ReadCase{"ASectionEndsAtALineEndingWithABracket", "[grid]\nab\ncd]\nef\n", "a b"},
        ReadCase{"ASectionEndsAtALineBeginningWithABracket", "[grid]\nab\n[other\ncd\n", "a b"},
        ReadCase{"OnlyTheFirstGridSectionCounts", "[grid]\nab\n[grid]\ncdef\n", "a b"},
        ReadCase{"LinesEndWithCrLfCrOrLf", "[grid]\rab\r\ncd\nef", "a b / c d / e f"},
        ReadCase{"AnAreaMarksItsCells", "[grid]\nabc\ndef\nghi\n[emphasize]\n1,1,2,2\n", "a b c / d e! f! / g h! i!"},
        ReadCase{"AnAreaWithoutWidthOrHeightDoesNothing",
                 "[grid]\na.c\ndef\n[emphasize]\n0,0,0,2\n1,0,3,0\n0,0,-1,-1\n", "a . c / d e f"},
        ReadCase{"AnAreaBeyondTheRightEdgeMarksNoCellOfTheNextRow", "[grid]\nabc\ndef\n[emphasize]\n2,0,3,1\n",
                 "a b c! / d e f"},
        ReadCase{"AnAreaBeforeTheTopLeftIsClipped", "[grid]\nabc\ndef\n[emphasize]\n-1,-1,2,2\n",
                 "a! b c / d e f"},
        ReadCase{"AnAreaWhollyOutsideMarksNothing", "[grid]\nab\n[emphasize]\n5,5,2,2\n-2147483648,0,1,1\n",
                 "a b"},
        ReadCase{"AnAreaOfTheWholeIntegerRangeIsClipped", "[grid]\nab\n[emphasize]\n-5,-5,2147483647,2147483647\n",
                 "a! b!"},
        ReadCase{"NumbersMayBeHexadecimalWithLeadingBlanks", "[grid]\nabc\n[emphasize]\n $1, 0,$2, 1\n",
                 "a b! c!"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  const char* text;
  std::string message;
};

class CrosswordFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CrosswordFailureTest, RaisesTheRulesError) {
  TCrCrosswordData data;
  try {
    Load(data, GetParam().text);
    ADD_FAILURE() << "loaded";
  } catch (const ka::Exception& error) {
    EXPECT_EQ(error.Message(), GetParam().message);
  }
}

std::string CrDataCheck(int line) { return ka::AssertionFailureText(kCrDataUnit, line); }

INSTANTIATE_TEST_SUITE_P(
    CrosswordData, CrosswordFailureTest,
    ::testing::Values(
        FailureCase{"NoGridSection", "[cues]\nAB=x\n", CrDataCheck(134)},
        FailureCase{"AnEmptyGridSection", "[grid]\n[cues]\nAB=x\n", CrDataCheck(134)},
        FailureCase{"AGridHeaderWithBlanksIsNoHeader", "[grid] \nab\n", CrDataCheck(134)},
        FailureCase{"AFirstRowBeginningWithALabel", "[grid]\n<x>ab\n", CrDataCheck(136)},
        FailureCase{"ARowShorterThanTheWidth", "[grid]\nabc\nab\n", CrDataCheck(141)},
        FailureCase{"ABlankAmongTheCells", "[grid]\nabc\na c\n", CrDataCheck(142)},
        FailureCase{"AnIndentedCommentIsARowWithABlank", "[grid]\nabc\n //c\n", CrDataCheck(142)},
        FailureCase{"ABlankInTheLabelsIsAllowedButNotBeforeTheWidth", "[grid]\nab*<x y>\n a*<x>\n",
                    CrDataCheck(142)},
        FailureCase{"AShortRowComesBeforeALaterBlank", "[grid]\nabc\nab\na c\n", CrDataCheck(141)},
        FailureCase{"AnAreaOfThreeParts", "[grid]\nab\n[emphasize]\n0,0,1\n", CrDataCheck(85)},
        FailureCase{"AnAreaOfFiveParts", "[grid]\nab\n[emphasize]\n0,0,1,1,\n", CrDataCheck(85)},
        FailureCase{"AnAreaNumberThatIsNoInteger", "[grid]\nab\n[emphasize]\n0,0,x,1\n", ka::InvalidIntegerText("x")},
        FailureCase{"AnAreaNumberWithABlankAfterIt", "[grid]\nab\n[emphasize]\n0 ,0,1,1\n",
                    ka::InvalidIntegerText("0 ")},
        FailureCase{"AnAreaOverABlackCell", "[grid]\na.\n[emphasize]\n0,0,2,1\n", std::string(kEmphasizeBlackAreaText)},
        FailureCase{"AnAreaOverALabelCell", "[grid]\na*<x>\n[emphasize]\n1,0,1,1\n",
                    std::string(kEmphasizeBlackAreaText)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrosswordData, ABlackCellInAnAreaStopsTheLoadWithTheCellsBeforeItMarked) {
  TCrCrosswordData data;
  EXPECT_THROW(Load(data, "[grid]\nab.d\nefgh\n[emphasize]\n0,0,4,2\n"), ka::Exception);
  EXPECT_EQ(Describe(data.Grid()), "a! b! . d / e f g h");
}

TEST(CrosswordData, AClippedAreaIsReportedWithItsLineAndTheGridSize) {
  TCrCrosswordData data;
  std::vector<std::string> notices;
  Load(data, "[grid]\nabc\ndef\n[emphasize]\n0,0,3,2\n1,1,5,1\n0,0,0,9\n", &notices);
  EXPECT_EQ(notices, std::vector<std::string>{EmphasizeAreaClippedText("1,1,5,1", 3, 2)});
  EXPECT_NE(notices.front().find("\"1,1,5,1\""), std::string::npos);
  EXPECT_NE(notices.front().find("3 x 2"), std::string::npos);
}

TEST(CrosswordData, TheDefaultCrosswordIsFiveByFiveGivenLettersAndSolved) {
  const std::unique_ptr<TCrCrosswordData> data = DefaultCrosswordData();
  EXPECT_EQ(Describe(data->Grid()), "A B C D E / F G H I J / K L M N O / P Q R S T / U V W X Y");
  EXPECT_TRUE(data->Grid().IsSolved());
  EXPECT_EQ(data->CueCount(), 0);
}

TEST(CrosswordData, CuesAreTheSectionsLinesAsTheyStand) {
  TCrCrosswordData data;
  Load(data, "[cues]\nAB=first=one\n CD=indented\ntwo=lower\n\xC4RGER=anger\n[grid]\nab\n");
  EXPECT_EQ(data.Cues(), (std::vector<std::string>{"AB=first=one", " CD=indented", "two=lower", "\xC4RGER=anger"}));
  EXPECT_EQ(data.CueCount(), 4);
  EXPECT_EQ(data.Cue("ab"), "first=one");
  EXPECT_EQ(data.Cue("AB"), "first=one");
  EXPECT_EQ(data.Cue("\xE4rger"), "anger");
  EXPECT_EQ(data.Cue("two"), "") << "a cue line in lower case is never found";
  EXPECT_EQ(data.Cue("CD"), "") << "the prefix is compared exactly";
  EXPECT_EQ(data.Cue("A"), "");
  EXPECT_EQ(data.Cue(""), "");
}

TEST(CrosswordData, ACueLineEndingWithABracketEndsTheCues) {
  TCrCrosswordData data;
  Load(data, "[grid]\nab\n[cues]\nONE=first\nTWO=[second]\nTHREE=third\n");
  EXPECT_EQ(data.Cues(), std::vector<std::string>{"ONE=first"});
  EXPECT_EQ(data.Cue("three"), "");
}

TEST(CrosswordData, ALoadReplacesTheGridAndTheCues) {
  TCrCrosswordData data;
  Load(data, "[grid]\nabc\n[cues]\nABC=x\n");
  Load(data, "[grid]\nd\ne\n");
  EXPECT_EQ(Describe(data.Grid()), "d / e");
  EXPECT_EQ(data.CueCount(), 0);
  EXPECT_THROW(Load(data, "[cues]\nABC=x\n"), ka::EAssertionFailure);
  EXPECT_EQ(data.CueCount(), 0) << "the cues of a failed load are dropped first";
}

}  // namespace
}  // namespace cr
