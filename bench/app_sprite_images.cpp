// A flicker frame of the sprite images on SDL's offscreen OpenGL device (Mesa in software, as the
// tests run it): the flicker step, the picker and both screen layers with the scanline limit of 8
// (goal: 2 ms of our CPU), drawing the kept rows of each sprite as merged runs against the baseline
// of one draw per kept row.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "EditorRun.h"
#include "GameNames.h"
#include "oam/Oam.h"
#include "oam/kernels/SpriteImagesModel.h"
#include "palette/Palette.h"
#include "platform/sdl/sdl_window_system.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// 8x16 sprites spread down the screen, every other one behind the background, with flicker on:
// the most rows a frame redraws.
void CrowdedFlickeringScreen()
{
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int sprite = 0; sprite < 64; ++sprite) {
        oam[sprite * 4] = static_cast<uint8_t>(sprite * 15 / 4);
        oam[sprite * 4 + 1] = static_cast<uint8_t>(sprite * 2);
        oam[sprite * 4 + 2] = static_cast<uint8_t>((sprite % 2) * 0x20 + sprite % 4);
        oam[sprite * 4 + 3] = static_cast<uint8_t>((sprite * 37) % 248);
    }
    g.set_spr8x16mode(true);
    g.set_spritelimit(8);
    g.set_flickermode(1);
    krl::CallScript(pal_swap_init_system_oam, qor::shader::sh_palette_swap_sprites);
    krl::CallScript(SurfacesUpdater);
}

// The baseline layer: the same kept rows, one draw each.
void LayerRowByRow(int layer)
{
    const QorController::Handle<krl::kind::Int> target
        = layer == qor::oam::LAYER_BEHIND ? QorController::Var::backsurf : QorController::Var::frontsurf;
    krl::surface_set_target(g.get(target));
    krl::draw_clear_alpha(0, 0);
    const std::array<int, 64> order = qor::oam::DisplayOrder(g.flickerphase());
    for (const qor::oam::SpriteDraw& draw : qor::oam::LayerDraws(qor::DisplayedOam(), true, 8, layer))
        for (int row = draw.row; row < draw.row + draw.rows; ++row)
            krl::CallScript(Draw_sprite, order[static_cast<size_t>(draw.sprite)], draw.x, draw.y, row);
    krl::surface_reset_target();
}

template <typename Layers>
void FlickerFrame(benchmark::State& state, Layers layers)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool ran = bench::RunEditor(
        [&] {
            CrowdedFlickeringScreen();
            for (auto _ : state) {
                krl::CallScript(Flicker);
                krl::CallScript(PrerenderOAMPicker);
                layers();
            }
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}

void FlickerFrameMergedRuns(benchmark::State& state)
{
    FlickerFrame(state, [] {
        krl::CallScript(PrerenderOAM, 0);
        krl::CallScript(PrerenderOAM, 1);
    });
}
BENCHMARK(FlickerFrameMergedRuns)->Unit(benchmark::kMillisecond);

void FlickerFrameOneDrawPerRow(benchmark::State& state)
{
    FlickerFrame(state, [] {
        LayerRowByRow(0);
        LayerRowByRow(1);
    });
}
BENCHMARK(FlickerFrameOneDrawPerRow)->Unit(benchmark::kMillisecond);

}  // namespace
