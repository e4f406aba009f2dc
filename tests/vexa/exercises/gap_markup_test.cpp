// Reading the gap-fill markup: how a line is cut into words and tags, which tags are gaps, and
// how attribute values are found.

#include "vexa/exercises/gap_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

// A token as "kind:text": W a word, T a typed-answer gap, M a multiple-choice gap, D a dropped
// gap tag.
std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> tokens;
  TVxGapMarkupReader reader(line);
  while (const std::optional<TVxMarkupToken> token = reader.Next()) {
    const char* kind = "W:";
    if (token->kind == TVxMarkupToken::Kind::WriteGap) kind = "T:";
    if (token->kind == TVxMarkupToken::Kind::MultiGap) kind = "M:";
    if (token->kind == TVxMarkupToken::Kind::DroppedGap) kind = "D:";
    tokens.push_back(kind + std::string(token->text));
  }
  return tokens;
}

TEST(GapMarkupReader, CutsALineIntoWordsAndTags) {
  const struct {
    const char* name;
    std::string line;
    std::vector<std::string> tokens;
  } rows[] = {
      {"blanks separate words", "She went home", {"W:She", "W:went", "W:home"}},
      {"a run of blanks is one separator", "a    b", {"W:a", "W:b"}},
      {"codes 0 to 32 go at both ends", std::string("\t\x01 She\x1f \x00", 9), {"W:She"}},
      {"a tab inside a word does not separate", "a\tb c", {"W:a\tb", "W:c"}},
      {"a line of blanks has no tokens", " \t \x1f ", {}},
      {"an empty line has no tokens", "", {}},
      {"a tag runs to its first > with its blanks",
       "x <gap type=\"write\" items=\"to go|went\">y z",
       {"W:x", "T:<gap type=\"write\" items=\"to go|went\">", "W:y", "W:z"}},
      {"a multiple-choice gap", "<gap type=\"multi\" items=\"a*|b\">", {"M:<gap type=\"multi\" items=\"a*|b\">"}},
      {"another type is dropped", "a <gap type=\"choice\"> b", {"W:a", "D:<gap type=\"choice\">", "W:b"}},
      {"the type is case-sensitive", "<gap type=\"Write\">", {"D:<gap type=\"Write\">"}},
      {"a gap tag without a type is a word", "<gap items=\"a|b\">", {"W:<gap items=\"a|b\">"}},
      {"an empty type is no type", "<gap type=\"\">", {"W:<gap type=\"\">"}},
      {"an unclosed type is no type", "<gap type=\"write>", {"W:<gap type=\"write>"}},
      {"the tag's start is exact", "<GAP type=\"write\"> <gap\ttype=\"write\">",
       {"W:<GAP type=\"write\">", "W:<gap\ttype=\"write\">"}},
      {"other tags are words", "<b>bold</b> x", {"W:<b>", "W:bold</b>", "W:x"}},
      {"a < inside a word does not start a tag", "word<gap type=\"write\">",
       {"W:word<gap", "W:type=\"write\">"}},
      {"a < without > drops the rest of the line as one empty word", "a <b c d", {"W:a", "W:"}},
      {"a > before the < does not close it", "a > <b c", {"W:a", "W:>", "W:"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Tokens(row.line), row.tokens);
  }
}

TEST(GapTagAttribute, TakesTheFirstCaseSensitiveNameFollowedByEqualsAndQuote) {
  const struct {
    const char* name;
    std::string tag;
    std::string attribute;
    std::string value;
  } rows[] = {
      {"a value", "<gap type=\"write\" items=\"went|gone\">", "items", "went|gone"},
      {"blanks inside the value", "<gap items=\"to go | went\">", "items", "to go | went"},
      {"the first occurrence counts", "<gap type=\"write\" type=\"multi\">", "type", "write"},
      {"the name is case-sensitive", "<gap TYPE=\"multi\" type=\"write\">", "type", "write"},
      {"another case is absent", "<gap Type=\"write\">", "type", ""},
      {"inside another attribute's name", "<gap mytype=\"multi\" type=\"write\">", "type", "multi"},
      {"blanks around the equals sign", "<gap type = \"write\">", "type", ""},
      {"absent", "<gap type=\"write\">", "comment", ""},
      {"empty", "<gap items=\"\" type=\"write\">", "items", ""},
      {"not closed", "<gap type=\"write\" items=\"a|b>", "items", ""},
      {"no escapes", "<gap comment=\"say \\\"hi\\\"\">", "comment", "say \\"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(GapTagAttribute(row.tag, row.attribute), row.value);
  }
}

}  // namespace
}  // namespace vx
