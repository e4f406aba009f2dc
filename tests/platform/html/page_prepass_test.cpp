// The pass over pages before the text browser: picture sources become keys that map back to the
// names as written, the BODY attributes are read, and everything else stays as it was.

#include "platform/html/page_prepass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/html/html_color.h"

namespace plat {
namespace {

using Names = std::vector<std::string>;

struct PrepassCase {
  std::string name;
  std::string page;
  std::string markup;
  Names pictures;
  PageBody body;
};

TEST(PreparePage, Table) {
  const PrepassCase cases[] = {
      {"names the browser would mangle",
       "<img src=\"images\\pic one.gif\"><IMG SRC='Pic%20Two.GIF'>",
       "<img src=\"vxres:0\"><IMG SRC=\"vxres:1\">", {"images\\pic one.gif", "Pic%20Two.GIF"}, {}},
      {"unquoted value", "<img src=a.gif alt=x>", "<img src=\"vxres:0\" alt=x>", {"a.gif"}, {}},
      {"spaces around =", "<img src = 'a.gif' >", "<img src = \"vxres:0\" >", {"a.gif"}, {}},
      {"entities decoded", "<img src=\"a&amp;b&#32;c&#x41;.gif\">", "<img src=\"vxres:0\">", {"a&b cA.gif"}, {}},
      {"one key per name", "<img src=a.gif><img src=b.gif><img src=a.gif>",
       "<img src=\"vxres:0\"><img src=\"vxres:1\"><img src=\"vxres:0\">", {"a.gif", "b.gif"}, {}},
      {"names differing in case are two", "<img src=a.gif><img src=A.GIF>",
       "<img src=\"vxres:0\"><img src=\"vxres:1\">", {"a.gif", "A.GIF"}, {}},
      {"backgrounds of any tag", "<body background=bg.jpg><table><td background=\"cell.gif\">",
       "<body background=\"vxres:0\"><table><td background=\"vxres:1\">", {"bg.jpg", "cell.gif"}, {}},
      {"empty and missing values stay", "<img src=\"\"><img src><img src=>", "<img src=\"\"><img src><img src=>", {},
       {}},
      {"links are left alone", "<a href=\"x.htm?x-link-color=red\">go</a>", "<a href=\"x.htm?x-link-color=red\">go</a>",
       {}, {}},
      {"a key-like name is a name", "<img src=vxres:7>", "<img src=\"vxres:0\">", {"vxres:7"}, {}},
      {"comment", "<!-- <img src=a.gif> --><img src=b.gif>", "<!-- <img src=a.gif> --><img src=\"vxres:0\">",
       {"b.gif"}, {}},
      {"script content", "<script>x = '<img src=a.gif>';</SCRIPT><img src=b.gif>",
       "<script>x = '<img src=a.gif>';</SCRIPT><img src=\"vxres:0\">", {"b.gif"}, {}},
      {"style content", "<style>p { x: '<body text=red>' }</style>", "<style>p { x: '<body text=red>' }</style>", {},
       {}},
      {"declarations and end tags", "<!DOCTYPE html><?x src=a?></p src=b>", "<!DOCTYPE html><?x src=a?></p src=b>",
       {}, {}},
      {"a lone <", "a < b <3 <", "a < b <3 <", {}, {}},
      {"unterminated tag", "<img src=\"a.gif", "<img src=\"vxres:0\"", {"a.gif"}, {}},
      {"unterminated comment", "<!-- <img src=a.gif>", "<!-- <img src=a.gif>", {}, {}},
      {"body attributes", "<BODY Text=\"#102030\" link=navy BGCOLOR='white' x-body-opts=\"no-link-underline\">",
       "<BODY Text=\"#102030\" link=navy BGCOLOR='white' x-body-opts=\"no-link-underline\">", {},
       {"#102030", "navy", "white", "no-link-underline"}},
      {"last BODY carrying each wins", "<body text=red x-body-opts=a><body link=blue><body x-body-opts=\"b c\">",
       "<body text=red x-body-opts=a><body link=blue><body x-body-opts=\"b c\">", {}, {"red", "blue", "", "b c"}},
      {"first in one tag wins", "<body text=red text=blue>", "<body text=red text=blue>", {}, {"red", "", "", ""}},
      {"body values decoded", "<body x-body-opts=\"a&amp;b\">", "<body x-body-opts=\"a&amp;b\">", {},
       {"", "", "", "a&b"}},
      {"bodyguard is no body", "<bodyguard text=red>", "<bodyguard text=red>", {}, {}},
      {"8-bit text", "caf\xE9 <img src=\"\xE9t\xE9.gif\">", "caf\xE9 <img src=\"vxres:0\">", {"\xE9t\xE9.gif"}, {}},
  };
  for (const PrepassCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PreparedPage prepared = PreparePage(c.page);
    EXPECT_EQ(prepared.markup, c.markup);
    EXPECT_EQ(prepared.pictureNames, c.pictures);
    EXPECT_EQ(prepared.body, c.body);
  }
}

TEST(PictureKey, MapsBackOnlyItsOwnForm) {
  for (size_t index : {0u, 7u, 1234u}) {
    EXPECT_EQ(PictureKeyIndex(PictureKey(index)), index);
  }
  for (const char* text : {"vxres:", "vxres:01", "vxres:-1", "vxres:+1", "VXRES:1", "vxres:1x", "a.gif", "vxres:1 ",
                           "vxres:99999999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(PictureKeyIndex(text), std::nullopt);
  }
}

TEST(DecodeEntities, Table) {
  const std::pair<std::string, std::string> cases[] = {
      {"a&amp;b", "a&b"},          {"&lt;&gt;&quot;&apos;", "<>\"'"}, {"&nbsp;", "\xA0"},
      {"&#233;&#xE9;&#XE9;", "\xE9\xE9\xE9"}, {"&#8364;", "\x80"}, {"&#x3B1;", "&#x3B1;"},
      {"&amp", "&amp"},            {"&unknown;", "&unknown;"},       {"&;", "&;"},
      {"&#;&#x;", "&#;&#x;"},      {"&&amp;", "&&"},                 {"&#99999999999;", "&#99999999999;"},
      {"", ""},
  };
  for (const auto& [text, decoded] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(DecodeEntities(text), decoded);
  }
}

TEST(ReadHtmlColor, Table) {
  const std::pair<std::string, std::optional<Color>> cases[] = {
      {"red", RgbColor(0xFF, 0, 0)},        {"RED", RgbColor(0xFF, 0, 0)},     {"Fuchsia", RgbColor(0xFF, 0, 0xFF)},
      {"silver", RgbColor(0xC0, 0xC0, 0xC0)}, {"teal", RgbColor(0, 0x80, 0x80)}, {"gray", RgbColor(0x80, 0x80, 0x80)},
      {"#FF8000", RgbColor(0xFF, 0x80, 0x00)}, {"FF8000", RgbColor(0xFF, 0x80, 0x00)},
      {"#0a0B0c", RgbColor(0x0A, 0x0B, 0x0C)}, {"1#23456", RgbColor(0x12, 0x34, 0x56)},
      {"chartreuse", std::nullopt},         {"grey", std::nullopt},            {"#FFF", std::nullopt},
      {"#FF80001", std::nullopt},           {"##FF8000", std::nullopt},        {"#FF800G", std::nullopt},
      {" red", std::nullopt},               {"", std::nullopt},                {"#", std::nullopt},
      {"#-12345", std::nullopt},            {"0x1234", std::nullopt},
  };
  for (const auto& [text, color] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadHtmlColor(text), color);
  }
}

}  // namespace
}  // namespace plat
