// Script array element access and copy-on-write copies.

#include <benchmark/benchmark.h>

#include "Files/Base/GC.h"
#include "Files/Value/Array.h"

namespace {

constexpr ArrayOwnerToken CALLER = 1;
constexpr ArrayOwnerToken CALLEE = 2;

// A holder of an array of `length` reals owned by the caller.
RValue FilledArray(int length)
{
    Array_SetCurrentOwner(CALLER);
    RValue holder;
    for (int i = length - 1; i >= 0; i--)
        *RValue::ArrayElementForWrite(&holder, i) = static_cast<double>(i);
    return holder;
}

// Drops the holder's reference and frees its array at once, as a collection would later; the
// benchmarks run without a collector.
void ReleaseAndFree(RValue& holder)
{
    RefDynamicArrayOfRValue* array = holder.pRefArray;
    holder = 0.0;
    GC_FreeObject(array, 0);
}

void BM_ArrayRead(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    RValue holder = FilledArray(length);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < length; i++)
            sum += RValue::ArrayRead(&holder, i)->val;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_ArrayRead)->Arg(1024);

void BM_ArrayElementForWrite(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    RValue holder = FilledArray(length);
    for (auto _ : state) {
        for (int i = 0; i < length; i++)
            RValue::ArrayElementForWrite(&holder, i)->val = i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_ArrayElementForWrite)->Arg(1024);

void BM_ArraySetValue(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    RValue holder = FilledArray(length);
    RValue value(3.0);
    for (auto _ : state) {
        for (int i = 0; i < length; i++)
            Array_SetValue(&holder, &value, nullptr, i);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_ArraySetValue)->Arg(1024);

void BM_ArrayGetValue(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    RValue holder = FilledArray(length);
    RValue result;
    for (auto _ : state) {
        for (int i = 0; i < length; i++)
            Array_GetValue(&result, &holder, nullptr, i, false, false);
        benchmark::DoNotOptimize(result.val);
    }
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_ArrayGetValue)->Arg(1024);

// Growth one element at a time, as a script appending in a loop does.
void BM_ArrayAppend(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    Array_SetCurrentOwner(CALLER);
    RValue value(1.0);
    for (auto _ : state) {
        RValue holder;
        for (int i = 0; i < length; i++)
            Array_SetValue(&holder, &value, nullptr, i);
        benchmark::DoNotOptimize(holder.pRefArray);
        ReleaseAndFree(holder);
    }
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_ArrayAppend)->Arg(1024);

// A callee's first write to an array its caller shares with it copies the whole array.
void BM_CopyOnWriteCopy(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    Array_SetCopyOnWrite(true);
    RValue callerArray = FilledArray(length);
    for (auto _ : state) {
        RValue argument = callerArray;
        Array_SetCurrentOwner(CALLEE);
        RValue::ArrayElementForWrite(&argument, 0)->val = -1;
        Array_SetCurrentOwner(CALLER);
        benchmark::DoNotOptimize(argument.pRefArray);
        ReleaseAndFree(argument);
    }
    state.SetBytesProcessed(state.iterations() * length * static_cast<int64_t>(sizeof(RValue)));
}
BENCHMARK(BM_CopyOnWriteCopy)->Arg(16)->Arg(1024)->Arg(65536);

}  // namespace
