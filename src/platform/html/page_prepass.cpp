#include "platform/html/page_prepass.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "platform/text/ansi_text.h"

namespace plat {
namespace {

constexpr std::string_view kPictureKeyPrefix = "vxres:";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether text continues at pos with word, without regard to case.
bool HasWordAt(std::string_view text, size_t pos, std::string_view word) {
  return text.size() - pos >= word.size() && AnsiSameText(text.substr(pos, word.size()), word);
}

// The first place at or after pos where word starts, without regard to case, or npos.
size_t FindWord(std::string_view text, size_t pos, std::string_view word) {
  for (; pos < text.size(); ++pos) {
    if (HasWordAt(text, pos, word)) return pos;
  }
  return std::string_view::npos;
}

// One attribute of a tag, as positions in the page.
struct Attribute {
  std::string_view name;
  std::string_view value;  // without its quotes
  size_t valueStart = 0;   // the value token, quotes included; empty when there is no value
  size_t valueEnd = 0;
};

struct Tag {
  std::string_view name;
  std::vector<Attribute> attributes;
  size_t end = 0;  // just after its ">", or the end of the page
};

// Reads the tag whose name starts at pos (just after "<").
Tag ReadTag(std::string_view page, size_t pos) {
  Tag tag;
  const size_t nameStart = pos;
  while (pos < page.size() && !IsSpace(page[pos]) && page[pos] != '>' && page[pos] != '/') ++pos;
  tag.name = page.substr(nameStart, pos - nameStart);
  while (pos < page.size()) {
    while (pos < page.size() && (IsSpace(page[pos]) || page[pos] == '/')) ++pos;
    if (pos >= page.size()) break;
    if (page[pos] == '>') {
      ++pos;
      break;
    }
    Attribute attribute;
    const size_t attributeStart = pos;
    while (pos < page.size() && !IsSpace(page[pos]) && page[pos] != '=' && page[pos] != '>') ++pos;
    attribute.name = page.substr(attributeStart, pos - attributeStart);
    size_t afterName = pos;
    while (afterName < page.size() && IsSpace(page[afterName])) ++afterName;
    if (afterName < page.size() && page[afterName] == '=') {
      pos = afterName + 1;
      while (pos < page.size() && IsSpace(page[pos])) ++pos;
      attribute.valueStart = pos;
      if (pos < page.size() && (page[pos] == '"' || page[pos] == '\'')) {
        const size_t close = page.find(page[pos], pos + 1);
        const size_t valueEnd = close == std::string_view::npos ? page.size() : close;
        attribute.value = page.substr(pos + 1, valueEnd - pos - 1);
        pos = close == std::string_view::npos ? page.size() : close + 1;
      } else {
        while (pos < page.size() && !IsSpace(page[pos]) && page[pos] != '>') ++pos;
        attribute.value = page.substr(attribute.valueStart, pos - attribute.valueStart);
      }
      attribute.valueEnd = pos;
    }
    tag.attributes.push_back(attribute);
  }
  tag.end = pos;
  return tag;
}

class Prepass {
 public:
  explicit Prepass(std::string_view page) : page_(page) { result_.markup.reserve(page.size()); }

  PreparedPage Run() {
    size_t pos = 0;
    while (pos < page_.size()) {
      const size_t open = page_.find('<', pos);
      if (open == std::string_view::npos) break;
      Copy(pos, open);
      pos = Markup(open);
    }
    Copy(pos, page_.size());
    return std::move(result_);
  }

 private:
  void Copy(size_t from, size_t to) { result_.markup.append(page_.substr(from, to - from)); }

  // Copies from open to just past terminator (or to the end) and returns where it stopped.
  size_t CopyThrough(size_t open, size_t from, std::string_view terminator) {
    const size_t found = page_.find(terminator, from);
    const size_t end = found == std::string_view::npos ? page_.size() : found + terminator.size();
    Copy(open, end);
    return end;
  }

  // The markup at open ("<"); returns where the text after it starts.
  size_t Markup(size_t open) {
    const size_t next = open + 1;
    if (page_.substr(next, 3) == "!--") return CopyThrough(open, next + 3, "-->");
    if (next < page_.size() && (page_[next] == '!' || page_[next] == '?' || page_[next] == '/')) {
      return CopyThrough(open, next, ">");
    }
    if (next >= page_.size() || !IsLetter(page_[next])) {
      Copy(open, next);
      return next;
    }
    const Tag tag = ReadTag(page_, next);
    EmitTag(open, tag);
    if (AnsiSameText(tag.name, "script") || AnsiSameText(tag.name, "style"))
      return SkipRawText(tag);
    return tag.end;
  }

