// The crossword view on small grids, offscreen: geometry, the cursor rules driven by keys and
// clicks, typing and its beeps, the caret, and the pixels of the back buffer.

#include "cr/crossword_view.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QPaintEvent>
#include <QShortcut>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ka/base/exception.h"
#include "ka/base/memory_stream.h"
#include "platform/graphics/qt_font.h"
#include "platform/graphics/screen.h"
#include "support/counting_beep.h"
#include "support/manual_timer.h"

namespace cr {
namespace {

std::unique_ptr<TCrCrosswordData> Crossword(std::string_view text) {
  auto data = std::make_unique<TCrCrosswordData>();
  ka::MemoryStream stream{std::string(text)};
  data->LoadFromStream(stream);
  return data;
}

// Words along the rows: AB, CD, E, FGH, IJ, KL; along the columns: AEI, B, J, F, CGK, DHL.
// (1, 1) is a label cell, K and L are given, the rest open.
constexpr std::string_view kSmallCrossword =
    "[grid]\n"
    "ab.cd\n"
    "e*fgh\n"
    "ij.KL\n"
    "[cues]\n"
    "FGH=the middle row\n";

// A view in a window of its own beside an edit that can take the focus from it, with a caret
// timer that ticks only when the test fires it and with the beeps counted.
class CrosswordViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetTimerFactoryForTesting([this](std::function<void()> onTick) {
      auto timer = std::make_unique<vexa_test::ManualTimer>(std::move(onTick));
      caret = timer.get();
      return timer;
    });
    view = new TCrCrosswordView(&window);
    plat::SetTimerFactoryForTesting(nullptr);
    edit->move(0, 200);
    view->OnWordChanged = [this](TCrCrosswordView&) { ++wordChanges; };
    view->OnCursorMoved = [this](TCrCrosswordView&) { ++moves; };
  }

