// The per-frame cost of the editor's interface drawing: 5,000 draw_sprite_ext of frames that share one
// page, through the sprite record and the vertex batch on the null device (the runtime's own CPU work).
// Compare with bench_graphics' raw quads on the null device: the goal is 1 ms a frame at most, within
// 1.3 times the raw quads' cost per quad.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Window/Run_Window.h"
#include "platform/null/null_window_system.h"

namespace {

constexpr int DRAWS = 5000;

void BM_DrawSpriteExtOnePage(benchmark::State& state)
{
    platform::NullWindowSystem system;
    Window_SetSystem(&system);
    auto window
        = system
              .OpenWindow({.caption = "bench", .clientSize = {640, 480}, .graphics = platform::WindowGraphics::OpenGl})
              .window;
    if (window == nullptr || !GR_D3D_Init(window.get(), 640, 480, 0) || !Start_Frame()) {
        state.SkipWithError("no null device");
        return;
    }
    std::vector<uint8_t> pixels(128 * 128 * 4, 0x7F);
    const int page = GR_Texture_Create_From_Data(128, 128, pixels.data(), static_cast<int>(pixels.size()));
    std::vector<TPAGEntry> frames;
    for (int16_t frame = 0; frame < 16; ++frame)
        frames.push_back({static_cast<int16_t>(frame * 8), 0, 8, 8, 0, 0, 8, 8, 8, 8, static_cast<int16_t>(page)});
    CSprite sprite;
    sprite.frameCount = static_cast<int32_t>(frames.size());
    sprite.width = sprite.height = 8;
    for (TPAGEntry& entry : frames)
        sprite.entries.push_back(&entry);
    sprite.ComputeCullRadius();
    Draw_CullingOff = true;
    // The device keeps no copy of what it is sent, as for the raw quads: what is timed is the
    // runtime's own work.
    system.LastDevice()->SetRecording(false);
    for (auto _ : state) {
        for (int draw = 0; draw < DRAWS; ++draw)
            sprite.Draw(static_cast<float>(draw), static_cast<float>(draw % 80) * 8, static_cast<float>(draw / 80) * 7,
                1, 1, 0, 0xFFFFFF, 1);
        Graphics::FlushBatch();
        Graphics::EndFrameStatistics();
    }
    state.SetItemsProcessed(state.iterations() * DRAWS);
    Draw_CullingOff = false;
    sprite.entries.clear();
    GR_Texture_Free(page);
    End_Frame(false);
    GR_D3D_Finish();
    window.reset();
    Window_SetSystem(nullptr);
}
BENCHMARK(BM_DrawSpriteExtOnePage)->Unit(benchmark::kMicrosecond);

}  // namespace
