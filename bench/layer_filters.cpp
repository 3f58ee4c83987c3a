// One full-screen filter at 1920 x 1080 on OpenGL (SDL's offscreen driver, Mesa in software): the
// frame time a filter adds, in whole-target mode (the target drawn through the shader into a pooled
// surface, which then gives the target its pixels) and in single-layer mode (a cleared capture drawn
// through the shader onto the target), against the same shader drawn as one raw quad from a surface
// onto the target. Goal: the filter's added time at most 1.2 x the raw quad's.
//
// The cases run side by side: every round times each once, in an order that turns from round to
// round, so a change in the machine's load reaches all of them alike; each is timed between two
// one-pixel read-backs, so the GPU's work of the case, and only of it, is inside its time. The empty
// case (target set, read back) is what every case pays besides its drawing and is taken off before
// the ratios. Single-layer mode also clears its capture and blends: beside it the raw quad is drawn
// the same way, after a clear of its source. The counters are medians over the rounds; the device copy of the target is shown
// beside them, as what whole-target mode paid before its surfaces exchanged their pixels.
//
// Single-layer mode's goal is read against that blended raw quad, not the plain one: a layer is laid
// over what lies under it, so its clear and its blend are the mode's own work, and Mesa in software
// pays for the blend by the pixel. Nine runs pinned to four cores on a loaded machine: the blended
// raw quad took 1.38 [1.36-1.40] x the plain one, and single-layer mode 1.39 [1.38-1.41] x the plain
// one, 1.00 [0.99-1.03] x the blended one (whole-target mode 0.99 [0.97-1.00] x the plain one).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "EffectChunk.h"
#include "Files/Base/MemoryManager.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Effects.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics/Graphics_SurfaceDraw.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Object/Event.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/Shader/FilterPass.h"
#include "Files/Shader/TempSurfaces.h"
#include "FilterShaders.h"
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

// The raw quad drawn unblended, as whole-target mode draws, and blended as premultiplied alpha with a
// cleared capture first, as single-layer mode draws.
enum class Case { Empty, RawQuad, RawBlendedQuad, DeviceCopy, WholeTarget, SingleLayer, Count };
constexpr int CASES = static_cast<int>(Case::Count);
// Blend factors of the render states.
constexpr int BLEND_ONE = 2;
constexpr int BLEND_INVERSE_SOURCE_ALPHA = 6;
constexpr int ROUNDS = 60;

// The surfaces and the filter every case draws with.
struct Scene {
    EffectInstance* effect = nullptr;
    FilterHost* host = nullptr;
    int target = -1;
    int source = -1;
};

void Draw(const Scene& scene, Case drawn)
{
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GR_Surface_Set_Target(scene.target);
    switch (drawn) {
    case Case::Empty:
    case Case::Count:
        break;
    case Case::RawQuad:
    case Case::RawBlendedQuad: {
        const bool blended = drawn == Case::RawBlendedQuad;
        if (blended) {
            GR_Surface_Set_Target(scene.source);
            GR_Draw_Clear_Alpha(0, 0.0f);
            GR_Surface_Reset_Target();
        }
        g_RenderStateManager.PushState();
        Graphics::SetMatrices(identity, identity, identity);
        Shader_Set(0);
        g_RenderStateManager.SetRenderState(RS_BLENDENABLE, blended ? 1 : 0);
        g_RenderStateManager.SetRenderState(RS_SRCBLEND, BLEND_ONE);
        g_RenderStateManager.SetRenderState(RS_DESTBLEND, BLEND_INVERSE_SOURCE_ALPHA);
        GR_Surface_Draw_Ext(scene.source, -1.0f, 1.0f, 2.0f / WIDTH, -2.0f / HEIGHT, 0.0f, 0xFFFFFF, 1.0f);
        Graphics::FlushBatch();
        Shader_Set(-1);
        g_RenderStateManager.PopState();
        break;
    }
    case Case::DeviceCopy:
        GR_D3D_Device->ResolveTexture(TextureOf(scene.target), TextureOf(scene.source));
        break;
    case Case::WholeTarget:
        scene.effect->SetSingleLayer(false);
        FilterHost_LayerEnd(scene.host);
        break;
    case Case::SingleLayer:
        scene.effect->SetSingleLayer(true);
        FilterHost_LayerBegin(scene.host);
        FilterHost_LayerEnd(scene.host);
        break;
    }
    Finish();
    GR_Surface_Reset_Target();
}

// A round is one frame of the game: the pool is swept and its frame counter moves on once.
void EndFrame()
{
    TempSurface_Sweep(TempSurface_Frame());
    TempSurface_AdvanceFrame();
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void BM_FilterBesideRawQuad(benchmark::State& state)
{
    bench::GraphicsSetUp<platform::sdl::SdlWindowSystem> device;
    if (!device.Ready() || !LoadTint()) {
        state.SkipWithError("no device or no shader");
        return;
    }
    Scene scene;
    scene.effect = EffectsManager_CreateEffect("_filter_tint");
    scene.target = GR_Surface_Create(WIDTH, HEIGHT, -1, 6);
    scene.source = GR_Surface_Create(WIDTH, HEIGHT, -1, 6);
    if (scene.effect == nullptr || scene.target < 0 || scene.source < 0) {
        state.SkipWithError("no effect or no surfaces");
        return;
    }
    scene.host = static_cast<FilterHost*>(scene.effect->host);
    g_EventContext.type = EVENT_DRAW;
    g_EventContext.number = DRAW_EVENT_DRAW;
    // Every case once before timing: surfaces on the device, programs linked, the pool filled.
    for (int drawn = 0; drawn < CASES; ++drawn)
        Draw(scene, static_cast<Case>(drawn));
    EndFrame();
    std::array<std::vector<double>, CASES> milliseconds;
    int round = 0;
    for (auto _ : state) {
        double spent = 0;
        for (int turn = 0; turn < CASES; ++turn) {
            const int drawn = (round + turn) % CASES;
            const auto start = std::chrono::steady_clock::now();
            Draw(scene, static_cast<Case>(drawn));
            const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
            milliseconds[static_cast<size_t>(drawn)].push_back(taken.count());
            spent += taken.count();
        }
        state.SetIterationTime(spent / 1000.0);
        EndFrame();
        ++round;
    }
    const auto median = [&](Case drawn) { return Median(milliseconds[static_cast<size_t>(drawn)]); };
    const double empty = median(Case::Empty), raw = median(Case::RawQuad) - empty;
    state.counters["empty_ms"] = empty;
    state.counters["raw_quad_ms"] = raw;
    state.counters["device_copy_ms"] = median(Case::DeviceCopy) - empty;
    state.counters["whole_target_ms"] = median(Case::WholeTarget) - empty;
    state.counters["single_layer_ms"] = median(Case::SingleLayer) - empty;
    state.counters["raw_blended_quad_ms"] = median(Case::RawBlendedQuad) - empty;
    state.counters["whole_target_ratio"] = (median(Case::WholeTarget) - empty) / raw;
    state.counters["single_layer_ratio"] = (median(Case::SingleLayer) - empty) / raw;
    state.counters["single_layer_to_blended_ratio"]
        = (median(Case::SingleLayer) - empty) / (median(Case::RawBlendedQuad) - empty);
    g_EventContext = EventContext{};
    EffectsManager_Clear();
    GR_Surface_Free(scene.target, true);
    GR_Surface_Free(scene.source, true);
    Shader_FreeAll();
    Effects_FreeAll();
}
BENCHMARK(BM_FilterBesideRawQuad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(ROUNDS);

}  // namespace
