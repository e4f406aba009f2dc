#pragma once

// The stack machine that runs the course program: a VXBC image (code, global cells and string
// literals in one byte array) executed on a TVxStack. It knows nothing of script objects; it
// reaches the rest of the engine only through its three callbacks.
//
// Calling convention shared by bytecode and native callers: push the arguments in source order,
// then Run the routine. Its first instruction pushes its argument count, which lands at FP; the
// caller's IP and FP lie at FP-8 and FP-4, the last argument at FP-12, the result cell at FP+4.
// `return` removes the arguments, `returnval` replaces them by one result cell.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "ka/base/stream.h"
#include "ka/code_exception.h"
#include "vexa/vm/stack.h"

namespace vx {

class EVxProcessor : public ka::EKaCodeException {
 public:
  using ka::EKaCodeException::EKaCodeException;

  // An opcode byte above 41, and every fetch of an opcode or operand outside the image.
  static constexpr int32_t kBadOpcode = 10;
  static constexpr int32_t kDivisionByZero = 11;
  // gload outside the image, and a literal that does not end inside it.
  static constexpr int32_t kBadGlobalRead = 16;
  static constexpr int32_t kBadGlobalWrite = 17;
};

// What a run changes of the machine; native entries save it to put it back after an error.
struct MachineState {
  int32_t ip = 0;
  int32_t fp = 0;
  int32_t runDepth = 0;
  int32_t stackSize = 0;
  bool operator==(const MachineState&) const = default;
};

// The benchmark's floor is the same loop without its bounds checks; programs only ever use On.
enum class BoundsChecks { On, Off };

class TVxProcessor {
 public:
  // createobj: the handle of a new object of the class (0 for none).
  using CreateObjectHandler = std::function<int32_t(TVxProcessor& sender, int32_t classIndex)>;
  // method and method2: the handler works on the same stack, popping the arguments that the
  // bytecode pushed before the message index and pushing at most one result.
  using SendMessageHandler =
      std::function<void(TVxProcessor& sender, int32_t handle, int32_t messageIndex)>;
  // stop: called before the current run ends.
  using StopRequestHandler = std::function<void(TVxProcessor& sender)>;

  // The stack is not owned and must outlive the processor. Until the owner assigns them, the
  // callbacks create no object (handle 0) and ignore messages and stop requests.
  explicit TVxProcessor(TVxStack& stack);
  TVxProcessor(const TVxProcessor&) = delete;
  TVxProcessor& operator=(const TVxProcessor&) = delete;

  void SetOnCreateObject(CreateObjectHandler handler);
  void SetOnSendMessage(SendMessageHandler handler);
  void SetOnStopRequest(StopRequestHandler handler);

  // Discards the current image and takes a copy of the stream from its position to its end.
  // Must not be called while a run is active.
  void LoadProgram(ka::Stream& stream);

  // Executes from the address until the routine entered there returns, `stop` ends it, the quit
  // flag is set or the processor halts. Returns at once, pushing nothing, when the quit flag is
  // already set or the processor has halted. An error leaves the machine (IP, FP, run depth and
  // stack size) as it was when this call began, and propagates. A run nested as deep as the
  // bound allows (Nesting) fails with EVxStack 0 before it begins.
  void Run(int32_t address) { RunWith<BoundsChecks::On>(address); }

  template <BoundsChecks checks>
  void RunWith(int32_t address);

  // The NUL-terminated literal at the address, without its NUL; EVxProcessor 16 unless the
  // address and the terminating NUL lie inside the image.
  std::string_view ImagePointer(int32_t address) const;

  // The 32-bit global cell at any image address with 0 <= address <= image length - 4
  // (EVxProcessor 16 or 17 otherwise).
  int32_t ReadGlobal(int32_t address) const;
  void WriteGlobal(int32_t address, int32_t value);

  int32_t ImageSize() const { return imageSize_; }
  int32_t IP() const { return ip_; }
  int32_t FP() const { return fp_; }
  int32_t RunDepth() const { return runDepth_; }
  TVxStack& Stack() { return stack_; }

  MachineState SaveState() const;
  void RestoreState(const MachineState& state);

  // Native nesting. Bytecode that native code starts while bytecode runs nests on the native
  // stack: a run that a message handler starts (a scene-script command, an end routine,
  // callProc), a guarded entry made by a message loop that bytecode opened (a box, a pump of
  // pending messages). `call` does not nest natively. Every run and every guarded entry counts
  // while it lasts, and one bound on the count, whatever path the nesting takes, fails a
  // nesting without end with the stack's overflow error (EVxStack 0, as deep recursion through
  // `call` fails) long before the native stack runs out. The costliest paths take about 1 KiB
  // of native stack per count in the optimised build and 8 KiB in the sanitizer build, whose
  // run loop alone needs 4 KiB: the bound keeps even those to half of an 8 MiB stack.
  static constexpr int32_t kMaxNesting = 500;
  int32_t Nesting() const { return nesting_; }
  // For the guard (bytecode_guard.h). A run is refused at the bound, a guarded entry only beyond
  // it: the one entry above the bound still reports, as the run it starts fails with the
  // overflow and its own box says so, while an entry from that box's message loop is refused
  // (false), so that the report cannot nest itself again.
  bool EnterGuardedNesting();
  void LeaveGuardedNesting() { --nesting_; }

  // Ends every active run at its next instruction, and every later run at once, as the quit
  // flag does for the whole process. The director halts the machine once `stop` has run the
  // final routine, so that nothing continues on a program that is being torn down.
  void Halt() { halted_ = true; }
  bool Halted() const { return halted_; }

  // An instruction budget for tests and fuzzing: once `steps` more opcodes have executed, the
  // processor halts. Negative: no budget (the default).
  void SetStepLimit(int64_t steps);
  int64_t StepsLeft() const { return stepsLeft_; }
  bool StepLimitReached() const { return stepLimitReached_; }

 private:
  template <BoundsChecks checks, bool budget>
  void Execute(int32_t address);

  // The run loop's slow paths, out of line so that its locals stay in registers.
  [[gnu::cold, gnu::noinline]] void GrowStack(int64_t usedBytes, int64_t neededBytes);
  [[noreturn, gnu::cold, gnu::noinline]] static void ThrowStackError(int32_t code);
  [[noreturn, gnu::cold, gnu::noinline]] static void ThrowProcessorError(int32_t code);

  static constexpr int kImagePadding = 8;

  TVxStack& stack_;
  // The image followed by kImagePadding bytes of an invalid opcode: running off the end of the
  // code fetches one of them and fails like any invalid opcode, without a check per fetch.
  std::vector<uint8_t> image_;
  int32_t imageSize_ = 0;
  int32_t ip_ = 0;
  int32_t fp_ = 0;
  int32_t runDepth_ = 0;
  int32_t nesting_ = 0;
  bool halted_ = false;
  int64_t stepsLeft_ = -1;
  bool stepLimitReached_ = false;
  CreateObjectHandler onCreateObject_;
  SendMessageHandler onSendMessage_;
  StopRequestHandler onStopRequest_;
};

// The one checked loop, instantiated in processor.cpp.
extern template void TVxProcessor::RunWith<BoundsChecks::On>(int32_t address);

}  // namespace vx
