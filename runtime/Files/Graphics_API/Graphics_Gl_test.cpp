// The runtime's drawing on the OpenGL device (SDL's offscreen driver, Mesa in software): what the batch,
// the clear and the final blit draw is read back and compared with pixels the test computes.

#include <array>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"

namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr uint32_t RED = 0xFF0000FFu;
constexpr uint32_t OPAQUE_BLACK = 0xFF000000u;

struct ColouredVertex {
    float x, y, z;
    uint32_t colour;
};
struct TexturedVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

class GlGraphicsTest : public GlGraphicsFixture {
protected:
    std::vector<Rgba> Read(TextureObject* texture)
    {
        std::vector<Rgba> pixels(static_cast<size_t>(texture->width) * texture->height);
        uint8_t* block = Graphics::ReadPixels(texture, 0, 0, texture->width, texture->height);
        EXPECT_NE(block, nullptr);
        if (block != nullptr) {
            std::memcpy(pixels.data(), block, pixels.size() * 4);
            MemoryManager_Free(block);
        }
        return pixels;
    }

    // A texture of two by two texels, in rows.
    static TextureObject* TwoByTwo(const Rgba (&texels)[4])
    {
        TextureObject* image = Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8);
        EXPECT_TRUE(Graphics::CopySurface(image, 2, 2, texels, sizeof(texels), SURFACE_FORMAT_RGBA8));
        return image;
    }

    // The whole of `image` drawn as a strip over the top-left width x height of the target.
    void TexturedStrip(TextureObject* image, float width, float height)
    {
        auto* vertices = static_cast<TexturedVertex*>(
            Graphics::AllocVertices(PRIMITIVE_TRIANGLE_STRIP, image, VERTEX_FORMAT_TEXTURED, 4));
        ASSERT_NE(vertices, nullptr);
        const TexturedVertex strip[4] = {{0, 0, 0xFFFFFFFFu, 0, 0, 0}, {1, 0, 0xFFFFFFFFu, width, 0, 0},
            {0, 1, 0xFFFFFFFFu, 0, height, 0}, {1, 1, 0xFFFFFFFFu, width, height, 0}};
        std::memcpy(vertices, strip, sizeof(strip));
    }

    // The window after a frame of a triangle across the top of the back buffer and the final blit.
    std::vector<Rgba> WindowWithTopTriangle()
    {
        Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, 1);
        TopTriangle(WIDTH);
        Graphics::BlitToBackBuffer();
        std::vector<Rgba> window(static_cast<size_t>(WIDTH) * HEIGHT);
        EXPECT_EQ(
            GR_D3D_Device->ReadTexture({}, {0, 0, WIDTH, HEIGHT}, window.data(), WIDTH * 4), platform::gpu::Result::Ok);
        return window;
    }

    // A triangle across the top ten rows of a width-wide view.
    void TopTriangle(float width)
    {
        auto* vertices = static_cast<ColouredVertex*>(
            Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 3));
        ASSERT_NE(vertices, nullptr);
        const ColouredVertex triangle[3] = {{0, 0, 0, RED}, {width, 0, 0, RED}, {width / 2, 10, 0, RED}};
        std::memcpy(vertices, triangle, sizeof(triangle));
        Graphics::FlushBatch();
    }
};

