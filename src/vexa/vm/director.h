#pragma once

// The director wires the stack machine to the object manager and starts the course program: it
// owns the value stack and the object manager, creates the processor, answers the processor's
// three callbacks, loads the VXBC image and runs its init routine.
//
// The director must not be freed while bytecode runs (a quit or a `stop` can arrive inside
// nested runs); its owner frees it through ReleaseDirector, which waits until the outermost
// guarded entry has returned.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "ka/base/exception.h"
#include "vexa/vm/context.h"
#include "vexa/vm/object_manager_interface.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/stack.h"
#include "vexa/vm/start_environment.h"

namespace vx {

// The current directory could not be changed to the existing media directory.
class EInOutError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

inline constexpr int32_t kStackInitialCapacity = 32768;
inline constexpr int32_t kStackMaximum = 1048576;
inline constexpr int32_t kStackGrowthStep = 32768;

inline constexpr std::string_view kCourseBytecodeName = "bytecode.bin";
inline constexpr std::string_view kBuiltinBytecodeName = "BYTECODE_BIN";
inline constexpr std::string_view kChangeDirectoryErrorText =
    "I/O error: cannot change to the media directory ";

class TVxDirector {
 public:
  using StopHandler = std::function<void(TVxDirector& sender)>;

  // The environment must outlive the director.
  TVxDirector(TVxView* view, const ObjectManagerFactory& createObjectManager,
              StartEnvironment& environment);
  ~TVxDirector();
  TVxDirector(const TVxDirector&) = delete;
  TVxDirector& operator=(const TVxDirector&) = delete;

  // Makes the media directory current when it exists, loads "bytecode.bin" from the resources
  // when they have one (else the built-in "BYTECODE_BIN") and runs the init routine to its end.
  // Every failure ends the program with its report (BytecodeEntry::Startup).
  void Start();

  // Fired when `stop` has run the final routine; the handler may release the director.
  void SetOnStop(StopHandler handler) { onStop_ = std::move(handler); }

  TVxProcessor& Processor() { return *processor_; }
  TVxStack& Stack() { return *stack_; }
  ObjectManagerInterface& ObjectManager() { return *objectManager_; }
  const TVxContext& Context() const { return context_; }
  int32_t InitRoutine() const { return initRoutine_; }
  int32_t FinalRoutine() const { return finalRoutine_; }

 private:
  void LoadBytecode();
  void HandleStopRequest();

  StartEnvironment& environment_;
  // Declared in the order of creation, so that they go in reverse: objects, processor, stack.
  std::unique_ptr<TVxStack> stack_;
  std::unique_ptr<TVxProcessor> processor_;
  TVxContext context_;
  std::unique_ptr<ObjectManagerInterface> objectManager_;
  int32_t initRoutine_ = 0;
  int32_t finalRoutine_ = 0;
  bool stopping_ = false;
  StopHandler onStop_;
};

// Frees the director now when no bytecode runs, else once the outermost guarded entry has
// returned: every active run has ended by then (the quit flag or the halt after `stop`).
void ReleaseDirector(std::unique_ptr<TVxDirector> director);

}  // namespace vx
