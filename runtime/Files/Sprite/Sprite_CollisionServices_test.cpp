// Instances drawing a real sprite through the collision-mask entries: the box from the sprite's box
// and origin, and precise answers from its mask (only the left half of a 16 x 16 frame is opaque).

#include "Files/Sprite/Sprite_CollisionServices.h"

#include <gtest/gtest.h>

#include "Files/Collision/Collision.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Services/AssetServices.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Masks_test.h"

namespace {
using namespace world_test;

class SpriteCollisionTest : public WorldTest {
protected:
    void SetUp() override
    {
        // The base world comes first, then the sprite, and the service table last, since its
        // entries look sprites up by index.
        WorldTest::SetUp();
        Sprite_Init();
        m_sprite = Sprite_CreateEmpty();
        CSprite* sprite = Sprite_Get(m_sprite);
        // Columns 0 to 7 are opaque and 8 to 15 clear, in a single frame.
        FillTestSprite(sprite, 16, 16, 1, [](int, int x, int) { return x < 8; });
        const float unused[4] = {};
        sprite->SetCollisionMask(true, 1, unused, 0, 0);
        // With the origin in the middle column, an instance at x 100 has its sprite's left edge at
        // 92.
        sprite->xOrigin = 8;
        g_AssetServices.spriteExists = [](int32_t index) { return Sprite_Get(index) != nullptr; };
        g_AssetServices.spriteFrameCount = [](int32_t index) { return Sprite_Get(index)->frameCount; };
        g_AssetServices.spriteCollisionShape = Sprite_CollisionShape;
        g_AssetServices.spritePrecisePoint = Sprite_PrecisePoint;
        g_AssetServices.spritePreciseRectangle = Sprite_PreciseRectangle;
        g_AssetServices.spritePreciseEllipse = Sprite_PreciseEllipse;
        g_AssetServices.spritePreciseLine = Sprite_PreciseLine;
        g_AssetServices.spritePreciseInstances = Sprite_PreciseInstances;
        ASSERT_TRUE(LoadObjects({Object("o")}));
    }

    void TearDown() override
    {
        // The table goes back to its defaults before the sprites are freed, so no entry set here
        // carries over into another test.
        g_AssetServices = AssetServices{};
        WorldTest::TearDown();
        Sprite_Free();
        GR_Texture_Free_All();
    }

    CInstance* Placed(float x, float y)
    {
        CInstance* instance = Create(0, x, y);
        instance->SetSpriteIndex(m_sprite);
        return instance;
    }

    int32_t m_sprite = -1;
};

TEST_F(SpriteCollisionTest, TheSpritesBoxOriginAndKindShapeTheInstance)
{
    SpriteCollisionShape shape;
    ASSERT_TRUE(Sprite_CollisionShape(m_sprite, 1, 1, &shape));
    EXPECT_EQ(shape.kind, SPRITE_COLLISION_PRECISE);
    EXPECT_EQ(shape.originX, 8);
    // SetUp creates one sprite, so the next index has no record.
    EXPECT_FALSE(Sprite_CollisionShape(m_sprite + 1, 1, 1, &shape));

    CInstance* instance = Placed(100, 50);
    Instance_RefreshBoundingBox(instance);
    // 100 minus the origin 8 is 92, and 92 plus the width 16 is 108.
    EXPECT_EQ(instance->bbox_left, 92.0f);
    EXPECT_EQ(instance->bbox_right, 108.0f);
}

TEST_F(SpriteCollisionTest, PreciseAnswersFollowTheMask)
{
    CInstance* instance = Placed(100, 50);
    // World x 94 is column 94 - 92 = 2, which is opaque; 104 below is column 12, which is clear.
    EXPECT_TRUE(Instance_CollisionPoint(instance, 94, 55, true)) << "opaque left half";
    EXPECT_FALSE(Instance_CollisionPoint(instance, 104, 55, true)) << "clear right half";
    EXPECT_TRUE(Instance_CollisionPoint(instance, 104, 55, false)) << "the box answers without precise";
    // This rectangle starts at column 10, past the opaque half, while the next one starts at
    // column 3.
    EXPECT_FALSE(Instance_CollisionRectangle(instance, 102, 40, 120, 70, true));
    EXPECT_TRUE(Instance_CollisionRectangle(instance, 95, 40, 120, 70, true));
    // The slanted line runs over columns 11 to 14 only; the level one below crosses the whole
    // sprite.
    EXPECT_FALSE(Instance_CollisionLine(instance, 103, 40, 106, 70, true));
    EXPECT_TRUE(Instance_CollisionLine(instance, 90, 55, 120, 55, true));

    // The other's opaque half reaches only this one's clear half.
    CInstance* right = Placed(110, 50);
    // The opaque columns are 92 to 99 for the first and 102 to 109 for the second, so only the
    // boxes overlap.
    EXPECT_FALSE(Collision_Instance(instance, right, true));
    // Moved to 105, the second is opaque from 97 to 104 and shares 97 to 99 with the first.
    right->SetPosition(105, 50);
    EXPECT_TRUE(Collision_Instance(instance, right, true));
}

}  // namespace
