#pragma once

// Class 0: one text. Strings travel between bytecode and native code as String objects.

#include <cstdint>
#include <string>
#include <string_view>

#include "vexa/objects/script_object.h"

namespace vx {

class TVxStringObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = 0;

  // The String objects these messages take as operands are kept, not consumed.
  static constexpr int32_t kMsgAssign = 0;         // source ->         text := source's text
  static constexpr int32_t kMsgAssignLiteral = 1;  // literal address -> text := the literal
  static constexpr int32_t kMsgAppend = 2;         // other ->          text := text + other's
  static constexpr int32_t kMsgCompare = 3;        // other -> int      ordinal, with case

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }

  void HandleMessage(int32_t message) override;

 private:
  std::string text_;
};

// Ordinal comparison of the bytes as unsigned values: the difference of the first bytes that
// differ, else of the lengths; 0 when the texts are equal.
int32_t CompareStr(std::string_view a, std::string_view b);

}  // namespace vx
