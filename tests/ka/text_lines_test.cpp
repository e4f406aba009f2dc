#include "ka/base/text_lines.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

struct LinesCase {
  const char* label;
  const char* text;
  std::vector<std::string> lines;
};

class TextLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TextLinesTest, SplitsAtEveryKindOfLineEnd) { EXPECT_EQ(SplitTextLines(GetParam().text), GetParam().lines); }

// A line end closes a line and does not start another, so a text that ends in LF has no extra
// empty line. In Mixed the ends are LF, CR, CR and CR LF, which give five lines.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextLinesTest,
    ::testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"NoEnd", "one", {"one"}},
                      LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, LinesCase{"Cr", "a\rb", {"a", "b"}},
                      LinesCase{"Lf", "a\nb\n", {"a", "b"}}, LinesCase{"Mixed", "a\n\rb\r\r\nc", {"a", "", "b", "", "c"}},
                      LinesCase{"EmptyLines", "\r\n\r\n", {"", ""}}, LinesCase{"LfCrIsTwoEnds", "a\n\r", {"a", ""}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TextLines, JoinEndsEveryLineWithCrLf) {
  EXPECT_EQ(JoinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(JoinTextLines({}), "");
}

}  // namespace
}  // namespace ka
