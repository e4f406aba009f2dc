#pragma once

// Helpers of the crossword text reader: sections of a text of lines, line prefixes, and the
// area of a rectangle of cells.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ka/geometry.h"

namespace cr {

// The lines after the first line that equals "[" + name + "]" without regard to case (the whole
// line), up to the next line that begins with "[" or ends with "]", or to the end. None when no
// line opens the section.
std::vector<std::string> GetSection(const std::vector<std::string>& lines, std::string_view name);

// Removes the lines that are empty after trimming and those whose first characters are prefix
// (tested on the untrimmed line).
void RemoveBlankAndPrefixedLines(std::vector<std::string>& lines, std::string_view prefix);

// The index of the first line that begins with prefix, compared exactly; -1 when none does.
int FindLinePrefix(const std::vector<std::string>& lines, std::string_view prefix);

// Width x height, 0 for an empty rectangle.
int64_t RectArea(const ka::TRect& rect);

}  // namespace cr
