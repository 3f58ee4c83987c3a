// The per-frame cost of drawing: 10,000 textured quads through the vertex batch on the null device
// (the runtime's own CPU work) beside the same vertices written straight into memory, and on OpenGL
// (llvmpipe on SDL's offscreen driver) beside the same vertices sent with one buffer update and one
// draw; and the upload of one 128 x 128 RGBA page.

#include <SDL_hints.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Window/Run_Window.h"
#include "GraphicsSetUp.h"
#include "platform/null/null_window_system.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

using bench::GraphicsSetUp;

constexpr int QUADS = 10000;

struct TexturedVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

// Six vertices a quad, in a grid over the screen.
void WriteQuad(TexturedVertex* vertices, int quad)
{
    const float x = static_cast<float>(quad % 100) * 6.4f;
    const float y = static_cast<float>(quad / 100) * 4.8f;
    const TexturedVertex corners[6]
        = {{0, 0, 0xFFFFFFFFu, x, y, 0}, {1, 0, 0xFFFFFFFFu, x + 6, y, 0}, {1, 1, 0xFFFFFFFFu, x + 6, y + 4, 0},
            {1, 1, 0xFFFFFFFFu, x + 6, y + 4, 0}, {0, 1, 0xFFFFFFFFu, x, y + 4, 0}, {0, 0, 0xFFFFFFFFu, x, y, 0}};
    std::memcpy(vertices, corners, sizeof(corners));
}

void DrawQuads(TextureObject* texture)
{
    for (int quad = 0; quad < QUADS; ++quad) {
        auto* vertices = static_cast<TexturedVertex*>(
            Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, texture, VERTEX_FORMAT_TEXTURED, 6));
        WriteQuad(vertices, quad);
    }
    Graphics::FlushBatch();
    Graphics::EndFrameStatistics();
}

// Waits for the device to finish what it was given (a one-pixel read-back).
void Finish()
{
    uint32_t pixel = 0;
    GR_D3D_Device->ReadTexture({}, {0, 0, 1, 1}, &pixel, 4);
}

void BM_QuadsNullDevice(benchmark::State& state)
{
    GraphicsSetUp<platform::NullWindowSystem> graphics;
    if (!graphics.Ready()) {
        state.SkipWithError("no device");
        return;
    }
    // The device keeps no copy of what it is sent: what is timed is the batch's own work.
    graphics.Windows().LastDevice()->SetRecording(false);
    for (auto _ : state)
        DrawQuads(graphics.Page());
    state.SetItemsProcessed(state.iterations() * QUADS);
}
BENCHMARK(BM_QuadsNullDevice)->Unit(benchmark::kMicrosecond);

// The batch's CPU baseline: the same vertices written straight into memory.
void BM_QuadsRawVertexWrites(benchmark::State& state)
{
    std::vector<TexturedVertex> vertices(static_cast<size_t>(QUADS) * 6);
    for (auto _ : state) {
        for (int quad = 0; quad < QUADS; ++quad)
            WriteQuad(&vertices[static_cast<size_t>(quad) * 6], quad);
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * QUADS);
}
BENCHMARK(BM_QuadsRawVertexWrites)->Unit(benchmark::kMicrosecond);

void BM_QuadsOpenGl(benchmark::State& state)
{
    GraphicsSetUp<platform::sdl::SdlWindowSystem> graphics;
    if (!graphics.Ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    for (auto _ : state) {
        DrawQuads(graphics.Page());
        Finish();
    }
    state.SetItemsProcessed(state.iterations() * QUADS);
}
BENCHMARK(BM_QuadsOpenGl)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The baseline: the same vertices, prepared once, sent with one buffer update and one draw.
void BM_QuadsOpenGlBaseline(benchmark::State& state)
{
    GraphicsSetUp<platform::sdl::SdlWindowSystem> graphics;
    if (!graphics.Ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    // The batch's own pipeline, states and texture are set up by one drawn quad.
    auto* first = static_cast<TexturedVertex*>(
        Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, graphics.Page(), VERTEX_FORMAT_TEXTURED, 6));
    WriteQuad(first, 0);
    Graphics::FlushBatch();
    std::vector<TexturedVertex> vertices(static_cast<size_t>(QUADS) * 6);
    for (int quad = 0; quad < QUADS; ++quad)
        WriteQuad(&vertices[static_cast<size_t>(quad) * 6], quad);
    const int bytes = static_cast<int>(vertices.size() * sizeof(TexturedVertex));
    platform::gpu::BufferId buffer;
    GR_D3D_Device->CreateBuffer(
        {bytes, platform::gpu::BufferUsage::Default, platform::gpu::BufferBinding::Vertex}, &buffer);
    GR_D3D_Device->SetVertexBuffer(buffer, sizeof(TexturedVertex), 0);
    for (auto _ : state) {
        GR_D3D_Device->UpdateBuffer(buffer, 0, bytes, vertices.data());
        GR_D3D_Device->Draw(platform::gpu::Topology::TriangleList, QUADS * 6, 0);
        Finish();
    }
    GR_D3D_Device->DestroyBuffer(buffer);
    state.SetItemsProcessed(state.iterations() * QUADS);
}
BENCHMARK(BM_QuadsOpenGlBaseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_UploadPage(benchmark::State& state)
{
    GraphicsSetUp<platform::sdl::SdlWindowSystem> graphics;
    if (!graphics.Ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    TextureObject* page = graphics.Page();
    Graphics::EnsureDeviceTexture(page, false, 0);
    for (auto _ : state)
        Graphics::WritePixels(page->pixels, 128 * 128 * 4, page, 0, 0, 128, 128);
    state.SetBytesProcessed(state.iterations() * 128 * 128 * 4);
}
BENCHMARK(BM_UploadPage)->Unit(benchmark::kMicrosecond);

}  // namespace
