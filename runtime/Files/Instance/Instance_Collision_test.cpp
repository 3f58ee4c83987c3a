// Bounding boxes and the point test over a stand-in sprite table: a 16 x 16 mask whose origin, kind
// and nine-slice box the cases choose.

#include "Files/Instance/Instance_Collision.h"

#include "Files/Instance/Instance_World_test.h"
#include "Files/Option/Option_Main.h"
#include "Files/Services/AssetServices.h"

namespace {
using namespace world_test;

SpriteCollisionShape s_shape;
bool s_preciseAnswer = true;

class CollisionTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Edges 0 and 15 are the first and last pixels, so the mask is 16 pixels wide and high.
        // The shape is set afresh for each test because cases change its origin and kind.
        s_shape = SpriteCollisionShape{0, 0, 15, 15, 0, 0, 0, false, {}};
        s_preciseAnswer = true;
        // The scales are ignored, so a nine-slice case has to supply its scaled box itself. The
        // shape is written even for an unknown sprite; the false result is what makes it count as
        // missing.
        g_AssetServices.spriteCollisionShape = [](int32_t sprite, float, float, SpriteCollisionShape* out) {
            *out = s_shape;
            return sprite == 0;
        };
        // One frame is the least that MaskCounts and the point test accept.
        g_AssetServices.spriteFrameCount = [](int32_t) { return 1; };
        g_AssetServices.spritePrecisePoint
            = [](int32_t, float, float, float, float, float, float, float, float) { return s_preciseAnswer; };
        ASSERT_TRUE(LoadObjects({Object("o")}));
    }

    void TearDown() override
    {
        // The options outlive the fixture. Tests that never choose a mode count on float mode, so
        // a bit left set would change their results.
        Options_State().game.flags &= ~OPTION_COLLISION_BOX_RULE;
        g_AssetServices = AssetServices{};
        WorldTest::TearDown();
    }

    static void SetIntegerMode(bool on)
    {
        // Only the box rule bit changes; the other game flags keep their values.
        Options_State().game.flags = on ? Options_State().game.flags | OPTION_COLLISION_BOX_RULE
                                        : Options_State().game.flags & ~OPTION_COLLISION_BOX_RULE;
    }

    CInstance* Placed(float x, float y, float xscale = 1, float yscale = 1, float angle = 0)
    {
        CInstance* instance = Create(0, x, y);
        instance->sprite_index = 0;
        instance->SetImageXScale(xscale);
        instance->SetImageYScale(yscale);
        instance->SetImageAngle(angle);
        // Marked by hand so that the next test or refresh computes the box from the values set
        // above.
        instance->flags |= INSTANCE_FLAG_BBOX_DIRTY;
        return instance;
    }
};

TEST_F(CollisionTest, BoundingBoxesFollowModeScaleOriginAndAngle)
{
    struct Case {
        const char* what;
        bool integer;
        int32_t originX;
        float xscale, angle;
        bool nineSlice;
        float left, top, right, bottom;
    };
    // With negative scale the right edge runs to -16 and the two ends are swapped. Half scale ends
    // at 8, stored as 7 in integer mode, while the unscaled height ends at 15.
    const Case cases[] = {
        {"float box is half-open", false, 0, 1, 0, false, 0, 0, 16, 16},
        {"integer box is inclusive", true, 0, 1, 0, false, 0, 0, 15, 15},
        {"origin shifts the box", false, 8, 1, 0, false, -8, 0, 8, 16},
        {"negative scale swaps the edges", false, 0, -1, 0, false, -16, 0, 0, 16},
        {"half scale in integer mode rounds", true, 0, 0.5f, 0, false, 0, 0, 7, 15},
        {"90 degrees turns the box upwards", false, 0, 1, 90, false, 0, -16, 16, 0},
        {"nine-slice takes the scaled box", false, 0, 1, 0, true, -1, -2, 30, 40},
    };
    // The scaled box is filled in for all cases but read only for the nine-slice one, where the
    // edges must come out unchanged.
    for (const Case& test : cases) {
        SetIntegerMode(test.integer);
        s_shape.originX = test.originX;
        s_shape.nineSlice = test.nineSlice;
        s_shape.scaledBox[0] = -1;
        s_shape.scaledBox[1] = -2;
        s_shape.scaledBox[2] = 30;
        s_shape.scaledBox[3] = 40;
        CInstance* instance = Placed(0, 0, test.xscale, 1, test.angle);
        Compute_BoundingBox(instance);
        // Compared with a tolerance because the float cosine of 90 degrees is not exactly zero.
        EXPECT_NEAR(instance->bbox_left, test.left, 1e-4) << test.what;
        EXPECT_NEAR(instance->bbox_top, test.top, 1e-4) << test.what;
        EXPECT_NEAR(instance->bbox_right, test.right, 1e-4) << test.what;
        EXPECT_NEAR(instance->bbox_bottom, test.bottom, 1e-4) << test.what;
        EXPECT_EQ(instance->flags & INSTANCE_FLAG_BBOX_DIRTY, 0u) << test.what;
    }
}

