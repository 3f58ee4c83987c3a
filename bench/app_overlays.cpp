// The controller's overlays drawn on SDL's offscreen GL device: an idle frame's tooltip of 20 lines
// (goal: 2 ms), the debug overlay's 27 rows (goal: 2 ms) and a help page with its letters thickened
// once (goal: 2 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "EditorRun.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/TooltipBox.h"
#include "ui/Ui.h"

namespace {

constexpr int DRAW_EVENT = 8;

// Runs `draw` once an iteration onto a window-sized surface, the draw queue flushed in each.
void DrawEach(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& draw)
{
    const bool ran = bench::RunEditor(
        [&] {
            prepare();
            const krl::Value surface = krl::surface_create(g.idewidth() * g.zoom(), g.ideheight() * g.zoom());
            krl::surface_set_target(surface);
            for (auto _ : state) {
                draw();
                krl::draw_flush();
            }
            krl::surface_reset_target();
            krl::surface_free(surface);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}

void TwentyLineTooltip(benchmark::State& state)
{
    DrawEach(
        state,
        [] {
            std::string text = "TWENTY LINES#";
            for (int line = 0; line < 20; ++line)
                text += "\nline " + std::to_string(line) + " of the tooltip's body";
            g.set_tooltiptext(text);
            g.set_showtooltips(true);
            g.set_mouseidle(true);
        },
        [] {
            qor::ui::DrawTooltipBox();
            krl::CallScript(DrawMouseCursor);
        });
}
BENCHMARK(TwentyLineTooltip)->Unit(benchmark::kMicrosecond);

void DebugOverlayRows(benchmark::State& state)
{
    DrawEach(
        state, [] { g.set_debug(true); }, [] { krl::CallScript(ControlDrawGUI); });
}
BENCHMARK(DebugOverlayRows)->Unit(benchmark::kMicrosecond);

void HelpPageThickened(benchmark::State& state)
{
    krl::Value page;
    DrawEach(
        state,
        [&] {
            g.set_letterdepth(1);
            krl::CallScript(BtScrHelpNam);
            page = krl::instance_find(qor::object::obj_helpnam, 0);
        },
        [&] { krl::With(page, [] { krl::event_perform(DRAW_EVENT, 0); }); });
}
BENCHMARK(HelpPageThickened)->Unit(benchmark::kMicrosecond);

}  // namespace
