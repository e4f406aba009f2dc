/*
 * Walks the source bytes once, from left to right, and turns them into tokens. Run skips blanks
 * and comments, then picks a reader by the next character; each reader starts on the token's first
 * byte and leaves the position just behind its last. Position, line and line start move together
 * in Advance, which keeps error locations right. The first error ends the run through Fail, so
 * there is no recovery. Describe uses the same spelling tables to name token kinds in words.
 */
#include "lexer.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace vxc {

namespace {

struct Spelling {
  std::string_view text;
  TokenKind kind;
};

// Built from the keyword list macro, so a keyword added there is recognised by ReadWord and named
// by Describe without a change here.
constexpr std::array kKeywords = {
#define VXC_KEYWORD_SPELLING(name, spelling) Spelling{spelling, TokenKind::name},
    VXC_KEYWORDS(VXC_KEYWORD_SPELLING)
#undef VXC_KEYWORD_SPELLING
};

constexpr std::array kPunctuation = {
#define VXC_PUNCTUATION_SPELLING(name, spelling) Spelling{spelling, TokenKind::name},
    VXC_PUNCTUATION(VXC_PUNCTUATION_SPELLING)
#undef VXC_PUNCTUATION_SPELLING
};

// The cast is needed because isalpha is undefined for negative char values. In the default C
// locale, bytes from 80 up are not letters, so an accented letter outside strings and comments
// ends in ReadPunctuation's error.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of a well-formed UTF-8 sequence of two or more bytes starting at text[i], else 0.
// Source files are Windows-1252, so such a sequence is almost always a file saved as UTF-8 by
// mistake, which would put the wrong bytes into the program's texts.
size_t Utf8SequenceAt(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  // C0 and C1 could only begin overlong forms, and F5 and above lie beyond Unicode, so they are
  // not accepted as lead bytes.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (length == 0 || i + length > text.size()) return 0;
  // Each following byte must have the form 10xxxxxx. C3 A9 gives 2, but a Windows-1252 E9 before
  // "t" (74) gives 0, since 74 is no continuation byte.
  for (size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

class Lexer {
 public:
  Lexer(const SourceSet& sources, int file)
      : sources_(sources), file_(file), text_(sources.Text(file)) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    for (;;) {
      SkipBlanksAndComments();
      Token token;
      token.at = Here();
      // At the end the token is stored with its default kind, which serves as the End token, and
      // it carries the location of the end of the text.
      if (pos_ >= text_.size()) {
        tokens.push_back(token);
        return tokens;
      }
      const char c = text_[pos_];
      if (IsIdentifierStart(c)) {
        ReadWord(token);
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        ReadDecimal(token);
      } else if (c == '$') {
        ReadHex(token);
      } else if (c == '"') {
        ReadString(token);
      } else {
        ReadPunctuation(token);
      }
      tokens.push_back(std::move(token));
    }
  }

 private:
  // Columns start at 1 and count bytes, so a tab is one column.
  SourceLocation Here() const {
    return SourceLocation{file_, line_, static_cast<int>(pos_ - lineStart_) + 1};
  }

  // Callers rely on this not returning: ReadPunctuation, for one, uses its match right after the
  // check for none.
  [[noreturn]] void Fail(const SourceLocation& at, const std::string& message) const {
    sources_.Fail(at, message);
  }

  // Must be called for each byte consumed and only when pos_ is inside the text; skipping a
  // newline by hand would upset later locations.
  void Advance() {
    if (text_[pos_] == '\n') {
      ++line_;
      lineStart_ = pos_ + 1;
    }
    ++pos_;
  }

  // A spelling longer than the remaining text compares unequal, so no separate length check is
  // needed.
  bool At(std::string_view s) const { return text_.compare(pos_, s.size(), s) == 0; }

  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
        Advance();
      } else if (At("//")) {
        while (pos_ < text_.size() && text_[pos_] != '\n') Advance();
      } else if (At("/*")) {
        const SourceLocation start = Here();
        Advance();
        Advance();
        while (pos_ < text_.size() && !At("*/")) Advance();
        if (pos_ >= text_.size()) Fail(start, "unterminated comment");
        Advance();
        Advance();
      } else {
        return;
      }
    }
  }

  void ReadWord(Token& token) {
    const size_t start = pos_;
    while (pos_ < text_.size() && IsIdentifierPart(text_[pos_])) Advance();
    token.text = text_.substr(start, pos_ - start);
    token.kind = TokenKind::Identifier;
    // Keywords match whole words with exact case, and the token keeps its text either way.
    for (const Spelling& keyword : kKeywords)
      if (keyword.text == token.text) token.kind = keyword.kind;
  }

  void ReadDecimal(Token& token) {
    token.kind = TokenKind::Integer;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      token.value = token.value * 10 + (text_[pos_] - '0');
      // 2147483648 is allowed so that -2147483648 can be written; the checker rejects it alone.
      if (token.value > 2147483648LL) Fail(token.at, "integer literal out of range");
      Advance();
    }
    // Refuses input such as 12ab instead of splitting it into a number and a name.
    if (pos_ < text_.size() && IsIdentifierPart(text_[pos_])) Fail(Here(), "expected a digit");
  }

  void ReadHex(Token& token) {
    token.kind = TokenKind::Integer;
    // ReadDecimal sets no text, so the "$" tells a hexadecimal literal from a decimal one
    // afterwards.
    token.text = "$";
    Advance();
    int digits = 0;
    while (pos_ < text_.size() && HexDigit(text_[pos_]) >= 0) {
      token.value = token.value * 16 + HexDigit(text_[pos_]);
      // Leading zeros count as digits too: $000000001 has nine and is refused.
      if (++digits > 8) Fail(token.at, "hexadecimal literal longer than 8 digits");
      Advance();
    }
    if (digits == 0) Fail(Here(), "expected a hexadecimal digit");
    if (pos_ < text_.size() && IsIdentifierPart(text_[pos_]))
      Fail(Here(), "expected a hexadecimal digit");
  }

  void ReadString(Token& token) {
    token.kind = TokenKind::String;
    Advance();
    for (;;) {
      // A string cannot run over a line end; the error points to its opening quote, not to where
      // the line stops.
      if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
        Fail(token.at, "unterminated string literal");
      const char c = text_[pos_];
      if (c == '"') {
        Advance();
        return;
      }
      if (c == '\\') {
        // ReadEscape consumes the whole escape, so an escaped quote never reaches the test that
        // ends the string.
        token.text += ReadEscape();
        continue;
      }
      if (c == '\0') Fail(Here(), "NUL byte in a string literal");
      // Looks at raw source bytes only. The same bytes written as \xC3\xA9 arrive through
      // ReadEscape and are accepted.
      if (const size_t length = Utf8SequenceAt(text_, pos_); length > 0)
        Fail(Here(),
             "UTF-8 sequence in a string literal: source files are Windows-1252 (write \\xNN)");
      token.text += c;
      Advance();
    }
  }

  char ReadEscape() {
    const SourceLocation at = Here();
    Advance();
    if (pos_ >= text_.size()) Fail(at, "expected an escape character");
    const char c = text_[pos_];
    Advance();
    switch (c) {
      case 'r': return '\r';
      case 'n': return '\n';
      case 't': return '\t';
      case '"': return '"';
      case '\\': return '\\';
      case 'x': {
        // Both digits are checked before either is consumed. For \x41 they are 4 and 1, giving 4 *
        // 16 + 1 = 65.
        const int high = pos_ < text_.size() ? HexDigit(text_[pos_]) : -1;
        const int low = pos_ + 1 < text_.size() ? HexDigit(text_[pos_ + 1]) : -1;
        if (high < 0 || low < 0) Fail(at, "expected two hexadecimal digits after \\x");
        Advance();
        Advance();
        const int byte = high * 16 + low;
        if (byte == 0) Fail(at, "\\x00 in a string literal: literals end at a NUL byte");
        return static_cast<char>(byte);
      }
      default: Fail(at, "unknown escape \\" + std::string(1, c));
    }
  }

  void ReadPunctuation(Token& token) {
    // The longest spelling that matches.
    const Spelling* best = nullptr;
    // The table's order does not matter, because a shorter spelling that begins a longer one loses
    // to it when both match.
    for (const Spelling& p : kPunctuation)
      if (At(p.text) && (!best || p.text.size() > best->text.size())) best = &p;
    if (!best) {
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      Fail(token.at, c >= 32 && c < 127
                         ? "unexpected character '" + std::string(1, static_cast<char>(c)) + "'"
                         : "unexpected byte " + std::to_string(c));
    }
    token.kind = best->kind;
    for (size_t i = 0; i < best->text.size(); ++i) Advance();
  }

  const SourceSet& sources_;
  int file_;
  const std::string& text_;
  size_t pos_ = 0;
  int line_ = 1;
  size_t lineStart_ = 0;
};

}  // namespace

std::string Describe(TokenKind kind) {
  switch (kind) {
    case TokenKind::Identifier: return "a name";
    case TokenKind::Integer: return "an integer";
    case TokenKind::String: return "a string literal";
    case TokenKind::End: return "the end of the file";
    // Kinds without a fixed wording go on to the two tables below.
    default: break;
  }
  for (const Spelling& s : kKeywords)
    if (s.kind == kind) return "'" + std::string(s.text) + "'";
  for (const Spelling& s : kPunctuation)
    if (s.kind == kind) return "'" + std::string(s.text) + "'";
  return "a token";
}

std::vector<Token> Tokenize(const SourceSet& sources, int file) {
  return Lexer(sources, file).Run();
}

}  // namespace vxc
