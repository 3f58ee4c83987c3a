// The canvas cursor and the tile tool's drag on the GL device (goals: the cursor, one off-screen
// pass and one clipped copy, within 0.5 ms a frame; a tile-drag frame with the stamp copy every frame
// within 8 ms).
#include <benchmark/benchmark.h>

#include "DrawnFrames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "tools/SelectionTools.h"
#include "document/Tools.h"

namespace {

constexpr int TILE = 7;

// The tile tool's copied stamp of `tiles` x `tiles` cells resting over the nametable view.
void CursorFrame(benchmark::State& state)
{
    const double side = 8 * static_cast<double>(state.range(0));
    bench::DrawnFrames(
        state,
        [&] {
            krl::CallScript(BtScrModuleNam);
            g.set_activetool(TILE);
            g.set_mousecontext(0);
            g.set_nampixelx(100);
            g.set_nampixely(90);
            g.set_drawstamppreview(true);
            const krl::Value stamp = krl::surface_create(side, side);
            g.set_stampBitmapSurf(stamp.Int());
            g.set_stampCopyW(side);
            g.set_stampCopyH(side);
            krl::SetGlobal<"MouseCheckL">(false);
            krl::SetGlobal<"MouseCheckR">(false);
        },
        [] { krl::CallScript(DrawMouseCursorLowRes); });
}
BENCHMARK(CursorFrame)->Arg(1)->Arg(32)->Unit(benchmark::kMicrosecond);

// One frame of a right drag across a 16 x 12 block of the nametable.
void TileDragFrame(benchmark::State& state)
{
    bench::DrawnFrames(
        state,
        [] {
            krl::CallScript(BtScrModuleNam);
            g.set_activetool(TILE);
            g.set_autocopyselection(true);
            g.set_namtileselection(krl::Value::Array({2, 3, 2, 3}));
            g.set_nampixelx(17 * 8);
            g.set_nampixely(14 * 8);
            g.set_namtile(0);
            krl::SetGlobal<"MouseCheckPressR">(false);
            krl::SetGlobal<"MouseCheckR">(true);
        },
        [] { krl::CallScript(TileToolRMB, 0); });
}
BENCHMARK(TileDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace
