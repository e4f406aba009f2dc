/*
 * Checks how a parameter text is cut into tokens at spaces, with double quotes or backquotes
 * holding a token together, and that a quote left open raises an error.
 */
#include "vexa/core/split_params.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using Tokens = std::vector<std::string>;

struct TokenCase {
  std::string text;
  Tokens tokens;
};

TEST(SplitParams, Tokens) {
  // A quote opens a token only at its start, so ab"cd stays whole. Only a space separates: the tab
  // stays in "a\tb", but one standing alone between spaces vanishes.
  const TokenCase cases[] = {
      {"a \"b c\" `d e` f", {"a", "b c", "d e", "f"}},
      {"", {}},
      {"    ", {}},
      {" \t\r\n ", {}},
      {"\"\"", {""}},
      {"\"\"\"\"", {"", ""}},
      {"x \"\" y", {"x", "", "y"}},
      {"``", {""}},
      {"\"ab\"cd", {"ab", "cd"}},
      {"ab\"cd", {"ab\"cd"}},
      {"ab\"cd\"", {"ab\"cd\""}},
      {"\"a\"b\"", {"a", "b\""}},
      {"a\tb c", {"a\tb", "c"}},
      {"a\t b", {"a\t", "b"}},
      {"a \t b", {"a", "b"}},
      {"\ta\n", {"a"}},
      {"a\x01" "b", {"a\x01" "b"}},
      {"\"a`b\"", {"a`b"}},
      {"`a\"b`", {"a\"b"}},
      {"\"  a  \"", {"  a  "}},
      {"  a   b  ", {"a", "b"}},
      {"\"a\"\"b\"", {"a", "b"}},
      {"\"a\tb\" c", {"a\tb", "c"}},
      {"\xE9t\xE9 \x80", {"\xE9t\xE9", "\x80"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The old entry must disappear, so the list is replaced, not extended.
    Tokens list = {"stale"};
    SplitParams(c.text, list);
    EXPECT_EQ(list, c.tokens);
  }
}

TEST(SplitParams, UnclosedQuoteNamesTheUntrimmedText) {
  // The other kind of quote does not close a token.
  for (std::string text : {"  \"abc  ", "\"", "a `b", "\"a\" \"b", "`a\" b\t", "\"a` b"}) {
    SCOPED_TRACE(text);
    Tokens list;
    try {
      SplitParams(text, list);
      ADD_FAILURE() << "no error";
    } catch (const EQuotationMismatch& e) {
      EXPECT_EQ(e.Message(), "Quotation mismatch: " + text);
      EXPECT_EQ(e.Message(), std::string(kQuotationMismatchText) + text);
    }
  }
}

}  // namespace
}  // namespace vx