  void ShowActive() {
    window.resize(300, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  void Focus(QWidget& widget) {
    widget.setFocus();
    ASSERT_TRUE(widget.hasFocus());
  }

  // The back buffer after the pending paints.
  const plat::Bitmap& Painted() {
    view->repaint();
    return view->BackBuffer();
  }

  // A pixel of a cell, from its top-left corner.
  plat::Color CellPixel(int x, int y, int dx = 0, int dy = 0) {
    const ka::TRect rect = view->CellRect(x, y, false);
    return Painted().Pixel(rect.Left + dx, rect.Top + dy);
  }

  void ClickCell(int x, int y) {
    const ka::TRect rect = view->CellRect(x, y, false);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(rect.Left + 5, rect.Top + 5));
  }

  TCrCell Cell(int x, int y) const { return view->Data().Grid().GetCell(x, y); }

  QWidget window;
  QLineEdit* edit = new QLineEdit(&window);
  TCrCrosswordView* view = nullptr;
  vexa_test::ManualTimer* caret = nullptr;
  vexa_test::CountingBeep beeps;
  int wordChanges = 0;
  int moves = 0;
};

TEST_F(CrosswordViewTest, AFifteenByFifteenGridWithTheDefaultsIs331Pixels) {
  std::string text = "[grid]\n";
  for (int row = 0; row < 15; ++row) text += "ABCDEFGHIJKLMNO\n";
  view->move(7, 9);
  view->SetData(Crossword(text));
  EXPECT_EQ(view->geometry(), QRect(7, 9, 331, 331));
  EXPECT_EQ(view->BackBuffer().Width(), 331);
  EXPECT_EQ(view->BackBuffer().Height(), 331);
  EXPECT_EQ(view->GridRect(), (ka::TRect{0, 0, 15, 15}));
  EXPECT_EQ(view->CellRect(0, 0, false), (ka::TRect{1, 1, 22, 22}));
  EXPECT_EQ(view->CellRect(2, 1, false), (ka::TRect{45, 23, 66, 44}));
  EXPECT_EQ(view->CellRect(2, 1, true), (ka::TRect{44, 22, 67, 45}));
  EXPECT_EQ(view->CellRect(15, 0, false), ka::TRect{});
  EXPECT_EQ(view->CellRect(0, -1, true), ka::TRect{});
  EXPECT_EQ(view->CellAt(44, 21), (ka::TPoint{2, 0}));
  EXPECT_EQ(view->CellAt(-30, 400), (ka::TPoint{0, 14}));
  EXPECT_EQ(view->CellAt(330, 0), (ka::TPoint{14, 0}));
  EXPECT_TRUE(view->testAttribute(Qt::WA_OpaquePaintEvent)) << "the view is never erased";
}

TEST_F(CrosswordViewTest, TheDefaultCrosswordHasNoCursorUntilAClickAndRefusesOtherLetters) {
  EXPECT_EQ(view->Cursor(), (ka::TPoint{-1, -1}));
  EXPECT_EQ(view->WordRect(), ka::TRect{});
  EXPECT_EQ(view->CurrentWord(), "");
  EXPECT_TRUE(view->IsSolved());
  ShowActive();
  QTest::keyClick(view, Qt::Key_Right);
  QTest::keyClick(view, 'q');
  EXPECT_EQ(view->Cursor(), (ka::TPoint{-1, -1}));
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(beeps.Count(), 0) << "without a cursor nothing is typed";
  ClickCell(1, 2);
  EXPECT_EQ(view->Cursor(), (ka::TPoint{1, 2}));
  EXPECT_EQ(view->CurrentWord(), "KLMNO");
  EXPECT_TRUE(view->hasFocus());
  QTest::keyClick(view, 'q');
  EXPECT_EQ(beeps.Count(), 1);
  EXPECT_EQ(view->Cursor(), (ka::TPoint{1, 2}));
  QTest::keyClick(view, 'l');
  EXPECT_EQ(beeps.Count(), 1) << "the letter the cell shows is taken";
  EXPECT_EQ(view->Cursor(), (ka::TPoint{2, 2}));
  EXPECT_TRUE(view->IsSolved());
}

TEST_F(CrosswordViewTest, SetDataPutsTheCursorOnTheFirstOpenCellWithoutTakingTheFocus) {
  ShowActive();
  Focus(*edit);
  view->SetData(Crossword("[grid]\nAB.\n.cd\n"));
  EXPECT_EQ(view->Cursor(), (ka::TPoint{1, 1}));
  EXPECT_TRUE(view->Horizontal());
  EXPECT_EQ(view->WordRect(), (ka::TRect{1, 1, 3, 2}));
  EXPECT_EQ(view->CurrentWord(), "CD");
  EXPECT_EQ(wordChanges, 1);
  EXPECT_EQ(moves, 1);
  EXPECT_TRUE(edit->hasFocus());
  view->SetData(nullptr);
  EXPECT_EQ(view->Cursor(), (ka::TPoint{-1, -1}));
  EXPECT_EQ(view->CurrentWord(), "");
  EXPECT_EQ(view->size(), QSize(111, 111));
}

TEST_F(CrosswordViewTest, ASingleLetterAlongTheRowStartsWithTheColumnsWord) {
  view->SetData(Crossword("[grid]\n.a.\n.b.\n"));
  EXPECT_FALSE(view->Horizontal());
  EXPECT_EQ(view->CurrentWord(), "AB");
}

using Key = std::variant<Qt::Key, char>;

struct KeyStep {
  const char* name;
  Key key;
  ka::TPoint cursor;
  bool horizontal;
  ka::TRect word;
  const char* wordText;
  int wordChanges;
  int moves;
  int beeps;
};

// One walk through kSmallCrossword with the focus on the view, from the cursor on (0, 0) in AB.
const KeyStep kKeySteps[] = {
    {"TypeInAnOpenCellMovesRight", 'x', {1, 0}, true, {0, 0, 2, 1}, "AB", 0, 1, 0},
    {"TypeInTheLastCellOfTheWordStays", 'y', {1, 0}, true, {0, 0, 2, 1}, "AB", 0, 1, 0},
    {"RightSkipsTheBlackCell", Qt::Key_Right, {3, 0}, true, {3, 0, 5, 1}, "CD", 1, 1, 0},
    {"DownIntoAnotherWordIsHorizontal", Qt::Key_Down, {3, 1}, true, {2, 1, 5, 2}, "FGH", 1, 1, 0},
    {"EnterOnACrossingTogglesToTheColumn", Qt::Key_Return, {3, 1}, false, {3, 0, 4, 3}, "CGK", 1, 1, 0},
    {"TypingInAColumnMovesDown", 'g', {3, 2}, false, {3, 0, 4, 3}, "CGK", 0, 1, 0},
    {"TheGivenLetterIsTakenAtTheBottom", 'k', {3, 2}, false, {3, 0, 4, 3}, "CGK", 0, 1, 0},
    {"AnotherLetterOnAGivenCellBeeps", 'z', {3, 2}, false, {3, 0, 4, 3}, "CGK", 0, 0, 1},
    {"EnterTogglesBackToTheRow", Qt::Key_Enter, {3, 2}, true, {3, 2, 5, 3}, "KL", 1, 1, 0},
    {"DeleteOnAGivenLetterBeeps", Qt::Key_Delete, {3, 2}, true, {3, 2, 5, 3}, "KL", 0, 0, 1},
    {"UpOutOfTheWordIsHorizontal", Qt::Key_Up, {3, 1}, true, {2, 1, 5, 2}, "FGH", 1, 1, 0},
    {"HomeGoesToTheWordsFirstCell", Qt::Key_Home, {2, 1}, true, {2, 1, 5, 2}, "FGH", 0, 1, 0},
    {"EnterInOneWordOnlyKeepsTheDirection", Qt::Key_Return, {2, 1}, true, {2, 1, 5, 2}, "FGH", 0, 1, 0},
    {"LeftOverALabelCellOntoASingleLetterRow", Qt::Key_Left, {0, 1}, false, {0, 0, 1, 3}, "AEI", 1, 1, 0},
    {"LeftWrapsToTheLastCellOfTheRowAbove", Qt::Key_Left, {4, 0}, true, {3, 0, 5, 1}, "CD", 1, 1, 0},
    {"UpAtTheTopDoesNothing", Qt::Key_Up, {4, 0}, true, {3, 0, 5, 1}, "CD", 0, 0, 0},
    {"BackspaceMovesLeft", Qt::Key_Backspace, {3, 0}, true, {3, 0, 5, 1}, "CD", 0, 1, 0},
    {"PageUpGoesToThePreviousWordsStart", Qt::Key_PageUp, {0, 0}, true, {0, 0, 2, 1}, "AB", 1, 3, 0},
    {"PageDownGoesToTheNextWord", Qt::Key_PageDown, {3, 0}, true, {3, 0, 5, 1}, "CD", 1, 2, 0},
    {"EndGoesToTheWordsLastCell", Qt::Key_End, {4, 0}, true, {3, 0, 5, 1}, "CD", 0, 1, 0},
    {"RightWrapsToTheNextRow", Qt::Key_Right, {0, 1}, false, {0, 0, 1, 3}, "AEI", 1, 1, 0},
    {"DeleteOnAnOpenCellMovesOn", Qt::Key_Delete, {0, 2}, false, {0, 0, 1, 3}, "AEI", 0, 1, 0},
    {"DownAtTheBottomStays", Qt::Key_Down, {0, 2}, false, {0, 0, 1, 3}, "AEI", 0, 1, 0},
    {"EscapeIsNoKeyOfTheView", Qt::Key_Escape, {0, 2}, false, {0, 0, 1, 3}, "AEI", 0, 0, 0},
};

TEST_F(CrosswordViewTest, KeysMoveTheCursorByItsRules) {
  view->SetData(Crossword(kSmallCrossword));
  ShowActive();
  Focus(*view);
  ASSERT_EQ(view->Cursor(), (ka::TPoint{0, 0}));
  for (const KeyStep& step : kKeySteps) {
    SCOPED_TRACE(step.name);
    wordChanges = 0;
    moves = 0;
    const int beepsBefore = beeps.Count();
    if (const Qt::Key* key = std::get_if<Qt::Key>(&step.key)) {
      QTest::keyClick(view, *key);
    } else {
      QTest::keyClick(view, std::get<char>(step.key));
    }
    EXPECT_EQ(view->Cursor(), step.cursor);
    EXPECT_EQ(view->Horizontal(), step.horizontal);
    EXPECT_EQ(view->WordRect(), step.word);
    EXPECT_EQ(view->CurrentWord(), step.wordText);
    EXPECT_EQ(wordChanges, step.wordChanges);
    EXPECT_EQ(moves, step.moves);
    EXPECT_EQ(beeps.Count() - beepsBefore, step.beeps);
  }
  EXPECT_EQ(Cell(0, 0).Current, 'X');
  EXPECT_EQ(Cell(1, 0).Current, 'Y');
  EXPECT_EQ(Cell(3, 1).Current, 'G');
  EXPECT_EQ(Cell(3, 2).Current, 'K');
}

TEST_F(CrosswordViewTest, TheArrowKeysReachTheViewBeforeAShortcutOfItsWindow) {
  int shortcuts = 0;
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Right), &window);
  QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts; });
  view->SetData(Crossword(kSmallCrossword));
  ShowActive();
  Focus(*view);
  QTest::keyClick(view, Qt::Key_Right);
  EXPECT_EQ(shortcuts, 0);
  EXPECT_EQ(view->Cursor(), (ka::TPoint{1, 0}));
  QTest::keyClick(&window, Qt::Key_Right);
  EXPECT_EQ(shortcuts, 1) << "the shortcut works elsewhere in the window";
}

