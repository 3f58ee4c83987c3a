// Particles (goals: 100,000 living particles updated in 5 ms and drawn in 8 ms on OpenGL, the
// runtime's own 10,000-quad benchmark scaled): one system of 100,000 disc particles that move, shrink
// and change colour and alpha over a life longer than the run, drawn as batched quads of the
// built-in shape texture, on the null device (the runtime's own work) and on OpenGL (llvmpipe on
// SDL's offscreen driver). In software the OpenGL draw is bound by the pixels filled: these discs
// of 6 to 19 pixels a side cover about seven times the pixels of bench_graphics' 6 x 4 quads, so the
// draw is read against BM_QuadsOpenGl there, times ten, on the same device.
//
// What bounds it is measured beside it: ParticleDrawOpenGlAnchor sends the same 600,000 vertices
// with one buffer update and one draw, through the same program, states and texture. Nine runs side
// by side, pinned to four cores on a loaded machine: the anchor 426 [395-486] ms, the runtime's draw
// 405 [374-554] ms, 0.99 [0.81-1.37] x the anchor (and about 5 x BM_QuadsOpenGl times ten, 7.7 ms x 10).
// No draw of these pixels in software comes near 8 ms, so on Mesa in software the OpenGL goal is the
// anchor's time: the runtime's draw at most 1.2 x ParticleDrawOpenGlAnchor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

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

// The vertices the null device was sent for its draws, one draw's range after the other, and their
// stride: the buffers' bytes are rebuilt from the recorded writes, as the device held them at each draw.
std::vector<uint8_t> DrawnVertices(const platform::gpu::NullDevice& device, int* stride)
{
    using platform::gpu::CallKind;
    std::map<uint32_t, std::vector<uint8_t>> buffers;
    std::map<uint32_t, int64_t> mappedAt;
    uint32_t bound = 0;
    int64_t boundOffset = 0;
    std::vector<uint8_t> vertices;
    auto write = [&](uint32_t buffer, int64_t offset, const std::vector<uint8_t>& bytes) {
        std::vector<uint8_t>& held = buffers[buffer];
        held.resize(std::max(held.size(), static_cast<size_t>(offset) + bytes.size()));
        std::copy(bytes.begin(), bytes.end(), held.begin() + offset);
    };
    for (const platform::gpu::Call& call : device.Calls()) {
        if (call.kind == CallKind::MapBuffer) {
            mappedAt[call.handle] = call.values[1];
        } else if (call.kind == CallKind::UnmapBuffer) {
            write(call.handle, mappedAt[call.handle], call.bytes);
        } else if (call.kind == CallKind::UpdateBuffer) {
            write(call.handle, call.values[0], call.bytes);
        } else if (call.kind == CallKind::SetVertexBuffer) {
            bound = call.handle;
            *stride = static_cast<int>(call.values[0]);
            boundOffset = call.values[1];
        } else if (call.kind == CallKind::Draw) {
            const std::vector<uint8_t>& held = buffers[bound];
            const size_t from = static_cast<size_t>(boundOffset + call.values[2] * *stride);
            const size_t to = std::min(held.size(), from + static_cast<size_t>(call.values[1] * *stride));
            if (from < to)
                vertices.insert(vertices.end(), held.begin() + static_cast<std::ptrdiff_t>(from),
                    held.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return vertices;
}

// The anchor of the OpenGL draw: the same vertices, recorded from one draw on the null device, sent
// with one buffer update and one draw through the pipeline, states and texture the scene's own draw
// leaves set: what the software renderer takes to fill these pixels, with the fewest GL calls.
void ParticleDrawOpenGlAnchor(benchmark::State& state)
{
    std::vector<uint8_t> vertices;
    int stride = 0;
    {
        bench::GraphicsSetUp<platform::NullWindowSystem> recorder;
        Particle_CreateTextures();
        ParticleScene scene;
        ParticleSystem_Update(scene.system);
        ParticleSystem_Draw(scene.system, 0xFFFFFF, 1);
        Graphics::FlushBatch();
        vertices = DrawnVertices(*recorder.Windows().LastDevice(), &stride);
        Particle_FreeTextures();
    }
    bench::GraphicsSetUp<platform::sdl::SdlWindowSystem> graphics;
    if (!graphics.Ready() || stride == 0) {
        state.SkipWithError("no device or no vertices");
        return;
    }
    Particle_CreateTextures();
    ParticleScene scene;
    ParticleSystem_Update(scene.system);
    ParticleSystem_Draw(scene.system, 0xFFFFFF, 1);
    Graphics::FlushBatch();
    Graphics::EndFrameStatistics();
    const int bytes = static_cast<int>(vertices.size());
    platform::gpu::BufferId buffer;
    GR_D3D_Device->CreateBuffer(
        {bytes, platform::gpu::BufferUsage::Default, platform::gpu::BufferBinding::Vertex}, &buffer);
    GR_D3D_Device->SetVertexBuffer(buffer, stride, 0);
    for (auto _ : state) {
        GR_D3D_Device->UpdateBuffer(buffer, 0, bytes, vertices.data());
        GR_D3D_Device->Draw(platform::gpu::Topology::TriangleList, bytes / stride, 0);
        GR_D3D_Device->ReadTexture({}, {0, 0, 1, 1}, std::vector<uint32_t>(1).data(), 4);
    }
    GR_D3D_Device->DestroyBuffer(buffer);
    Particle_FreeTextures();
    state.counters["vertices"] = bytes / stride;
    state.SetItemsProcessed(state.iterations() * PARTICLES);
}
BENCHMARK(ParticleDrawOpenGlAnchor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
