// Costs of copying, assigning and releasing values of each owning kind, and of string reference
// counting (atomic) with several threads.

#include <benchmark/benchmark.h>

#include "Files/Base/Object.h"
#include "Files/Value/Array.h"
#include "Files/Value/String.h"
#include "Files/Value/Value.h"

namespace {

RValue MakeOwningValue(uint32_t kind)
{
    RValue value;
    switch (kind) {
    case VALUE_STRING:
        RValue::InitString(&value, "a benchmark text");
        break;
    case VALUE_ARRAY:
        value.pRefArray = Array_Create();
        value.kind = VALUE_ARRAY;
        break;
    case VALUE_OBJECT:
        value.pObj = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        value.kind = VALUE_OBJECT;
        break;
    default:
        value = 1.5;
        break;
    }
    return value;
}

// Copy construction and the release at scope end.
void BM_ValueCopyAndFree(benchmark::State& state)
{
    RValue source = MakeOwningValue(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        RValue copy(source);
        benchmark::DoNotOptimize(copy.v64);
    }
}
BENCHMARK(BM_ValueCopyAndFree)
    ->ArgName("kind")
    ->Arg(VALUE_REAL)
    ->Arg(VALUE_STRING)
    ->Arg(VALUE_ARRAY)
    ->Arg(VALUE_OBJECT);

// Assignment over a value of the same kind: release of the old contents, then the copy.
void BM_ValueAssign(benchmark::State& state)
{
    uint32_t kind = static_cast<uint32_t>(state.range(0));
    RValue first = MakeOwningValue(kind);
    RValue second = MakeOwningValue(kind);
    RValue target(first);
    for (auto _ : state) {
        target = second;
        target = first;
        benchmark::DoNotOptimize(target.v64);
    }
}
BENCHMARK(BM_ValueAssign)->ArgName("kind")->Arg(VALUE_REAL)->Arg(VALUE_STRING)->Arg(VALUE_ARRAY)->Arg(VALUE_OBJECT);

// Making and releasing a string value from a computed text (a record and a copied text).
void BM_StringSetAndFree(benchmark::State& state)
{
    RValue value;
    for (auto _ : state) {
        RValue::SetString(&value, "a computed text of some length");
        benchmark::DoNotOptimize(value.pRefString);
    }
}
BENCHMARK(BM_StringSetAndFree);

// One record copied and released by several threads at once: the count under contention.
void BM_StringCountUnderContention(benchmark::State& state)
{
    static RValue* shared = nullptr;
    if (state.thread_index() == 0) {
        shared = new RValue();
        RValue::InitString(shared, "shared by every thread");
    }
    for (auto _ : state) {
        RValue copy(*shared);
        benchmark::DoNotOptimize(copy.pRefString);
    }
    if (state.thread_index() == 0) {
        delete shared;
        shared = nullptr;
    }
}
BENCHMARK(BM_StringCountUnderContention)->Threads(1)->Threads(2)->Threads(4);

}  // namespace
