#pragma once

// The machine's integer arithmetic at compile time: constant expressions fold to exactly what
// the opcodes would compute at run time (wrap-around, division toward zero, logical shifts by
// the count and 31, signed comparisons).

#include <cstdint>
#include <optional>

#include "token.h"

namespace vxc {

int32_t FoldUnary(TokenKind op, int32_t a);

// Nothing for a division or remainder by zero.
std::optional<int32_t> FoldBinary(TokenKind op, int32_t a, int32_t b);

}  // namespace vxc
