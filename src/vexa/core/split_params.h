#pragma once

// The one parameter tokenizer of script lines, configuration values and object parameters.

#include <string>
#include <string_view>
#include <vector>

#include "ka/base/exception.h"

namespace vx {

inline constexpr std::string_view kQuotationMismatchText = "Quotation mismatch: ";

// Raised for a token opened by a quote that never closes; the message ends with the whole
// text the caller passed.
class EQuotationMismatch : public ka::Exception {
 public:
  explicit EQuotationMismatch(std::string_view text);
};

// Replaces the list by the tokens of text. Tokens are separated by blanks (code 32 only: a tab
// inside a token belongs to it) and characters of code 0 to 32 before a token are skipped. A
// token that starts with a double quote or a backquote runs to the next quote of the same kind
// and may hold blanks and the other quote. There are no escapes; two adjacent quotes give an
// empty token.
void SplitParams(std::string_view text, std::vector<std::string>& list);

}  // namespace vx