// A missing mask sprite has to leave a box of no size that holds nothing, not even its own
// position.
TEST_F(CollisionTest, WithoutAMaskSpriteTheBoxIsThePosition)
{
    CInstance* instance = Placed(5, 7);
    instance->sprite_index = 3;
    // Set beforehand so that the check below shows ComputeBox clearing it.
    instance->flags |= INSTANCE_FLAG_PRECISE_MASK;
    Compute_BoundingBox(instance);
    EXPECT_EQ(instance->bbox_left, 5.0f);
    EXPECT_EQ(instance->bbox_right, 5.0f);
    EXPECT_EQ(instance->bbox_top, 7.0f);
    EXPECT_EQ(instance->bbox_bottom, 7.0f);
    EXPECT_EQ(instance->flags & INSTANCE_FLAG_PRECISE_MASK, 0u);
    EXPECT_FALSE(Instance_CollisionPoint(instance, 5, 7, false));

    // The mask index, when set, names the mask sprite instead.
    instance->mask_index = 0;
    // Index 0 is the smallest valid mask and must win over sprite_index 3.
    EXPECT_EQ(Instance_MaskSprite(instance), 0);
    Compute_BoundingBox(instance);
    // Position 5 plus the mask's 16 pixels.
    EXPECT_EQ(instance->bbox_right, 21.0f);
}

TEST_F(CollisionTest, PointTestsHonourTheEdgesOfEachMode)
{
    struct Case {
        const char* what;
        bool integer;
        int32_t kind;
        float angle;
        float x, y;
        bool precise;
        bool preciseAnswer;
        bool inside;
    };
    // At 45 degrees the box around (100, 100) starts near 88.7, so (89.5, 89.5) is inside it. That
    // point is about 14 pixels from the centre on the diagonal, where the turned square reaches
    // only 8.
    const Case cases[] = {
        {"float: just inside the right edge", false, 0, 0, 15.9f, 0, false, true, true},
        {"float: on the right edge", false, 0, 0, 16, 0, false, true, false},
        {"float: on the left edge", false, 0, 0, 0, 0, false, true, true},
        {"integer: half past the last pixel", true, 0, 0, 15.5f, 0, false, true, true},
        {"integer: one past the last pixel", true, 0, 0, 16, 0, false, true, false},
        // At 45 degrees about the origin (8, 8) the box's corner lies outside the turned square.
        {"rotated kind misses the bbox corner", false, 2, 45, 89.5f, 89.5f, false, true, false},
        {"rotated kind holds its centre", false, 2, 45, 100, 100, false, true, true},
        {"rectangle kind holds the bbox corner", false, 0, 45, 89.5f, 89.5f, false, true, true},
        {"precise asked: the pixel mask decides", false, 1, 0, 100, 100, true, false, false},
        {"precise not asked: the box decides", false, 1, 0, 100, 100, false, false, true},
    };
    for (const Case& test : cases) {
        SetIntegerMode(test.integer);
        s_shape.kind = test.kind;
        s_preciseAnswer = test.preciseAnswer;
        // Cases with x above 50 use an instance at (100, 100) turning about its middle. The others
        // sit at 0 with their origin in the corner, so the expected edges are 0 and 16, or 15 in
        // integer mode.
        const bool centred = test.x > 50;
        s_shape.originX = s_shape.originY = centred ? 8 : 0;
        CInstance* instance = Placed(centred ? 100 : 0, centred ? 100 : 0, 1, 1, test.angle);
        EXPECT_EQ(Instance_CollisionPoint(instance, test.x, test.y, test.precise), test.inside) << test.what;
    }
}

