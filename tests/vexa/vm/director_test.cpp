#include "vexa/vm/director.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ka/base/memory_stream.h"
#include "support/recording_dialogs.h"
#include "support/image_builder.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/quit.h"
#include "vexa/vm/vxbc_file.h"

namespace vx {
namespace {

using test::ImageBuilder;

// Records what the director asks of the object manager. Message 5 runs the routine at the
// address on top of the stack under a guard, as an event handler would.
class FakeObjectManager : public ObjectManagerInterface {
 public:
  // Lives outside the fake because the director owns the manager and destroys it; the destructor's
  // mark in managerGone has to stay readable afterwards.
  struct Log {
    std::vector<int32_t> created;
    std::vector<std::pair<int32_t, int32_t>> messages;
    int destroyAll = 0;
    bool managerGone = false;
    std::function<void(int32_t message)> onMessage;
  };

  FakeObjectManager(const TVxContext& context, Log& log) : context_(context), log_(log) {}
  ~FakeObjectManager() override { log_.managerGone = true; }

  int32_t CreateObject(int32_t classIndex) override {
    log_.created.push_back(classIndex);
    // The size is read after the push, so the first object gets handle 101, which can't be
    // mistaken for the handle 0 the programs also use.
    return 100 + static_cast<int32_t>(log_.created.size());
  }
  void SendMsg(int32_t handle, int32_t messageIndex) override {
    log_.messages.push_back({handle, messageIndex});
    // Runs before the handling of message 5 and receives every message, so callbacks filter by
    // index.
    if (log_.onMessage) log_.onMessage(messageIndex);
    if (messageIndex == 5) {
      // Popped before the guard is entered, so the address is not part of the state a failure
      // would restore.
      const int32_t routine = context_.stack->Pop();
      RunGuarded(*context_.processor, [&] { context_.processor->Run(routine); });
    }
  }
  void DestroyAllObjects() override { ++log_.destroyAll; }

 private:
  TVxContext context_;
  Log& log_;
};

// Reports existence and the success of a change separately, so a test can have a directory that
// exists and still can't be made current. Names in `opened` carry a prefix for built-in images,
// which tells the two sources apart.
class FakeEnvironment : public StartEnvironment {
 public:
  std::string MediaDirectory() override { return mediaDirectory; }
  bool DirectoryExists(std::string_view path) override {
    return existingDirectories.count(std::string(path)) > 0;
  }
  bool SetCurrentDirectory(std::string_view path) override {
    if (!changeSucceeds) return false;
    currentDirectory = path;
    return true;
  }
  bool ResourceExists(std::string_view name) override {
    return resources.count(std::string(name)) > 0;
  }
  std::unique_ptr<ka::Stream> OpenResource(std::string_view name) override {
    opened.push_back(std::string(name));
    return std::make_unique<ka::MemoryStream>(resources.at(std::string(name)));
  }
  std::unique_ptr<ka::Stream> OpenBuiltinResource(std::string_view name) override {
    opened.push_back("builtin:" + std::string(name));
    return std::make_unique<ka::MemoryStream>(builtin);
  }

  std::string mediaDirectory = "/course/media";
  std::set<std::string> existingDirectories = {"/course/media"};
  bool changeSucceeds = true;
  std::string currentDirectory = "/start";
  std::map<std::string, std::string> resources;
  std::string builtin;
  std::vector<std::string> opened;
};

// A program whose init routine creates an object of `classIndex`, sends it message 3 and
// stores the handle in a global; its final routine sends message 4 to handle 0.
std::string ProgramCreating(int32_t classIndex,
                            const std::function<void(ImageBuilder&)>& more = {}) {
  ImageBuilder b;
  const auto init = b.Here();
  const auto final = b.NewLabel();
  const auto handle = b.NewLabel();
  // The address waits at the bottom while CreateObj replaces the class index with a handle;
  // Method2 sends message 3 and leaves the handle, which GStore then writes to the address, so the
  // stack ends empty.
  b.Enter(0).Address(handle).Push(3).Push(classIndex).Op(Opcode::CreateObj).Op(Opcode::Method2);
  b.Op(Opcode::GStore).Op(Opcode::Return);
  b.Bind(final).Enter(0).Push(4).Push(0).Op(Opcode::Method).Op(Opcode::Return);
  b.Bind(handle).Global(0);
  // Extra content goes after both routines and the global, so their addresses don't move.
  if (more) more(b);
  b.SetInitRoutine(init).SetFinalRoutine(final);
  return b.FileBytes();
}

class DirectorTest : public testing::Test {
 protected:
  DirectorTest() {
    SetProgramExitForTesting([this](int code) { exitCodes.push_back(code); });
  }
  ~DirectorTest() override {
    // Destroyed while the exit hook is still installed; the quit request is process-wide and would
    // otherwise reach the next test.
    director.reset();
    SetProgramExitForTesting(nullptr);
    ClearQuitRequestForTesting();
  }

