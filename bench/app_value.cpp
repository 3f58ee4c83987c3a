// krl::Value against plain doubles and against the runtime's general value calls: an arithmetic and
// comparison loop, the script `mod` of whole numbers, and array element reads and writes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AppLayer/Value.h"

namespace {

using krl::Value;

constexpr int LENGTH = 1024;
// FilledArray makes this the current owner and leaves it set, so the timed writes run under the
// same owner that filled the array.
constexpr ArrayOwnerToken OWNER = 1;

// The shared input of the three arithmetic loops: 0, 0.37, 0.74 and so on up to 1023 * 0.37 =
// 378.51. Each benchmark converts it to its own element type before the timed loop.
std::vector<double> Numbers()
{
    std::vector<double> numbers;
    for (int i = 0; i < LENGTH; i++)
        numbers.push_back(i * 0.37);
    return numbers;
}

// ---- Arithmetic and comparison: y = (x * 3 + 1) / 2 - x, summed, and counted when above 100 ----

void BM_ArithmeticDouble(benchmark::State& state)
{
    const std::vector<double> numbers = Numbers();
    for (auto _ : state) {
        double sum = 0;
        double count = 0;
        for (double x : numbers) {
            double y = (x * 3 + 1) / 2 - x;
            sum += y;
            // y comes to x / 2 + 0.5, so it passes 100 once x is above 199. That first happens at
            // i = 538 (x = 199.06, y = 100.03), so 486 of the 1024 elements are counted and both
            // outcomes of the branch occur.
            if (y > 100)
                ++count;
        }
        // The results are otherwise unused; without these two sinks the compiler could drop the
        // whole loop.
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(count);
    }
    // One item is one element, not one pass, so the rates of the variants can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * LENGTH);
}
BENCHMARK(BM_ArithmeticDouble);

void BM_ArithmeticValue(benchmark::State& state)
{
    std::vector<Value> numbers;
    for (double x : Numbers())
        numbers.emplace_back(x);
    for (auto _ : state) {
        Value sum = 0;
        Value count = 0;
        for (const Value& x : numbers) {
            Value y = (x * 3 + 1) / 2 - x;
            sum += y;
            if (y > 100)
                ++count;
        }
        // Raw() gives the underlying RValue, and its val is the plain number, so the sink takes a
        // double here as in the loop above.
        benchmark::DoNotOptimize(sum.Raw().val);
        benchmark::DoNotOptimize(count.Raw().val);
    }
    state.SetItemsProcessed(state.iterations() * LENGTH);
}
BENCHMARK(BM_ArithmeticValue);

// The same loop through the runtime's general operators, as compiled code calls them.
void BM_ArithmeticRValueGeneral(benchmark::State& state)
{
    std::vector<RValue> numbers;
    for (double x : Numbers())
        numbers.emplace_back(x);
    for (auto _ : state) {
        RValue sum(0.0);
        RValue count(0.0);
        for (const RValue& x : numbers) {
            RValue y = (x * 3 + 1) / 2.0 - x;
            sum += y;
            if (y > 100)
                ++count;
        }
        benchmark::DoNotOptimize(sum.val);
        benchmark::DoNotOptimize(count.val);
    }
    state.SetItemsProcessed(state.iterations() * LENGTH);
}
BENCHMARK(BM_ArithmeticRValueGeneral);

// ---- mod of whole numbers ----

void BM_ModDouble(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        // The remainders run 0 to 6 for 146 full rounds and then 0 and 1, so the sum is 146 * 21 +
        // 1 = 3067.
        for (int i = 0; i < LENGTH; i++)
            sum += std::fmod(static_cast<double>(i), 7.0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * LENGTH);
}
BENCHMARK(BM_ModDouble);

void BM_ModValue(benchmark::State& state)
{
    for (auto _ : state) {
        Value sum = 0;
        for (int i = 0; i < LENGTH; i++)
            sum += krl::Mod(i, 7);
        benchmark::DoNotOptimize(sum.Raw().val);
    }
    state.SetItemsProcessed(state.iterations() * LENGTH);
}
BENCHMARK(BM_ModValue);

void BM_ModRValueGeneral(benchmark::State& state)
{
    // The divisor is built once, outside the timing, while the dividend is built anew for each
    // element and so counts in the figure.
    const RValue divisor(7);
    for (auto _ : state) {
        RValue sum(0.0);
        for (int i = 0; i < LENGTH; i++)
            sum += RValue(i) % divisor;
        benchmark::DoNotOptimize(sum.val);
    }
    state.SetItemsProcessed(state.iterations() * LENGTH);
}
BENCHMARK(BM_ModRValueGeneral);

// ---- Array elements ----

Value FilledArray()
{
    // The owner has to be set before the first write, since array writes go by the current owner
    // when they decide whether to copy a shared array.
    Array_SetCurrentOwner(OWNER);
    Value array;
    // Filling from the top makes the first write, at index 1023, reach the final length; the later
    // ones land inside it instead of growing the array step by step. Element i holds i.
    for (int i = LENGTH - 1; i >= 0; i--)
        array.SetAt(i, i);
    return array;
}

void BM_ArrayReadValue(benchmark::State& state)
{
    const Value array = FilledArray();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < LENGTH; i++)
            sum += array[i].Real();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * LENGTH);
}
BENCHMARK(BM_ArrayReadValue);

// Compiled code's read: the element through RValue::ArrayRead, copied into a local.
void BM_ArrayReadRValueGeneral(benchmark::State& state)
{
    Value array = FilledArray();
    // A reference, so the reads go through the Value's own RValue and no second holder of the
    // array is made.
    RValue& holder = array.Raw();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < LENGTH; i++) {
            RValue element(*RValue::ArrayRead(&holder, i));
            sum += element.val;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * LENGTH);
}
BENCHMARK(BM_ArrayReadRValueGeneral);

void BM_ArrayWriteValue(benchmark::State& state)
{
    Value array = FilledArray();
    const Value stored = 3.5;
    for (auto _ : state) {
        for (int i = 0; i < LENGTH; i++)
            array.SetAt(i, stored);
        // Every pass stores the same 3.5, so the compiler must be made to assume that memory is
        // read here, or it could drop the repeated stores.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * LENGTH);
}
BENCHMARK(BM_ArrayWriteValue);

// Compiled code's write: RValue::ArrayWrite, a store, and the pop of the root it pushed.
void BM_ArrayWriteRValueGeneral(benchmark::State& state)
{
    Value array = FilledArray();
    RValue& holder = array.Raw();
    const RValue stored(3.5);
    for (auto _ : state) {
        for (int i = 0; i < LENGTH; i++) {
            *RValue::ArrayWrite(&holder, i) = stored;
            // Pushes and pops must balance within each write: left out, this would leave 1024 more
            // roots on the stack after every pass. It comes after the store, so the root stays in
            // place until the element is written.
            GC_PopTempRoots(1);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * LENGTH);
}
BENCHMARK(BM_ArrayWriteRValueGeneral);

}  // namespace
