#pragma once

// Texts as lists of lines, the way a string list loads and saves them: every text that is read
// line by line (resources, ini files, settings, logs) is split here.

#include <string>
#include <string_view>
#include <vector>

namespace ka {

// The lines of a text: each ends at CR LF, CR or LF; a final line needs no end, and a text that
// ends with a line end has no empty line after it.
std::vector<std::string> SplitTextLines(std::string_view text);

// The lines, each followed by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

}  // namespace ka
