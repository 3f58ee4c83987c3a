// A vector sprite drawn on the OpenGL device (SDL's offscreen driver): the triangle of the test body
// lands where origin, scale and position put it, in its colour under the draw colour and the object's
// colour transform, and tiled drawing repeats it along one axis only.

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Files/Sprite/Sprite_VectorBodies_test.h"

namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba BLACK = {0, 0, 0, 255};
constexpr int TARGET = 64;

class VectorGlTest : public GlGraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        // With a depth and stencil buffer, which clip masks count in.
        target = PushRenderTarget(TARGET, TARGET, CREATE_TEXTURE_DEPTH);
        sprite.type = SPRITE_TYPE_VECTOR;
    }

    void TearDown() override
    {
        PopRenderTarget(target);
        GR_Texture_Free_All();
        GraphicsFixture::TearDown();
    }

    std::vector<Rgba> Drawn(const std::function<void()>& draw)
    {
        Graphics::Clear(0xFF000000u, 1.0f, 0, 3);
        draw();
        return Graphics_ReadTarget(target, TARGET, TARGET);
    }

    // Pixels whose centres lie well inside (or well outside) the triangle with its right angle at
    // (left, top) and legs of size.
    static void ExpectTriangle(const std::vector<Rgba>& pixels, float left, float top, float size, Rgba colour)
    {
        for (int y = 0; y < TARGET; ++y) {
            for (int x = 0; x < TARGET; ++x) {
                const float u = x + 0.5f - left, v = y + 0.5f - top;
                const float inside = std::min(std::min(u, v), size - u - v);
                if (inside > 0.75f) {
                    ASSERT_EQ(pixels[y * TARGET + x], colour) << x << "," << y;
                } else if (inside < -0.75f) {
                    ASSERT_EQ(pixels[y * TARGET + x], BLACK) << x << "," << y;
                }
            }
        }
    }

    CSprite sprite;
    TextureObject* target = nullptr;
};

// The draw's white takes a style byte of 255 to 254; an alpha term of 258 brings the alpha back to 255,
// so the pixels are not blended.
VectorBodyOptions Opaque()
{
    VectorBodyOptions options;
    options.multiply[3] = 258;
    return options;
}

constexpr Rgba RED = {254, 0, 0, 255};

TEST_F(VectorGlTest, TheTriangleLandsByOriginScaleAndPositionInItsColour)
{
    ASSERT_TRUE(s_offscreen);
    const std::vector<uint8_t> body = VectorBody(Opaque());
    ASSERT_TRUE(sprite.LoadVector(body.data(), body.size(), 5, 5));
    // Scale 2 from (30, 20) with the origin (5, 5): the right angle lands at (20, 10), legs of 20.
    ExpectTriangle(Drawn([&] { sprite.Draw(0, 30, 20, 2, 2, 0, 0xFFFFFF, 1); }), 20, 10, 20, RED);
}

TEST_F(VectorGlTest, TheDrawColourAndTheObjectsTransformMultiply)
{
    VectorBodyOptions options = Opaque();
    options.colour = 0xFF00FF00u;  // green
    options.multiply[1] = 128;     // half the green
    const std::vector<uint8_t> body = VectorBody(options);
    ASSERT_TRUE(sprite.LoadVector(body.data(), body.size(), 0, 0));
    // Draw colour 0x80FF80: green 255, then the object halves it: 254 / 2 = 127.
    ExpectTriangle(Drawn([&] { sprite.Draw(0, 10, 10, 3, 3, 0, 0x80FF80, 1); }), 10, 10, 30, {0, 127, 0, 255});
}

TEST_F(VectorGlTest, ALinearGradientRunsAlongItsRampAcrossTheShape)
{
    GR_Texture_Set_Filter(false);
    VectorBodyOptions options = Opaque();
    options.gradient = true;
    const std::vector<uint8_t> body = VectorBody(options);
    ASSERT_TRUE(sprite.LoadVector(body.data(), body.size(), 0, 0));
    ASSERT_GE(sprite.vector->items[0].subshapes[0].fillStyles[0].rampTexture, 0);
    // Scale 5 from (5, 5): the legs are 50 pixels; along x the ratio grows by 256 every 50 pixels.
    const auto pixels = Drawn([&] { sprite.Draw(0, 5, 5, 5, 5, 0, 0xFFFFFF, 1); });
    for (int x = 6; x < 40; x += 3) {
        const Rgba pixel = pixels[8 * TARGET + x];
        const int ratio = std::min(255, static_cast<int>((x + 0.5f - 5) / 50 * 256));
        const int expected = ratio * 254 / 255;  // the ramp's red under the draw's white
        EXPECT_NEAR(pixel[0], expected, 3) << x;
        EXPECT_EQ(pixel[1], 0) << x;
        EXPECT_EQ(pixel[2], 0) << x;
    }
}

TEST_F(VectorGlTest, AClipMaskShowsTheMaskedObjectOnlyInsideItself)
{
    // The mask is the triangle in place; the masked copy is moved right by half a leg (100 twentieths).
    VectorBodyOptions options = Opaque();
    options.objects = {{1, 5}, {2, 0, 0, 1, 100}};
    const std::vector<uint8_t> body = VectorBody(options);
    ASSERT_TRUE(sprite.LoadVector(body.data(), body.size(), 0, 0));
    // Scale 4: legs of 40 pixels from (10, 10); the copy from (30, 10).
    const auto pixels = Drawn([&] { sprite.Draw(0, 10, 10, 4, 4, 0, 0xFFFFFF, 1); });
    struct Probe {
        int x, y;
        bool red;
    };
    // Inside both; inside the mask only; inside the copy only.
    for (const Probe p : {Probe{33, 12, true}, Probe{12, 12, false}, Probe{50, 12, false}, Probe{33, 30, false}})
        EXPECT_EQ(pixels[p.y * TARGET + p.x], p.red ? RED : BLACK) << p.x << "," << p.y;
}

TEST_F(VectorGlTest, TilingAcrossOnlyDrawsOneRowAtTheGivenY)
{
    const std::vector<uint8_t> body = VectorBody(Opaque());
    ASSERT_TRUE(sprite.LoadVector(body.data(), body.size(), 0, 0));
    const auto pixels = Drawn([&] { sprite.DrawTiled(0, 3, 30, 1, 1, true, false, 0, 0, TARGET, TARGET, -1, 1); });
    // Tiles 10 wide: their right angles sit at (3 + 10k, 30), the first at x = -7 covering the left edge.
    for (const int x : {0, 4, 14, 24, 34, 44, 54})
        EXPECT_EQ(pixels[31 * TARGET + x], RED) << x;
    for (int x = 0; x < TARGET; ++x)
        ASSERT_EQ(pixels[10 * TARGET + x], BLACK) << "no other row, " << x;
}

}  // namespace
