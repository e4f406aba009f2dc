// Speed of the stack machine: an integer loop and a recursive fib(27) as VXBC images, on the
// checked machine every program uses and on the same loop with its bounds checks compiled out
// (the floor), against the same two algorithms in embedded Lua 5.4. Each algorithm runs as an
// image built by hand and as the same algorithm written in the course program's language and
// compiled by vxc. Reports nanoseconds per executed opcode and heap allocations per executed
// opcode (a counting operator new; must be 0).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <lua.hpp>
#include <new>
#include <stdexcept>

#include "compiler.h"
#include "ka/base/memory_stream.h"
#include "support/image_builder.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/processor_loop.h"
#include "vexa/vm/vxbc_file.h"

namespace {

size_t allocations = 0;

}  // namespace

void* operator new(size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using vx::BoundsChecks;
using vx::Opcode;
using vx::test::ImageBuilder;

constexpr int32_t kLoopCount = 1000000;
constexpr int32_t kFibArgument = 27;

// sum := 0; i := n; while i <> 0 do begin sum := sum + i; i := i - 1 end; result sum
// as a compiler emits it: a store takes its offset first, then the value.
ImageBuilder LoopImage() {
  ImageBuilder b;
  const auto loop = b.NewLabel();
  const auto done = b.NewLabel();
  b.Enter(1, 2);
  b.Push(8).LoadArgument(1, 1).Op(Opcode::Store);
  b.Bind(loop);
  b.LoadLocal(2).BrFalse(done);
  b.Push(4).LoadLocal(1).LoadLocal(2).Op(Opcode::Add).Op(Opcode::Store);
  b.Push(8).LoadLocal(2).Op(Opcode::One).Op(Opcode::Sub).Op(Opcode::Store);
  b.Jump(loop);
  b.Bind(done).Op(Opcode::ReturnVal);
  return b;
}

// if n < 2 then result n else result fib(n - 1) + fib(n - 2)
ImageBuilder FibImage() {
  ImageBuilder b;
  const auto fib = b.Here();
  const auto recurse = b.NewLabel();
  b.Enter(1, 1);
  b.LoadArgument(1, 1).Push(2).Op(Opcode::Lt).BrFalse(recurse);
  b.Push(4).LoadArgument(1, 1).Op(Opcode::Store).Op(Opcode::ReturnVal);
  b.Bind(recurse);
  b.Push(4);
  b.LoadArgument(1, 1).Op(Opcode::One).Op(Opcode::Sub).Call(fib);
  b.LoadArgument(1, 1).Push(2).Op(Opcode::Sub).Call(fib);
  b.Op(Opcode::Add).Op(Opcode::Store).Op(Opcode::ReturnVal);
  return b;
}

// The same two algorithms in the language, as the compiler is given them.
constexpr const char* kCompiledPrograms = R"(
func int loop(int n) {
  var int sum = 0;
  var int i = n;
  while (i != 0) {
    sum = sum + i;
    i = i - 1;
  }
  return sum;
}

func int fib(int n) {
  if (n < 2) return n;
  return fib(n - 1) + fib(n - 2);
}

proc main() {}
)";

int32_t Fib(int32_t n) { return n < 2 ? n : Fib(n - 1) + Fib(n - 2); }

// An image and the routine a call enters.
struct Program {
  std::string image;
  int32_t entry = 0;
};

Program HandBuilt(const ImageBuilder& builder) { return Program{builder.ImageBytes(), 0}; }

Program Compiled(std::string_view routine) {
  vxc::CompileInput input;
  input.files = {"programs.vxs"};
  input.reader = [](const std::string&) -> std::optional<std::string> { return kCompiledPrograms; };
  const vxc::CompiledImage compiled = vxc::Compile(input);
  const vxc::MapEntry* entry = compiled.map.Find(routine);
  if (!entry) throw std::logic_error("no routine " + std::string(routine));
  return Program{std::string(vx::SplitVxbcFile(compiled.file)->image), entry->address};
}

struct Machine {
  explicit Machine(const Program& program)
      : stack(32768, 1048576, 32768), processor(stack), entry(program.entry) {
    ka::MemoryStream image(program.image);
    processor.LoadProgram(image);
  }
  vx::TVxStack stack;
  vx::TVxProcessor processor;
  int32_t entry;
};

