#include "vexa/exercises/write_gap_model.h"

#include <algorithm>

#include "ka/text_utils.h"
#include "platform/text/ansi_text.h"
#include "vexa/exercises/answer_matching.h"

namespace vx {
namespace {

std::string WithoutParentheses(std::string_view text) {
  std::string result(text);
  std::erase_if(result, [](char c) { return c == '(' || c == ')'; });
  return result;
}

}  // namespace

TVxWriteGapModel::TVxWriteGapModel(std::string_view items) {
  for (const std::string& piece : SplitGapItems(items))
    alternatives_.push_back(ParseGapEntry(piece).text);
}

TVxWriteGapModel::TCheckResult TVxWriteGapModel::Check(std::string_view text) const {
  std::string typed = WithoutParentheses(NormalizeApostrophes(ka::Trim(text)));
  int shared = 0;
  for (const std::string& alternative : alternatives_) {
    std::string expected = NormalizeApostrophes(alternative);
    if (IsEmptyAnswer(expected) && IsEmptyAnswer(typed)) return {true, typed};
    // Typed parentheses are dropped above, so an alternative written with them must be
    // compared without them too; the box shows it as written.
    if (plat::AnsiSameText(typed, expected) ||
        plat::AnsiSameText(typed, WithoutParentheses(expected))) {
      return {true, expected};
    }
    shared = std::max(shared, CommonPrefixLength(typed, expected));
  }
  std::string_view rest = std::string_view(typed).substr(static_cast<size_t>(shared));
  if (rest.empty()) return {false, typed};
  return {false, typed.substr(0, static_cast<size_t>(shared)) + "(" + std::string(rest) + ")"};
}

bool TVxWriteGapModel::IsCorrect(std::string_view text) const {
  std::string_view trimmed = ka::Trim(text);
  return std::any_of(alternatives_.begin(), alternatives_.end(),
                     [&](const std::string& alternative) {
                       return plat::AnsiSameText(ka::Trim(alternative), trimmed);
                     });
}

std::string TVxWriteGapModel::ShowAnswer(std::string_view text) const {
  TCheckResult checked = Check(text);
  if (checked.correct) return checked.text;
  return alternatives_.empty() ? std::string(kNoAlternativeText) : alternatives_.front();
}

int TVxWriteGapModel::Width(const TVxTextWidth& textWidth) const {
  int widest = 0;
  for (const std::string& alternative : alternatives_)
    widest = std::max(widest, PaddedEntryWidth(alternative, textWidth));
  return widest + kGapExtraWidth;
}

}  // namespace vx
