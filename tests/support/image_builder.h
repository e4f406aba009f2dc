#pragma once

// Writes VXBC images for tests: opcodes from the one opcode table, loadcon/loadc operands, labels
// with forward references, NUL-terminated literals and global cells, and the file's header with
// the init and final routines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexa/vm/opcodes.h"

namespace vx {
class TVxProcessor;
}

namespace vx::test {

class ImageBuilder {
 public:
  struct Label {
    int id;
  };

  // Emits one opcode; loadcon and loadc take their operands from LoadCon and LoadC.
  ImageBuilder& Op(Opcode opcode);
  ImageBuilder& LoadCon(int32_t value);
  ImageBuilder& LoadC(int8_t value);
  // Pushes a constant with the shortest form: zero, one, minusone, loadc or loadcon.
  ImageBuilder& Push(int32_t value);
  // A raw byte, for images that break the rules on purpose.
  ImageBuilder& Byte(uint8_t value);

  Label NewLabel();
  // Binds the label to the current address; every reference to it, earlier or later, gets it.
  ImageBuilder& Bind(Label label);
  Label Here();
  // loadcon with the label's address.
  ImageBuilder& Address(Label label);
  ImageBuilder& Jump(Label label) { return Address(label).Op(Opcode::Jump); }
  ImageBuilder& BrFalse(Label label) { return Address(label).Op(Opcode::BrFalse); }
  ImageBuilder& BrTrue(Label label) { return Address(label).Op(Opcode::BrTrue); }
  ImageBuilder& Call(Label label) { return Address(label).Op(Opcode::Call); }

  // A routine's prologue: its argument count, then `locals` zero cells (the first is the
  // result cell at FP+4).
  ImageBuilder& Enter(int32_t arguments, int32_t locals = 0);
  // Argument i of n (1 = pushed first) and local j (1 = the result cell) onto the stack.
  ImageBuilder& LoadArgument(int32_t i, int32_t n);
  ImageBuilder& LoadLocal(int32_t j);
  // Pops the top cell into local j.
  ImageBuilder& StoreLocal(int32_t j);

  // Data at the current address; both return that address.
  int32_t Literal(std::string_view text);
  int32_t Global(int32_t initial = 0);

  int32_t Size() const { return static_cast<int32_t>(image_.size()); }
  // The address a label is bound to.
  int32_t AddressOf(Label label) const { return AddressOf(label.id); }

  ImageBuilder& SetInitRoutine(Label label);
  ImageBuilder& SetFinalRoutine(Label label);

  // The image alone (what the processor loads) and the whole file with its header.
  std::string ImageBytes() const;
  std::string FileBytes() const;

  // Loads the image into a processor.
  void LoadInto(TVxProcessor& processor) const;

 private:
  struct Fixup {
    int32_t at;
    int id;
  };
  int32_t AddressOf(int id) const;
  void Emit32(int32_t value);

  std::string image_;
  std::vector<int32_t> labels_;  // -1 while unbound
  std::vector<Fixup> fixups_;
  int initLabel_ = -1;
  int finalLabel_ = -1;
};

}  // namespace vx::test
