#pragma once

// An ordered list of names with a separator character: the group set of every script object and
// the operand of the group tests. Duplicates are kept, in insertion order.

#include <string>
#include <string_view>
#include <vector>

namespace vx {

class TVxSet {
 public:
  static constexpr char kDefaultSeparator = '|';

  void Add(std::string_view text) { items_.emplace_back(text); }
  const std::string& Get(int index) const { return items_.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }

  char Separator() const { return separator_; }
  void SetSeparator(char separator) { separator_ = separator; }

  // The index of the first item equal to text, compared byte by byte with case; -1 when none is.
  int IndexOf(std::string_view text) const;

  // The items joined by the separator; the empty text for an empty set.
  std::string GetText() const;

  // Replaces the items by the pieces of text between separators. The empty text gives no items;
  // otherwise every piece counts, the last one too when it is empty, so GetText gives text back.
  void SetText(std::string_view text);

  // Copies the other set's items and separator.
  void Assign(const TVxSet& other);

  // Keeps, in their order, only the items that the other set holds; when either set is empty,
  // nothing is kept.
  void Intersect(const TVxSet& other);

  // True when either set is empty or no item of this set occurs in the other.
  bool IsDisjoint(const TVxSet& other) const;

 private:
  bool Contains(std::string_view text) const { return IndexOf(text) >= 0; }

  std::vector<std::string> items_;
  char separator_ = kDefaultSeparator;
};

}  // namespace vx
