// The window's device as the SDL window system makes it (the OpenGL device behind the frame-repeating
// one), on the offscreen driver: frames left out and frames drawn leave the pixels a bare device would.

#include "platform/sdl/offscreen_gl_test.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace platform::gpu {
namespace {

constexpr int SIZE = 16;

struct Vertex {
    float x, y, z;
    uint32_t colour;  // bytes R, G, B, A
};

constexpr const char* VERTEX_SOURCE = R"(
in vec3 position;
in vec4 colour;
out vec4 v_colour;
void main() { v_colour = colour; gl_Position = krl_ToClip(vec4(position, 1.0)); }
)";
constexpr const char* PIXEL_SOURCE = R"(
in vec4 v_colour;
out vec4 result;
void main() { result = v_colour; }
)";

using sdl::test::Rgba;

class FrameRepeatGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(gl.Open("repeat", SIZE, SIZE, Driver::Software));
        const AttributeBinding attributes[] = {{"position", 0}, {"colour", 1}};
        std::string error;
        ASSERT_EQ(device->CreateProgram({VERTEX_SOURCE, PIXEL_SOURCE, attributes}, &program, &error), Result::Ok)
            << error;
        const InputElement elements[] = {{0, ElementFormat::Float3, 0}, {1, ElementFormat::Unorm8x4, 12}};
        ASSERT_EQ(device->CreateInputLayout(elements, &layout), Result::Ok);
        ASSERT_EQ(device->CreateBuffer({4096, BufferUsage::Dynamic, BufferBinding::Vertex}, &ring), Result::Ok);
        RasterizerDescription rasterizer;
        rasterizer.cull = CullMode::None;
        ASSERT_EQ(device->CreateRasterizerState(rasterizer, &noCull), Result::Ok);
        DepthStencilDescription noDepth;
        noDepth.depthEnable = false;
        ASSERT_EQ(device->CreateDepthStencilState(noDepth, &depthOff), Result::Ok);
        ASSERT_EQ(device->CreateTexture(
                      {.width = SIZE, .height = SIZE, .bindings = BindShaderResource | BindRenderTarget}, &surface),
            Result::Ok);
    }

    void TearDown() override { gl.Close(); }

    // The left half of the surface in that colour, the rest in the background; the vertices go further
    // along the ring at every frame, as the runtime's do, unless the frame draws the last ones again.
    enum class Vertices { Written, Reused };
    void Frame(uint32_t colour, float backgroundRed = 0, Vertices vertices = Vertices::Written)
    {
        const TextureId targets[] = {surface};
        device->SetRenderTargets(targets, {});
        device->SetViewport({0, 0, SIZE, SIZE});
        const float background[4] = {backgroundRed, 0, 0, 1};
        device->ClearColour(surface, background);
        const Vertex strip[] = {{-1, 1, 0, colour}, {0, 1, 0, colour}, {-1, -1, 0, colour}, {0, -1, 0, colour}};
        if (vertices == Vertices::Written) {
            lastFirst = ringUsed / static_cast<int>(sizeof(Vertex));
            auto* memory = device->MapBuffer(ring, ringUsed == 0 ? MapMode::Discard : MapMode::NoOverwrite, ringUsed,
                static_cast<int>(sizeof(strip)));
            ASSERT_NE(memory, nullptr);
            std::memcpy(memory, strip, sizeof(strip));
            device->UnmapBuffer(ring);
            ringUsed += static_cast<int>(sizeof(strip));
        }
        device->SetProgram(program);
        device->SetInputLayout(layout);
        device->SetRasterizerState(noCull);
        device->SetDepthStencilState(depthOff, 0);
        device->SetVertexBuffer(ring, sizeof(Vertex), 0);
        device->Draw(Topology::TriangleStrip, 4, lastFirst);
        const TextureId backBuffer[] = {TextureId{}};
        device->SetRenderTargets(backBuffer, {});
        ASSERT_EQ(device->Present(0), Result::Ok);
    }

    // The surface's columns 0 and SIZE - 1 of its middle row.
    std::array<Rgba, 2> Edges()
    {
        const std::vector<Rgba> pixels = gl.Read(surface, SIZE, SIZE);
        return {pixels[SIZE * SIZE / 2], pixels[SIZE * SIZE / 2 + SIZE - 1]};
    }

    sdl::test::OffscreenGlWindow gl;
    std::unique_ptr<Device>& device = gl.device;
    ProgramId program;
    InputLayoutId layout;
    BufferId ring;
    RasterizerStateId noCull;
    DepthStencilStateId depthOff;
    TextureId surface;
    int ringUsed = 0;
    int lastFirst = 0;
};

constexpr uint32_t RED = 0xFF0000FFu;
constexpr uint32_t GREEN = 0xFF00FF00u;
constexpr Rgba BLACK = {0, 0, 0, 255};

TEST_F(FrameRepeatGlTest, TwoEqualFramesThenAChangedOneLeaveTheChangedPicture)
{
    Frame(RED);
    Frame(RED);
    Frame(GREEN);
    EXPECT_EQ(Edges(), (std::array<Rgba, 2>{Rgba{0, 255, 0, 255}, BLACK}));
}

TEST_F(FrameRepeatGlTest, AFrameDrawsTheVerticesALeftOutFrameWrote)
{
    Frame(RED);
    Frame(GREEN);
    Frame(GREEN);  // left out; its vertices lie further along the ring than the drawn frame's
    Frame(GREEN, 1.0f, Vertices::Reused);
    EXPECT_EQ(Edges(), (std::array<Rgba, 2>{Rgba{0, 255, 0, 255}, Rgba{255, 0, 0, 255}}));
}

}  // namespace
}  // namespace platform::gpu