  void Create() {
    director = std::make_unique<TVxDirector>(
        nullptr,
        [this](const TVxContext& context) {
          return std::make_unique<FakeObjectManager>(context, log);
        },
        environment);
  }

  plat::InstalledRecordingDialogs boxes;
  FakeEnvironment environment;
  FakeObjectManager::Log log;
  std::vector<int> exitCodes;
  // Declared last and so destroyed first, since the object manager it owns writes to `log` on its
  // way out.
  std::unique_ptr<TVxDirector> director;
};

TEST_F(DirectorTest, CreatesTheStackWithItsSizesAndHandsTheMachineToTheObjectManager) {
  Create();
  EXPECT_EQ(director->Stack().Capacity(), 32768);
  EXPECT_EQ(director->Stack().Maximum(), 1048576);
  EXPECT_EQ(director->Stack().GrowthStep(), 32768);
  EXPECT_EQ(director->Context().processor, &director->Processor());
  EXPECT_EQ(director->Context().stack, &director->Stack());
}

TEST_F(DirectorTest, CourseBytecodeWinsOverTheBuiltInImage) {
  // The class indexes 7 and 1 show which image ran.
  environment.resources["bytecode.bin"] = ProgramCreating(7);
  environment.builtin = ProgramCreating(1);
  Create();
  director->Start();
  EXPECT_EQ(environment.opened, (std::vector<std::string>{"bytecode.bin"}));
  EXPECT_EQ(log.created, (std::vector<int32_t>{7}));
  EXPECT_EQ(log.messages, (std::vector<std::pair<int32_t, int32_t>>{{101, 3}}));
  EXPECT_EQ(director->Stack().Size(), 0);
  EXPECT_EQ(environment.currentDirectory, "/course/media");
  EXPECT_TRUE(exitCodes.empty());
}

TEST_F(DirectorTest, WithoutCourseBytecodeTheBuiltInImageRuns) {
  environment.builtin = ProgramCreating(1);
  Create();
  director->Start();
  EXPECT_EQ(environment.opened, (std::vector<std::string>{"builtin:BYTECODE_BIN"}));
  EXPECT_EQ(log.created, (std::vector<int32_t>{1}));
}

TEST_F(DirectorTest, HeaderGivesTheRoutinesAndIsNotCheckedFurther) {
  std::string file = ProgramCreating(2, [](ImageBuilder& b) { b.Literal("padding"); });
  file.replace(0, 4, "JUNK");
  file[4] = 9;   // version
  file[16] = 1;  // image size
  environment.builtin = file;
  Create();
  director->Start();
  EXPECT_EQ(director->InitRoutine(), 0);
  EXPECT_GT(director->FinalRoutine(), 0);
  EXPECT_EQ(director->Processor().ImageSize(),
            static_cast<int32_t>(file.size() - kVxbcHeaderSize));
  EXPECT_EQ(log.created, (std::vector<int32_t>{2}));
}

TEST_F(DirectorTest, MissingMediaDirectoryLeavesTheCurrentDirectory) {
  environment.existingDirectories.clear();
  environment.builtin = ProgramCreating(1);
  Create();
  director->Start();
  EXPECT_EQ(environment.currentDirectory, "/start");
  EXPECT_EQ(log.created.size(), 1u);
}

TEST_F(DirectorTest, MediaDirectoryThatCannotBeMadeCurrentEndsStartUp) {
  environment.changeSucceeds = false;
  environment.builtin = ProgramCreating(1);
  Create();
  director->Start();
  EXPECT_EQ(exitCodes, (std::vector<int>{kStartupErrorExitCode}));
  ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
  EXPECT_EQ(boxes.MessageBoxes()[0].second, std::string(kChangeDirectoryErrorText) + "/course/media");
  // The recorded exit does not end the process here, so this also shows that start-up went no
  // further.
  EXPECT_TRUE(log.created.empty());
}

TEST_F(DirectorTest, StreamShorterThanTheHeaderEndsStartUpWithAReadError) {
  environment.builtin = ProgramCreating(1).substr(0, kVxbcHeaderSize - 1);
  Create();
  director->Start();
  EXPECT_EQ(exitCodes, (std::vector<int>{kStartupErrorExitCode}));
  ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
  EXPECT_EQ(boxes.MessageBoxes()[0].second, ka::EReadError().Message());
}

TEST_F(DirectorTest, ErrorInTheInitRoutineEndsTheProgram) {
  ImageBuilder b;
  b.Enter(0).Push(1).Push(0).Op(Opcode::Div).Op(Opcode::Return);
  environment.builtin = b.FileBytes();
  Create();
  director->Start();
  EXPECT_EQ(exitCodes, (std::vector<int>{kStartupErrorExitCode}));
  ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
  EXPECT_EQ(boxes.MessageBoxes()[0].second, "Error code = 11");
  // Both operands, 1 and 0, are gone again after the failure.
  EXPECT_EQ(director->Stack().Size(), 0);
}

TEST_F(DirectorTest, StopRunsTheFinalRoutineFiresOnStopAndDefersTheTeardown) {
  // The init routine's nested event handler executes `stop`; after it nothing more of the
  // program may run, and the director goes only once the outermost entry has returned.
  // init runs the event handler through message 5, then would send message 9; the handler
  // stops, then would send message 8.
  ImageBuilder init;
  {
    const auto start = init.Here();
    const auto final = init.NewLabel();
    const auto handler = init.NewLabel();
    init.Enter(0).Address(handler).Push(5).Push(0).Op(Opcode::Method);
    init.Push(9).Push(0).Op(Opcode::Method).Op(Opcode::Return);
    init.Bind(handler)
        .Enter(0)
        .Op(Opcode::Stop)
        .Push(8)
        .Push(0)
        .Op(Opcode::Method)
        .Op(Opcode::Return);
    init.Bind(final).Enter(0).Push(4).Push(0).Op(Opcode::Method).Op(Opcode::Return);
    init.SetInitRoutine(start).SetFinalRoutine(final);
  }
  environment.builtin = init.FileBytes();
  Create();
  bool stoppedWhileRunning = false;
  director->SetOnStop([&](TVxDirector& sender) {
    EXPECT_EQ(&sender, director.get());
    stoppedWhileRunning = BytecodeActive();
    // Moving the pointer out empties `director` at once, but bytecode is still active, so the
    // object itself must survive until the outermost entry returns.
    ReleaseDirector(std::move(director));
    EXPECT_FALSE(log.managerGone);
  });
  // Start is called through a plain pointer because the callback empties `director` during the
  // call.
  TVxDirector* running = director.get();
  running->Start();

  EXPECT_TRUE(stoppedWhileRunning);
  // Message 5 comes from the init routine and 4 from the final one; 8 or 9 would mean that code
  // after the stop still ran.
  EXPECT_EQ(log.messages, (std::vector<std::pair<int32_t, int32_t>>{{0, 5}, {0, 4}}));
  EXPECT_EQ(log.destroyAll, 1);
  EXPECT_TRUE(log.managerGone);
  EXPECT_EQ(director, nullptr);
  EXPECT_TRUE(exitCodes.empty());
}

TEST_F(DirectorTest, ReleaseOutsideBytecodeTearsDownAtOnceObjectsFirst) {
  environment.builtin = ProgramCreating(1);
  Create();
  director->Start();
  // No bytecode is active once Start has returned, so nothing is deferred and the checks can
  // follow directly.
  ReleaseDirector(std::move(director));
  EXPECT_EQ(log.destroyAll, 1);
  EXPECT_TRUE(log.managerGone);
}

TEST_F(DirectorTest, QuitInsideANestedRunEndsAllRunsBeforeTheTeardown) {
  ImageBuilder b;
  const auto start = b.Here();
  const auto handler = b.NewLabel();
  b.Enter(0).Address(handler).Push(5).Push(0).Op(Opcode::Method);
  b.Push(9).Push(0).Op(Opcode::Method).Op(Opcode::Return);
  b.Bind(handler)
      .Enter(0)
      .Push(6)
      .Push(0)
      .Op(Opcode::Method)
      .Push(8)
      .Push(0)
      .Op(Opcode::Method)
      .Op(Opcode::Return);
  b.SetInitRoutine(start);
  environment.builtin = b.FileBytes();
  Create();
  // Starts as true so that the test fails if the callback is never reached.
  bool goneDuringRun = true;
  log.onMessage = [&](int32_t message) {
    // Message 5 passes through here first and must not trigger the quit.
    if (message != 6) return;
    RequestQuit();
    ReleaseDirector(std::move(director));
    goneDuringRun = log.managerGone;
  };
  TVxDirector* running = director.get();
  running->Start();
  EXPECT_FALSE(goneDuringRun);
  // Message 8 in the handler and 9 in the init routine are both skipped, so the quit ends the
  // outer run as well as the inner one.
  EXPECT_EQ(log.messages, (std::vector<std::pair<int32_t, int32_t>>{{0, 5}, {0, 6}}));
  EXPECT_TRUE(log.managerGone);
}

}  // namespace
}  // namespace vx