TEST_F(CrosswordViewTest, DeleteEmptiesAnOpenCellWhereBackspaceDoesNot) {
  view->SetData(Crossword(kSmallCrossword));
  ShowActive();
  Focus(*view);
  QTest::keyClick(view, 'a');
  QTest::keyClick(view, Qt::Key_Backspace);
  EXPECT_EQ(view->Cursor(), (ka::TPoint{0, 0}));
  EXPECT_EQ(Cell(0, 0).Current, 'A');
  QTest::keyClick(view, Qt::Key_Delete);
  EXPECT_EQ(Cell(0, 0).Current, ' ');
  EXPECT_EQ(view->Cursor(), (ka::TPoint{1, 0}));
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_EQ(view->Cursor(), (ka::TPoint{1, 0}));
  EXPECT_EQ(beeps.Count(), 0);
}

TEST_F(CrosswordViewTest, TypedLettersAreUpperCaseByTheAnsiTableAndControlCharactersAreSwallowed) {
  view->SetData(Crossword("[grid]\nabcd\n"));
  ShowActive();
  Focus(*view);
  QKeyEvent aUmlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QString(QChar(0xE4)));
  QCoreApplication::sendEvent(view, &aUmlaut);
  QTest::keyClick(view, 'b');
  QKeyEvent controlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
  QCoreApplication::sendEvent(view, &controlA);
  EXPECT_TRUE(controlA.isAccepted());
  EXPECT_EQ(Cell(0, 0).Current, '\xC4');
  EXPECT_EQ(Cell(1, 0).Current, 'B');
  EXPECT_EQ(view->Cursor(), (ka::TPoint{2, 0}));
  EXPECT_EQ(Cell(2, 0).Current, ' ');
}

