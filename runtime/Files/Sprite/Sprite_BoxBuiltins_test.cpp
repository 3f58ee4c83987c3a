// The box and mask built-ins on sprites of the table: what they read from their arguments and what
// they refuse.

#include "Files/Sprite/Sprite_BoxBuiltins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Masks_test.h"
#include "Files/Value/Error.h"

namespace {

using builtin_calls::Call;

// File-scope because the reporter lambda captures nothing and so cannot reach the fixture's
// members; SetUp empties it, so one test's errors never count for the next.
std::vector<std::string> s_raised;

class SpriteBoxBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprite_Init();
        m_previous = Error_SetReporter([](const char* text) { s_raised.push_back(text); });
        s_raised.clear();
        m_index = Sprite_CreateEmpty();
        // The tests change and read the sprite through this pointer, while the built-ins reach the
        // same sprite by m_index.
        m_sprite = Sprite_Get(m_index);
        // An opaque square from (4, 4) to (11, 11) on a 16 x 16 frame; its edge ring has alpha 0x80.
        FillTestSprite(m_sprite, 16, 16, 1, [](int, int x, int y) { return x >= 4 && x <= 11 && y >= 4 && y <= 11; });
        uint32_t* pixels = m_sprite->bitmaps[0]->GetPixels();
        // Index 4 * 16 + i stays in row 4, so the top row of the square, columns 4 to 11, is the
        // one made half transparent.
        for (int i = 4; i <= 11; ++i)
            pixels[4 * 16 + i] = 0x80FFFFFFu;
    }
    void TearDown() override
    {
        Error_SetReporter(m_previous);
        Sprite_Free();
        GR_Texture_Free_All();
    }
    std::vector<double> BoxOf(double index) const
    {
        return {static_cast<double>(Call(F_Sprite_Get_BBox_Left, {index})),
            static_cast<double>(Call(F_Sprite_Get_BBox_Top, {index})),
            static_cast<double>(Call(F_Sprite_Get_BBox_Right, {index})),
            static_cast<double>(Call(F_Sprite_Get_BBox_Bottom, {index}))};
    }
    // Box mode 0 with a zero box makes the built-in find the box from the pixels, so kind and
    // tolerance alone decide the outcome.
    void Mask(double kind, double tolerance)
    {
        Call(F_Sprite_Collision_Mask, {m_index, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, kind, tolerance});
    }

    ErrorReporter m_previous = nullptr;
    double m_index = -1;
    CSprite* m_sprite = nullptr;
};

TEST_F(SpriteBoxBuiltinsTest, CollisionMaskSetsBoxPreciseFlagAndMasks)
{
    Mask(0, 0);
    EXPECT_EQ(BoxOf(m_index), (std::vector<double>{4, 4, 11, 11}));
    EXPECT_TRUE(m_sprite->precise);
    EXPECT_EQ(static_cast<double>(Call(F_Sprite_Get_BBox_Mode, {m_index})), 0);
    // Alpha 0x80 does not exceed a tolerance of 0x80, so row 4 no longer counts and the top moves
    // from 4 to 5.
    Mask(0, 0x80);
    EXPECT_EQ(BoxOf(m_index), (std::vector<double>{4, 5, 11, 11})) << "the tolerance drops the 0x80 row";
    Mask(1, 0);
    EXPECT_FALSE(m_sprite->precise);
    EXPECT_EQ(m_sprite->GetMask(0), nullptr);
    // Box mode 2 takes the given box but clips it to the frame: -5 becomes 0, and 100 becomes 15
    // on 16 pixels.
    Call(F_Sprite_Collision_Mask, {m_index, 0.0, 2.0, -5.0, -5.0, 100.0, 100.0, 2.0, 0.0});
    EXPECT_EQ(BoxOf(m_index), (std::vector<double>{0, 0, 15, 15}));
    EXPECT_TRUE(s_raised.empty());
}

TEST_F(SpriteBoxBuiltinsTest, BoxSettersAndQueries)
{
    Call(F_Sprite_Set_BBox, {m_index, 1.0, 2.0, 30.0, 40.0});
    EXPECT_NE(BoxOf(m_index), (std::vector<double>{1, 2, 30, 40})) << "automatic mode ignores it";
    Call(F_Sprite_Set_BBox_Mode, {m_index, 2.0});
    // Unlike sprite_collision_mask, this setter does not clip: 30 and 40 are kept although the
    // frame ends at 15.
    Call(F_Sprite_Set_BBox, {m_index, 1.0, 2.0, 30.0, 40.0});
    EXPECT_EQ(BoxOf(m_index), (std::vector<double>{1, 2, 30, 40}));
    Call(F_Sprite_Set_Offset, {m_index, 8.0, 3.0});
    EXPECT_EQ(m_sprite->xOrigin, 8);
    EXPECT_EQ(m_sprite->yOrigin, 3);
    EXPECT_EQ(m_sprite->cullRadius, 16) << "ceil of the distance to the farthest corner, sqrt(8 * 8 + 13 * 13)";
    const double missing = 999;
    EXPECT_EQ(BoxOf(missing), (std::vector<double>{-1, -1, -1, -1}));
    EXPECT_EQ(static_cast<double>(Call(F_Sprite_Get_BBox_Mode, {missing})), -1);
    Call(F_Sprite_Set_BBox, {missing, 1.0, 2.0, 3.0, 4.0});
    Call(F_Sprite_Collision_Mask, {missing, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    EXPECT_TRUE(s_raised.empty());
}

TEST_F(SpriteBoxBuiltinsTest, CollisionMaskRefusesVectorSprites)
{
    m_sprite->type = SPRITE_TYPE_VECTOR;
    Mask(0, 0);
    EXPECT_EQ(s_raised, std::vector<std::string>{"sprite_collision_mask: not supported for vector sprites"});
    // The type is put back so that TearDown frees the sprite as the bitmap sprite it was built as.
    m_sprite->type = SPRITE_TYPE_BITMAP;
}

}  // namespace
