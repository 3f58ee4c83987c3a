// The OAM editor's per-stroke and worst-case costs. The sprite grid is rebuilt in every frame of a
// pencil stroke on the sprite screen (goal: 0.1 ms): a rebuild that resets only the cells the last
// one wrote, against one that clears all 256 x 240 entries first. The touching group of a clicked
// sprite in its worst case, a chain of falling indices that takes one pass per sprite (goal: 1 ms).
// An idle frame of the OAM module, its step, context and drawing (goal: 2 ms), and the same with
// flicker on, which rebuilds the sprite images every frame (goal: 4 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "EditorRun.h"
#include "base/Commands.h"
#include "oam/Oam.h"
#include "oam/kernels/OamModel.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"

namespace {

using bench::RunEditor;

constexpr int SPRITE_PALETTE = 5;  // attribute byte 1
constexpr int ROW_HEIGHT = 8;

// All 64 sprites aligned and of the palette: the most cells a rebuild writes.
void FillAlignedSprites()
{
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int entry = 0; entry < 64; ++entry) {
        oam[entry * 4] = static_cast<uint8_t>((entry / 32) * ROW_HEIGHT * 2);
        oam[entry * 4 + 1] = static_cast<uint8_t>(entry);
        oam[entry * 4 + 2] = 1;
        oam[entry * 4 + 3] = static_cast<uint8_t>((entry % 32) * 8);
    }
}

void SpritesGridRebuild(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        FillAlignedSprites();
        for (auto _ : state)
            benchmark::DoNotOptimize(krl::CallScript(UpdateSpritesGrid, SPRITE_PALETTE, ROW_HEIGHT));
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(SpritesGridRebuild)->Unit(benchmark::kMicrosecond);

void SpritesGridRebuildAfterAFullClear(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        FillAlignedSprites();
        for (auto _ : state) {
            krl::CallScript(InitSpritesGrid);
            benchmark::DoNotOptimize(krl::CallScript(UpdateSpritesGrid, SPRITE_PALETTE, ROW_HEIGHT));
        }
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(SpritesGridRebuildAfterAFullClear)->Unit(benchmark::kMicrosecond);

// A path of touching sprites whose indices fall along it: a row, a corner sprite, a row back, rows
// 16 lines apart so that only the path joins them. Each pass adds about one sprite.
std::array<uint8_t, 256> FallingChain()
{
    std::array<uint8_t, 256> oam{};
    for (int step = 0; step < 64; ++step) {
        int x = 0, y = 0;
        if (step < 32) {
            x = step * 8;
        } else if (step == 32) {
            x = 248;
            y = 8;
        } else {
            x = 248 - (step - 33) * 8;
            y = 16;
        }
        const int entry = 63 - step;
        oam[static_cast<size_t>(entry * 4)] = static_cast<uint8_t>(y);
        oam[static_cast<size_t>(entry * 4 + 3)] = static_cast<uint8_t>(x);
    }
    return oam;
}

void SpriteGroupWorstCase(benchmark::State& state)
{
    const std::array<uint8_t, 256> oam = FallingChain();
    for (auto _ : state) {
        const qor::oam::Selection group = qor::oam::SpriteGroup(oam, 63, ROW_HEIGHT);
        if (group.size() != 64) {
            state.SkipWithError("the chain did not join every sprite");
            break;
        }
        benchmark::DoNotOptimize(group.data());
    }
}
BENCHMARK(SpriteGroupWorstCase)->Unit(benchmark::kMicrosecond);

// The editor in the OAM module with all 64 sprites on screen, five selected and the mouse over
// the memory view, drawn on a target the size of the application surface; `flicker` 0 or 1.
void OamModuleFrame(benchmark::State& state)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool ran = bench::RunEditor(
        [&] {
            krl::CallScript(BtScrModuleOam);
            FillAlignedSprites();
            g.set_spritelimit(8);
            g.set_flickermode(static_cast<double>(state.range(0)));
            g.set_selectedsprites(qor::TableOf(std::vector<int>{3, 4, 5, 40, 63}));
            krl::CallScript(SurfUpdateAll);
            krl::CallScript(SurfacesUpdater);
            const krl::Value target = krl::CallScript(SurfaceCreate, 640, 360);
            for (auto _ : state) {
                krl::CallScript(OamGetContext);
                g.set_mousecontext(8);
                krl::CallScript(ModuleOamStep);
                krl::CallScript(SurfacesUpdater);
                krl::surface_set_target(target);
                krl::CallScript(ModuleOamDraw);
                krl::surface_reset_target();
            }
            krl::CallScript(SurfaceFree, target);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(OamModuleFrame)->ArgName("flicker")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
