// Particles (goals: 100,000 living particles updated in 5 ms and drawn in 8 ms on OpenGL, the
// runtime's own 10,000-quad benchmark scaled): one system of 100,000 disc particles that move, shrink
// and change colour and alpha over a life longer than the run, drawn as batched quads of the
// built-in shape texture, on the null device (the runtime's own work) and on OpenGL (llvmpipe on
// SDL's offscreen driver). In software the OpenGL draw is bound by the pixels filled: these discs
// of 6 to 19 pixels a side cover about seven times the pixels of bench_graphics' 6 x 4 quads, so the
// draw is read against BM_QuadsOpenGl there, times ten, on the same device.

#include <benchmark/benchmark.h>

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/ParticleSystem/Particle_Draw.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_Shapes.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Support/Support_Random.h"
#include "GraphicsSetUp.h"
#include "platform/null/null_window_system.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

constexpr int PARTICLES = 100000;

// One system whose one emitter holds every particle, spread over the window.
class ParticleScene {
public:
    ParticleScene()
    {
        Random_SetSeed(1);
        const int32_t type = ParticleType_Create();
        ParticleType_Shape(type, 1);
        ParticleType_Life(type, 1000000, 1000000);
        ParticleType_Size(type, 0.1f, 0.3f, -0.00001f, 0.05f);
        ParticleType_Speed(type, 0.5f, 1.5f, 0, 0.2f);
        ParticleType_Direction(type, 0, 360, 0.5f, 10);
        ParticleType_Orientation(type, 0, 360, 1, 0, false);
        ParticleType_Colour3(type, 0x0000FF, 0x00FF00, 0xFF0000);
        ParticleType_Alpha3(type, 1, 0.6f, 0.2f);
        system = ParticleSystem_Add(-1, true, nullptr);
        const int32_t emitter = ParticleEmitter_Create(system);
        ParticleEmitter_Region(system, emitter, 0, bench::WIDTH, 0, bench::HEIGHT, 0, 0);
        ParticleEmitter_Burst(system, emitter, type, PARTICLES);
    }
    ~ParticleScene() { ParticleSystem_Reset(); }

    int32_t system = -1;
};

void ParticleUpdate(benchmark::State& state)
{
    ParticleScene scene;
    for (auto _ : state)
        ParticleSystem_Update(scene.system);
    state.SetItemsProcessed(state.iterations() * PARTICLES);
}
BENCHMARK(ParticleUpdate)->Unit(benchmark::kMillisecond);

template <typename System>
void ParticleDraw(benchmark::State& state)
{
    bench::GraphicsSetUp<System> graphics;
    if (!graphics.Ready()) {
        state.SkipWithError("no device");
        return;
    }
    Particle_CreateTextures();
    ParticleScene scene;
    ParticleSystem_Update(scene.system);
    // The null device keeps no copy of what it is sent: what is timed is the runtime's own work.
    if constexpr (std::is_same_v<System, platform::NullWindowSystem>)
        graphics.Windows().LastDevice()->SetRecording(false);
    for (auto _ : state) {
        ParticleSystem_Draw(scene.system, 0xFFFFFF, 1);
        Graphics::FlushBatch();
        // The frame's end, as the frame loop marks it: the vertex buffers drawn from become free again.
        Graphics::EndFrameStatistics();
        if constexpr (!std::is_same_v<System, platform::NullWindowSystem>)
            GR_D3D_Device->ReadTexture({}, {0, 0, 1, 1}, std::vector<uint32_t>(1).data(), 4);
    }
    Particle_FreeTextures();
    state.SetItemsProcessed(state.iterations() * PARTICLES);
}
BENCHMARK(ParticleDraw<platform::NullWindowSystem>)->Name("ParticleDrawNullDevice")->Unit(benchmark::kMillisecond);
BENCHMARK(ParticleDraw<platform::sdl::SdlWindowSystem>)
    ->Name("ParticleDrawOpenGl")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
