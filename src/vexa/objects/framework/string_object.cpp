#include "vexa/objects/framework/string_object.h"

#include <algorithm>

namespace vx {

int32_t CompareStr(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (a[i] != b[i])
      return int32_t{static_cast<unsigned char>(a[i])} - static_cast<unsigned char>(b[i]);
  }
  return static_cast<int32_t>(static_cast<int64_t>(a.size()) - static_cast<int64_t>(b.size()));
}

void TVxStringObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_STRING_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

const std::string& TVxStringObject::PopOperand() {
  return PopObject<TVxStringObject>(kClassIndex).text_;
}

void TVxStringObject::MsgAssign() { text_ = PopOperand(); }

void TVxStringObject::MsgSetLiteral() { text_ = LiteralText(PopInt()); }

void TVxStringObject::MsgAppend() { text_ += PopOperand(); }

void TVxStringObject::MsgCompare() { PushInt(CompareStr(text_, PopOperand())); }

}  // namespace vx
