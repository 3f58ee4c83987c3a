// The particles drawn as a sprite's frame on the null device: one quad per particle that the type mask
// and the category choose, placed in pixels with the frame's offset and the sprite's origin, in the
// particle's colour or the given one, and all of them written into the batch a batch's room at a time.

#include <cmath>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

using primitives::TexturedVertex;

namespace {

constexpr float SCALE = 0.1f;
constexpr int PAGE_SIZE = 32;

class PhysicsDrawTest : public SurfaceFixture<NullGraphicsTest> {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        const std::vector<uint32_t> pixels(PAGE_SIZE * PAGE_SIZE, 0xFFFFFFFFu);
        const int page = GR_Texture_Create_From_Data(PAGE_SIZE, PAGE_SIZE, pixels.data(), PAGE_SIZE * PAGE_SIZE * 4);
        ASSERT_GE(page, 0);
        // Frame 1: an 8 x 4 image stored whole at (16, 8), drawn 1 pixel right of and 2 below its place.
        frames[0] = {0, 0, 4, 4, 0, 0, 4, 4, 4, 4, static_cast<int16_t>(page)};
        frames[1] = {16, 8, 8, 4, 1, 2, 8, 4, 10, 6, static_cast<int16_t>(page)};
        sprite = Sprite_CreateEmpty();
        CSprite* made = Sprite_Get(sprite);
        made->frameCount = 2;
        made->entries = {&frames[0], &frames[1]};
        made->xOrigin = 5;
        made->yOrigin = 3;
    }
    void TearDown() override
    {
        Sprite_Get(sprite)->entries.clear();
        Sprite_Delete(sprite);
        Draw_ResetStateForTests();
        SurfaceFixture::TearDown();
    }

    CPhysicsWorld world{SCALE, 60};
    TPAGEntry frames[2]{};
    int sprite = -1;
};

TEST_F(PhysicsDrawTest, EachChosenParticleIsOneQuadOfTheFrameInItsColour)
{
    world.CreateParticle(0, 100, 50, 0, 0, 0x302010, 1.0f, 7);
    world.CreateParticle(PARTICLE_FLAG_WALL, 200, 60, 0, 0, 0x0000FF, 0.5f, 7);
    world.CreateParticle(PARTICLE_FLAG_POWDER, 300, 70, 0, 0, 0x00FF00, 1.0f, 7);
    world.CreateParticle(0, 400, 80, 0, 0, 0xFFFFFF, 1.0f, 8);
    const int allocations = Graphics_BatchStatistics().allocationCalls;
    // Frame 3 is frame 1; the powder particle is not of the type mask, the last not of the category.
    world.DrawParticles(PARTICLE_FLAG_WALL, 7, sprite, 3);
    EXPECT_EQ(Graphics_BatchStatistics().allocationCalls - allocations, 1);
    const std::vector<TexturedVertex> vertices = Drawn();
    ASSERT_EQ(vertices.size(), 12u);
    const struct {
        float x, y;
        uint32_t colour;
    } expected[] = {{100, 50, 0xFF302010u}, {200, 60, 0x7F0000FFu}};
    for (int quad = 0; quad < 2; ++quad) {
        // Left = x + 1 - 5, top = y + 2 - 3, 8 x 4.
        const TexturedVertex& topLeft = vertices[quad * 6];
        const TexturedVertex& bottomRight = vertices[quad * 6 + 2];
        EXPECT_NEAR(topLeft.x, expected[quad].x - 4, 1e-3f);
        EXPECT_NEAR(topLeft.y, expected[quad].y - 1, 1e-3f);
        EXPECT_NEAR(bottomRight.x, expected[quad].x + 4, 1e-3f);
        EXPECT_NEAR(bottomRight.y, expected[quad].y + 3, 1e-3f);
        EXPECT_NEAR(topLeft.u, 16.0f / PAGE_SIZE, 1e-6f);
        EXPECT_NEAR(bottomRight.v, 12.0f / PAGE_SIZE, 1e-6f);
        EXPECT_EQ(topLeft.colour, expected[quad].colour) << quad;
    }
}

TEST_F(PhysicsDrawTest, TheExtendedFormScalesTurnsAndColoursEveryQuadAlike)
{
    world.CreateParticle(0, 100, 50, 0, 0, 0x302010, 1.0f, 0);
    world.DrawParticlesExt(0, 0, sprite, 1, 2.0f, 1.0f, 90.0f, 0x0000FF, 0.5f);
    const std::vector<TexturedVertex> vertices = Drawn();
    ASSERT_EQ(vertices.size(), 6u);
    // The top-left corner's offset (-8, -1) at twice the width, turned a quarter: (dy, -dx).
    EXPECT_NEAR(vertices[0].x, 100 - 1, 1e-3f);
    EXPECT_NEAR(vertices[0].y, 50 + 8, 1e-3f);
    EXPECT_EQ(vertices[0].colour, 0x7F0000FFu);
}

TEST_F(PhysicsDrawTest, MoreParticlesThanTheBatchTakesGoInWholeBatches)
{
    const int most = BATCH_VERTEX_LIMIT / 6;
    for (int index = 0; index < most + 10; ++index)
        world.CreateParticle(0, static_cast<float>(index % 100), static_cast<float>(index / 100), 0, 0, 0, 1.0f, 0);
    const int allocations = Graphics_BatchStatistics().allocationCalls;
    world.DrawParticles(0, 0, sprite, 0);
    EXPECT_EQ(Graphics_BatchStatistics().allocationCalls - allocations, 2);
    EXPECT_EQ(Drawn().size(), static_cast<size_t>(6 * (most + 10)));
}

}  // namespace
