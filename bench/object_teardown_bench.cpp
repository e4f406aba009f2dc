// The teardown of the course program's objects, as when the program ends: an object manager
// holding N String objects destroys them all in creation order. The time per object must not
// grow with N (a course that leaks objects for a whole session must still quit at once).

#include <benchmark/benchmark.h>

#include "vexa/objects/classes/script_object_factory.h"
#include "vexa/objects/framework/string_object.h"
#include "vexa/vm/object_manager.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/stack.h"

namespace {

void DestroyAllObjects(benchmark::State& state) {
  vx::TVxStack stack(32768, 1048576, 32768);
  vx::TVxProcessor processor(stack);
  for (auto _ : state) {
    state.PauseTiming();
    vx::TVxObjectManager manager(vx::TVxContext{&processor, &stack, nullptr}, vx::NewScriptObject);
    for (int64_t i = 0; i < state.range(0); ++i) manager.NewObject(vx::TVxStringObject::kClassIndex);
    state.ResumeTiming();
    manager.DestroyAllObjects();
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(DestroyAllObjects)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
