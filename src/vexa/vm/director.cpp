#include "vexa/vm/director.h"

#include <string>

#include "ka/internal_check.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/vxbc_file.h"

namespace vx {

namespace {

constexpr std::string_view kFreedWhileRunningReason = "TVxDirector: freed while bytecode runs";

}  // namespace

TVxDirector::TVxDirector(TVxView* view, const ObjectManagerFactory& createObjectManager,
                         StartEnvironment& environment)
    : environment_(environment),
      stack_(std::make_unique<TVxStack>(kStackInitialCapacity, kStackMaximum, kStackGrowthStep)),
      processor_(std::make_unique<TVxProcessor>(*stack_)) {
  // The callbacks look up objectManager_ when they are called, so they can be set before it
  // exists; the factory needs the processor first, through the context.
  processor_->SetOnCreateObject([this](TVxProcessor&, int32_t classIndex) {
    return objectManager_->CreateObject(classIndex);
  });
  processor_->SetOnSendMessage([this](TVxProcessor&, int32_t handle, int32_t messageIndex) {
    objectManager_->SendMsg(handle, messageIndex);
  });
  processor_->SetOnStopRequest([this](TVxProcessor&) { HandleStopRequest(); });
  context_ = TVxContext{processor_.get(), stack_.get(), view};
  objectManager_ = createObjectManager(context_);
  ka::InternalCheck(objectManager_ != nullptr);
}

TVxDirector::~TVxDirector() {
  // A run still active would return into a freed processor and stack.
  ka::InternalCheck(!BytecodeActive(), kFreedWhileRunningReason);
  // Every script object goes while the machine it may still touch exists.
  objectManager_->DestroyAllObjects();
  objectManager_.reset();
}

void TVxDirector::Start() {
  RunGuarded(
      *processor_,
      [this] {
        const std::string mediaDirectory = environment_.MediaDirectory();
        // A missing media directory is skipped and the current one stays; one that exists but
        // cannot be entered is an error.
        if (environment_.DirectoryExists(mediaDirectory) &&
            !environment_.SetCurrentDirectory(mediaDirectory))
          throw EInOutError(std::string(kChangeDirectoryErrorText) + mediaDirectory);
        LoadBytecode();
        processor_->Run(initRoutine_);
      },
      BytecodeEntry::Startup);
}

void TVxDirector::LoadBytecode() {
  std::unique_ptr<ka::Stream> stream = environment_.ResourceExists(kCourseBytecodeName)
                                           ? environment_.OpenResource(kCourseBytecodeName)
                                           : environment_.OpenBuiltinResource(kBuiltinBytecodeName);
  ka::InternalCheck(stream != nullptr);
  // Only the routines count: the image is the rest of the stream whatever the header says.
  const VxbcHeader header = ReadVxbcHeader(*stream);
  initRoutine_ = header.initRoutine;
  finalRoutine_ = header.finalRoutine;
  processor_->LoadProgram(*stream);
}

void TVxDirector::HandleStopRequest() {
  // A `stop` inside the final routine only ends that run.
  if (stopping_) return;
  // Set before the final routine runs and never cleared, so a nested or later request returns at
  // once.
  stopping_ = true;
  processor_->Run(finalRoutine_);
  processor_->Halt();
  // Comes last, because the handler may release the director; no member is touched after it.
  if (onStop_) onStop_(*this);
}

void ReleaseDirector(std::unique_ptr<TVxDirector> director) {
  // std::function needs a copyable callable, so the unique_ptr is turned into a shared_ptr for the
  // capture.
  DeferUntilOutsideBytecode([released = std::shared_ptr<TVxDirector>(
                                 std::move(director))]() mutable { released.reset(); });
}

}  // namespace vx
