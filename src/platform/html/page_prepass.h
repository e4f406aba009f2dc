#pragma once

// The pass over an 8-bit page before the text browser reads it. It takes what the browser
// would lose or read its own way: the BODY attributes that the view applies itself, and the
// stored names of the page's pictures. The browser hands picture names to its resource loader
// as URLs, which mangles names such as "images\pic one.gif" and "Pic%20Two.GIF"; so every
// picture source (the src and background attributes of any tag) is replaced by a key that
// survives as a URL and maps back to the name as the page wrote it, entities decoded.
//
// The scan knows tags, attributes (quoted with " or ', or unquoted), comments, and the raw
// content of SCRIPT and STYLE; it repairs nothing, so bad markup reaches the browser as it was.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// What the BODY tags say, entities decoded; each value is that of the last BODY tag that
// carried the attribute, "" when none did.
struct PageBody {
  std::string text;     // TEXT
  std::string link;     // LINK
  std::string bgColor;  // BGCOLOR
  std::string options;  // X-BODY-OPTS

  friend bool operator==(const PageBody&, const PageBody&) = default;
};

struct PreparedPage {
  std::string markup;                     // the page with keys in place of picture sources
  std::vector<std::string> pictureNames;  // stored name of each key's number, each name once
  PageBody body;
};

PreparedPage PreparePage(std::string_view page);

// The key of picture number index, and the number a key stands for (none for any other text).
std::string PictureKey(size_t index);
std::optional<size_t> PictureKeyIndex(std::string_view key);

// Replaces the character references &amp; &lt; &gt; &quot; &apos; &nbsp; and &#N; &#xH; of the
// characters Windows-1252 has; any other "&" stays as it is.
std::string DecodeEntities(std::string_view text);

}  // namespace plat
