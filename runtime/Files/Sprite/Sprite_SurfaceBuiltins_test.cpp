// Sprites made from surfaces on the null device: the new sprite's frame and flags, a rectangle that
// gives no pixels, and frames appended (resized to the sprite) or refused.

#include "Files/Sprite/Sprite_SurfaceBuiltins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Graphics_API/Graphics_SurfaceBuffer.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Masks_test.h"

namespace {

using builtin_calls::Call;

// The read-back order, with red in the lowest byte. In a sprite's bitmap the same colour is
// 0xFFFF0000, which is what the tests expect.
constexpr uint32_t RED = 0xFF0000FFu;  // bytes R, G, B, A
constexpr uint32_t CLEAR = 0x00000000u;

// Adds a sprite table and a small painted surface to the null graphics device for each test.
class SpriteSurfaceBuiltinsTest : public SurfaceFixture<NullGraphicsTest> {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        Sprite_Init();
        // 4 x 2: the left column red, the rest clear.
        m_surface = GR_Surface_Create(4, 2, -1, 6);
        const std::vector<uint32_t> pixels = {RED, CLEAR, CLEAR, CLEAR, RED, CLEAR, CLEAR, CLEAR};
        // The surface is filled from a buffer of 8 pixels at 4 bytes each, 32 bytes, stored row by
        // row; that is why RED stands at positions 0 and 4.
        Buffer_Standard buffer(static_cast<int>(pixels.size() * 4), buffer_fixed, 1);
        buffer.WriteRaw(buffer_u8, pixels.data(), static_cast<int>(pixels.size() * 4));
        Buffer_SetSurface(&buffer, m_surface, 0);
    }
    void TearDown() override
    {
        // The sprites go before the graphics fixture they were created on.
        Sprite_Free();
        SurfaceFixture::TearDown();
    }

    // Captures from the surface's top left corner with both switches, arguments 5 and 6, off. The
    // last two values are the origin, 1 and 2, which the first test checks.
    RValue Create(int surface, int width, int height)
    {
        return Call(F_Sprite_Create_From_Surface,
            {double(surface), 0.0, 0.0, double(width), double(height), 0.0, 0.0, 1.0, 2.0});
    }

    int m_surface = -1;
};

TEST_F(SpriteSurfaceBuiltinsTest, CreatesAOneFrameSpriteOfTheRectangle)
{
    // The table's size is the index the next sprite gets, and the default name is built from that
    // number too.
    const int before = Sprite_TableSize();
    const double index = Create(m_surface, 4, 2).val;
    EXPECT_EQ(index, before);
    const CSprite* sprite = Sprite_Get(static_cast<int>(index));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->frameCount, 1);
    EXPECT_EQ(sprite->width, 4);
    EXPECT_EQ(sprite->height, 2);
    EXPECT_EQ(sprite->xOrigin, 1);
    EXPECT_EQ(sprite->yOrigin, 2);
    EXPECT_TRUE(sprite->precise);
    EXPECT_STREQ(Sprite_GetName(static_cast<int>(index)), ("__newsprite" + std::to_string(before)).c_str());
    EXPECT_EQ(sprite->index, static_cast<int>(index));
    ASSERT_EQ(sprite->bitmaps.size(), 1u);
    const uint32_t* pixels = sprite->bitmaps[0]->GetPixels();
    EXPECT_EQ(pixels[0], 0xFFFF0000u) << "alpha, red, green, blue words";
    EXPECT_EQ(pixels[1] >> 24, 0u);
    // The right edge is inclusive: a box that holds only column 0 ends at 0, not at 1.
    EXPECT_EQ(sprite->bboxRight, 0.0f) << "the automatic box holds the red column";
}

TEST_F(SpriteSurfaceBuiltinsTest, ASurfaceThatGivesNoPixelsLeavesAnEmptySprite)
{
    const double index = Create(99, 4, 2).val;
    const CSprite* sprite = Sprite_Get(static_cast<int>(index));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->frameCount, 0);
    // An empty rectangle of a valid surface still uses up a slot, the one right after the failed
    // sprite's.
    EXPECT_EQ(Create(m_surface, 0, 0).val, index + 1);
}

TEST_F(SpriteSurfaceBuiltinsTest, AppendsFramesResizedToTheSprite)
{
    const int index = static_cast<int>(Create(m_surface, 2, 1).val);
    // The whole 4 x 2 surface halved to 2 x 1 by nearest neighbour: red, clear.
    Call(F_Sprite_Add_From_Surface, {double(index), double(m_surface), 0.0, 0.0, 4.0, 2.0, 0.0, 0.0});
    const CSprite& sprite = *Sprite_Get(index);
    ASSERT_EQ(sprite.frameCount, 2);
    ASSERT_EQ(sprite.bitmaps.size(), 2u);
    EXPECT_EQ(sprite.bitmaps[1]->GetWidth(), 2);
    EXPECT_EQ(sprite.bitmaps[1]->GetHeight(), 1);
    EXPECT_EQ(sprite.bitmaps[1]->GetPixels()[0], 0xFFFF0000u);
    EXPECT_EQ(sprite.bitmaps[1]->GetPixels()[1] >> 24, 0u);
    // The page entries must grow along with the bitmaps, one for each frame.
    EXPECT_EQ(sprite.entries.size(), 2u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SpriteSurfaceBuiltinsTest, AppendingRefusesSpritesItCannotExtend)
{
    const int vector = Sprite_CreateEmpty();
    Sprite_Get(vector)->type = SPRITE_TYPE_VECTOR;
    const int gameData = Sprite_CreateEmpty();
    TPAGEntry entry{};
    // An entry and a frame count without bitmaps is the state that the duplication message is for.
    Sprite_Get(gameData)->entries = {&entry};
    Sprite_Get(gameData)->frameCount = 1;
    for (const int index : {vector, gameData, 40})
        Call(F_Sprite_Add_From_Surface, {double(index), double(m_surface), 0.0, 0.0, 4.0, 2.0, 0.0, 0.0});
    // Three calls leave two errors, because index 40 has no sprite and returns silently.
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{"sprite_add_from_surface: not supported with vector sprites",
            "sprite_add_from_surface() requires the destination sprite to have been duplicated"}));
    EXPECT_EQ(Sprite_Get(gameData)->frameCount, 1);
    // The entry is a local of this test and is gone by the time TearDown frees the sprites, so the
    // sprite must drop its pointer here.
    Sprite_Get(gameData)->entries.clear();
}

}  // namespace
