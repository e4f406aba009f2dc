#pragma once

// Answer matching: how the learner's answer is compared with the alternatives of an exercise.
// Used by the gaps of the gap fill, the System object's matching messages and the spelling.

#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Separates the alternatives of an items text ("go|went|gone").
inline constexpr std::string_view kGapItemSeparator = "|";

// The alternatives of an items text, in order: none for the empty text; otherwise every piece
// between separators, empty ones and the last one included.
std::vector<std::string> SplitGapItems(std::string_view items);

// The acute accent ($B4) and the right single quotation mark ($92) become the apostrophe.
std::string NormalizeApostrophes(std::string_view text);

// Blank runs collapsed and the ends trimmed (CompactSpaces), apostrophes unified, lower case.
std::string NormalizeAnswer(std::string_view text);

// The alternative (as written) that matches the answer best. An alternative that equals the
// answer once both are normalised always wins; otherwise the one whose normalised form shares
// the longest beginning with the normalised answer, the earlier one on a tie, and the first
// alternative when none shares even a first character. Empty for an empty items text.
std::string BestMatchingAlternative(std::string_view items, std::string_view answer);
// The same for alternatives already split.
std::string BestMatchingAlternative(const std::vector<std::string>& alternatives,
                                    std::string_view answer);

// Whether the best-matching alternative equals the answer once both are normalised, that is
// whether some alternative does.
bool IsAnswerCorrect(std::string_view items, std::string_view answer);

// The number of leading positions, up to the shorter length, at which the two texts hold the
// same character without regard to case.
int CommonPrefixLength(std::string_view answer, std::string_view alternative);

// True for the empty text and for "-", the two ways of writing that nothing is the answer.
bool IsEmptyAnswer(std::string_view text);

}  // namespace vx
