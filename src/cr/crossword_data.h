#pragma once

// A crossword read from its text: the grid and the cue lines.
//
// The text is a list of lines. Blank lines and lines whose first two characters are "//" are
// dropped first (an indented "//" line stays). Three sections are read, each opened by a whole
// line "[grid]", "[emphasize]" or "[cues]" without regard to case and ended by the next line
// that begins with "[" or ends with "]":
//   [grid]       one row per line; the width is that of the first row up to its first "<". In
//                each row the first width characters are the cells: "*" a label cell, "." a
//                plain black cell, a lower-case letter a cell for the learner to fill (its
//                solution the letter in upper case), an upper-case letter or any character
//                without case a given cell. The rest of the row holds the labels of its "*"
//                cells in order: "<" removed, ">" read as "|", the items between "|" taken one
//                per "*"; a missing or empty item gives "??", a longer one is cut to 5.
//   [emphasize]  one area per line, "x,y,w,h" in cells; an area with w or h 0 or below does
//                nothing, and one that reaches outside the grid is clipped to it.
//   [cues]       the lines as they stand, each the word in upper case, "=" and the cue.
// Letters and case are those of the Windows-1252 table.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cr/grid.h"
#include "ka/base/stream.h"

namespace cr {

// The unit that the reader's checks name in their "Assertion failure" text, with the lines of
// its rules.
inline constexpr std::string_view kCrDataUnit = "CrData";
inline constexpr int kGridHasRowsLine = 134;
inline constexpr int kGridHasWidthLine = 136;
inline constexpr int kRowHasCellsLine = 141;
inline constexpr int kRowCellsNotBlankLine = 142;
inline constexpr int kAreaHasFourPartsLine = 85;

inline constexpr std::string_view kEmphasizeBlackAreaText =
    "Emphasizing \"black area\" is not allowed.";
inline constexpr std::string_view kMissingLabelText = "??";

// The built-in crossword that a view shows when it has no data: 5 x 5 given letters A to Y,
// nothing to fill, no cues.
inline constexpr std::string_view kDefaultCrosswordText =
    "[grid]\r\nABCDE\r\nFGHIJ\r\nKLMNO\r\nPQRST\r\nUVWXY\r\n";

// Receives what a load leaves to the developer's eyes: an emphasized area clipped to the grid.
using TCrLoadNotice = std::function<void(std::string_view message)>;

// The notice for an [emphasize] line whose area reaches outside a grid of width x height cells.
std::string EmphasizeAreaClippedText(std::string_view line, int width, int height);

class TCrCrosswordData {
 public:
  TCrGrid& Grid() { return grid_; }
  const TCrGrid& Grid() const { return grid_; }
  const std::vector<std::string>& Cues() const { return cues_; }

  // Reads the crossword text from the whole stream. A text that breaks a rule raises the
  // rule's error (ka::EAssertionFailure with the unit and line above, the integer conversion
  // error, kEmphasizeBlackAreaText) and leaves the data half read, for the caller to discard.
  void LoadFromStream(ka::Stream& stream, const TCrLoadNotice& onNotice = {});

  int CueCount() const { return static_cast<int>(cues_.size()); }
  // The text after "WORD=" of the first cue line that begins so, WORD being word in upper
  // case, compared exactly; empty when there is none.
  std::string Cue(std::string_view word) const;

 private:
  void ReadGrid(const std::vector<std::string>& rows);
  void ReadEmphasized(const std::vector<std::string>& lines, const TCrLoadNotice& onNotice);

  TCrGrid grid_;
  std::vector<std::string> cues_;
};

// New data holding the built-in crossword (kDefaultCrosswordText).
std::unique_ptr<TCrCrosswordData> DefaultCrosswordData();

}  // namespace cr
