// The shift, flip and rotate commands on a whole-page selection in the running editor, made with the
// select tool, the views' surfaces rebuilt and the stamp copied again after each (goal: within 50 ms
// a command).
#include <benchmark/benchmark.h>

#include "EditorRun.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "document/Tools.h"

namespace {

using bench::RunEditor;

constexpr int CHR_CONTEXT = 2, CHR_PRESS = 3, NAM_CONTEXT = 0, NAM_PRESS = 1;
constexpr int SELECT_TOOL = 5;

void CommandOnAWholePage(benchmark::State& state, ::ScriptFunction command, bool onChr)
{
    const bool ran = RunEditor(
        [&] {
            krl::CallScript(onChr ? BtScrModuleChr : BtScrModuleNam);
            g.set_activetool(SELECT_TOOL);
            if (onChr) {
                g.set_chrpixelselection(krl::Value::Array({0, 0, 127, 127}));
                g.set_lastcontextselection(CHR_CONTEXT);
                g.set_drawwhere(CHR_PRESS);
            } else {
                g.set_nampixelselection(krl::Value::Array({0, 0, 255, 239}));
                g.set_lastcontextselection(NAM_CONTEXT);
                g.set_drawwhere(NAM_PRESS);
            }
            krl::CallScript(SurfUpdateAll);
            krl::CallScript(SurfacesUpdater);
            for (auto _ : state)
                krl::CallScript(command);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK_CAPTURE(CommandOnAWholePage, ShiftLeftOnChr, RunShiftLeft, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CommandOnAWholePage, RotateROnChr, RunRotateR, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CommandOnAWholePage, ShiftLeftOnNametable, RunShiftLeft, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CommandOnAWholePage, FlipHOnNametable, RunFlipH, false)->Unit(benchmark::kMillisecond);

}  // namespace