template <BoundsChecks checks>
int32_t Call(Machine& machine, int32_t argument) {
  machine.stack.Push(argument);
  machine.processor.RunWith<checks>(machine.entry);
  return machine.stack.Pop();
}

// The opcodes one call executes, counted by the step budget outside the timed part.
int64_t OpcodesPerCall(const Program& image, int32_t argument) {
  Machine machine(image);
  constexpr int64_t kBudget = int64_t{1} << 40;
  machine.processor.SetStepLimit(kBudget);
  Call<BoundsChecks::On>(machine, argument);
  return kBudget - machine.processor.StepsLeft();
}

template <BoundsChecks checks>
void RunImage(benchmark::State& state, const Program& image, int32_t argument, int32_t expected) {
  Machine machine(image);
  const int64_t opcodes = OpcodesPerCall(image, argument);
  // One call outside the timed part: its result, and the heap allocations it makes.
  const size_t allocationsBefore = allocations;
  const int32_t result = Call<checks>(machine, argument);
  const size_t callAllocations = allocations - allocationsBefore;
  if (result != expected) {
    state.SkipWithError("wrong result");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(Call<checks>(machine, argument));
  state.counters["opcodes"] = static_cast<double>(opcodes);
  // Seconds per opcode (printed with its SI prefix: "3.5n" is 3.5 ns).
  state.counters["time_per_opcode"] = benchmark::Counter(
      static_cast<double>(opcodes),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_opcode"] =
      static_cast<double>(callAllocations) / static_cast<double>(opcodes);
}

constexpr int32_t kLoopSum = static_cast<int32_t>(int64_t{kLoopCount} * (kLoopCount + 1) / 2);

void VmLoopChecked(benchmark::State& state) {
  RunImage<BoundsChecks::On>(state, HandBuilt(LoopImage()), kLoopCount, kLoopSum);
}
void VmLoopUnchecked(benchmark::State& state) {
  RunImage<BoundsChecks::Off>(state, HandBuilt(LoopImage()), kLoopCount, kLoopSum);
}
void VmLoopCompiled(benchmark::State& state) {
  RunImage<BoundsChecks::On>(state, Compiled("loop"), kLoopCount, kLoopSum);
}
void VmFibChecked(benchmark::State& state) {
  RunImage<BoundsChecks::On>(state, HandBuilt(FibImage()), kFibArgument, Fib(kFibArgument));
}
void VmFibUnchecked(benchmark::State& state) {
  RunImage<BoundsChecks::Off>(state, HandBuilt(FibImage()), kFibArgument, Fib(kFibArgument));
}
void VmFibCompiled(benchmark::State& state) {
  RunImage<BoundsChecks::On>(state, Compiled("fib"), kFibArgument, Fib(kFibArgument));
}

constexpr const char* kLuaPrograms = R"(
function loop(n)
  local sum = 0
  local i = n
  while i ~= 0 do
    sum = sum + i
    i = i - 1
  end
  return sum
end
function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
)";

void RunLua(benchmark::State& state, const char* function, int32_t argument) {
  lua_State* lua = luaL_newstate();
  luaL_openlibs(lua);
  if (luaL_dostring(lua, kLuaPrograms) != LUA_OK) {
    state.SkipWithError("Lua program failed to load");
    lua_close(lua);
    return;
  }
  for (auto _ : state) {
    lua_getglobal(lua, function);
    lua_pushinteger(lua, argument);
    lua_call(lua, 1, 1);
    benchmark::DoNotOptimize(lua_tointeger(lua, -1));
    lua_pop(lua, 1);
  }
  lua_close(lua);
}

void LuaLoop(benchmark::State& state) { RunLua(state, "loop", kLoopCount); }
void LuaFib(benchmark::State& state) { RunLua(state, "fib", kFibArgument); }

BENCHMARK(VmLoopChecked)->Unit(benchmark::kMillisecond);
BENCHMARK(VmLoopUnchecked)->Unit(benchmark::kMillisecond);
BENCHMARK(VmLoopCompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(VmFibChecked)->Unit(benchmark::kMillisecond);
BENCHMARK(VmFibUnchecked)->Unit(benchmark::kMillisecond);
BENCHMARK(VmFibCompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaFib)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
