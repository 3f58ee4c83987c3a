// An input box's paste of a long clipboard text against pasting a text of the box's own length: the
// paste reads only as many characters as the box can still take.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "ui/kernels/InputEditing.h"

namespace {

using namespace qor::ui;

void Paste(benchmark::State& state, size_t length)
{
    const std::optional<std::string> clipboard = std::string(length, 'x');
    InputKeys keys;
    keys.ctrl = true;
    keys.paste = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(EditInput({"", false}, keys, clipboard, 32, InputRestriction::Text));
}

void BM_PasteOneMegabyte(benchmark::State& state) { Paste(state, 1 << 20); }
void BM_PasteThirtyTwoCharacters(benchmark::State& state) { Paste(state, 32); }

}  // namespace

BENCHMARK(BM_PasteOneMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteThirtyTwoCharacters)->Unit(benchmark::kMicrosecond);