TEST_F(CrosswordViewTest, AGivenUnderscoreTakesABlankAndKeepsItsLetter) {
  view->SetData(Crossword("[grid]\na_b\n"));
  ShowActive();
  Focus(*view);
  QTest::keyClick(view, 'a');
  QTest::keyClick(view, ' ');
  EXPECT_EQ(beeps.Count(), 0);
  EXPECT_EQ(view->Cursor(), (ka::TPoint{2, 0}));
  EXPECT_EQ(Cell(1, 0).Current, '_');
  QTest::keyClick(view, 'b');
  EXPECT_TRUE(view->IsSolved());
  QTest::keyClick(view, Qt::Key_Left);
  QTest::keyClick(view, 'c');
  EXPECT_EQ(beeps.Count(), 1);
}

TEST_F(CrosswordViewTest, ClicksMoveAndOnAFocusedViewToggleTheCursorCell) {
  view->SetData(Crossword(kSmallCrossword));
  ShowActive();
  Focus(*edit);
  ClickCell(0, 0);
  EXPECT_TRUE(view->hasFocus()) << "the first click focuses the view";
  EXPECT_TRUE(view->Horizontal()) << "and only moves";
  ClickCell(0, 0);
  EXPECT_FALSE(view->Horizontal());
  EXPECT_EQ(view->CurrentWord(), "AEI");
  ClickCell(3, 1);
  EXPECT_TRUE(view->Horizontal());
  EXPECT_EQ(view->CurrentWord(), "FGH");
  ClickCell(3, 1);
  EXPECT_EQ(view->CurrentWord(), "CGK");
  QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, QPoint(70, 30));
  EXPECT_EQ(view->CurrentWord(), "FGH") << "any button";
  moves = 0;
  ClickCell(2, 0);
  ClickCell(1, 1);
  EXPECT_EQ(moves, 0) << "a click on a black cell does nothing";
  EXPECT_EQ(view->Cursor(), (ka::TPoint{3, 1}));
}

