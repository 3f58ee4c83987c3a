// The asset libraries' costs inside one frame of the editor: the clearing and the two default assets
// that every new and loaded project runs, with the libraries holding 2 or 200 assets before, and one
// CHR slot write with the conversions of its page; the library panel's step over 200 assets.
#include <benchmark/benchmark.h>

#include <functional>

#include "EditorRun.h"
#include "libraries/Libraries.h"
#include "base/Controller.h"

namespace {

void InEditor(benchmark::State& state, const std::function<void()>& body)
{
    if (!bench::RunEditor(body))
        state.SkipWithError("the editor did not start");
}

void ClearAndCreateDefaults(benchmark::State& state)
{
    const int assets = static_cast<int>(state.range(0));
    InEditor(state, [&] {
        for (auto _ : state) {
            state.PauseTiming();
            // The two defaults are there already; the rest are new CHR assets of one page.
            for (int added = 2; added < assets; ++added)
                krl::CallScript(LibraryAdd, 7, -1, -1, 4, -1);
            state.ResumeTiming();
            krl::CallScript(ClearLibraries);
            krl::CallScript(CreateDefaultLibraries);
        }
    });
}
BENCHMARK(ClearAndCreateDefaults)->Arg(2)->Arg(200)->Unit(benchmark::kMicrosecond);

void ChrSlotWrite(benchmark::State& state)
{
    InEditor(state, [&] {
        for (auto _ : state)
            krl::CallScript(LibrarySetSlot, 7, 0, 0);
    });
}
BENCHMARK(ChrSlotWrite)->Unit(benchmark::kMicrosecond);

// The panel's step with the wheel still and no click, as most steps are: the library recounted and
// the window clamped (goal: 0.1 ms).
void LibraryPanelStep(benchmark::State& state)
{
    InEditor(state, [&] {
        g.set_currentmodule(4);
        for (int added = 0; added < 200; ++added)
            krl::CallScript(LibraryAdd, 8, -1, -1, 4, -1);
        g.set_librariestoggle(true);
        g.set_assetlistoffset(90);
        g.set_assetlistselected(100);
        for (auto _ : state)
            krl::CallScript(LibraryStep);
    });
}
BENCHMARK(LibraryPanelStep)->Unit(benchmark::kMicrosecond);

}  // namespace
