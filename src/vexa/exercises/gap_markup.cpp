#include "vexa/exercises/gap_markup.h"

#include <string>

#include "ka/text_utils.h"

namespace vx {
namespace {

constexpr char kTagOpen = '<';
constexpr char kTagClose = '>';
constexpr char kWordSeparator = ' ';
constexpr char kQuote = '"';
constexpr std::string_view kValueStart = "=\"";

TVxMarkupToken::Kind KindOf(std::string_view token) {
  using Kind = TVxMarkupToken::Kind;
  if (!token.starts_with(kGapTagStart)) return Kind::Word;
  const std::string_view type = GapTagAttribute(token, kGapTypeAttribute);
  if (type.empty()) return Kind::Word;
  if (type == kWriteGapType) return Kind::WriteGap;
  if (type == kMultiGapType) return Kind::MultiGap;
  return Kind::DroppedGap;
}

}  // namespace

std::string_view TVxGapMarkupReader::NextText() {
  std::string_view token;
  if (rest_.front() == kTagOpen) {
    const size_t close = rest_.find(kTagClose);
    if (close == std::string_view::npos) {
      rest_ = {};
      return token;
    }
    token = rest_.substr(0, close + 1);
    rest_.remove_prefix(close + 1);
    return token;
  }
  const size_t blank = rest_.find(kWordSeparator);
  token = rest_.substr(0, blank);
  rest_.remove_prefix(blank == std::string_view::npos ? rest_.size() : blank + 1);
  return token;
}

std::optional<TVxMarkupToken> TVxGapMarkupReader::Next() {
  rest_ = ka::Trim(rest_);
  if (rest_.empty()) return std::nullopt;
  const std::string_view text = NextText();
  return TVxMarkupToken{KindOf(text), text};
}

std::string_view GapTagAttribute(std::string_view tag, std::string_view name) {
  const std::string key = std::string(name) + std::string(kValueStart);
  const size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const size_t start = at + key.size();
  const size_t end = tag.find(kQuote, start);
  if (end == std::string_view::npos) return {};
  return tag.substr(start, end - start);
}

}  // namespace vx
