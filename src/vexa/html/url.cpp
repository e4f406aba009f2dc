#include "vexa/html/url.h"

#include "ka/text_utils.h"

namespace vx {

std::string UrlDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = ka::HexDigit(text[i + 1]);
      const int low = ka::HexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    decoded += text[i];
  }
  return decoded;
}

void TVxURL::Parse(std::string_view text) {
  params_.Clear();
  if (const size_t question = text.find('?'); question != std::string_view::npos) {
    ParseQuery(text.substr(question + 1));
    text = text.substr(0, question);
  }
  fragment_.clear();
  if (const size_t hash = text.find('#'); hash != std::string_view::npos) {
    fragment_ = UrlDecode(text.substr(hash + 1));
    text = text.substr(0, hash);
  }
  path_ = text;
}

// Pairs are "name=value" joined by "&"; a pair without "=" is a name with an empty value, and
// only the first "=" of a pair splits it.
void TVxURL::ParseQuery(std::string_view query) {
  while (!query.empty()) {
    const size_t equals = query.find('=');
    const size_t amp = query.find('&');
    std::string_view name;
    std::string_view value;
    if (equals != std::string_view::npos && (amp == std::string_view::npos || equals < amp)) {
      name = query.substr(0, equals);
      value = query.substr(
          equals + 1, amp == std::string_view::npos ? std::string_view::npos : amp - equals - 1);
    } else {
      name = query.substr(0, amp);
    }
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    params_.SetValue(UrlDecode(name), UrlDecode(value));
  }
}

}  // namespace vx
