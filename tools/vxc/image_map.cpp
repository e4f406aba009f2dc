#include "image_map.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "ka/base/text_lines.h"

namespace vxc {

namespace {

// Indexed by MapEntry::Kind when writing and searched to get the kind back when parsing, so the
// order must match the enum.
constexpr const char* kKindNames[] = {"routine", "global", "table", "literal"};

std::string Hex(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<uint32_t>(value));
  return text;
}

// Takes one to eight digits of either case and no sign or prefix. The bits are reinterpreted as
// signed, so FFFFFFFF yields -1; callers that need a non-negative number must check.
std::optional<int32_t> ParseHex(std::string_view text) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return static_cast<int32_t>(value);
}

std::optional<std::string> UnquoteText(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  std::string result;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] != '\\') {
      result += text[i];
      continue;
    }
    // the escape and its digits lie before the closing quote
    const size_t last = text.size() - 1;
    // A backslash right before the closing quote has nothing to escape, so the text is refused.
    if (++i >= last) return std::nullopt;
    switch (text[i]) {
      case 'r': result += '\r'; break;
      case 'n': result += '\n'; break;
      case 't': result += '\t'; break;
      case '"': result += '"'; break;
      case '\\': result += '\\'; break;
      case 'x': {
        // Both digits must lie before the closing quote: in "\x41" they do and give the byte 65,
        // while "\x4" fails.
        const std::optional<int32_t> byte =
            i + 2 < last ? ParseHex(text.substr(i + 1, 2)) : std::nullopt;
        if (!byte) return std::nullopt;
        result += static_cast<char>(*byte);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return result;
}

}  // namespace

std::string QuoteText(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    // Without the unsigned copy, a byte such as E9 could be negative, miss the range test's
    // meaning and print as FFFFFFE9.
    const unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '\r': quoted += "\\r"; break;
      case '\n': quoted += "\\n"; break;
      case '\t': quoted += "\\t"; break;
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      default:
        if (u >= 32 && u < 127) {
          quoted += c;
        } else {
          char hex[8];
          // Two digits are written even for small bytes, so a following letter is not taken for a
          // digit: byte 1 and then A become \x01A.
          std::snprintf(hex, sizeof hex, "\\x%02X", u);
          quoted += hex;
        }
    }
  }
  return quoted + "\"";
}

// Literals are skipped because their name is program text, which may equal the name of a routine
// or global.
const MapEntry* ImageMap::Find(std::string_view name) const {
  for (const MapEntry& entry : entries)
    if (entry.kind != MapEntry::Kind::Literal && entry.name == name) return &entry;
  return nullptr;
}

// An entry of size 0 counts as one byte long, so its own address still finds it. The first match
// in the list wins.
const MapEntry* ImageMap::At(int32_t address) const {
  for (const MapEntry& entry : entries)
    if (address >= entry.address && address < entry.address + std::max(entry.size, 1))
      return &entry;
  return nullptr;
}

std::string ImageMap::Write() const {
  std::string text =
      "code 00000000 " + Hex(codeSize) + "\ninit " + Hex(init) + "\nfinal " + Hex(final) + "\n";
  for (const MapEntry& entry : entries) {
    text += kKindNames[static_cast<int>(entry.kind)];
    text += " " + Hex(entry.address) + " " + Hex(entry.size) + " ";
    text += entry.kind == MapEntry::Kind::Literal ? QuoteText(entry.name) : entry.name;
    text += "\n";
  }
  return text;
}

std::optional<ImageMap> ImageMap::Parse(std::string_view text) {
  ImageMap map;
  bool sawCode = false;
  for (const std::string& whole : ka::SplitTextLines(text)) {
    std::string_view line = whole;
    if (line.empty()) continue;
    const auto field = [&line]() -> std::string_view {
      const size_t blank = line.find(' ');
      std::string_view word = line.substr(0, blank);
      line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
      return word;
    };
    const std::string_view kind = field();
    if (kind == "code") {
      const auto first = ParseHex(field());
      const auto size = ParseHex(field());
      if (!first || !size) return std::nullopt;
      map.codeSize = *size;
      sawCode = true;
      continue;
    }
    if (kind == "init" || kind == "final") {
      const auto address = ParseHex(field());
      if (!address) return std::nullopt;
      (kind == "init" ? map.init : map.final) = *address;
      continue;
    }
    const auto known = std::find(std::begin(kKindNames), std::end(kKindNames), kind);
    if (known == std::end(kKindNames)) return std::nullopt;
    MapEntry entry;
    entry.kind = static_cast<MapEntry::Kind>(known - std::begin(kKindNames));
    const auto address = ParseHex(field());
    const auto size = ParseHex(field());
    if (!address || !size || *size < 0) return std::nullopt;
    entry.address = *address;
    entry.size = *size;
    if (entry.kind == MapEntry::Kind::Literal) {
      const std::optional<std::string> literal = UnquoteText(line);
      if (!literal) return std::nullopt;
      entry.name = *literal;
    } else {
      if (line.empty()) return std::nullopt;
      entry.name = std::string(line);
    }
    map.entries.push_back(std::move(entry));
  }
  if (!sawCode) return std::nullopt;
  std::stable_sort(map.entries.begin(), map.entries.end(),
                   [](const MapEntry& a, const MapEntry& b) { return a.address < b.address; });
  return map;
}

}  // namespace vxc
