/*
 * Appends machine code to a buffer while modelling the stack height and whether control can reach
 * the current point. Each emitted opcode adjusts the height by its table entry, and labels record
 * the height expected at them, so a generator mistake throws a logic_error instead of yielding a
 * broken image. An address operand is written as zero with a relocation that marks where the real
 * value belongs. An unconditional jump is held back until the next label or the routine's end
 * shows whether it is needed.
 */
#include "emitter.h"

#include <stdexcept>

namespace vxc {

namespace {

using vx::Opcode;

[[noreturn]] void InternalError(const RoutineInfo* routine, const std::string& what) {
  throw std::logic_error("internal error of the compiler in routine '" +
                         (routine ? routine->name : std::string("?")) + "': " + what);
}

}  // namespace

void Emitter::BeginRoutine(const RoutineInfo& routine) {
  routine_ = &routine;
  height_ = 0;
  reachable_ = true;
}

void Emitter::EndRoutine() {
  if (reachable_) InternalError(routine_, "the code falls off the end of the routine");
  Flush();
  routine_ = nullptr;
}

Emitter::Label Emitter::NewLabel() {
  labels_.emplace_back();
  return Label{static_cast<int>(labels_.size()) - 1};
}

// The first arrival at a label, by jump or by falling into it, fixes its height; every later one
// must match.
void Emitter::Arrive(Label label) {
  LabelState& state = labels_.at(static_cast<size_t>(label.id));
  if (state.height && *state.height != height_)
    InternalError(routine_, "stack height " + std::to_string(height_) +
                                " at a jump to a label expecting " + std::to_string(*state.height));
  state.height = height_;
}

void Emitter::Bind(Label label) {
  // A jump to the label bound right here would only lead to the next instruction, so it is
  // dropped. Any other pending jump must be written before the label takes its address.
  if (pendingJump_ && pendingJump_->id == label.id) {
    pendingJump_.reset();
  } else {
    Flush();
  }
  LabelState& state = labels_.at(static_cast<size_t>(label.id));
  if (state.address >= 0) InternalError(routine_, "label bound twice");
  state.address = Here();
  if (reachable_) {
    // After a jump, code becomes reachable again only if an earlier jump or branch recorded a
    // height for this label, and that height is taken over.
    Arrive(label);
  } else if (state.height) {
    height_ = *state.height;
    reachable_ = true;
  }
}

int32_t Emitter::AddressOf(Label label) const {
  return labels_.at(static_cast<size_t>(label.id)).address;
}

// Writes the bytes directly, because reachable_ is already false by now and Opcode would throw.
// The height needs no change, as the two opcodes cancel out.
void Emitter::Flush() {
  if (!pendingJump_) return;
  const Label target = *pendingJump_;
  pendingJump_.reset();
  Byte(static_cast<uint8_t>(Opcode::LoadCon));
  Relocation relocation;
  relocation.kind = Relocation::Kind::Label;
  relocation.label = target.id;
  relocation.at = Here();
  relocations_.push_back(relocation);
  Word(0);
  Byte(static_cast<uint8_t>(Opcode::Jump));
}

void Emitter::Byte(uint8_t byte) { code_.push_back(static_cast<char>(byte)); }

void Emitter::Word(int32_t value) {
  const uint32_t u = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(u >> shift));
}

void Emitter::Opcode(vx::Opcode opcode) {
  if (!reachable_) InternalError(routine_, "unreachable code emitted");
  Byte(static_cast<uint8_t>(opcode));
}

// The extra counts cover what the table cannot know, such as the arguments and results of a
// particular call.
void Emitter::Effect(vx::Opcode opcode, int morePops, int morePushes) {
  const vx::OpcodeInfo& info = vx::InfoOf(opcode);
  Adjust(info.pops + morePops, info.pushes + morePushes);
}

void Emitter::Adjust(int pops, int pushes) {
  if (height_ < pops) InternalError(routine_, "an opcode pops below the frame");
  height_ += pushes - pops;
}

