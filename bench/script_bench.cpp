// Speed of the scene-script interpreter against Tcl 8.6, on loops of about 1,000,000 executed
// lines. The command line "set go 1" runs a handler compiled by vxc that reads its two
// parameters and sets a scene variable through the script processor object (class 24, messages
// 11 and 12); the handler counts the commands down and writes "stop" at the last one. The flow line is a gotoIf
// on that variable, "gotoIf %@sceneVar[go] = 1 loop", that jumps back to the loop's label.
//
// Four loops separate the costs:
//   A  label, command, gotoIf that jumps back
//   B  label, command, command, gotoIf that jumps back
//   C  label, command, eight gotoIf lines that fall through, gotoIf that jumps back
//   D  label, command, eight gotoIf lines that each jump to the label line after them, gotoIf
//      that jumps back
// A command line costs B - A per iteration, a gotoIf line that falls through (C - A) / 8, a
// gotoIf that jumps together with the label line it lands on (D - A) / 8. Tcl runs the same
// loops in a proc: the command is a Tcl proc that sets an element of a global array; the flow
// is an if on that element, whose body is empty for the jumps of D, "continue" for the
// fall-throughs of C and "break" out of "while 1" at the end. The Tcl interpreter and its procs
// are made, and compiled by a first call, outside the timed part. Each figure comes from the
// fastest of 15 repetitions in processor time of the thread, as the machine may be busy with
// other work. Also reported: the live
// objects of the object manager before and after the runs (flat when no String object is left
// over).

#include <benchmark/benchmark.h>
#include <tcl.h>

#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler.h"
#include "ka/base/memory_stream.h"
#include "vexa/objects/classes/script_object_factory.h"
#include "vexa/objects/classes/script_processor_object.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/framework/string_object.h"
#include "vexa/objects/protocol.h"
#include "vexa/vm/object_manager.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/stack.h"
#include "vexa/vm/vxbc_file.h"

namespace {

// The processor time of this thread, so that the figures leave out the time others ran.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

using vx::TVxScriptProcessorObject;

constexpr int64_t kLines = 1000000;
constexpr int kFlowLines = 8;

struct Loop {
  std::vector<std::string> lines;
  int commandsPerIteration;
  const char* tclProc;
  int64_t Iterations() const { return kLines / static_cast<int64_t>(lines.size()); }
  int64_t Commands() const { return Iterations() * commandsPerIteration; }
};

Loop LoopWith(int commands, int fallThroughs, int jumps, const char* tclProc) {
  Loop loop{{":loop"}, commands, tclProc};
  for (int i = 0; i < commands; ++i) loop.lines.push_back("set go 1");
  for (int i = 0; i < fallThroughs; ++i) loop.lines.push_back("gotoIf %@sceneVar[go] = 0 loop");
  for (int i = 0; i < jumps; ++i) {
    loop.lines.push_back("gotoIf %@sceneVar[go] = 1 next" + std::to_string(i));
    loop.lines.push_back(":next" + std::to_string(i));
  }
  loop.lines.push_back("gotoIf %@sceneVar[go] = 1 loop");
  return loop;
}

const Loop kLoopA = LoopWith(1, 0, 0, "loopA");
const Loop kLoopB = LoopWith(2, 0, 0, "loopB");
const Loop kLoopC = LoopWith(1, kFlowLines, 0, "loopC");
const Loop kLoopD = LoopWith(1, 0, kFlowLines, "loopD");

// The course program's side, compiled by vxc: the handler of "set name value" and its globals.
constexpr const char* kHandlerSource = R"(
var ScriptProcessor processor;
var int counter;

// Sets the scene variable; the last of counter commands writes "stop" instead of its value.
proc setVar(Object target) {
  counter--;
  if (counter == 0) {
    processor.setSceneVar(processor.getParamStr(1), "stop");
  } else {
    processor.setSceneVar(processor.getParamStr(1), processor.getParamStr(2));
  }
}

proc main() {}
)";

struct CompiledHandler {
  CompiledHandler() {
    vxc::CompileInput input;
    input.files = {VXC_PROTOCOL_PATH, "handler.vxs"};
    const vxc::SourceReader files = vxc::FileSystemReader();
    input.reader = [files](const std::string& path) -> std::optional<std::string> {
      if (path == "handler.vxs") return std::string(kHandlerSource);
      return files(path);
    };
    const vxc::CompiledImage compiled = vxc::Compile(input);
    image = vx::SplitVxbcFile(compiled.file)->image;
    processorHandle = AddressOf(compiled.map, "processor");
    counter = AddressOf(compiled.map, "counter");
    address = AddressOf(compiled.map, "setVar");
  }