// Covers what must refuse a point even though it lies within the box: an instance pending
// destruction, a sprite without frames and a mask without size.
TEST_F(CollisionTest, GoneOrFramelessInstancesAndFlatBoxesHoldNoPoint)
{
    CInstance* gone = Placed(0, 0);
    gone->flags |= INSTANCE_FLAG_DESTROY_PENDING;
    EXPECT_FALSE(Instance_CollisionPoint(gone, 1, 1, false));

    // The shape is still found here, so the frame count alone causes the miss.
    g_AssetServices.spriteFrameCount = [](int32_t) { return 0; };
    EXPECT_FALSE(Instance_CollisionPoint(Placed(0, 0), 1, 1, false));
    // Put back, since the service table is reset only in TearDown.
    g_AssetServices.spriteFrameCount = [](int32_t) { return 1; };

    // A rotated mask scaled to nothing is a point: it holds no point, not every point.
    s_shape.kind = SPRITE_COLLISION_ROTATED;
    // Scale 0 brings the four corners together at (-0.5, -0.5). No edge has a normal then, and
    // ContainsPoint has to answer false even for that very point.
    OrientedBox box;
    ASSERT_TRUE(Instance_GetOrientedBox(Placed(0, 0, 0, 0, 30), &box));
    EXPECT_FALSE(box.ContainsPoint(-0.5f, -0.5f));
    EXPECT_FALSE(box.ContainsPoint(40, 40));
}

TEST_F(CollisionTest, InstancesOverlapOnlyWhereAPixelIsShared)
{
    struct Case {
        const char* what;
        bool integer;
        int32_t kind;
        float otherX, otherY, angle;
        bool preciseAnswer;
        bool hit;
    };
    // Masks reach 8 pixels either side of their instance. At 15.6 the strip from 7.6 to 8 holds no
    // pixel centre, while at 15 the strip from 7 to 8 holds one. For the turned pair the shapes
    // reach about 11.3 + 8 = 19.3 along the diagonal: centres at (18, 18) are 25.5 apart and miss,
    // those at (10, 10) are 14.1 apart and meet.
    const Case cases[] = {
        {"float: touching at an edge", false, 0, 16, 0, 0, true, false},
        {"float: overlapping by a pixel", false, 0, 15, 0, 0, true, true},
        {"float: overlap short of a pixel centre", false, 0, 15.6f, 0, 0, true, false},
        {"integer: next pixel over", true, 0, 16, 0, 0, true, false},
        {"integer: sharing the last column", true, 0, 15, 0, 0, true, true},
        {"apart vertically", false, 0, 0, 20, 0, true, false},
        {"precise: the masks decide", false, 1, 8, 8, 0, false, false},
        // Turned 45 degrees about its centre, the other reaches the first's corner only with its bbox.
        {"rotated: boxes overlap, shapes do not", false, 2, 18, 18, 45, true, false},
        {"rotated: shapes overlap", false, 2, 10, 10, 45, true, true},
    };
    // Masks centred on their instances.
    s_shape.originX = s_shape.originY = 8;
    for (const Case& test : cases) {
        SetIntegerMode(test.integer);
        s_shape.kind = test.kind;
        s_preciseAnswer = test.preciseAnswer;
        // Only the precise case gets as far as this service, and its boxes overlap, so the miss
        // expected there comes from this answer alone.
        g_AssetServices.spritePreciseInstances
            = [](CInstance*, int32_t, CInstance*, int32_t, bool) { return s_preciseAnswer; };
        CInstance* self = Placed(0, 0);
        CInstance* other = Placed(test.otherX, test.otherY, 1, 1, test.angle);
        EXPECT_EQ(Collision_Instance(self, other, true), test.hit) << test.what;
        // Swapping the two must not change the answer, though the code treats self and other in a
        // fixed order.
        EXPECT_EQ(Collision_Instance(other, self, true), test.hit) << test.what << " (from the other side)";
    }
    // The same instance overlaps itself fully, so only the identity check can give false.
    CInstance* alone = Placed(0, 0);
    EXPECT_FALSE(Collision_Instance(alone, alone, true)) << "an instance never meets itself";
}

