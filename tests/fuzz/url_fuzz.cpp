// TVxURL.Parse and UrlDecode on arbitrary bytes: the path is the text before the first "?" and
// "#", the parameters hold each name once, and decoding never lengthens a text and leaves one
// without "%" as it is.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "vexa/html/url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string decoded = vx::UrlDecode(text);
  if (decoded.size() > text.size()) __builtin_trap();
  if (text.find('%') == std::string_view::npos && decoded != text) __builtin_trap();

  vx::TVxURL url;
  url.Parse(text);
  const std::string_view beforeQuery = text.substr(0, text.find('?'));
  if (beforeQuery.substr(0, beforeQuery.find('#')) != url.Path()) __builtin_trap();
  if (url.Fragment().size() > beforeQuery.size()) __builtin_trap();
  std::set<std::string> names;
  size_t total = 0;
  for (int i = 0; i < url.Params().Count(); ++i) {
    const std::string& name = url.Params().GetName(i);
    if (!names.insert(name).second || url.Params().IndexOf(name) != i) __builtin_trap();
    total += name.size() + url.Params().GetValue(name).size();
  }
  if (total > size) __builtin_trap();
  return 0;
}
