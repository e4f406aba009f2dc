#pragma once

// The judging half of a typed-answer gap: its alternatives and the rules by which the learner's
// text is judged, marked and replaced by a right answer. The gap's edit box shows the texts
// these rules give back.

#include <string>
#include <string_view>
#include <vector>

#include "vexa/exercises/gap_entry.h"

namespace vx {

// Shown by ShowAnswer when a gap has no alternatives at all.
inline constexpr std::string_view kNoAlternativeText = "?????";

class TVxWriteGapModel {
 public:
  // The alternatives of the items text, in the given order, any "*" mark taken off (marks mean
  // nothing in a typed-answer gap).
  explicit TVxWriteGapModel(std::string_view items);

  const std::vector<std::string>& Alternatives() const { return alternatives_; }

  struct TCheckResult {
    bool correct = false;
    std::string text;  // what the edit box shows afterwards
  };

  // Judges the learner's text. The typed text is trimmed, its apostrophes unified and its
  // parentheses dropped. It is right when it equals an alternative without regard to case, or
  // the alternative without its parentheses, and the box then shows that alternative's own
  // spelling; an empty answer ("" or "-") is right for an empty alternative and is kept. A wrong
  // answer keeps the characters it shares with the best beginning of an alternative and puts
  // the rest in parentheses ("wen(xt)"); an unfinished beginning stays unmarked.
  TCheckResult Check(std::string_view text) const;

  // Whether the trimmed text equals a trimmed alternative without regard to case, changing
  // nothing.
  bool IsCorrect(std::string_view text) const;

  // The text after revealing the answer: what Check shows when the text is right, otherwise the
  // first alternative, or "?????" without alternatives.
  std::string ShowAnswer(std::string_view text) const;

  // The edit box's width: the widest alternative followed by "XX", plus 4 (4 without any).
  int Width(const TVxTextWidth& textWidth) const;

 private:
  std::vector<std::string> alternatives_;
};

}  // namespace vx