TEST_F(CrosswordViewTest, EnterWithoutTheFocusDoesNotToggle) {
  view->SetData(Crossword(kSmallCrossword));
  view->MoveCrosswordCursor(3, 1, false);
  view->MoveCrosswordCursor(3, 1, true);
  EXPECT_FALSE(view->hasFocus());
  EXPECT_EQ(view->CurrentWord(), "FGH");
}

TEST_F(CrosswordViewTest, CurrentCueIsTheCueOfTheCurrentWord) {
  view->SetData(Crossword(kSmallCrossword));
  EXPECT_EQ(view->CurrentCue(), "");
  view->MoveCrosswordCursor(4, 1, false);
  EXPECT_EQ(view->CurrentWord(), "FGH");
  EXPECT_EQ(view->CurrentCue(), "the middle row");
}

TEST_F(CrosswordViewTest, TheCheckRefusesAGridWiderOrHigherThanTheLargestView) {
  // 372 cells of 21 pixels with their lines need 8185 pixels; 373 need 8207.
  auto fits = Crossword("[grid]\n" + std::string(372, 'a') + "\n");
  auto tooWide = Crossword("[grid]\n" + std::string(373, 'a') + "\n");
  std::string column = "[grid]\n";
  for (int i = 0; i < 373; ++i) column += "a\n";
  auto tooHigh = Crossword(column);
  EXPECT_NO_THROW(view->CheckFits(*fits));
  try {
    view->CheckFits(*tooWide);
    ADD_FAILURE() << "a grid of 373 columns fits";
  } catch (const ka::Exception& error) {
    EXPECT_EQ(error.Message(), CrosswordTooLargeText(8207, 23));
  }
  EXPECT_THROW(view->CheckFits(*tooHigh), ka::Exception);
  view->SetData(std::move(fits));
  EXPECT_EQ(view->width(), 8185);
}

// Back-buffer pixels: cells are 21 pixels with a line of 1 around them.

TEST_F(CrosswordViewTest, TheCursorAndItsWordAreBrighterWithTheFocus) {
  view->SetData(Crossword("[grid]\nabc\nd.e\n[emphasize]\n2,1,1,1\n"));
  ShowActive();
  EXPECT_EQ(CellPixel(0, 0), kCursorColor);
  EXPECT_EQ(CellPixel(1, 0), kWordColor);
  EXPECT_EQ(CellPixel(0, 1), kCellColor);
  EXPECT_EQ(CellPixel(2, 1, 10, 10), kEmphasizedColor);
  EXPECT_EQ(CellPixel(1, 1, 10, 10), plat::kBlack);
  Focus(*view);
  EXPECT_EQ(CellPixel(0, 0), kFocusedCursorColor);
  EXPECT_EQ(CellPixel(2, 0), kFocusedWordColor);
  Focus(*edit);
  EXPECT_EQ(CellPixel(0, 0), kCursorColor);
  EXPECT_EQ(CellPixel(2, 0), kWordColor);
  view->SetColors(0x123456, 0x654321);
  EXPECT_EQ(CellPixel(1, 1, 10, 10), 0x123456);
  EXPECT_EQ(CellPixel(1, 1, -1, 10), 0x654321) << "the line left of the cell";
}

