// The CPU cost of a frame that repeats the one before, as the frame-repeat layer records it over the
// null device: a surface cleared and drawn into with single quads, each of a texture of its own, through
// a vertex ring that moves on at every draw (an idle editor's buttons are drawn so), then presented and
// left out; and of one whose first quad changes colour, drawn again only inside that quad.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/gpu/frame_repeat_device.h"
#include "platform/null/null_device.h"

namespace {

using namespace platform::gpu;

// The runtime's textured vertex: texture coordinates, colour, place.
struct Vertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

constexpr int SIZE = 512;
constexpr int RING_BYTES = 0x10000;

class QuadFrames {
public:
    explicit QuadFrames(int quads)
    {
        auto inner = std::make_unique<NullDevice>(Driver::Software, SIZE, SIZE);
        inner->SetRecording(false);
        m_device = std::make_unique<FrameRepeatDevice>(std::move(inner), [] { return false; });
        const InputElement elements[]
            = {{0, ElementFormat::Float2, 0}, {1, ElementFormat::Float3, 12}, {2, ElementFormat::Unorm8x4, 8}};
        m_device->CreateInputLayout(elements, &m_layout);
        const ClipPosition placing{1, 0, 0, 0};
        std::string error;
        m_device->CreateProgram({"vertex", "pixel", {}, {}, {}, {}, nullptr, &placing}, &m_program, &error);
        // Places in pixels of the surface, made clip positions by the matrix's rows.
        const float toClip[16] = {2.0f / SIZE, 0, 0, 0, 0, -2.0f / SIZE, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
        m_device->CreateBuffer({sizeof(toClip), BufferUsage::Default, BufferBinding::Constant}, &m_matrix);
        m_device->UpdateBuffer(m_matrix, 0, sizeof(toClip), toClip);
        m_device->CreateBuffer({RING_BYTES, BufferUsage::Dynamic, BufferBinding::Vertex}, &m_ring);
        m_device->CreateTexture({.width = SIZE, .height = SIZE, .bindings = BindShaderResource | BindRenderTarget},
            &m_surface);
        m_device->CreateBlendState({.enable = true}, &m_blend);
        const std::vector<uint8_t> pixels(32 * 16 * 4, 0x80);
        m_textures.resize(quads);
        for (TextureId& texture : m_textures) {
            m_device->CreateTexture({.width = 32, .height = 16}, &texture);
            m_device->UpdateTexture(texture, 0, {0, 0, 32, 16}, pixels.data(), 32 * 4);
        }
    }

    // firstColour: the first quad's vertex colour.
    void Frame(uint32_t firstColour = ~0u)
    {
        const TextureId targets[] = {m_surface};
        m_device->SetRenderTargets(targets, {});
        m_device->SetViewport({0, 0, SIZE, SIZE});
        const float clear[4] = {0, 0, 0, 1};
        m_device->ClearColour(m_surface, clear);
        m_device->SetBlendState(m_blend);
        m_device->SetProgram(m_program);
        m_device->SetInputLayout(m_layout);
        m_device->SetConstantBuffer(ShaderStage::Vertex, 0, m_matrix);
        // Bound once: draws from one ring member differ in their first vertex only.
        m_device->SetVertexBuffer(m_ring, sizeof(Vertex), 0);
        for (size_t quad = 0; quad < m_textures.size(); ++quad) {
            const float left = static_cast<float>(quad % 14 * 36), top = static_cast<float>(quad / 14 * 20);
            const uint32_t c = quad == 0 ? firstColour : ~0u;
            const Vertex corners[6] = {{0, 0, c, left, top, 0}, {1, 0, c, left + 32, top, 0},
                {1, 1, c, left + 32, top + 16, 0}, {1, 1, c, left + 32, top + 16, 0}, {0, 1, c, left, top + 16, 0},
                {0, 0, c, left, top, 0}};
            if (m_ringUsed + static_cast<int>(sizeof(corners)) > RING_BYTES)
                m_ringUsed = 0;
            void* memory = m_device->MapBuffer(
                m_ring, m_ringUsed == 0 ? MapMode::Discard : MapMode::NoOverwrite, m_ringUsed, sizeof(corners));
            std::memcpy(memory, corners, sizeof(corners));
            m_device->UnmapBuffer(m_ring);
            m_device->SetTexture(0, m_textures[quad]);
            m_device->Draw(Topology::TriangleList, 6, m_ringUsed / static_cast<int>(sizeof(Vertex)));
            m_ringUsed += sizeof(corners);
        }
        m_device->Present(0);
    }

private:
    std::unique_ptr<FrameRepeatDevice> m_device;
    InputLayoutId m_layout;
    ProgramId m_program;
    BufferId m_matrix;
    BufferId m_ring;
    TextureId m_surface;
    BlendStateId m_blend;
    std::vector<TextureId> m_textures;
    int m_ringUsed = 0;
};

void RepeatedFrameOfSingleQuads(benchmark::State& state)
{
    QuadFrames frames(static_cast<int>(state.range(0)));
    // The first frames are drawn; the rest repeat them.
    for (int frame = 0; frame < 3; ++frame)
        frames.Frame();
    for (auto _ : state)
        frames.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RepeatedFrameOfSingleQuads)->Arg(40)->Unit(benchmark::kMicrosecond);

// Each frame's first quad differs from the frame before's: the frame is drawn, its other quads left out.
void ClippedFrameOfSingleQuads(benchmark::State& state)
{
    QuadFrames frames(static_cast<int>(state.range(0)));
    for (int frame = 0; frame < 3; ++frame)
        frames.Frame();
    uint32_t colour = ~0u;
    for (auto _ : state)
        frames.Frame(colour ^= 0xFF00);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ClippedFrameOfSingleQuads)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
