/*
 * Assigns, appends and compares texts for bytecode, with the other operand taken from the stack as
 * a String object or a literal's address.
 */
#include "vexa/objects/string_object.h"

#include <algorithm>

namespace vx {

int32_t CompareStr(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // Where char is signed, bytes from 128 up would otherwise sort below ASCII: 97 against 228
    // gives -131.
    if (a[i] != b[i]) return int32_t{static_cast<unsigned char>(a[i])} - static_cast<unsigned char>(b[i]);
  }
  // "ab" against "abcd" gives -2.
  return static_cast<int32_t>(static_cast<int64_t>(a.size()) - static_cast<int64_t>(b.size()));
}

void TVxStringObject::HandleMessage(int32_t message) {
  switch (message) {
    case kMsgAssign:
      text_ = PopObject<TVxStringObject>(kClassIndex).text_;
      break;
    case kMsgAssignLiteral:
      text_ = LiteralText(PopInt());
      break;
    case kMsgAppend:
      text_ += PopObject<TVxStringObject>(kClassIndex).text_;
      break;
    case kMsgCompare:
      PushInt(CompareStr(text_, PopObject<TVxStringObject>(kClassIndex).text_));
      break;
    default:
      TVxScriptObject::HandleMessage(message);
  }
}

}  // namespace vx
