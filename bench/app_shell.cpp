// The editor's own costs: its start-up, from the program's entry to the first frame after the
// start-up chain (goal: 250 ms), and a read and write of a controller variable of the real
// controller `g` through its accessors against a plain C++ member, and reads of an array element and
// a text, which go through the runtime; the preferences written and read
// back, and the start's crash check with no crash note and no autosave. All run the editor on the
// harness's game data, with the null window system and a temporary save area.
#include <benchmark/benchmark.h>

#include <chrono>

#include "EditorRun.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using bench::RunEditor;

void StartUpToTheFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> elapsed{};
        if (!RunEditor([&] { elapsed = std::chrono::steady_clock::now() - start; })) {
            state.SkipWithError("the editor did not start");
            break;
        }
        state.SetIterationTime(elapsed.count());
    }
}
BENCHMARK(StartUpToTheFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void ControllerVariableReadAndWrite(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        for (auto _ : state) {
            g.set_pensize(g.pensize() + 1);
            benchmark::ClobberMemory();
        }
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(ControllerVariableReadAndWrite);

// The way through the runtime, which arrays and texts take: an element read and a text read.
void ControllerArrayElementAndTextRead(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        for (auto _ : state) {
            benchmark::DoNotOptimize(g.chrtileselection(0));
            benchmark::DoNotOptimize(g.projname());
        }
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(ControllerArrayElementAndTextRead);

void PlainMemberReadAndWrite(benchmark::State& state)
{
    struct {
        double pensize = 1;
    } controller;
    for (auto _ : state) {
        controller.pensize = controller.pensize + 1;
        benchmark::DoNotOptimize(controller);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainMemberReadAndWrite);

void PreferencesSaveAndLoad(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        for (auto _ : state) {
            krl::CallScript(SettingsSave);
            krl::CallScript(SettingsLoad);
        }
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(PreferencesSaveAndLoad);

void CrashCheckOnACleanStart(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(krl::CallScript(CrashHandler, true));
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(CrashCheckOnACleanStart);

}  // namespace
