#include "support/image_builder.h"

#include <stdexcept>

#include "ka/base/memory_stream.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/vxbc_file.h"

namespace vx::test {

ImageBuilder& ImageBuilder::Op(Opcode opcode) {
  // An opcode emitted without its operand would make the following bytes be read as that operand.
  if (InfoOf(opcode).operandBytes != 0)
    throw std::logic_error("ImageBuilder: use LoadCon or LoadC for opcodes with an operand");
  return Byte(static_cast<uint8_t>(opcode));
}

ImageBuilder& ImageBuilder::LoadCon(int32_t value) {
  Byte(static_cast<uint8_t>(Opcode::LoadCon));
  Emit32(value);
  return *this;
}

ImageBuilder& ImageBuilder::LoadC(int8_t value) {
  Byte(static_cast<uint8_t>(Opcode::LoadC));
  return Byte(static_cast<uint8_t>(value));
}

ImageBuilder& ImageBuilder::Push(int32_t value) {
  if (value == 0) return Op(Opcode::Zero);
  if (value == 1) return Op(Opcode::One);
  if (value == -1) return Op(Opcode::MinusOne);
  // 127 still fits the two-byte loadc, while 128 takes the five-byte loadcon.
  if (value >= -128 && value <= 127) return LoadC(static_cast<int8_t>(value));
  return LoadCon(value);
}

ImageBuilder& ImageBuilder::Byte(uint8_t value) {
  image_.push_back(static_cast<char>(value));
  return *this;
}

ImageBuilder::Label ImageBuilder::NewLabel() {
  // The label's id is its index in labels_, so a label is good only for the builder that made it.
  labels_.push_back(-1);
  return Label{static_cast<int>(labels_.size()) - 1};
}

ImageBuilder& ImageBuilder::Bind(Label label) {
  if (labels_.at(label.id) != -1) throw std::logic_error("ImageBuilder: label bound twice");
  labels_[label.id] = Size();
  return *this;
}

ImageBuilder::Label ImageBuilder::Here() {
  const Label label = NewLabel();
  Bind(label);
  return label;
}

ImageBuilder& ImageBuilder::Address(Label label) {
  // The address may still be unknown, so this takes the full loadcon and not Push's shortest form:
  // the patch needs four bytes. The fixup records the offset just after the opcode.
  Byte(static_cast<uint8_t>(Opcode::LoadCon));
  fixups_.push_back({Size(), label.id});
  Emit32(0);
  return *this;
}

ImageBuilder& ImageBuilder::Enter(int32_t arguments, int32_t locals) {
  Push(arguments);
  if (locals > 0) Push(locals).Op(Opcode::ZeroFill);
  return *this;
}

ImageBuilder& ImageBuilder::LoadArgument(int32_t i, int32_t n) {
  // The last argument lies at -12 and earlier ones 4 bytes lower each: of three, argument 3 is at
  // -12 and argument 1 at -20.
  return Push(-12 - 4 * (n - i)).Op(Opcode::Load);
}

ImageBuilder& ImageBuilder::LoadLocal(int32_t j) { return Push(4 * j).Op(Opcode::Load); }

ImageBuilder& ImageBuilder::StoreLocal(int32_t j) {
  // The value is already on top when the address is pushed, so Swap brings the value back above it
  // for Store.
  return Push(4 * j).Op(Opcode::Swap).Op(Opcode::Store);
}

int32_t ImageBuilder::Literal(std::string_view text) {
  // The text goes in at the current position, between instructions, so it belongs where execution
  // does not run into it.
  const int32_t address = Size();
  image_.append(text);
  image_.push_back('\0');
  return address;
}

int32_t ImageBuilder::Global(int32_t initial) {
  const int32_t address = Size();
  Emit32(initial);
  return address;
}

ImageBuilder& ImageBuilder::SetInitRoutine(Label label) {
  initLabel_ = label.id;
  return *this;
}

ImageBuilder& ImageBuilder::SetFinalRoutine(Label label) {
  finalLabel_ = label.id;
  return *this;
}

int32_t ImageBuilder::AddressOf(int id) const {
  const int32_t address = labels_.at(id);
  // Reached for a fixup or a header routine whose label was made with NewLabel but never given to
  // Bind.
  if (address < 0) throw std::logic_error("ImageBuilder: label used but never bound");
  return address;
}

void ImageBuilder::Emit32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) image_.push_back(static_cast<char>(bits >> shift));
}

std::string ImageBuilder::ImageBytes() const {
  // Patches a copy, so the builder can be extended and asked again. An address of 300 becomes the
  // bytes 2C 01 00 00.
  std::string bytes = image_;
  for (const Fixup& fixup : fixups_) {
    const auto address = static_cast<uint32_t>(AddressOf(fixup.id));
    for (int i = 0; i < 4; ++i) bytes[fixup.at + i] = static_cast<char>(address >> (8 * i));
  }
  return bytes;
}

std::string ImageBuilder::FileBytes() const {
  return WriteVxbcFile(initLabel_ < 0 ? 0 : AddressOf(initLabel_),
                       finalLabel_ < 0 ? 0 : AddressOf(finalLabel_), ImageBytes());
}

void ImageBuilder::LoadInto(TVxProcessor& processor) const {
  ka::MemoryStream stream(ImageBytes());
  processor.LoadProgram(stream);
}

}  // namespace vx::test