  static int32_t AddressOf(const vxc::ImageMap& map, std::string_view name) {
    const vxc::MapEntry* entry = map.Find(name);
    if (!entry) throw std::logic_error("the handler program has no " + std::string(name));
    return entry->address;
  }

  std::string image;
  int32_t processorHandle = 0;
  int32_t counter = 0;
  int32_t address = 0;
};

class SceneScript {
 public:
  SceneScript() {
    machine_.SetOnCreateObject([this](vx::TVxProcessor&, int32_t classIndex) { return manager_.CreateObject(classIndex); });
    machine_.SetOnSendMessage(
        [this](vx::TVxProcessor&, int32_t handle, int32_t message) { manager_.SendMsg(handle, message); });
    ka::MemoryStream image(handler_.image);
    machine_.LoadProgram(image);
    auto& system = static_cast<vx::TVxSystemObject&>(manager_.NewObject(vx::TVxSystemObject::kClassIndex));
    system.SetCurrentUser(std::make_unique<vx::TVxUser>("", ""));
    manager_.SendMsg(system.Handle(), vx::protocol::System::kCreateScriptProcessor);
    object_ = static_cast<TVxScriptProcessorObject*>(manager_.Find(stack_.Pop()));
    machine_.WriteGlobal(handler_.processorHandle, object_->Handle());

    auto& usage = static_cast<vx::TVxStringListObject&>(manager_.NewObject(vx::TVxStringListObject::kClassIndex));
    usage.Add("set name value", handler_.address);
    stack_.Push(0);
    stack_.Push(NewString(""));
    stack_.Push(usage.Handle());
    manager_.SendMsg(object_->Handle(), vx::protocol::ScriptProcessor::kRegisterScriptClass);
    manager_.SendMsg(usage.Handle(), vx::kMsgDestroy);
  }

  // Runs the loop to its end; the seconds it took.
  double Run(const Loop& loop, int64_t commands) {
    object_->Processor().LoadScript(loop.lines, "bench.sce");
    machine_.WriteGlobal(handler_.counter, static_cast<int32_t>(commands));
    const double start = ThreadSeconds();
    manager_.SendMsg(object_->Handle(), vx::protocol::ScriptProcessor::kRun);
    const double elapsed = ThreadSeconds() - start;
    if (machine_.ReadGlobal(handler_.counter) != 0 || object_->Processor().GetSceneVar("go") != "stop")
      throw std::runtime_error("the scene-script loop did not run to its end");
    return elapsed;
  }

  int LiveObjects() const { return manager_.Count(); }

 private:
  vx::TVxHandle NewString(std::string_view text) {
    auto& string = static_cast<vx::TVxStringObject&>(manager_.NewObject(vx::TVxStringObject::kClassIndex));
    string.SetText(text);
    return string.Handle();
  }

  CompiledHandler handler_;
  vx::TVxStack stack_{32768, 1048576, 32768};
  vx::TVxProcessor machine_{stack_};
  vx::TVxObjectManager manager_{vx::TVxContext{&machine_, &stack_, nullptr}, vx::NewScriptObject};
  TVxScriptProcessorObject* object_ = nullptr;
};

constexpr const char* kTclProcs = R"(
proc setVar {name value} {
  global counter scene
  if {[incr counter -1] == 0} { set value stop }
  set scene($name) $value
}
proc loopA {} {
  global scene
  while 1 {
    setVar go 1
    if {$scene(go) ne "1"} break
  }
}
proc loopB {} {
  global scene
  while 1 {
    setVar go 1
    setVar go 1
    if {$scene(go) ne "1"} break
  }
}
proc loopC {} {
  global scene
  while 1 {
    setVar go 1
    if {$scene(go) eq "0"} continue
    if {$scene(go) eq "0"} continue
    if {$scene(go) eq "0"} continue
    if {$scene(go) eq "0"} continue
    if {$scene(go) eq "0"} continue
    if {$scene(go) eq "0"} continue
    if {$scene(go) eq "0"} continue
    if {$scene(go) eq "0"} continue
    if {$scene(go) ne "1"} break
  }
}
proc loopD {} {
  global scene
  while 1 {
    setVar go 1
    if {$scene(go) eq "1"} {}
    if {$scene(go) eq "1"} {}
    if {$scene(go) eq "1"} {}
    if {$scene(go) eq "1"} {}
    if {$scene(go) eq "1"} {}
    if {$scene(go) eq "1"} {}
    if {$scene(go) eq "1"} {}
    if {$scene(go) eq "1"} {}
    if {$scene(go) ne "1"} break
  }
}
)";

