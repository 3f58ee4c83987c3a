// One full-screen filter at 1920 x 1080 on OpenGL (SDL's offscreen driver, Mesa in software): the
// frame time a filter adds, in whole-target mode (the target drawn through the shader into a pooled
// surface and copied back) and in single-layer mode (a cleared capture drawn through the shader onto
// the target), against the same shader drawn as one raw quad from a surface onto the target. Each
// iteration ends with a one-pixel read-back, so the GPU's work is inside the time; the empty case
// (target set, read back) is what every case pays besides its drawing, and the device copy is what
// whole-target mode adds to the filter's own draw. Goal: the filter's added time
// at most 1.2 x the raw quad's.

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <vector>

#include "EffectChunk.h"
#include "FilterShaders.h"
#include "Files/Base/MemoryManager.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"
#include "Files/Graphics/Graphics_Effects.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics/Graphics_SurfaceDraw.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Object/Event.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/Shader/FilterPass.h"
#include "Files/Shader/TempSurfaces.h"
#include "GraphicsSetUp.h"
#include "ShaderChunk.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
constexpr int DRAW_EVENT_DRAW = 0;

// The built-in tint packed as a game packs it, read as start-up reads it.
bool LoadTint()
{
    gamedata::GameDataWriter writer;
    const std::optional<gamedata::ShaderDefinition> shaders[] = {gamedata::BuiltinFilterShader("_filter_tint")};
    const gamedata::EffectEntry effects[] = {{"_filter_tint", *gamedata::BuiltinFilterDescription("_filter_tint")}};
    if (!gamedata::AddShaderChunk(writer, shaders).empty())
        return false;
    gamedata::AddEffectChunk(writer, effects);
    const std::optional<gamedata::GameDataImage> image = writer.Write();
    if (!image)
        return false;
    GameData_SetFile(image->bytes.data(), image->bytes.size());
    std::vector<uint8_t>& file = GameData_State().bytes;
    const GameDataView view(file.data(), file.size());
    bool loaded = true;
    for (size_t at = 8; at + 8 <= file.size();) {
        uint32_t length = 0;
        std::memcpy(&length, file.data() + at + 4, 4);
        const GameDataChunk chunk{0, static_cast<uint32_t>(at), static_cast<uint32_t>(at + 8), length};
        if (std::memcmp(file.data() + at, "SHDR", 4) == 0)
            loaded = loaded && SHDR_Load(view, chunk);
        if (std::memcmp(file.data() + at, "FEDS", 4) == 0)
            loaded = loaded && FEDS_Load(view, chunk);
        at += 8 + length;
    }
    return loaded && Shader_Count() == 1;
}

// The work the GPU was given is done once a pixel of the target is back.
void Finish()
{
    int format = 0;
    MemoryManager_Free(Graphics::ReadTargetPixels(0, 0, 1, 1, &format));
}

platform::gpu::TextureId TextureOf(int surface)
{
    return GR_Texture_Get_Object(GR_Surface_Get_Texture(surface))->device->texture;
}

enum class Case { Empty, RawQuad, DeviceCopy, WholeTarget, SingleLayer };

void Run(benchmark::State& state, Case drawn)
{
    bench::GraphicsSetUp<platform::sdl::SdlWindowSystem> device;
    if (!device.Ready() || !LoadTint()) {
        state.SkipWithError("no device or no shader");
        return;
    }
    EffectInstance* effect = EffectsManager_CreateEffect("_filter_tint");
    const int target = GR_Surface_Create(WIDTH, HEIGHT, -1, 6);
    const int source = GR_Surface_Create(WIDTH, HEIGHT, -1, 6);
    if (effect == nullptr || target < 0 || source < 0) {
        state.SkipWithError("no effect or no surfaces");
        return;
    }
    // Both surfaces on the device before the first copy.
    for (const int surface : {target, source}) {
        GR_Surface_Set_Target(surface);
        GR_Surface_Reset_Target();
    }
    auto* host = static_cast<FilterHost*>(effect->host);
    effect->SetSingleLayer(drawn == Case::SingleLayer);
    g_EventContext.type = EVENT_DRAW;
    g_EventContext.number = DRAW_EVENT_DRAW;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (auto _ : state) {
        GR_Surface_Set_Target(target);
        switch (drawn) {
        case Case::Empty:
            break;
        case Case::RawQuad:
            Graphics::SetMatrices(identity, identity, identity);
            Shader_Set(0);
            g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 0);
            GR_Surface_Draw_Ext(source, -1.0f, 1.0f, 2.0f / WIDTH, -2.0f / HEIGHT, 0.0f, 0xFFFFFF, 1.0f);
            Graphics::FlushBatch();
            Shader_Set(-1);
            g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 1);
            break;
        case Case::DeviceCopy:
            GR_D3D_Device->ResolveTexture(TextureOf(target), TextureOf(source));
            break;
        case Case::WholeTarget:
            FilterHost_LayerEnd(host);
            break;
        case Case::SingleLayer:
            FilterHost_LayerBegin(host);
            FilterHost_LayerEnd(host);
            break;
        }
        Finish();
        GR_Surface_Reset_Target();
        TempSurface_Sweep(TempSurface_Frame());
        TempSurface_AdvanceFrame();
    }
    g_EventContext = EventContext{};
    EffectsManager_Clear();
    GR_Surface_Free(target, true);
    GR_Surface_Free(source, true);
    Shader_FreeAll();
    Effects_FreeAll();
}

void BM_Empty(benchmark::State& state) { Run(state, Case::Empty); }
void BM_RawShaderQuad(benchmark::State& state) { Run(state, Case::RawQuad); }
void BM_DeviceCopy(benchmark::State& state) { Run(state, Case::DeviceCopy); }
void BM_FilterWholeTarget(benchmark::State& state) { Run(state, Case::WholeTarget); }
void BM_FilterSingleLayer(benchmark::State& state) { Run(state, Case::SingleLayer); }
BENCHMARK(BM_Empty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawShaderQuad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterWholeTarget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterSingleLayer)->Unit(benchmark::kMillisecond);

}  // namespace
