// A held frame of a sprite drag on SDL's offscreen OpenGL device (Mesa in software, as the tests run
// it), goal 8 ms: the sprite tool's held step, which asks for every image again, the rebuild of
// them all, the module's view and the drag image, for a lifted group of six sprites and for a
// carried 3 x 2 block of CHR tiles.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "DrawnFrames.h"
#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Commands.h"
#include "oam/Oam.h"
#include "oam/SpritePlacer.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/SpriteTool.h"

namespace {

constexpr int DRAW_EVENT = 8, DRAW_GUI = 64;

void DragFrame(benchmark::State& state, bool lifted)
{
    bench::DrawnFrames(
        state,
        [&] {
            krl::CallScript(BtScrModuleOam);
            krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
            for (int n = 0; n < 64; ++n)
                oam[4 * n] = static_cast<uint8_t>(n < 6 ? 40 + n / 3 * 8 : 240);
            for (int n = 0; n < 6; ++n)
                oam[4 * n + 3] = static_cast<uint8_t>(40 + n % 3 * 8);
            g.set_selectedsprites(krl::Value::Array({0, 1, 2, 3, 4, 5}));
            g.set_chrtileselection(krl::Value::Array({0x10, 0x22}));
            krl::CallScript(GetAllSelectedChrTiles);
            krl::CallScript(SurfacesUpdater);
            if (lifted)
                qor::LiftSelectedSprites();
            else
                qor::StartChrDrag();
            g.set_mousecontext(1);
        },
        [] {
            krl::CallScript(SpriteOnOam, 0);
            krl::CallScript(SurfacesUpdater);
            krl::CallScript(ModuleOamDraw);
            krl::With(
                krl::instance_find(qor::object::obj_spriteplacer, 0), [] { krl::event_perform(DRAW_EVENT, DRAW_GUI); });
        });
}
void LiftedSpritesFrame(benchmark::State& state) { DragFrame(state, true); }
void CarriedTilesFrame(benchmark::State& state) { DragFrame(state, false); }
BENCHMARK(LiftedSpritesFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(CarriedTilesFrame)->Unit(benchmark::kMillisecond);

}  // namespace
