#include "vexa/objects/classes/string_list_object.h"

#include <algorithm>

#include "ka/list_error.h"
#include "ka/number_text.h"
#include "platform/text/ansi_text.h"
#include "vexa/res/res_manager.h"

namespace vx {

std::vector<std::string> SplitAtSeparator(std::string_view value, std::string_view separator) {
  std::vector<std::string> pieces;
  if (value.empty()) return pieces;
  if (separator.empty()) return {std::string(value)};
  while (!value.empty()) {
    const size_t found = value.find(separator);
    if (found == std::string_view::npos) {
      pieces.emplace_back(value);
      break;
    }
    pieces.emplace_back(value.substr(0, found));
    value.remove_prefix(found + separator.size());
  }
  return pieces;
}

std::vector<std::string> TVxStringListObject::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(items_.size());
  for (const Item& item : items_) texts.push_back(item.text);
  return texts;
}

void TVxStringListObject::SetTexts(const std::vector<std::string>& lines) {
  items_.clear();
  items_.reserve(lines.size());
  for (const std::string& line : lines) items_.push_back({line, 0});
}

TVxStringListObject::Item& TVxStringListObject::At(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) throw ka::EListError(index);
  return items_[static_cast<size_t>(index)];
}

void TVxStringListObject::Insert(int32_t index, std::string text, int32_t value) {
  if (index < 0 || static_cast<size_t>(index) > items_.size()) throw ka::EListError(index);
  items_.insert(items_.begin() + index, Item{std::move(text), value});
}

std::string TVxStringListObject::NamedValue(std::string_view name) const {
  for (const Item& item : items_) {
    const size_t equals = item.text.find('=');
    if (equals != std::string::npos &&
        plat::AnsiSameText(std::string_view(item.text).substr(0, equals), name)) {
      return item.text.substr(equals + 1);
    }
  }
  return {};
}

void TVxStringListObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_STRING_LIST_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxStringListObject::MsgClear() { items_.clear(); }

void TVxStringListObject::MsgCount() { PushInt(static_cast<int32_t>(items_.size())); }

void TVxStringListObject::MsgAdd() { Add(PopString()); }

void TVxStringListObject::MsgAddList() {
  // A copy first: the other list may be this one.
  const std::vector<Item> other = PopObject<TVxStringListObject>(kClassIndex).items_;
  items_.insert(items_.end(), other.begin(), other.end());
}

void TVxStringListObject::MsgDelete() {
  const int32_t index = PopInt();
  At(index);
  items_.erase(items_.begin() + index);
}

void TVxStringListObject::MsgInsert() {
  std::string text = PopString();
  Insert(PopInt(), std::move(text), 0);
}

void TVxStringListObject::MsgIndexOf() {
  const std::string text = PopString();
  auto found = std::find_if(items_.begin(), items_.end(),
                            [&](const Item& item) { return plat::AnsiSameText(item.text, text); });
  PushInt(found == items_.end() ? -1 : static_cast<int32_t>(found - items_.begin()));
}

void TVxStringListObject::MsgGet() { PushString(At(PopInt()).text); }

void TVxStringListObject::MsgSet() {
  std::string text = PopString();
  At(PopInt()).text = std::move(text);
}

void TVxStringListObject::MsgJoin() {
  const std::string separator = PopString();
  std::string joined;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) joined += separator;
    joined += items_[i].text;
  }
  PushString(joined);
}

void TVxStringListObject::MsgSplit() {
  const std::string separator = PopString();
  const std::string value = PopString();
  SetTexts(SplitAtSeparator(value, separator));
}

void TVxStringListObject::MsgLoadLines() {
  SetTexts(ResManager().LoadStringsResource(PopString()));
}

void TVxStringListObject::MsgGetInt() { PushInt(ka::StrToInt(At(PopInt()).text)); }

void TVxStringListObject::MsgSort() {
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return plat::AnsiCompareText(a.text, b.text) < 0;
  });
}

void TVxStringListObject::MsgAssign() {
  std::vector<Item> other = PopObject<TVxStringListObject>(kClassIndex).items_;
  items_ = std::move(other);
}

void TVxStringListObject::MsgAddWithValue() {
  const int32_t value = PopInt();
  Add(PopString(), value);
}

void TVxStringListObject::MsgInsertWithValue() {
  const int32_t value = PopInt();
  std::string text = PopString();
  Insert(PopInt(), std::move(text), value);
}

void TVxStringListObject::MsgGetValue() { PushInt(At(PopInt()).value); }

void TVxStringListObject::MsgGetNamedValue() { PushString(NamedValue(PopString())); }

void TVxStringListObject::MsgGetNamedInt() { PushInt(ka::StrToInt(NamedValue(PopString()))); }

// The command handler is the item's value.
void TVxStringListObject::MsgAddCommand() { MsgAddWithValue(); }

}  // namespace vx
