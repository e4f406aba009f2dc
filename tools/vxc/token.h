#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "source.h"

namespace vxc {

// X(Name, "spelling"): punctuation and keywords; Identifier, Integer, String and End carry no
// fixed spelling.
// clang-format off
#define VXC_PUNCTUATION(X)                                                                       \
  X(LeftParen, "(") X(RightParen, ")") X(LeftBrace, "{") X(RightBrace, "}")                      \
  X(LeftBracket, "[") X(RightBracket, "]") X(Comma, ",") X(Semicolon, ";") X(Colon, ":")         \
  X(Dot, ".") X(Plus, "+") X(Minus, "-") X(Star, "*") X(Slash, "/") X(Percent, "%")              \
  X(ShiftLeft, "<<") X(ShiftRight, ">>") X(Ampersand, "&") X(Pipe, "|") X(Caret, "^")            \
  X(Tilde, "~") X(Bang, "!") X(AndAnd, "&&") X(OrOr, "||") X(EqualEqual, "==")                   \
  X(BangEqual, "!=") X(Less, "<") X(LessEqual, "<=") X(Greater, ">") X(GreaterEqual, ">=")       \
  X(Equal, "=") X(PlusEqual, "+=") X(MinusEqual, "-=") X(StarEqual, "*=") X(SlashEqual, "/=")    \
  X(PercentEqual, "%=") X(AmpersandEqual, "&=") X(PipeEqual, "|=") X(CaretEqual, "^=")           \
  X(ShiftLeftEqual, "<<=") X(ShiftRightEqual, ">>=") X(PlusPlus, "++") X(MinusMinus, "--")

#define VXC_KEYWORDS(X)                                                                          \
  X(Import, "import") X(Const, "const") X(Enum, "enum") X(Var, "var") X(Table, "table")           \
  X(Func, "func") X(Proc, "proc") X(Class, "class") X(Callback, "callback")                       \
  X(NoReturn, "noreturn") X(If, "if") X(Else, "else") X(While, "while") X(For, "for")            \
  X(Break, "break") X(Continue, "continue") X(Return, "return") X(Switch, "switch")              \
  X(Case, "case") X(Default, "default") X(True, "true") X(False, "false") X(Null, "null")        \
  X(Routine, "routine")
// clang-format on

enum class TokenKind {
  Identifier,
  Integer,
  String,
  End,
#define VXC_TOKEN_ENUM(name, spelling) name,
  VXC_PUNCTUATION(VXC_TOKEN_ENUM) VXC_KEYWORDS(VXC_TOKEN_ENUM)
#undef VXC_TOKEN_ENUM
};

struct Token {
  TokenKind kind = TokenKind::End;
  SourceLocation at;
  // Identifier name; the bytes of a string literal (escapes resolved); "$" for a hexadecimal
  // integer, empty for a decimal one.
  std::string text;
  int64_t value = 0;  // integer literal, 0 to 2^32 - 1
};

// How a token kind is named in "expected X" messages: its spelling in quotes, or a word.
std::string Describe(TokenKind kind);

}  // namespace vxc