TEST_F(CrosswordViewTest, TheCaretBarBlinksInTheFocusedOpenCursorCell) {
  view->SetData(Crossword("[grid]\nab\n"));
  ShowActive();
  Focus(*view);
  const ka::TRect cell = view->CellRect(0, 0, false);
  const auto bar = [&] { return Painted().Pixel(cell.Left + 3, cell.Bottom - 4); };
  EXPECT_EQ(bar(), kCaretColor);
  EXPECT_EQ(Painted().Pixel(cell.Left + 3, cell.Bottom - 2), kFocusedCursorColor) << "the bar's bottom is left out";
  EXPECT_EQ(Painted().Pixel(cell.Right - 3, cell.Bottom - 3), kFocusedCursorColor);
  ASSERT_TRUE(caret->Fire());
  EXPECT_FALSE(view->CaretVisible());
  EXPECT_EQ(bar(), kFocusedCursorColor);
  ASSERT_TRUE(caret->Fire());
  EXPECT_EQ(bar(), kCaretColor);
  EXPECT_EQ(caret->Interval(), kCaretBlinkMs);
  Focus(*edit);
  EXPECT_EQ(bar(), kCursorColor) << "no caret without the focus";
}

TEST_F(CrosswordViewTest, UnderscoresAndCaretCellsThatAreNotOpenAreDitheredWithTheBlackCellColour) {
  // The word through the open cell (4, 0) is "A_B"; the "_" at (0, 0) is a word of its own.
  view->SetData(Crossword("[grid]\n_.A_b\n"));
  view->SetColors(0x204080, plat::kBlack);
  ShowActive();
  constexpr plat::Color kDither = 0x204080;
  // The pattern's pixels (i, j) with i + j even take the colour; the others let white show.
  EXPECT_EQ(CellPixel(0, 0, 0, 0), kDither);
  EXPECT_EQ(CellPixel(0, 0, 1, 0), kCellColor);
  EXPECT_EQ(CellPixel(0, 0, 0, 1), kCellColor);
  EXPECT_EQ(CellPixel(0, 0, 5, 7), kDither);
  EXPECT_EQ(CellPixel(0, 0, 20, 20), kDither);
  Focus(*view);
  EXPECT_EQ(CellPixel(3, 0, 0, 0), kDither);
  EXPECT_EQ(CellPixel(3, 0, 1, 0), kFocusedWordColor) << "over the word's colour";
  view->MoveCrosswordCursor(2, 0, false);
  EXPECT_EQ(CellPixel(2, 0, 0, 0), kDither) << "a given caret cell";
  EXPECT_EQ(CellPixel(2, 0, 1, 0), kFocusedCursorColor);
  view->MoveCrosswordCursor(3, 0, false);
  EXPECT_EQ(CellPixel(3, 0, 0, 0), kDither);
  EXPECT_EQ(CellPixel(3, 0, 1, 0), kFocusedCursorColor);
  view->MoveCrosswordCursor(2, 0, false);
  Focus(*edit);
  EXPECT_EQ(CellPixel(2, 0, 0, 0), kCursorColor) << "no caret cell without the focus";
  EXPECT_EQ(CellPixel(2, 0, 1, 0), kCursorColor);
}