TEST_F(GlGraphicsTest, ATextureDrawnAsAStripFillsTheTargetWithItsTexels)
{
    ASSERT_TRUE(s_offscreen);
    const Rgba texels[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    TextureObject* image = TwoByTwo(texels);
    TextureObject* target = PushRenderTarget(64, 48);
    TexturedStrip(image, 64, 48);
    Graphics::FlushBatch();

    const std::vector<Rgba> pixels = Read(target);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(pixels[y * 64 + x], texels[(y / 24) * 2 + x / 32]) << x << "," << y;
    PopRenderTarget(target);
    Graphics::FreeTexture(image);
}

// Untextured draws share the textured program and sample the white default texture: whatever texture
// their batch names or the draw before bound, each pixel is exactly its vertex colour. The second
// coloured draw follows the first with nothing changed, so it keeps the set-up of the one before.
TEST_F(GlGraphicsTest, AColouredDrawGivesItsOwnColoursWhateverTextureIsBound)
{
    ASSERT_TRUE(s_offscreen);
    const Rgba dark[4] = {{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}, {130, 140, 150, 160}};
    TextureObject* image = TwoByTwo(dark);
    TextureObject* target = PushRenderTarget(32, 16);
    g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 0);
    Graphics::FlushBatch();
    TexturedStrip(image, 32, 16);
    struct Case {
        TextureObject* texture;
        uint32_t colour;  // bytes red, green, blue, alpha from the lowest
        Rgba expected;
    };
    const Case cases[] = {{image, 0x04030201u, {1, 2, 3, 4}}, {nullptr, 0x8281807Fu, {127, 128, 129, 130}},
        {image, 0x4D00FFFEu, {254, 255, 0, 77}}};
    for (size_t at = 0; at < std::size(cases); ++at) {
        auto* vertices = static_cast<ColouredVertex*>(
            Graphics::AllocVertices(PRIMITIVE_TRIANGLE_STRIP, cases[at].texture, VERTEX_FORMAT_COLOURED, 4));
        ASSERT_NE(vertices, nullptr);
        const float left = 10.0f * static_cast<float>(at), right = left + 10.0f;
        const uint32_t colour = cases[at].colour;
        const ColouredVertex quad[4]
            = {{left, 0, 0, colour}, {right, 0, 0, colour}, {left, 16, 0, colour}, {right, 16, 0, colour}};
        std::memcpy(vertices, quad, sizeof(quad));
    }
    Graphics::FlushBatch();

    const std::vector<Rgba> pixels = Read(target);
    for (size_t at = 0; at < std::size(cases); ++at) {
        SCOPED_TRACE(at);
        for (int y = 0; y < 16; ++y)
            for (int x = 10 * static_cast<int>(at); x < 10 * static_cast<int>(at) + 10; ++x)
                ASSERT_EQ(pixels[y * 32 + x], cases[at].expected) << x << "," << y;
    }
    g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 1);
    Graphics::FlushBatch();
    PopRenderTarget(target);
    Graphics::FreeTexture(image);
}

// The alpha test lives in the pixel stage, which comes with and without it: a faint triangle is
// dropped while the test is on and drawn once it is off, on the same target one draw apart.
TEST_F(GlGraphicsTest, TheAlphaTestDropsFaintPixelsOnlyWhileItIsOn)
{
    ASSERT_TRUE(s_offscreen);
    TextureObject* target = PushRenderTarget(32, 16);
    auto faintTriangle = [] {
        auto* vertices = static_cast<ColouredVertex*>(
            Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 3));
        ASSERT_NE(vertices, nullptr);
        constexpr uint32_t FAINT_RED = 0x400000FFu;
        const ColouredVertex triangle[3] = {{0, 0, 0, FAINT_RED}, {32, 0, 0, FAINT_RED}, {16, 10, 0, FAINT_RED}};
        std::memcpy(vertices, triangle, sizeof(triangle));
        Graphics::FlushBatch();
    };
    g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 0);
    g_RenderStateManager.SetRenderState(RS_ALPHAREF, 128);
    g_RenderStateManager.SetRenderState(RS_ALPHATESTENABLE, 1);
    Graphics::FlushBatch();
    faintTriangle();
    EXPECT_EQ(Read(target)[2 * 32 + 16], (Rgba{0, 0, 0, 255}));

    g_RenderStateManager.SetRenderState(RS_ALPHATESTENABLE, 0);
    Graphics::FlushBatch();
    faintTriangle();
    EXPECT_EQ(Read(target)[2 * 32 + 16], (Rgba{255, 0, 0, 0x40}));
    g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 1);
    Graphics::FlushBatch();
    PopRenderTarget(target);
}

