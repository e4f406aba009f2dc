#pragma once

// Extensions of file and resource names. The extension is the text from the last "." of the
// file-name part (after the last "\" or "/"); a name without such a dot has none.

#include <string>
#include <string_view>

namespace ka {

// The extension with its dot, in lower case (".jpg"), or "" when there is none.
std::string LowerExt(std::string_view name);

// The name with its extension replaced by ext (which brings its own dot), or ext appended when
// the name has none.
std::string ChangeFileExt(std::string_view name, std::string_view ext);

}  // namespace ka