TEST_F(CrosswordViewTest, EmphasisFramesJoinNeighboursWithTicks) {
  // (0, 0) and (1, 0) emphasized side by side, (0, 1) below (0, 0); (1, 1) not.
  view->SetData(Crossword("[grid]\nAB\nCD\n[emphasize]\n0,0,2,1\n0,1,1,1\n"));
  view->SetColors(plat::kBlack, 0x0000C0);
  ShowActive();
  constexpr plat::Color kFrame = 0x0000C0;
  const ka::TRect c = view->CellRect(0, 0, false);
  const int l = c.Left, t = c.Top, r = c.Right, b = c.Bottom;
  const plat::Bitmap& pixels = Painted();
  // (0, 0): top and left drawn as lines, right and bottom as ticks.
  EXPECT_EQ(pixels.Pixel(l + 1, t + 1), kFrame);
  EXPECT_EQ(pixels.Pixel(r - 2, t + 1), kFrame);
  EXPECT_EQ(pixels.Pixel(r - 1, t + 1), kFrame) << "the right tick reaches the edge";
  EXPECT_EQ(pixels.Pixel(l + 10, t + 1), kFrame) << "the top line";
  EXPECT_EQ(pixels.Pixel(l + 1, t + 10), kFrame) << "the left line";
  EXPECT_EQ(pixels.Pixel(r - 2, t + 10), kEmphasizedColor) << "no right line towards an emphasized neighbour";
  EXPECT_EQ(pixels.Pixel(l + 10, b - 2), kEmphasizedColor) << "no bottom line towards an emphasized neighbour";
  EXPECT_EQ(pixels.Pixel(l + 1, b - 1), kFrame) << "the bottom-left tick";
  EXPECT_EQ(pixels.Pixel(r - 2, b - 1), kFrame) << "the bottom-right tick";
  EXPECT_EQ(pixels.Pixel(r - 1, b - 2), kFrame) << "the right tick at the bottom";
  // (0, 1): the left line ends before the bottom line's row is left out (end points).
  const ka::TRect below = view->CellRect(0, 1, false);
  EXPECT_EQ(pixels.Pixel(below.Left + 10, below.Bottom - 2), kFrame) << "its bottom line";
  EXPECT_EQ(pixels.Pixel(below.Right - 1, below.Bottom - 2), kEmphasizedColor) << "the line's end point is left out";
  EXPECT_EQ(pixels.Pixel(below.Right - 2, below.Top + 10), kFrame) << "its right line, towards a plain cell";
  // (1, 1) has no frame.
  const ka::TRect plain = view->CellRect(1, 1, false);
  EXPECT_EQ(pixels.Pixel(plain.Left + 1, plain.Top + 1), kCellColor);
}

TEST_F(CrosswordViewTest, LettersAndLabelsAreDrawnInArialInTheColoursOfTheirKinds) {
  ASSERT_EQ(QFontInfo(plat::ToQFont({std::string(kCellFontName), kLetterFontSize, plat::kFontBold, 0})).family(),
            "Liberation Sans");
  view->SetData(Crossword("[grid]\n*Ab<12>\n"));
  ShowActive();
  Focus(*view);
  QTest::keyClick(view, 'b');
  const auto count = [&](int x, plat::Color color) {
    const ka::TRect cell = view->CellRect(x, 0, false);
    const plat::Bitmap& pixels = Painted();
    int found = 0;
    for (int py = cell.Top; py < cell.Bottom; ++py) {
      for (int px = cell.Left; px < cell.Right; ++px) found += pixels.Pixel(px, py) == color ? 1 : 0;
    }
    return found;
  };
  EXPECT_GT(count(0, kBlackCellTextColor), 10) << "the label in white";
  EXPECT_GT(count(1, kGivenTextColor), 10);
  const int openLetter = count(2, kOpenTextColor);
  EXPECT_GT(openLetter, 10);
  plat::SetScreenDpiOverride(192);
  view->SetFonts(kLetterFontSize, true, kLabelFontSize, true);
  plat::SetScreenDpiOverride(0);
  EXPECT_LT(count(2, kOpenTextColor), openLetter / 2) << "the sizes are taken at 96 pixels per inch";
}

// Records the areas the view is asked to paint.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
  std::vector<QRect> painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.push_back(static_cast<QPaintEvent*>(event)->rect());
    return false;
  }
};

TEST_F(CrosswordViewTest, AMoveRepaintsOnlyTheCellsOfTheWords) {
  view->SetData(Crossword("[grid]\nabc.d\nefghi\n"));
  ShowActive();
  Focus(*view);
  Painted();
  PaintRecorder recorder(*view);
  view->MoveCrosswordCursor(1, 0, false);
  QCoreApplication::processEvents();
  ASSERT_EQ(recorder.painted.size(), 1u);
  EXPECT_EQ(recorder.painted.front(), QRect(0, 0, 67, 23)) << "the grown cells of abc";
  recorder.painted.clear();
  view->MoveCrosswordCursor(4, 1, false);
  QCoreApplication::processEvents();
  ASSERT_EQ(recorder.painted.size(), 1u);
  EXPECT_EQ(recorder.painted.front(), QRect(0, 0, 111, 45)) << "abc and efghi";
  EXPECT_EQ(CellPixel(0, 1), kFocusedWordColor);
}

}  // namespace
}  // namespace cr