class TclLoops {
 public:
  TclLoops() : interp_(Tcl_CreateInterp()) {
    if (Tcl_Eval(interp_, kTclProcs) != TCL_OK) throw std::runtime_error(Tcl_GetStringResult(interp_));
    for (const Loop* loop : {&kLoopA, &kLoopB, &kLoopC, &kLoopD}) Run(*loop, 2);  // compiles the procs
  }
  ~TclLoops() { Tcl_DeleteInterp(interp_); }
  TclLoops(const TclLoops&) = delete;
  TclLoops& operator=(const TclLoops&) = delete;

  double Run(const Loop& loop, int64_t commands) {
    Tcl_SetVar2Ex(interp_, "counter", nullptr, Tcl_NewWideIntObj(commands), TCL_GLOBAL_ONLY);
    const double start = ThreadSeconds();
    const int status = Tcl_Eval(interp_, loop.tclProc);
    const double elapsed = ThreadSeconds() - start;
    if (status != TCL_OK) throw std::runtime_error(Tcl_GetStringResult(interp_));
    const char* go = Tcl_GetVar2(interp_, "scene", "go", TCL_GLOBAL_ONLY);
    if (!go || std::string_view(go) != "stop") throw std::runtime_error("the Tcl loop did not run to its end");
    return elapsed;
  }

 private:
  Tcl_Interp* interp_;
};

// The fastest of the repetitions, per iteration of the loop.
class Fastest {
 public:
  explicit Fastest(const Loop& loop) : loop_(loop) {}
  void Take(double seconds) {
    const double perIteration = seconds / static_cast<double>(loop_.Iterations());
    best_ = perIteration < best_ ? perIteration : best_;
  }
  double PerIteration() const { return best_; }

 private:
  const Loop& loop_;
  double best_ = 1e300;
};

struct Costs {
  double command;      // a command line
  double fallThrough;  // a gotoIf line that does not jump
  double jump;         // a gotoIf that jumps, with the label line it lands on
};

struct Measured {
  Fastest a{kLoopA}, b{kLoopB}, c{kLoopC}, d{kLoopD};

  template <class System>
  void Take(System& system, double& seconds) {
    for (auto [loop, fastest] : {std::pair{&kLoopA, &a}, std::pair{&kLoopB, &b}, std::pair{&kLoopC, &c},
                                 std::pair{&kLoopD, &d}}) {
      const double run = system.Run(*loop, loop->Commands());
      fastest->Take(run);
      seconds += run;
    }
  }

  Costs PerLine() const {
    return Costs{b.PerIteration() - a.PerIteration(), (c.PerIteration() - a.PerIteration()) / kFlowLines,
                 (d.PerIteration() - a.PerIteration()) / kFlowLines};
  }
};

void SceneScriptAgainstTcl(benchmark::State& state) {
  SceneScript script;
  TclLoops tcl;
  for (const Loop* loop : {&kLoopA, &kLoopB, &kLoopC, &kLoopD}) script.Run(*loop, 10);  // warms up
  const int liveBefore = script.LiveObjects();
  Measured ours, theirs;
  for (auto _ : state) {
    double seconds = 0;
    ours.Take(script, seconds);
    theirs.Take(tcl, seconds);
    state.SetIterationTime(seconds);
  }
  const Costs mine = ours.PerLine();
  const Costs tclCosts = theirs.PerLine();
  state.counters["script_command_us"] = mine.command * 1e6;
  state.counters["script_flow_us"] = mine.fallThrough * 1e6;
  state.counters["script_jump_us"] = mine.jump * 1e6;
  state.counters["tcl_command_us"] = tclCosts.command * 1e6;
  state.counters["tcl_flow_us"] = tclCosts.fallThrough * 1e6;
  state.counters["tcl_jump_us"] = tclCosts.jump * 1e6;
  state.counters["command_ratio"] = mine.command / tclCosts.command;
  state.counters["flow_ratio"] = mine.fallThrough / tclCosts.fallThrough;
  state.counters["jump_ratio"] = mine.jump / tclCosts.jump;
  state.counters["live_objects_before"] = liveBefore;
  state.counters["live_objects_after"] = script.LiveObjects();
}

BENCHMARK(SceneScriptAgainstTcl)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