void Emitter::Op(vx::Opcode opcode) {
  const vx::OpcodeInfo& info = vx::InfoOf(opcode);
  if (info.effect != vx::StackEffect::Fixed || info.operandBytes != 0)
    InternalError(routine_, "opcode " + std::string(info.mnemonic) + " needs its own emitter call");
  Opcode(opcode);
  Effect(opcode);
}

// Picks the shortest form: 0, 1 and -1 take one byte, 100 takes two with LoadC, and 200 takes five
// with LoadCon.
void Emitter::Push(int32_t value) {
  switch (value) {
    case 0: return Op(Opcode::Zero);
    case 1: return Op(Opcode::One);
    case -1: return Op(Opcode::MinusOne);
    default: break;
  }
  const vx::Opcode opcode = value >= -128 && value <= 127 ? Opcode::LoadC : Opcode::LoadCon;
  Opcode(opcode);
  if (opcode == Opcode::LoadC) {
    Byte(static_cast<uint8_t>(static_cast<int8_t>(value)));
  } else {
    Word(value);
  }
  Effect(opcode);
}

void Emitter::PushAddress(Relocation relocation) {
  Opcode(Opcode::LoadCon);
  // Taken after the opcode byte, so the relocation names the operand and not the instruction.
  relocation.at = Here();
  relocations_.push_back(std::move(relocation));
  Word(0);
  Effect(Opcode::LoadCon);
}

void Emitter::PushLabel(Label label) {
  Relocation relocation;
  relocation.kind = Relocation::Kind::Label;
  relocation.label = label.id;
  PushAddress(relocation);
}

void Emitter::Jump(Label target) {
  if (!reachable_) InternalError(routine_, "unreachable code emitted");
  Flush();
  // loadcon pushes the target, jump pops it: the height at the target is the height here.
  static_assert(vx::InfoOf(Opcode::LoadCon).pushes == vx::InfoOf(Opcode::Jump).pops &&
                vx::InfoOf(Opcode::Jump).pushes == 0);
  Arrive(target);
  pendingJump_ = target;
  reachable_ = false;
}

void Emitter::Branch(bool jumpWhen, Label target) {
  PushLabel(target);
  const vx::Opcode opcode = jumpWhen ? Opcode::BrTrue : Opcode::BrFalse;
  Opcode(opcode);
  Effect(opcode);
  // Comes after Effect, so the label expects the height with the branch's operands already popped.
  Arrive(target);
}

void Emitter::Call(int arguments, int results) {
  Opcode(Opcode::Call);
  Effect(Opcode::Call, arguments, results);
}

void Emitter::Send(int arguments, int results, bool keepHandle) {
  const vx::Opcode opcode = keepHandle ? Opcode::Method2 : Opcode::Method;
  Opcode(opcode);
  Effect(opcode, arguments, results);
}

void Emitter::ZeroCells(int32_t count) {
  // Up to three cells, one zero each is as short as a count and zerofill, and quicker.
  if (count <= 3) {
    for (int32_t i = 0; i < count; ++i) Op(Opcode::Zero);
    return;
  }
  // For five cells this pushes 5, and ZeroFill is then counted as pushing five.
  Push(count);
  Opcode(Opcode::ZeroFill);
  Effect(Opcode::ZeroFill, 0, count);
}

void Emitter::Return(bool withValue) {
  Opcode(withValue ? Opcode::ReturnVal : Opcode::Return);
  reachable_ = false;
}

void Emitter::Unreachable() { reachable_ = false; }

// A second mark at the same address replaces the first, so an address keeps only its latest source
// position.
void Emitter::MarkLine(const SourceLocation& at) {
  if (!lines_.empty() && lines_.back().address == Here()) {
    lines_.back().at = at;
    return;
  }
  lines_.push_back(LineMark{Here(), at});
}

}  // namespace vxc
