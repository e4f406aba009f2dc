/*
 * Cuts text into tokens in one pass over a trimmed copy, choosing for each token the character
 * that ends it.
 */
#include "vexa/core/split_params.h"

namespace vx {
namespace {

// Without the cast, bytes from 80 up could be negative and count as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

EQuotationMismatch::EQuotationMismatch(std::string_view text)
    : ka::Exception(std::string(kQuotationMismatchText) + std::string(text)) {}

void SplitParams(std::string_view text, std::vector<std::string>& list) {
  list.clear();
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  if (first == last) return;
  // The appended blank ends the last unquoted token.
  std::string rest(text.substr(first, last - first));
  rest += ' ';

  size_t pos = 0;
  while (true) {
    while (pos < rest.size() && IsBlank(rest[pos])) ++pos;
    if (pos == rest.size()) return;
    char end = ' ';
    if (rest[pos] == '"' || rest[pos] == '`') end = rest[pos++];
    size_t found = rest.find(end, pos);
    // Only a quoted token can get here, since the appended blank ends any other. Tokens already
    // found stay in the list.
    if (found == std::string::npos) throw EQuotationMismatch(text);
    list.push_back(rest.substr(pos, found - pos));
    // A closing quote needs no blank after it: "a"b gives the tokens a and b.
    pos = found + 1;
  }
}

}  // namespace vx
