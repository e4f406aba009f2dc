// Runs arbitrary VXBC files through the director with an instruction budget, against an object
// manager that pops, pushes, reads literals, fails and starts nested guarded runs as real
// message handlers do. Any crash, sanitizer report, read outside the image or leak is a finding;
// the machine's own errors are expected.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ka/base/memory_stream.h"
#include "ka/code_exception.h"
#include "ka/internal_check.h"
#include "platform/dialogs/dialogs.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/director.h"
#include "vexa/vm/quit.h"

namespace {

constexpr int64_t kStepBudget = 200000;
constexpr int kMaxNesting = 4;

// The halt (a negative zerofill count) leaves the run like any error instead of ending the
// fuzzer.
struct HaltReached {};
[[noreturn]] void ThrowHalt(std::string_view) { throw HaltReached{}; }

class SilentDialogs : public plat::Dialogs {
 public:
  void ShowMessageBox(plat::BoxKind, std::string_view) override {}
  bool AskYesNo(plat::BoxKind, std::string_view) override { return false; }
  int ShowChoiceBox(std::string_view, std::string_view, plat::BoxPosition,
                    std::string_view) override {
    return 0;
  }
  bool ShowStatusBox(std::string_view, std::string_view) override { return false; }
  bool HideStatusBox() override { return false; }
};

class FuzzObjects : public vx::ObjectManagerInterface {
 public:
  explicit FuzzObjects(const vx::TVxContext& context) : context_(context) {}

  int32_t CreateObject(int32_t classIndex) override { return classIndex < 0 ? 0 : ++lastHandle_; }

  void SendMsg(int32_t handle, int32_t messageIndex) override {
    vx::TVxStack& stack = *context_.stack;
    vx::TVxProcessor& processor = *context_.processor;
    switch (static_cast<uint32_t>(messageIndex) % 8) {
      case 1:  // takes the text of a literal, as String message 1 does
        literalBytes_ += processor.ImagePointer(stack.Pop()).size();
        break;
      case 2:  // one argument, one result
        stack.Push(stack.Pop() ^ handle);
        break;
      case 3:  // an event routine run from native code, nested
        if (nesting_ < kMaxNesting) {
          const int32_t routine = stack.Pop();
          ++nesting_;
          vx::RunGuarded(processor, [&] {
            stack.Push(handle);
            processor.Run(routine);
          });
          --nesting_;
        }
        break;
      case 4:
        throw ka::EKaCodeException(99);
      case 5:
        vx::RequestQuit();
        break;
      default:
        break;
    }
  }

  void DestroyAllObjects() override { lastHandle_ = 0; }

 private:
  vx::TVxContext context_;
  int32_t lastHandle_ = 0;
  int nesting_ = 0;
  size_t literalBytes_ = 0;
};

class FuzzEnvironment : public vx::StartEnvironment {
 public:
  FuzzEnvironment(const uint8_t* data, size_t size)
      : file_(reinterpret_cast<const char*>(data), size) {}

  std::string MediaDirectory() override { return {}; }
  bool DirectoryExists(std::string_view) override { return false; }
  bool SetCurrentDirectory(std::string_view) override { return false; }
  bool ResourceExists(std::string_view) override { return false; }
  std::unique_ptr<ka::Stream> OpenResource(std::string_view) override { return nullptr; }
  std::unique_ptr<ka::Stream> OpenBuiltinResource(std::string_view) override {
    return std::make_unique<ka::MemoryStream>(file_);
  }

 private:
  std::string file_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentDialogs dialogs;
  plat::InstallDialogs(&dialogs);
  vx::SetProgramExitForTesting([](int) {});
  ka::SetInternalErrorHandlerForTesting(ThrowHalt);

  FuzzEnvironment environment(data, size);
  auto director = std::make_unique<vx::TVxDirector>(
      nullptr, [](const vx::TVxContext& context) { return std::make_unique<FuzzObjects>(context); },
      environment);
  director->Processor().SetStepLimit(kStepBudget);
  vx::TVxDirector* running = director.get();
  running->SetOnStop([&director](vx::TVxDirector&) { vx::ReleaseDirector(std::move(director)); });
  running->Start();
  // An event after start-up, as the message loop would deliver it.
  if (director) {
    vx::RunGuarded(director->Processor(), [&] {
      director->Stack().Push(0);
      director->Processor().Run(director->FinalRoutine());
    });
  }
  vx::ReleaseDirector(std::move(director));
  vx::ClearQuitRequestForTesting();
  return 0;
}
