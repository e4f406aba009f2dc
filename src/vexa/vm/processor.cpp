#include "vexa/vm/processor.h"

#include <cstring>
#include <limits>

#include "vexa/vm/processor_loop.h"

namespace vx {

namespace {
constexpr uint8_t kPaddingOpcode = 0xFF;
static_assert(kPaddingOpcode >= kOpcodeCount, "padding must fetch as an invalid opcode");
}  // namespace

TVxProcessor::TVxProcessor(TVxStack& stack)
    : stack_(stack),
      image_(kImagePadding, kPaddingOpcode),
      onCreateObject_([](TVxProcessor&, int32_t) { return 0; }),
      onSendMessage_([](TVxProcessor&, int32_t, int32_t) {}),
      onStopRequest_([](TVxProcessor&) {}) {}

// An empty handler does not bring the default back; the loop calls whatever is stored, and an
// empty std::function throws.
void TVxProcessor::SetOnCreateObject(CreateObjectHandler handler) {
  onCreateObject_ = std::move(handler);
}
void TVxProcessor::SetOnSendMessage(SendMessageHandler handler) {
  onSendMessage_ = std::move(handler);
}
void TVxProcessor::SetOnStopRequest(StopRequestHandler handler) {
  onStopRequest_ = std::move(handler);
}

void TVxProcessor::LoadProgram(ka::Stream& stream) {
  const int64_t size = stream.Remaining();
  if (size > std::numeric_limits<int32_t>::max() - kImagePadding) throw ka::EReadError();
  // Reading into a local first keeps the old image if the read throws. A loadcon in the last byte
  // takes its operand from padding bytes 0 to 3, and the next fetch hits byte 4, still padding.
  std::vector<uint8_t> image(static_cast<size_t>(size) + kImagePadding, kPaddingOpcode);
  stream.ReadBuffer(image.data(), size);
  image_ = std::move(image);
  imageSize_ = static_cast<int32_t>(size);
}

std::string_view TVxProcessor::ImagePointer(int32_t address) const {
  if (address < 0 || address >= imageSize_) throw EVxProcessor(EVxProcessor::kBadGlobalRead);
  const auto* start = reinterpret_cast<const char*>(image_.data()) + address;
  // The search stops at imageSize_, before the padding. The returned view points into image_, so
  // the next LoadProgram invalidates it.
  const void* nul = std::memchr(start, 0, static_cast<size_t>(imageSize_ - address));
  if (nul == nullptr) throw EVxProcessor(EVxProcessor::kBadGlobalRead);
  return std::string_view(start, static_cast<const char*>(nul) - start);
}

int32_t TVxProcessor::ReadGlobal(int32_t address) const {
  // In 64 bits an image under 4 bytes gives a negative bound and refuses every address; with 10
  // bytes, address 6 is the last accepted.
  if (address < 0 || int64_t{address} > int64_t{imageSize_} - 4)
    throw EVxProcessor(EVxProcessor::kBadGlobalRead);
  int32_t value;
  std::memcpy(&value, image_.data() + address, 4);
  return value;
}

void TVxProcessor::WriteGlobal(int32_t address, int32_t value) {
  if (address < 0 || int64_t{address} > int64_t{imageSize_} - 4)
    throw EVxProcessor(EVxProcessor::kBadGlobalWrite);
  std::memcpy(image_.data() + address, &value, 4);
}

MachineState TVxProcessor::SaveState() const { return {ip_, fp_, runDepth_, stack_.Size()}; }

// Global cells, the halt flag and the step budget are not part of the state and keep their values.
void TVxProcessor::RestoreState(const MachineState& state) {
  ip_ = state.ip;
  fp_ = state.fp;
  runDepth_ = state.runDepth;
  stack_.SetSize(state.stackSize);
}

bool TVxProcessor::EnterGuardedNesting() {
  if (nesting_ > kMaxNesting) return false;
  ++nesting_;
  return true;
}

void TVxProcessor::GrowStack(int64_t usedBytes, int64_t neededBytes) {
  // The loop holds the stack top in a local, so the stack's own size must be brought up to date
  // before it grows.
  stack_.SetSize(usedBytes);
  stack_.Reserve(neededBytes);
}

void TVxProcessor::ThrowStackError(int32_t code) { throw EVxStack(code); }
void TVxProcessor::ThrowProcessorError(int32_t code) { throw EVxProcessor(code); }

// With 3, three opcodes run and the fourth fetch halts. RunWith picks the counting loop on entry,
// so a run begun without a budget stays uncounted.
void TVxProcessor::SetStepLimit(int64_t steps) {
  stepsLeft_ = steps < 0 ? -1 : steps;
  stepLimitReached_ = false;
}

template void TVxProcessor::RunWith<BoundsChecks::On>(int32_t address);

}  // namespace vx
