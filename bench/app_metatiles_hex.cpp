// The metatile commands and the hex module on SDL's offscreen OpenGL device: "Generate" of 240 new
// blocks against a set of 960 (goal: 50 ms), the sprites of 240 metatiles (goal: 50 ms), and the hex
// module's idle frame (goal: 2 ms) and redraw frame (goal: 8 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>

#include "EditorRun.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "modules/BufferViewer.h"
#include "modules/Modules.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

void Drawn(benchmark::State& state, const std::function<void()>& run)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool ran = bench::RunEditor(
        [&] {
            krl::With(qor::object::g, [&] {
                // The CHR pages' surfaces, which the tiles are drawn from.
                krl::CallScript(SurfUpdateAll);
                krl::CallScript(SurfacesUpdater);
                run();
            });
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}

// A set of `count` distinct metatiles, none of them made of the nametable's tiles 0.
void UseSet(int count, int firstTile)
{
    krl::Value data = krl::Value::Array();
    for (int m = count - 1; m >= 0; --m)
        for (int k = 7; k >= 0; --k)
            data.SetAt(8 * m + k, k < 4 ? (firstTile + m + k) % 256 : (m / 256) % 4);
    krl::Value sets = g.assets_mtts();
    sets.SetAt(0, krl::Value::Array({"Default", 2, 2, data}));
    g.set_assets_mtts(sets);
}

// The active nametable's 240 blocks all different and all new to the set.
void DistinctNametable()
{
    krl::BufferBytes bytes = krl::bytes(g.buffer_nam_nes());
    for (int by = 0; by < 15; ++by)
        for (int bx = 0; bx < 16; ++bx) {
            const int cell = 64 * by + 2 * bx;
            bytes[cell] = static_cast<uint8_t>(bx);
            bytes[cell + 1] = static_cast<uint8_t>(by);
            bytes[cell + 32] = 250;
            bytes[cell + 33] = 251;
        }
}

void GenerateAgainstANineHundredSixtySet(benchmark::State& state)
{
    Drawn(state, [&] {
        DistinctNametable();
        for (auto _ : state) {
            state.PauseTiming();
            UseSet(960, 0);
            state.ResumeTiming();
            krl::CallScript(BtScrMttGen);
        }
    });
}
BENCHMARK(GenerateAgainstANineHundredSixtySet)->Unit(benchmark::kMillisecond);

void SpritesOfTwoHundredFortyMetatiles(benchmark::State& state)
{
    Drawn(state, [&] {
        UseSet(240, 0);
        for (auto _ : state)
            krl::CallScript(MttInit);
    });
}
BENCHMARK(SpritesOfTwoHundredFortyMetatiles)->Unit(benchmark::kMillisecond);

// The hex module's viewer as its host makes it, drawn once per iteration onto a window-sized target.
template <typename Frame>
void HexFrame(benchmark::State& state, Frame frame)
{
    Drawn(state, [&] {
        qor::modules::BufferViewer viewer(25, 43, 500, 300);
        viewer.setBuffer(g.buffer_dat_nes());
        viewer.setFont(krl::Global<"hexfonteditor">());
        const krl::Value target = krl::surface_create(640, 360);
        for (auto _ : state) {
            krl::surface_set_target(target);
            frame(viewer);
            krl::surface_reset_target();
        }
        krl::surface_free(target);
        viewer.free();
    });
}

void HexIdleFrame(benchmark::State& state)
{
    HexFrame(state, [](qor::modules::BufferViewer& viewer) { viewer.draw(); });
}
BENCHMARK(HexIdleFrame)->Unit(benchmark::kMillisecond);

// Every frame asks for a redraw, as a typed byte or a scroll does.
void HexRedrawFrame(benchmark::State& state)
{
    HexFrame(state, [](qor::modules::BufferViewer& viewer) {
        viewer.refresh();
        viewer.draw();
    });
}
BENCHMARK(HexRedrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace
