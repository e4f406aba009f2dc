#pragma once

// Class 0: one text. Strings travel between bytecode and native code as String objects. The
// String objects that its messages take as operands are kept, not consumed.

#include <cstdint>
#include <string>
#include <string_view>

#include "vexa/objects/framework/script_object.h"

namespace vx {

class TVxStringObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::String::kClass;

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }

  void HandleMessage(int32_t message) override;

 private:
  VX_STRING_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)
  // The text of the kept String object whose handle is on top.
  const std::string& PopOperand();

  std::string text_;
};

// Ordinal comparison of the bytes as unsigned values: the difference of the first bytes that
// differ, else of the lengths; 0 when the texts are equal.
int32_t CompareStr(std::string_view a, std::string_view b);

}  // namespace vx
