#pragma once

// The link targets of course pages, split the way the engine reads them: the query is cut off
// at the first "?" before the fragment is looked for (so a "#" inside the query belongs to the
// last value), and the path is left as written. This differs from the URL standard on purpose;
// course pages rely on it. Texts are 8-bit.

#include <string>
#include <string_view>

#include "vexa/html/url_params.h"

namespace vx {

class TVxURL {
 public:
  // Fills path, fragment and parameters from a link text; what they held before is replaced.
  void Parse(std::string_view text);

  const std::string& Path() const { return path_; }          // not decoded
  const std::string& Fragment() const { return fragment_; }  // decoded
  const TVxURLParams& Params() const { return params_; }     // names and values decoded

 private:
  void ParseQuery(std::string_view query);

  std::string path_;
  std::string fragment_;
  TVxURLParams params_;
};

// Replaces every "%" followed by two hexadecimal digits (either case) by the byte they give.
// Any other "%" stays, and so does "+".
std::string UrlDecode(std::string_view text);

}  // namespace vx
