#pragma once

// One cell of a crossword grid: whether it is black (a label cell or a plain black cell), shows
// a given letter or waits for a letter from the learner, with the letter it shows now, the
// right letter, the clue label of a label cell and whether an emphasized area covers it.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace cr {

enum TCrCellKind : uint8_t { ckBlack = 0, ckGiven = 1, ckOpen = 2 };

// A set of cell kinds, as the grid's search takes them.
class TCrCellKinds {
 public:
  constexpr TCrCellKinds(std::initializer_list<TCrCellKind> kinds) {
    for (TCrCellKind kind : kinds) bits_ = static_cast<uint8_t>(bits_ | 1u << kind);
  }
  constexpr bool Contains(TCrCellKind kind) const { return (bits_ >> kind & 1u) != 0; }

 private:
  uint8_t bits_ = 0;
};

// The cells that hold a letter, the cursor's cells.
inline constexpr TCrCellKinds kLetterCells{ckGiven, ckOpen};
inline constexpr TCrCellKinds kAllCells{ckBlack, ckGiven, ckOpen};

inline constexpr int kMaxLabelLength = 5;

// A clue label: up to five characters with their count, as the cell record stores it.
class TCrLabel {
 public:
  std::string_view Text() const { return {chars_, length_}; }
  // Longer texts are cut to their first five characters.
  void SetText(std::string_view text) {
    length_ = static_cast<uint8_t>(std::min<size_t>(text.size(), kMaxLabelLength));
    std::copy_n(text.data(), length_, chars_);
  }

 private:
  uint8_t length_ = 0;
  char chars_[kMaxLabelLength] = {};
};

// The record is ten bytes: kind, current, solution, label (count and five characters),
// emphasized. A new cell is all zeros: a black cell with current and solution 0.
struct TCrCell {
  TCrCellKind Kind = ckBlack;
  char Current = 0;
  char Solution = 0;
  TCrLabel Label;
  bool Emphasized = false;
};
static_assert(sizeof(TCrCell) == 10);

// A label cell is black and has neither a current nor a right letter; a plain black cell has
// blanks there.
inline bool IsLabelCell(const TCrCell& cell) { return cell.Current == 0 && cell.Solution == 0; }

}  // namespace cr
