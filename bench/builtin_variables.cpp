// The built-in variables: building the registry at start-up, and a read and a write of x on an
// instance as compiled code makes them, through the access by id that finds the built-in property.

#include <benchmark/benchmark.h>

#include "Files/BuiltInVariable/BuiltIn_Init.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Instance/Instance.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {

void BM_BuiltInInit(benchmark::State& state)
{
    for (auto _ : state)
        Variable_BuiltIn_Init();
    Variable_BuiltIn_ClearTable();
}
BENCHMARK(BM_BuiltInInit)->Unit(benchmark::kMicrosecond);

// An instance bound to no object, outside every list: only its fields are touched.
struct LoneInstance {
    LoneInstance() : instance(new CInstance(0, 0, INSTANCE_ID_FIRST, -1, false)) { Variable_BuiltIn_Init(); }
    ~LoneInstance() { Variable_BuiltIn_ClearTable(); }
    CInstance* instance;
    WZObjectBase* object() const { return Instance_AsObject(instance); }
};

void BM_ReadX(benchmark::State& state)
{
    LoneInstance lone;
    const int x = Variable_BuiltIn_Find("x");
    RValue out;
    for (auto _ : state) {
        Variable_GetOnObject(lone.object(), x, ARRAY_INDEX_NONE, &out, false, false);
        benchmark::DoNotOptimize(out.val);
    }
}
BENCHMARK(BM_ReadX);

void BM_WriteX(benchmark::State& state)
{
    LoneInstance lone;
    const int x = Variable_BuiltIn_Find("x");
    RValue value(0.0);
    for (auto _ : state) {
        value.val += 1.0;
        benchmark::DoNotOptimize(Variable_SetOnObject(lone.object(), x, ARRAY_INDEX_NONE, &value));
    }
}
BENCHMARK(BM_WriteX);

}  // namespace