TEST_F(GlGraphicsTest, WhatIsDrawnAtTheTopIsRowZeroAndAfterTheFinalBlitTheTopOfTheWindow)
{
    TextureObject* target = PushRenderTarget(64, 48);
    TopTriangle(64);
    const std::vector<Rgba> pixels = Read(target);
    EXPECT_EQ(pixels[32], (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixels[47 * 64 + 32], (Rgba{0, 0, 0, 255}));
    PopRenderTarget(target);

    // The frame draws into the back-buffer texture; the final blit puts it on the window.
    const std::vector<Rgba> window = WindowWithTopTriangle();
    EXPECT_EQ(window[WIDTH / 2], (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(window[(HEIGHT - 1) * WIDTH + WIDTH / 2], (Rgba{0, 0, 0, 255}));
}

// The first frame is opened during start-up, before the window settles its size: the back buffer
// made again for the new size must be where that frame draws, or the present shows it empty.
TEST_F(GlGraphicsTest, AFrameOpenAcrossANewBackBufferDrawsIntoTheOneThePresentShows)
{
    Graphics::RecreateBackBufferTexture();
    const std::vector<Rgba> window = WindowWithTopTriangle();
    EXPECT_EQ(window[WIDTH / 2], (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Graphics::TargetAt(0, 0), Graphics::BackBufferTexture());
}

TEST_F(GlGraphicsTest, AClearInsideAViewportTouchesOnlyItsRectangle)
{
    TextureObject* target = PushRenderTarget(WIDTH, HEIGHT);
    GR_D3D_SetViewport(10, 10, 100, 100);
    Graphics::Clear(RED, 1.0f, 0, 1);
    const std::vector<Rgba> pixels = Read(target);
    for (int y = 0; y < HEIGHT; y += 3)
        for (int x = 0; x < WIDTH; x += 3) {
            const bool inside = x >= 10 && x < 110 && y >= 10 && y < 110;
            ASSERT_EQ(pixels[y * WIDTH + x][0], inside ? 255 : 0) << x << "," << y;
        }
    for (const auto& [x, y, inside] : {std::tuple{10, 10, true}, {109, 109, true}, {9, 10, false}, {110, 50, false},
             {50, 9, false}, {50, 110, false}})
        EXPECT_EQ(pixels[y * WIDTH + x][0], inside ? 255 : 0) << x << "," << y;
    PopRenderTarget(target);
}

}  // namespace

namespace {

// A filter's pass draws into a second target and the two exchange colours: the current target then
// shows the second's pixels and takes further drawing, the second holds the first's old pixels, and
// targets that cannot be exchanged are left as they were.
TEST_F(GlGraphicsTest, ExchangedTargetsSwapTheirPixelsAndTheCurrentOneDrawsOn)
{
    constexpr int SIZE = 8;
    constexpr uint32_t GREEN = 0xFF00FF00u;
    TextureObject* drawn = PushRenderTarget(SIZE, SIZE);
    TextureObject* other = Graphics::CreateTexture(SIZE, SIZE, 0, CREATE_TEXTURE_RENDER_TARGET, SURFACE_FORMAT_RGBA8);
    Graphics::SetTarget(0, other);
    Graphics::Clear(GREEN, 1.0f, 0, 1);
    Graphics::SetTarget(0, drawn);
    Graphics::SetTexture(0, other);

    ASSERT_TRUE(Graphics::ExchangeColour(drawn, other));
    EXPECT_EQ(Read(drawn).front(), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Read(other).front(), (Rgba{0, 0, 0, 255}));
    TopTriangle(SIZE);
    EXPECT_EQ(Read(drawn).front(), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Read(other).front(), (Rgba{0, 0, 0, 255}));

    TextureObject* smaller
        = Graphics::CreateTexture(SIZE / 2, SIZE, 0, CREATE_TEXTURE_RENDER_TARGET, SURFACE_FORMAT_RGBA8);
    Graphics::EnsureDeviceTexture(smaller, false, -1);
    EXPECT_FALSE(Graphics::ExchangeColour(drawn, smaller));
    EXPECT_FALSE(Graphics::ExchangeColour(drawn, drawn));
    EXPECT_EQ(Read(drawn).front(), (Rgba{255, 0, 0, 255}));
    Graphics::SetTexture(0, nullptr);
    Graphics::FreeTexture(smaller);
    Graphics::FreeTexture(other);
    PopRenderTarget(drawn);
}

}  // namespace