TEST_F(CollisionTest, RectanglesMeetTheBoxInAnyCornerOrder)
{
    struct Case {
        const char* what;
        bool integer;
        float x1, y1, x2, y2;
        bool hit;
    };
    // The box spans 0 to 16 in float mode and 0 to 15 inclusive in integer mode. A start at 15.5
    // is below 15 + 1 and still hits in integer mode.
    const Case cases[] = {
        {"inside", false, 4, 4, 8, 8, true},
        {"corners reversed", false, 8, 8, 4, 4, true},
        {"float: starting on the right edge", false, 16, 0, 20, 4, false},
        {"integer: starting on the last column", true, 15, 0, 20, 4, true},
        {"integer: starting on the next column", true, 16, 0, 20, 4, false},
        {"integer: a fraction into the last column", true, 15.5f, 0, 20, 4, true},
        {"float: overlap short of a pixel centre", false, 15.6f, 0, 20, 4, false},
        {"left of the box", false, -5, 0, -1, 4, false},
    };
    for (const Case& test : cases) {
        SetIntegerMode(test.integer);
        // A new instance for each case has its box computed under the mode just set.
        EXPECT_EQ(Instance_CollisionRectangle(Placed(0, 0), test.x1, test.y1, test.x2, test.y2, false), test.hit)
            << test.what;
    }
}

TEST_F(CollisionTest, EllipsesMissTheCornersOfTheirRectangles)
{
    struct Case {
        const char* what;
        bool integer;
        float x1, y1, x2, y2;
        bool hit;
    };
    // The ellipse beside the box has its centre at (19, 8), level with the box, so no corner is
    // checked. The flat one at 15.6 rounds to 16 on both sides and goes to the rectangle test.
    const Case cases[] = {
        {"centred on the box", false, 4, 4, 12, 12, true},
        // Its rectangle holds the box's corner (16, 16); the ellipse passes it by.
        {"off the corner, rectangle overlaps", false, 15, 15, 25, 25, false},
        {"off the corner, corner inside", false, 12, 12, 22, 22, true},
        {"beside the box, centre level with it", false, 14, 4, 24, 12, true},
        // A flat rectangle covers no pixel centre in float mode, whatever an ellipse would say.
        {"float: zero width answers as the rectangle", false, 15.6f, 15, 15.6f, 25, false},
        {"integer: zero width answers as the rectangle", true, 4, 0, 4, 8, true},
    };
    for (const Case& test : cases) {
        SetIntegerMode(test.integer);
        EXPECT_EQ(Instance_CollisionEllipse(Placed(0, 0), test.x1, test.y1, test.x2, test.y2, false), test.hit)
            << test.what;
    }
}

TEST_F(CollisionTest, LinesAreClippedToTheBoxColumns)
{
    struct Case {
        const char* what;
        int32_t kind;
        float x1, y1, x2, y2;
        bool hit;
    };
    // The diagonal from (-4, 4) to (4, -4) is cut to start at (0, 0). That end is not above the
    // top edge, so touching the corner there is a hit.
    const Case cases[] = {
        {"across the box", 0, -10, 8, 30, 8, true},
        {"reversed endpoints", 0, 30, 8, -10, 8, true},
        // Its bounds overlap the box, but over the box's columns the line runs above it.
        {"steep line passing above", 0, -10, 5, 30, -35, false},
        {"diagonal through a corner", 0, -4, 4, 4, -4, true},
        {"vertical inside", 0, 8, -5, 8, 30, true},
        {"vertical on the right edge", 0, 16, -5, 16, 30, false},
        // A 45-degree turn about the centre: the box's corner region is empty.
        {"rotated: crossing the bbox corner only", 2, 100, 86.8f, 86.8f, 100, false},
        {"rotated: through the centre", 2, 90, 90, 110, 110, true},
    };
    for (const Case& test : cases) {
        SetIntegerMode(false);
        s_shape.kind = test.kind;
        // Only the rotated cases are turned, about their middle at (100, 100). The line from (100,
        // 86.8) to (86.8, 100) passes about 8.6 pixels from the oriented box's centre at (99.5,
        // 99.5), just beyond the 8 the square reaches.
        const bool centred = test.kind == SPRITE_COLLISION_ROTATED;
        s_shape.originX = s_shape.originY = centred ? 8 : 0;
        CInstance* instance = centred ? Placed(100, 100, 1, 1, 45) : Placed(0, 0);
        EXPECT_EQ(Instance_CollisionLine(instance, test.x1, test.y1, test.x2, test.y2, false), test.hit) << test.what;
    }
}

}  // namespace
