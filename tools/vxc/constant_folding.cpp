/*
 * Evaluates one operator on constant operands. Arithmetic, bit operations and shifts run on
 * unsigned copies, where overflow is defined to wrap, while division and comparisons use the
 * signed values.
 */
#include "constant_folding.h"

namespace vxc {

namespace {

int32_t Wrap(uint32_t value) { return static_cast<int32_t>(value); }

}  // namespace

int32_t FoldUnary(TokenKind op, int32_t a) {
  const uint32_t ua = static_cast<uint32_t>(a);
  switch (op) {
    case TokenKind::Minus: return Wrap(0u - ua);
    case TokenKind::Tilde: return Wrap(~ua);
    case TokenKind::Bang: return a == 0 ? 1 : 0;
    default: return a;
  }
}

std::optional<int32_t> FoldBinary(TokenKind op, int32_t a, int32_t b) {
  const uint32_t ua = static_cast<uint32_t>(a);
  const uint32_t ub = static_cast<uint32_t>(b);
  switch (op) {
    case TokenKind::Plus: return Wrap(ua + ub);
    case TokenKind::Minus: return Wrap(ua - ub);
    case TokenKind::Star: return Wrap(ua * ub);
    case TokenKind::Slash:
      if (b == 0) return std::nullopt;
      // The smallest integer divided by -1 overflows in C++, so the quotient is a wrapped
      // negation: -2147483648 / -1 stays -2147483648. The remainder below has the same special
      // case.
      return b == -1 ? Wrap(0u - ua) : a / b;
    case TokenKind::Percent:
      if (b == 0) return std::nullopt;
      return b == -1 ? 0 : a % b;
    // The mask keeps the C++ shift defined for any count: 33 shifts by 1.
    case TokenKind::ShiftLeft: return Wrap(ua << (ub & 31u));
    // Zeros come in from the left, so -8 >> 1 gives 2147483644.
    case TokenKind::ShiftRight: return Wrap(ua >> (ub & 31u));
    case TokenKind::Ampersand: return Wrap(ua & ub);
    case TokenKind::Pipe: return Wrap(ua | ub);
    case TokenKind::Caret: return Wrap(ua ^ ub);
    case TokenKind::Less: return a < b ? 1 : 0;
    case TokenKind::LessEqual: return a <= b ? 1 : 0;
    case TokenKind::Greater: return a > b ? 1 : 0;
    case TokenKind::GreaterEqual: return a >= b ? 1 : 0;
    case TokenKind::EqualEqual: return a == b ? 1 : 0;
    case TokenKind::BangEqual: return a != b ? 1 : 0;
    case TokenKind::AndAnd: return (a != 0 && b != 0) ? 1 : 0;
    case TokenKind::OrOr: return (a != 0 || b != 0) ? 1 : 0;
    default: return a;
  }
}

}  // namespace vxc
