/*
 * Turns mnemonics into opcodes through one ordered map, built from the opcode table on first use
 * and only read afterwards. A start-up check sends each table entry through that same map.
 */
#include "vexa/vm/opcodes.h"

#include <map>
#include <string>

#include "ka/internal_check.h"
#include "platform/text/ansi_text.h"

namespace vx {

namespace {

using MnemonicLookup = std::map<std::string, Opcode, plat::AnsiLessText>;

MnemonicLookup BuildLookup() {
  MnemonicLookup lookup;
  // emplace keeps the first of two equal keys, so mnemonics differing only in case would leave the
  // later one mapped to the earlier number, which CheckOpcodeTable detects.
  for (const OpcodeInfo& info : kOpcodeTable)
    lookup.emplace(std::string(info.mnemonic), static_cast<Opcode>(info.number));
  return lookup;
}

const MnemonicLookup& Lookup() {
  static const MnemonicLookup lookup = BuildLookup();
  return lookup;
}

// The lookup is checked when the program starts, as the table's own unit initialisation.
[[maybe_unused]] const bool checkedAtStart = (CheckOpcodeTable(), true);

}  // namespace

std::optional<Opcode> OpcodeFromName(std::string_view mnemonic) {
  const auto found = Lookup().find(std::string(mnemonic));
  if (found == Lookup().end()) return std::nullopt;
  return found->second;
}

void CheckOpcodeTable() {
  for (int i = 0; i < kOpcodeCount; ++i) {
    const std::optional<Opcode> opcode = OpcodeFromName(kOpcodeTable[i].mnemonic);
    ka::InternalCheck(opcode.has_value() && static_cast<int>(*opcode) == i);
  }
}

}  // namespace vx
