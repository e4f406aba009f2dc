// The formatter of replaceable texts: every specifier kind, index forms, widths and precisions,
// and texts whose specifiers do not match their values, which print as written and are reported.

#include "ka/format_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ka {
namespace {

struct Case {
  const char* name;
  std::string format;
  std::vector<FormatArg> args;
  std::string expected;
  size_t problems = 0;
};

TEST(FormatText, FillsEachSpecifierFromTheTextsOwnValues) {
  const Case cases[] = {
      {"product name", "This part of %s is currently NOT installed.", {"Kolt"}, "This part of Kolt is currently NOT installed."},
      {"percent sign", "Downloading (%d%% complete)...", {42}, "Downloading (42% complete)..."},
      {"four integers", "%d min %d sec (%d of %d KB copied)", {2, 5, 300, 1200}, "2 min 5 sec (300 of 1200 KB copied)"},
      {"two decimals", "%0.2f KB/sec", {1.5}, "1.50 KB/sec"},
      {"mixed kinds", "Download from %s location \"%s\" failed. Status Code = %d Reason = %s",
       {"primary", "http://h/a.rar", 404, "Not Found"},
       "Download from primary location \"http://h/a.rar\" failed. Status Code = 404 Reason = Not Found"},
      {"without the product name", "This part is missing.", {"Kolt"}, "This part is missing."},
      {"unused values are ignored", "%s", {"a", 1, 2.0}, "a"},
      {"index", "%1:s before %0:s", {"a", "b"}, "b before a"},
      {"index then in order", "%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"},
      {"same value twice", "%0:s/%0:s", {"x"}, "x/x"},
      {"width", "[%5d]", {42}, "[   42]"},
      {"left aligned", "[%-5s]", {"ab"}, "[ab   ]"},
      {"width below the length", "[%1s]", {"abc"}, "[abc]"},
      {"index, alignment and width", "[%1:-4d]", {1, 2}, "[2   ]"},
      {"integer precision pads with zeros", "%.5d|%.3d", {-12, 7}, "-00012|007"},
      {"upper-case type", "%D %S", {3, "t"}, "3 t"},
      {"unsigned", "%u", {-1}, "18446744073709551615"},
      {"hexadecimal", "%x %.4x", {255, 10}, "FF 000A"},
      {"text precision cuts", "%.3s", {"abcdef"}, "abc"},
      {"fixed default decimals", "%f", {2.0}, "2.00"},
      {"fixed rounds halves away from zero", "%.0f %.1f", {2.5, -0.25}, "3 -0.3"},
      {"number groups thousands", "%n", {1234567.891}, "1,234,567.89"},
      {"negative number groups", "%.0n", {-1234.0}, "-1,234"},
      {"money as a number", "%m", {1234.5}, "1,234.50"},
      {"scientific", "%e", {1234.5}, "1.23450000000000E+003"},
      {"scientific precision", "%.3e", {-0.000123456}, "-1.23E-004"},
      {"general fixed", "%g", {1234.5}, "1234.5"},
      {"general small", "%g", {0.00001}, "0.00001"},
      {"general very small", "%g", {0.000001}, "1E-006"},
      {"general large", "%.3g", {12345.0}, "1.23E+004"},
      {"general zero", "%g", {0.0}, "0"},
      {"infinite", "%f %e", {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}, "INF -INF"},
      {"not a number", "%g", {std::nan("")}, "NAN"},
      {"integer extremes", "%d %d", {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
       "-9223372036854775808 9223372036854775807"},
      {"no specifiers", "Installation failed.", {}, "Installation failed."},
      {"lone percent at the end", "100%", {}, "100%", 1},
      {"missing value", "%d min %d sec", {2}, "2 min %d sec", 1},
      {"no values at all", "Could not create \"%s\".", {}, "Could not create \"%s\".", 1},
      {"value of another kind", "%d of %s", {"x", 3}, "%d of %s", 2},
      {"index past the values", "%5:s and %s", {"a"}, "%5:s and %s", 2},
      {"real for an integer", "%d", {1.5}, "%d", 1},
      {"integer for a real", "%0.2f", {3}, "%0.2f", 1},
      {"unknown type", "%q%d", {1}, "%q1", 1},
      {"star width is not ours", "%*d", {3, 4}, "%*d", 1},
      {"width too large", "%1001d", {1}, "%1001d", 1},
      {"precision too large", "%.99999999999s", {"a"}, "%.99999999999s", 1},
      {"largest width", "%1000d", {1}, std::string(999, ' ') + "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FormattedText result = FormatText(c.format, c.args);
    EXPECT_EQ(result.text, c.expected);
    EXPECT_EQ(result.problems.size(), c.problems);
  }
}

TEST(FormatText, AProblemNamesTheSpecifierItsValueAndTheText) {
  const std::vector<FormatArg> args = {"Kolt"};
  const FormattedText result = FormatText("%s has %d parts", args);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0], "format specifier \"%d\" in \"%s has %d parts\" has no integer value (value 1 of 1)");
}

}  // namespace
}  // namespace ka
