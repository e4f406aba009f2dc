#pragma once

// The gap-fill markup: a text of lines, each one paragraph of words separated by blanks, with
// gap tags inline, for example
//   She <gap type="write" items="went|has gone" comment="went.wav"> home.
//   It is <gap type="multi" items="red|green*|blue"> now.
// The markup has no errors: whatever a line holds is read as words and tags.

#include <optional>
#include <string_view>

namespace vx {

inline constexpr std::string_view kGapTagStart = "<gap ";
inline constexpr std::string_view kGapTypeAttribute = "type";
inline constexpr std::string_view kGapItemsAttribute = "items";
inline constexpr std::string_view kGapInitialTextAttribute = "initialtext";
inline constexpr std::string_view kGapCommentAttribute = "comment";
inline constexpr std::string_view kWriteGapType = "write";
inline constexpr std::string_view kMultiGapType = "multi";

struct TVxMarkupToken {
  enum class Kind {
    Word,        // drawn as it stands, whatever it holds
    WriteGap,    // a typed-answer gap
    MultiGap,    // a multiple-choice gap
    DroppedGap,  // a gap tag of another type: it shows nothing but still spaces its line
  };
  Kind kind = Kind::Word;
  std::string_view text;  // the word, or the whole tag with its "<" and ">"
};

// Cuts one line into tokens from left to right. Before each token the rest of the line loses
// the characters with codes 0 to 32 at both ends. A rest that begins with "<" gives a token up
// to and including the first ">", blanks included; without a ">" the token is empty and the
// rest of the line is dropped. Any other token runs up to the first blank (code 32), which is
// consumed; a tab does not separate. A token is a gap tag when it begins with exactly "<gap "
// and its type is not empty; every other token, an empty one included, is a word.
class TVxGapMarkupReader {
 public:
  // The line must outlive the reader and its tokens.
  explicit TVxGapMarkupReader(std::string_view line) : rest_(line) {}

  // The next token, none at the end of the line.
  std::optional<TVxMarkupToken> Next();

 private:
  std::string_view NextText();

  std::string_view rest_;
};

// The value of a tag's attribute, written name="value": the tag is searched case-sensitively
// for the name followed by =", the first occurrence counts, and the value runs to the next
// double quote. Empty when the attribute is absent or its value is not closed.
std::string_view GapTagAttribute(std::string_view tag, std::string_view name);

}  // namespace vx
