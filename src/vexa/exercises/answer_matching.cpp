#include "vexa/exercises/answer_matching.h"

#include <algorithm>

#include "ka/text_utils.h"
#include "platform/text/ansi_text.h"

namespace vx {
namespace {

constexpr char kAcuteAccent = '\xB4';
constexpr char kRightSingleQuote = '\x92';
constexpr char kApostrophe = '\'';
constexpr std::string_view kNoAnswerMark = "-";

// Leading positions with exactly the same character.
size_t ExactPrefixLength(std::string_view a, std::string_view b) {
  size_t length = std::min(a.size(), b.size());
  size_t same = 0;
  while (same < length && a[same] == b[same]) ++same;
  return same;
}

}  // namespace

std::vector<std::string> SplitGapItems(std::string_view items) {
  std::vector<std::string> pieces;
  ka::SplitByString(items, kGapItemSeparator, pieces);
  return pieces;
}

std::string NormalizeApostrophes(std::string_view text) {
  std::string result(text);
  std::replace_if(
      result.begin(), result.end(),
      [](char c) { return c == kAcuteAccent || c == kRightSingleQuote; }, kApostrophe);
  return result;
}

std::string NormalizeAnswer(std::string_view text) {
  return plat::AnsiLowerCase(NormalizeApostrophes(ka::CompactSpaces(text)));
}

std::string BestMatchingAlternative(std::string_view items, std::string_view answer) {
  return BestMatchingAlternative(SplitGapItems(items), answer);
}

std::string BestMatchingAlternative(const std::vector<std::string>& pieces,
                                    std::string_view answer) {
  if (pieces.empty()) return std::string();
  std::string normalizedAnswer = NormalizeAnswer(answer);
  const std::string* best = &pieces.front();
  size_t bestLength = 0;
  for (const std::string& piece : pieces) {
    std::string normalized = NormalizeAnswer(piece);
    // A listed answer wins even when an earlier, longer alternative begins with it.
    if (normalized == normalizedAnswer) return piece;
    size_t length = ExactPrefixLength(normalizedAnswer, normalized);
    if (length > bestLength) {
      best = &piece;
      bestLength = length;
    }
  }
  return *best;
}

bool IsAnswerCorrect(std::string_view items, std::string_view answer) {
  // Testing the best match alone is enough, because an alternative equal to the answer is returned
  // ahead of closer-looking ones.
  return NormalizeAnswer(BestMatchingAlternative(items, answer)) == NormalizeAnswer(answer);
}

int CommonPrefixLength(std::string_view answer, std::string_view alternative) {
  size_t length = std::min(answer.size(), alternative.size());
  size_t same = 0;
  while (same < length && plat::AnsiToLower(answer[same]) == plat::AnsiToLower(alternative[same]))
    ++same;
  return static_cast<int>(same);
}

bool IsEmptyAnswer(std::string_view text) { return text.empty() || text == kNoAnswerMark; }

}  // namespace vx
