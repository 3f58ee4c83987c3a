// The tool framework's share of an idle frame (goal: 0.2 ms of the 2 ms idle frame): the hotkey
// chain with no key held, the held Pan tool's check, the dispatch with no button and the toolbar's
// input and picture; and the dispatch alone with a button held on a canvas.
#include <benchmark/benchmark.h>

#include "EditorRun.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "document/Tools.h"

namespace {

using bench::RunEditor;

void IdleToolFrame(benchmark::State& state)
{
    const bool ran = RunEditor(
        [&] {
            krl::surface_set_target(g.virtualappsurf());
            for (auto _ : state) {
                benchmark::DoNotOptimize(krl::CallScript(QorHotkeys));
                benchmark::DoNotOptimize(krl::CallScript(HKPanModifier));
                krl::CallScript(ToolStep);
                benchmark::DoNotOptimize(krl::CallScript(ToolbarStep));
                krl::CallScript(ToolbarDraw);
            }
            krl::surface_reset_target();
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(IdleToolFrame)->Unit(benchmark::kMicrosecond);

// The pan tool held on the nametable view: the latch, the tool's run and the skipped settle.
void HeldToolDispatch(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        g.set_activetool(4);
        g.set_mousecontext(0);
        g.set_drawwhere(1);
        krl::SetGlobal<"MouseCheckL">(true);
        for (auto _ : state)
            krl::CallScript(ToolStep);
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(HeldToolDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
