#pragma once

// Class 19: an ordered list of items, each a text with a 32-bit value; duplicates are allowed and
// the list is not sorted unless told. Item texts compare without regard to case where the list
// searches or sorts. The System object returns its loaded texts in such lists.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxStringListObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::StringList::kClass;

  struct Item {
    std::string text;
    int32_t value = 0;
    friend bool operator==(const Item&, const Item&) = default;
  };

  const std::vector<Item>& Items() const { return items_; }
  std::vector<std::string> Texts() const;
  // The items become the lines, each with the value 0.
  void SetTexts(const std::vector<std::string>& lines);
  void Add(std::string_view text, int32_t value = 0) {
    items_.push_back({std::string(text), value});
  }
  void Reserve(size_t count) { items_.reserve(count); }

  void HandleMessage(int32_t message) override;

 private:
  VX_STRING_LIST_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  // The item at index; ka::EListError outside the list.
  Item& At(int32_t index);
  void Insert(int32_t index, std::string text, int32_t value);
  // The part after the first "=" of the first item whose part before it is the name.
  std::string NamedValue(std::string_view name) const;

  std::vector<Item> items_;
};

// The pieces of value between occurrences of the separator (case-sensitive): a separator at the
// start gives an empty first piece, two in a row an empty piece between them, one at the end no
// empty last piece. An empty value gives none, an empty separator the whole value.
std::vector<std::string> SplitAtSeparator(std::string_view value, std::string_view separator);

}  // namespace vx