  // SCRIPT and STYLE hold no markup up to their end tag.
  size_t SkipRawText(const Tag& tag) {
    const std::string endTag = "</" + std::string(tag.name);
    const size_t close = FindWord(page_, tag.end, endTag);
    const size_t end = close == std::string_view::npos ? page_.size() : close;
    Copy(tag.end, end);
    return end;
  }

  void EmitTag(size_t open, const Tag& tag) {
    const bool body = AnsiSameText(tag.name, "body");
    std::array<bool, 4> bodySeen{};
    size_t copied = open;
    for (const Attribute& attribute : tag.attributes) {
      if (body) ReadBodyAttribute(attribute, bodySeen);
      if (attribute.valueEnd == attribute.valueStart || !IsPictureSource(attribute.name)) continue;
      const std::string name = DecodeEntities(attribute.value);
      if (name.empty()) continue;
      Copy(copied, attribute.valueStart);
      result_.markup += '"';
      result_.markup += PictureKey(KeyNumber(name));
      result_.markup += '"';
      copied = attribute.valueEnd;
    }
    Copy(copied, tag.end);
  }

  static bool IsPictureSource(std::string_view name) {
    return AnsiSameText(name, "src") || AnsiSameText(name, "background");
  }

  // Within one tag the first occurrence of an attribute counts, as in HTML.
  void ReadBodyAttribute(const Attribute& attribute, std::array<bool, 4>& seen) {
    static constexpr std::array<std::string_view, 4> kNames = {"TEXT", "LINK", "BGCOLOR",
                                                               "X-BODY-OPTS"};
    std::array<std::string*, 4> fields = {&result_.body.text, &result_.body.link,
                                          &result_.body.bgColor, &result_.body.options};
    for (size_t i = 0; i < kNames.size(); ++i) {
      if (seen[i] || !AnsiSameText(attribute.name, kNames[i])) continue;
      seen[i] = true;
      *fields[i] = DecodeEntities(attribute.value);
    }
  }

  size_t KeyNumber(const std::string& name) {
    const auto [it, added] = keys_.try_emplace(name, result_.pictureNames.size());
    if (added) result_.pictureNames.push_back(name);
    return it->second;
  }

  std::string_view page_;
  PreparedPage result_;
  std::unordered_map<std::string, size_t> keys_;
};

// The character of a numeric reference's digits, when Windows-1252 has one.
std::optional<char> NumericReference(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  uint32_t codePoint = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), codePoint, base);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  const int ansi = UnicodeToAnsiChar(static_cast<char32_t>(codePoint));
  if (ansi < 0) return std::nullopt;
  return static_cast<char>(ansi);
}

std::optional<char> Reference(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, char>, 6> kNamed = {{
      {"amp", '&'},
      {"lt", '<'},
      {"gt", '>'},
      {"quot", '"'},
      {"apos", '\''},
      {"nbsp", '\xA0'},
  }};
  if (name.size() > 1 && name[0] == '#') {
    if (name[1] == 'x' || name[1] == 'X') return NumericReference(name.substr(2), 16);
    return NumericReference(name.substr(1), 10);
  }
  for (const auto& [entity, c] : kNamed) {
    if (name == entity) return c;
  }
  return std::nullopt;
}

}  // namespace

std::string PictureKey(size_t index) {
  return std::string(kPictureKeyPrefix) + std::to_string(index);
}

std::optional<size_t> PictureKeyIndex(std::string_view key) {
  if (!key.starts_with(kPictureKeyPrefix)) return std::nullopt;
  const std::string_view digits = key.substr(kPictureKeyPrefix.size());
  size_t index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size() || PictureKey(index) != key)
    return std::nullopt;
  return index;
}

std::string DecodeEntities(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t amp = text.find('&', pos);
    if (amp == std::string_view::npos) break;
    decoded.append(text.substr(pos, amp - pos));
    const size_t semicolon = text.find(';', amp + 1);
    const std::optional<char> c = semicolon == std::string_view::npos
                                      ? std::nullopt
                                      : Reference(text.substr(amp + 1, semicolon - amp - 1));
    if (c) {
      decoded += *c;
      pos = semicolon + 1;
    } else {
      decoded += '&';
      pos = amp + 1;
    }
  }
  decoded.append(text.substr(pos));
  return decoded;
}

PreparedPage PreparePage(std::string_view page) { return Prepass(page).Run(); }

}  // namespace plat
