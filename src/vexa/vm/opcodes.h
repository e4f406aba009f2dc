#pragma once

// The one opcode table of the stack machine. Everything that knows about opcodes (the run loop's
// dispatch, the mnemonic lookup, the image builder of the tests and the compiler's stack
// bookkeeping) is generated from VX_OPCODES, so the numbering cannot drift.
//
// Each entry: X(Name, "mnemonic", number, operand bytes, pops, pushes, effect). Stack pictures list
// cells from lower to top (in "a b" the cell b is on top); two-operand opcodes pop b first.
// pops/pushes count the cells the opcode itself moves; the effect kind says what else happens:
//   Fixed     exactly pops, pushes
//   ZeroFill  pops n, then pushes n cells of 0
//   Call      pops the target, then the callee's own effect (its arguments go, a result may come)
//   Ends      ends the routine; the frame goes (return), or is replaced by one result (returnval)
//   Message   pops m h, then the handler pops its arguments and pushes at most one result
//   Stop      calls the stop request, then the current run ends where it stands

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vx {

enum class StackEffect : uint8_t { Fixed, ZeroFill, Call, Ends, Message, Stop };

// clang-format off
#define VX_OPCODES(X)                                                                 \
  X(Stop,      "stop",       0, 0, 0, 0, Stop)     /* -                          */  \
  X(Jump,      "jump",       1, 0, 1, 0, Fixed)    /* t ->          IP := t       */  \
  X(BrFalse,   "brfalse",    2, 0, 2, 0, Fixed)    /* c t ->        if c = 0      */  \
  X(BrTrue,    "brtrue",     3, 0, 2, 0, Fixed)    /* c t ->        if c <> 0     */  \
  X(Call,      "call",       4, 0, 1, 0, Call)     /* t -> (callee's effect)     */  \
  X(Return,    "return",     5, 0, 0, 0, Ends)     /* frame ->                   */  \
  X(ReturnVal, "returnval",  6, 0, 0, 1, Ends)     /* frame -> r                 */  \
  X(ZeroFill,  "zerofill",   7, 0, 1, 0, ZeroFill) /* n -> 0 ... 0 (n cells)     */  \
  X(Dupe,      "dupe",       8, 0, 1, 2, Fixed)    /* a -> a a                   */  \
  X(Swap,      "swap",       9, 0, 2, 2, Fixed)    /* a b -> b a                 */  \
  X(DSwap,     "dswap",     10, 0, 2, 3, Fixed)    /* a b -> b b a               */  \
  X(Wipe,      "wipe",      11, 0, 1, 0, Fixed)    /* a ->                       */  \
  X(Add,       "add",       12, 0, 2, 1, Fixed)    /* a b -> a+b (wraps)         */  \
  X(Sub,       "sub",       13, 0, 2, 1, Fixed)    /* a b -> a-b (wraps)         */  \
  X(Mul,       "mul",       14, 0, 2, 1, Fixed)    /* a b -> low 32 bits of a*b  */  \
  X(Div,       "div",       15, 0, 2, 1, Fixed)    /* a b -> a/b toward zero     */  \
  X(Shl,       "shl",       16, 0, 2, 1, Fixed)    /* a b -> a << (b and 31)     */  \
  X(Shr,       "shr",       17, 0, 2, 1, Fixed)    /* a b -> a >> (b and 31), logical */ \
  X(Mod,       "mod",       18, 0, 2, 1, Fixed)    /* a b -> a mod b, sign of a  */  \
  X(Negate,    "negate",    19, 0, 1, 1, Fixed)    /* a -> -a                    */  \
  X(And,       "and",       20, 0, 2, 1, Fixed)    /* a b -> a and b (bitwise)   */  \
  X(Or,        "or",        21, 0, 2, 1, Fixed)    /* a b -> a or b              */  \
  X(Not,       "not",       22, 0, 1, 1, Fixed)    /* a -> not a (complement)    */  \
  X(Xor,       "xor",       23, 0, 2, 1, Fixed)    /* a b -> a xor b             */  \
  X(Lt,        "lt",        24, 0, 2, 1, Fixed)    /* a b -> a < b ? 1 : 0       */  \
  X(Le,        "le",        25, 0, 2, 1, Fixed)    /* a b -> a <= b              */  \
  X(Eq,        "eq",        26, 0, 2, 1, Fixed)    /* a b -> a = b               */  \
  X(Ne,        "ne",        27, 0, 2, 1, Fixed)    /* a b -> a <> b              */  \
  X(Ge,        "ge",        28, 0, 2, 1, Fixed)    /* a b -> a >= b              */  \
  X(Gt,        "gt",        29, 0, 2, 1, Fixed)    /* a b -> a > b               */  \
  X(LoadCon,   "loadcon",   30, 4, 0, 1, Fixed)    /* -> v   (int32 LE operand)  */  \
  X(Zero,      "zero",      31, 0, 0, 1, Fixed)    /* -> 0                       */  \
  X(One,       "one",       32, 0, 0, 1, Fixed)    /* -> 1                       */  \
  X(MinusOne,  "minusone",  33, 0, 0, 1, Fixed)    /* -> -1                      */  \
  X(Load,      "load",      34, 0, 1, 1, Fixed)    /* o -> S[FP+o]               */  \
  X(Store,     "store",     35, 0, 2, 0, Fixed)    /* o v ->     S[FP+o] := v    */  \
  X(GLoad,     "gload",     36, 0, 1, 1, Fixed)    /* g -> G[g]                  */  \
  X(GStore,    "gstore",    37, 0, 2, 0, Fixed)    /* g v ->     G[g] := v       */  \
  X(CreateObj, "createobj", 38, 0, 1, 1, Fixed)    /* k -> h                     */  \
  X(Method,    "method",    39, 0, 2, 0, Message)  /* m h ->                     */  \
  X(Method2,   "method2",   40, 0, 2, 1, Message)  /* m h -> h (above any result) */ \
  X(LoadC,     "loadc",     41, 1, 0, 1, Fixed)    /* -> v   (int8 operand)      */
// clang-format on

enum class Opcode : uint8_t {
#define VX_OPCODE_ENUM(name, mnemonic, number, operandBytes, pops, pushes, effect) name = number,
  VX_OPCODES(VX_OPCODE_ENUM)
#undef VX_OPCODE_ENUM
};

struct OpcodeInfo {
  std::string_view mnemonic;
  uint8_t number;
  uint8_t operandBytes;  // bytes directly behind the opcode byte
  uint8_t pops;
  uint8_t pushes;
  StackEffect effect;
};

inline constexpr std::array kOpcodeTable = {
#define VX_OPCODE_INFO(name, mnemonic, number, operandBytes, pops, pushes, effect) \
  OpcodeInfo{mnemonic, number, operandBytes, pops, pushes, StackEffect::effect},
    VX_OPCODES(VX_OPCODE_INFO)
#undef VX_OPCODE_INFO
};

inline constexpr int kOpcodeCount = static_cast<int>(kOpcodeTable.size());
static_assert(kOpcodeCount == 42);

constexpr bool OpcodesNumberedInOrder() {
  for (int i = 0; i < kOpcodeCount; ++i)
    if (kOpcodeTable[i].number != i) return false;
  return true;
}
static_assert(OpcodesNumberedInOrder(), "the table is indexed by opcode");

constexpr const OpcodeInfo& InfoOf(Opcode opcode) {
  return kOpcodeTable[static_cast<uint8_t>(opcode)];
}
constexpr std::string_view MnemonicOf(Opcode opcode) { return InfoOf(opcode).mnemonic; }

// The opcode of a mnemonic, compared without regard to case; nothing for an unknown name.
std::optional<Opcode> OpcodeFromName(std::string_view mnemonic);

// The start-up check of the mnemonic lookup: every mnemonic is found and maps back to its own
// opcode. A mismatch is the internal-error halt. Runs once when the program starts and may be
// called again at any time.
void CheckOpcodeTable();

}  // namespace vx
