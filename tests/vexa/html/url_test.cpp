// The link targets of course pages: query cut first, fragment after, path as written, pairs
// decoded and kept in the order of first appearance.

#include "vexa/html/url.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ka/list_error.h"

namespace vx {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs PairsOf(const TVxURLParams& params) {
  Pairs pairs;
  for (int i = 0; i < params.Count(); ++i) pairs.emplace_back(params.GetName(i), params.GetValue(params.GetName(i)));
  return pairs;
}

struct ParseCase {
  std::string name;
  std::string text;
  std::string path;
  std::string fragment;
  Pairs params;
};

TEST(TVxURL, ParseTable) {
  const ParseCase cases[] = {
      {"fragment stays in the last value", "glossary.htm?target=word%20list#top", "glossary.htm", "",
       {{"target", "word list#top"}}},
      {"fragment before the query", "page.htm#part?x=1", "page.htm", "part", {{"x", "1"}}},
      {"names without values", "?a&b=2&c", "", "", {{"a", ""}, {"b", "2"}, {"c", ""}}},
      {"repeated name keeps its place", "?x=1&y=5&x=2", "", "", {{"x", "2"}, {"y", "5"}}},
      {"only the first = splits", "?a=b=c", "", "", {{"a", "b=c"}}},
      {"path not decoded", "sounds/a%20b.ogg", "sounds/a%20b.ogg", "", {}},
      {"fragment decoded", "page.htm#a%20b", "page.htm", "a b", {}},
      {"first ? cuts", "a.htm?x=1?y=2", "a.htm", "", {{"x", "1?y=2"}}},
      {"empty query", "a.htm?", "a.htm", "", {}},
      {"empty pairs", "a.htm?&&x=1&", "a.htm", "", {{"", ""}, {"x", "1"}}},
      {"empty name", "?=v", "", "", {{"", "v"}}},
      {"names decoded", "?x%2Dlink%2Dcolor=%23FF8000", "", "", {{"x-link-color", "#FF8000"}}},
      {"plus stays", "?q=a+b", "", "", {{"q", "a+b"}}},
      {"CR inside a name and a value", "?na%0Dme=va%0Dlue&b=2", "", "", {{"na\rme", "va\rlue"}, {"b", "2"}}},
      {"CR LF as value", "?x=%0D%0A", "", "", {{"x", "\r\n"}}},
      {"raw CR", "?a\rb=c\rd", "", "", {{"a\rb", "c\rd"}}},
      {"8-bit bytes", "caf\xE9.htm?w=%E9t%E9#\xE0", "caf\xE9.htm", "", {{"w", "\xE9t\xE9#\xE0"}}},
      {"plain path", "next.htm", "next.htm", "", {}},
      {"empty text", "", "", "", {}},
      {"only a fragment", "#top", "", "top", {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    TVxURL url;
    url.Parse("stale.htm#old?old=1");
    url.Parse(c.text);
    EXPECT_EQ(url.Path(), c.path);
    EXPECT_EQ(url.Fragment(), c.fragment);
    EXPECT_EQ(PairsOf(url.Params()), c.params);
  }
}

TEST(TVxURL, NamesAreCaseSensitive) {
  TVxURL url;
  url.Parse("?Name=1");
  EXPECT_EQ(url.Params().IndexOf("name"), -1);
  EXPECT_EQ(url.Params().GetValue("name"), "");
  EXPECT_EQ(url.Params().IndexOf("Name"), 0);
  EXPECT_EQ(url.Params().GetValue("Name"), "1");
}

TEST(UrlDecode, Table) {
  const std::pair<std::string, std::string> cases[] = {
      {"a%2", "a%2"},       {"%zz1", "%zz1"},     {"100%25", "100%"},   {"a+b", "a+b"},
      {"%41%62", "Ab"},     {"%4a%4A", "JJ"},     {"%", "%"},           {"%%41", "%A"},
      {"%0D", "\r"},        {"%00", std::string(1, '\0')}, {"%FF", "\xFF"}, {"%g1%1g", "%g1%1g"},
      {"%2%41", "%2A"},     {"", ""},             {"a%", "a%"},         {"%E9t%E9", "\xE9t\xE9"},
  };
  for (const auto& [text, decoded] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(UrlDecode(text), decoded);
  }
}

TEST(TVxURLParams, SetValueReplacesInPlaceAndAppendsNewNames) {
  TVxURLParams params;
  params.SetValue("a", "1");
  params.SetValue("b", "2");
  params.SetValue("a", "3");
  params.SetValue("A", "4");
  EXPECT_EQ(PairsOf(params), (Pairs{{"a", "3"}, {"b", "2"}, {"A", "4"}}));
  params.Delete(0);
  EXPECT_EQ(PairsOf(params), (Pairs{{"b", "2"}, {"A", "4"}}));
  EXPECT_EQ(params.IndexOf("A"), 1);
  params.Clear();
  EXPECT_EQ(params.Count(), 0);
}

TEST(TVxURLParams, IndexesOutsideTheListRaise) {
  TVxURLParams params;
  params.SetValue("a", "1");
  for (int index : {-1, 1}) {
    SCOPED_TRACE(index);
    EXPECT_THROW(params.GetName(index), ka::EListError);
    EXPECT_THROW(params.Delete(index), ka::EListError);
  }
  EXPECT_EQ(params.Count(), 1);
}

}  // namespace
}  // namespace vx
