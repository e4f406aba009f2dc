/*
 * Checks the opcode table by name, number and operand size, which have to agree with the bytecode
 * image format.
 */
#include "vexa/vm/opcodes.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

TEST(OpcodeTable, EveryMnemonicMapsBackToItsOpcode) {
  for (const OpcodeInfo& info : kOpcodeTable) {
    const std::optional<Opcode> opcode = OpcodeFromName(info.mnemonic);
    // Asserted, not just expected, because the next line dereferences the optional and must not do
    // so when it is empty.
    ASSERT_TRUE(opcode.has_value()) << info.mnemonic;
    EXPECT_EQ(static_cast<int>(*opcode), info.number) << info.mnemonic;
  }
}

TEST(OpcodeTable, LookupIgnoresCase) {
  EXPECT_EQ(OpcodeFromName("RETURNVAL"), Opcode::ReturnVal);
  EXPECT_EQ(OpcodeFromName("LoadCon"), Opcode::LoadCon);
  EXPECT_EQ(OpcodeFromName("mEtHoD2"), Opcode::Method2);
}

TEST(OpcodeTable, UnknownNamesAreNotFound) {
  EXPECT_FALSE(OpcodeFromName("").has_value());
  EXPECT_FALSE(OpcodeFromName("nop").has_value());
  // The trailing space counts, so names are matched whole and not trimmed.
  EXPECT_FALSE(OpcodeFromName("load ").has_value());
}

TEST(OpcodeTable, OperandsAndNumbersFollowTheImageFormat) {
  EXPECT_EQ(kOpcodeCount, 42);
  EXPECT_EQ(MnemonicOf(Opcode::Stop), "stop");
  EXPECT_EQ(MnemonicOf(Opcode::LoadC), "loadc");
  EXPECT_EQ(static_cast<int>(Opcode::LoadCon), 30);
  EXPECT_EQ(static_cast<int>(Opcode::Method2), 40);
  for (const OpcodeInfo& info : kOpcodeTable) {
    // Only loadcon, with 4 bytes, and loadc, with 1, carry an operand; the others have none.
    const int expected = info.mnemonic == "loadcon" ? 4 : info.mnemonic == "loadc" ? 1 : 0;
    EXPECT_EQ(info.operandBytes, expected) << info.mnemonic;
  }
}

}  // namespace
}  // namespace vx
