#pragma once

// Writes the code of all routines into one buffer and keeps the books on the value stack: the
// height of the current routine's stack, in cells above its frame pointer, after every opcode.
// The stack effect of each opcode comes from the machine's opcode table. Every label records
// the height that jumps and fall-through bring to it, and all of them must agree; code after an
// unconditional jump or a return is unreachable until a label that something jumps to is bound.
// A disagreement is a fault of the compiler and stops it with an internal error.
//
// Addresses of routines, globals and literals are not known until the layout: the emitter
// writes 4-byte loadcon operands for them and records relocations.
//
// An unconditional jump is written only when the next code is known: a jump to the label bound
// right behind it is dropped (a return at the end of a routine, say).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program.h"
#include "vexa/vm/opcodes.h"

namespace vxc {

struct Relocation {
  enum class Kind { Label, Routine, Global, Table, Literal };
  int32_t at = 0;  // offset of the 4-byte operand
  Kind kind = Kind::Label;
  int label = -1;
  const RoutineInfo* routine = nullptr;
  const GlobalInfo* global = nullptr;
  const TableInfo* table = nullptr;
  int32_t addend = 0;  // bytes added to a global's or table's address
  int module = 0;      // Literal: the module whose literals hold the text
  std::string text;    // Literal
};

// The start of the code for one source statement, for the listing.
struct LineMark {
  int32_t address;
  SourceLocation at;
};

class Emitter {
 public:
  struct Label {
    int id = -1;
  };

  // A routine starts at height 0, where its frame pointer points.
  void BeginRoutine(const RoutineInfo& routine);
  void EndRoutine();

  Label NewLabel();
  // Binds the label here. Code after it is reachable when the code before it falls through or
  // something jumps to it.
  void Bind(Label label);
  int32_t AddressOf(Label label) const;

  // An opcode with a fixed stack effect.
  void Op(vx::Opcode opcode);
  // The shortest push of a constant: zero, one, minusone, loadc or loadcon.
  void Push(int32_t value);
  void PushAddress(Relocation relocation);  // loadcon with a relocated operand
  void PushLabel(Label label);

  void Jump(Label target);
  // Pops the condition: brtrue (jumpWhen true) or brfalse.
  void Branch(bool jumpWhen, Label target);
  // After the target address: call a routine that takes `arguments` cells and leaves `results`.
  void Call(int arguments, int results);
  // After the arguments, the message number and the handle: method or method2.
  void Send(int arguments, int results, bool keepHandle);
  void ZeroCells(int32_t count);
  // return or returnval; afterwards the code is unreachable.
  void Return(bool withValue);
  // A message that never returns: the code after it is unreachable.
  void Unreachable();

  int Height() const { return height_; }
  bool Reachable() const { return reachable_; }
  int32_t Here() const { return static_cast<int32_t>(code_.size()); }
  void MarkLine(const SourceLocation& at);

  const std::string& Code() const { return code_; }
  const std::vector<Relocation>& Relocations() const { return relocations_; }
  const std::vector<LineMark>& Lines() const { return lines_; }

 private:
  struct LabelState {
    int32_t address = -1;
    std::optional<int> height;
  };

  void Flush();  // writes the jump that waits to be written
  void Byte(uint8_t byte);
  void Word(int32_t value);
  void Opcode(vx::Opcode opcode);
  void Adjust(int pops, int pushes);
  // The opcode's cells from the opcode table, and those the callee or handler moves.
  void Effect(vx::Opcode opcode, int morePops = 0, int morePushes = 0);
  void Arrive(Label label);  // records the current height as the label's

  std::string code_;
  std::vector<Relocation> relocations_;
  std::vector<LabelState> labels_;
  std::vector<LineMark> lines_;
  int height_ = 0;
  bool reachable_ = false;
  std::optional<Label> pendingJump_;
  const RoutineInfo* routine_ = nullptr;
};

}  // namespace vxc
