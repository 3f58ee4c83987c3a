// Instances of skeleton sprites collide by their bounding-box attachments: the world's tests reach the
// skeleton through the animation services. The arm's hand box is the square 24..32 x -4..4 along its
// lower bone, 40 along the upper one: at (100, 100) unturned it covers 164..172 x 96..104 of the room;
// turned 45 degrees it is a diamond about (148.08, 51.92) reaching 5.66 each way, whose box's corners
// lie outside it.

#include <cstring>

#include "Files/Animation/SkeletonSpriteFixture_test.h"
#include "Files/Animation/Skeleton_InstanceServices.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Services/AssetServices.h"
#include "Files/Sprite/Sprite_CollisionServices.h"

namespace {

// The fixture fills the global service tables with the real skeleton and sprite functions, so a
// test goes through the instance-level collision calls and ends in the polygon tests. Each test
// starts from the hero sprite on an unturned instance at (100, 100).
class SkeletonCollisionTest : public SkeletonSpriteTest {
protected:
    void SetUp() override
    {
        SkeletonSpriteTest::SetUp();
        g_AssetServices.spriteCollisionShape = Sprite_CollisionShape;
        // An index without a sprite answers 0 frames instead of dereferencing a null record.
        g_AssetServices.spriteFrameCount = [](int32_t sprite) {
            const CSprite* record = Sprite_Get(sprite);
            return record != nullptr ? record->frameCount : 0;
        };
        g_AssetServices.spritePrecisePoint = Sprite_PrecisePoint;
        g_AnimationServices.skeletonBoundingBox = Skeleton_InstanceBoundingBox;
        g_AnimationServices.skeletonCollidePoint = Skeleton_InstanceCollidePoint;
        g_AnimationServices.skeletonCollideRectangle = Skeleton_InstanceCollideRectangle;
        g_AnimationServices.skeletonCollideEllipse = Skeleton_InstanceCollideEllipse;
        g_AnimationServices.skeletonCollideLine = Skeleton_InstanceCollideLine;
        g_AnimationServices.skeletonCollideInstance = Skeleton_InstanceCollideInstance;
        hero = AddHero();
        // A fatal failure in SetUp skips the test body but still runs TearDown, and it stops here
        // before the next line dereferences the sprite.
        ASSERT_GE(hero, 0);
        Sprite_Get(hero)->precise = true;
        Place(instance, 100, 100, 1, 1, 0);
    }

    void TearDown() override
    {
        // Tests that never give the second instance a skeleton leave this null, which delete
        // accepts. Clearing the pointer keeps the member, which outlives TearDown, from holding a
        // freed skeleton.
        delete other.skeleton;
        other.skeleton = nullptr;
        // The tables are global, so the function pointers set above would otherwise carry over
        // into later tests of the same process.
        g_AssetServices = AssetServices{};
        g_AnimationServices = AnimationServices{};
        SkeletonSpriteTest::TearDown();
    }

    static void Place(CInstance& at, float x, float y, float xscale, float yscale, float angle)
    {
        at.x = x, at.y = y, at.image_xscale = xscale, at.image_yscale = yscale, at.image_angle = angle;
        // The fields are written directly, so the cached box has to be marked stale by hand;
        // without it a collision test could use the box of the previous pose.
        at.flags |= INSTANCE_FLAG_BBOX_DIRTY;
    }

    int hero = -1;
    CInstance other{0, 0, 100401, 0, false};
};

TEST_F(SkeletonCollisionTest, TheBoxIsTheBoxOfTheBoundingPolygonsInEveryPose)
{
    struct Case {
        const char* pose;
        float xscale, yscale, angle;
        float box[4];
    };
    // The hand box lies 64 to 72 from the origin along the arm. Mirrored, that gives 100 - 72 = 28
    // to 100 - 64 = 36; turned 90 degrees, the same range runs up the screen in y; doubled, it
    // gives 100 + 128 = 228 to 100 + 144 = 244, with 8 to each side.
    const Case cases[] = {
        {"unturned", 1, 1, 0, {164, 96, 172, 104}},
        {"mirrored", -1, 1, 0, {28, 96, 36, 104}},
        {"pointing up", 1, 1, 90, {96, 28, 104, 36}},
        {"doubled", 2, 2, 0, {228, 92, 244, 108}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pose);
        Place(instance, 100, 100, test.xscale, test.yscale, test.angle);
        Compute_BoundingBox(&instance);
        // The corners pass through float rotation, so they are compared with a small tolerance and
        // not for equality.
        EXPECT_NEAR(instance.bbox_left, test.box[0], 1e-3f);
        EXPECT_NEAR(instance.bbox_top, test.box[1], 1e-3f);
        EXPECT_NEAR(instance.bbox_right, test.box[2], 1e-3f);
        EXPECT_NEAR(instance.bbox_bottom, test.box[3], 1e-3f);
        EXPECT_NE(instance.flags & INSTANCE_FLAG_PRECISE_MASK, 0u);
    }
}

TEST_F(SkeletonCollisionTest, ShapesMeetTheBoundingPolygonsNotTheirBox)
{
    enum class Shape { Point, Line, Rectangle, Ellipse };
    // A point uses only x1 and y1. For an ellipse the four numbers are its enclosing rectangle.
    // With precise false, the box alone decides.
    struct Case {
        const char* what;
        float xscale, angle;
        Shape shape;
        float x1, y1, x2, y2;
        bool precise, hit;
    };
    // The diamond holds points whose x and y distances from its centre add up to at most 5.66. For
    // (143.5, 47.5) they are 4.58 + 4.42 = 9, a miss, though the box starts at about (142.42,
    // 46.26) and holds it. The rectangle around the whole box crosses no edge: its diagonal
    // reaches y = 96 only at x = 196, past the right edge at 172, so the polygon's first corner
    // settles it.
    const Case cases[] = {
        {"point inside the left edge", 1, 0, Shape::Point, 164.5f, 100, 0, 0, true, true},
        {"point outside the left edge", 1, 0, Shape::Point, 163.5f, 100, 0, 0, true, false},
        {"point inside the right edge", 1, 0, Shape::Point, 171.5f, 100, 0, 0, true, true},
        {"point outside the right edge", 1, 0, Shape::Point, 172.5f, 100, 0, 0, true, false},
        {"point of the mirrored pose", -1, 0, Shape::Point, 32, 100, 0, 0, true, true},
        {"point where the unmirrored box was", -1, 0, Shape::Point, 168, 100, 0, 0, true, false},
        {"point in the box's corner off the diamond", 1, 45, Shape::Point, 143.5f, 47.5f, 0, 0, true, false},
        {"the same point by the box alone", 1, 45, Shape::Point, 143.5f, 47.5f, 0, 0, false, true},
        {"point in the diamond", 1, 45, Shape::Point, 148, 52, 0, 0, true, true},
        {"line across", 1, 0, Shape::Line, 150, 100, 180, 100, true, true},
        {"line wholly inside", 1, 0, Shape::Line, 166, 100, 170, 100, true, true},
        {"line through the box's corner only", 1, 45, Shape::Line, 141, 50, 146, 45, true, false},
        {"rectangle over an edge", 1, 0, Shape::Rectangle, 160, 90, 170, 110, true, true},
        {"rectangle holding the whole box", 1, 0, Shape::Rectangle, 150, 50, 250, 150, true, true},
        {"rectangle in the box's corner", 1, 45, Shape::Rectangle, 142.5f, 46.5f, 144.5f, 48.5f, true, false},
        {"ellipse over the box", 1, 0, Shape::Ellipse, 160, 92, 176, 108, true, true},
        {"ellipse touching the box's corner only", 1, 45, Shape::Ellipse, 136, 40, 146, 50, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Place(instance, 100, 100, test.xscale, 1, test.angle);
        bool hit = false;
        switch (test.shape) {
        case Shape::Point:
            hit = Instance_CollisionPoint(&instance, test.x1, test.y1, test.precise);
            break;
        case Shape::Line:
            hit = Instance_CollisionLine(&instance, test.x1, test.y1, test.x2, test.y2, test.precise);
            break;
        case Shape::Rectangle:
            hit = Instance_CollisionRectangle(&instance, test.x1, test.y1, test.x2, test.y2, test.precise);
            break;
        case Shape::Ellipse:
            hit = Instance_CollisionEllipse(&instance, test.x1, test.y1, test.x2, test.y2, test.precise);
            break;
        }
        EXPECT_EQ(hit, test.hit);
    }
}

TEST_F(SkeletonCollisionTest, TwoInstancesMeetByTheirPolygonsOrTheOthersMask)
{
    // An opaque 8 x 8 block with a per-pixel mask.
    std::vector<uint8_t> pixels(8 * 8 * 4, 255);
    ASSERT_TRUE(write_png_file((root + "/save/block.png").c_str(), pixels.data(), 8, 8));
    const int block = Sprite_Add("block.png", 1, true, false, false, 0, 0);
    ASSERT_GE(block, 0);
    // At (87, 44) the other's square covers 151..159 x 40..48. Its corner nearest the diamond's
    // centre, (151, 48), is 2.92 + 3.92 = 6.84 away by the same sum, so the polygons miss although
    // the boxes overlap.
    struct Case {
        const char* what;
        bool otherIsSkeleton;
        float x, y;
        bool hit;
    };
    // The first instance is the diamond; the other's square (skeleton) covers x + 64..72 x y - 4..4,
    // the block x..x + 8 x y..y + 8.
    const Case cases[] = {
        {"skeleton over the diamond", true, 80, 48, true},
        {"skeleton in the box's corner off the diamond", true, 87, 44, false},
        {"skeleton far away", true, 200, 200, false},
        {"block over the diamond", false, 144, 44, true},
        {"block in the box's corner off the diamond", false, 151, 39, false},
    };
    Place(instance, 100, 100, 1, 1, 45);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        other.sprite_index = test.otherIsSkeleton ? hero : block;
        Place(other, test.x, test.y, 1, 1, 0);
        // Two skeletons are not tested symmetrically: the edges of one are run against the
        // polygons of the other. Against the block, a hit needs a whole pixel that lies in a
        // polygon and in the sprite's mask.
        EXPECT_EQ(Collision_Instance(&instance, &other, true), test.hit);
        // Either way round.
        EXPECT_EQ(Collision_Instance(&other, &instance, true), test.hit);
    }
}

// With no bounding polygon in the pose, GetBoundingBox returns false and leaves its output
// untouched, so the box has to come from the sprite.
TEST_F(SkeletonCollisionTest, ASkeletonShowingNoBoxesCollidesAsItsSprite)
{
    std::string json = SkeletonSampleText("arm.json");
    const size_t hand = json.find(R"(, "attachment": "hitbox")");
    // Erasing at npos would throw, so a changed sample fails here with a clear message.
    ASSERT_NE(hand, std::string::npos);
    // The leading comma goes with the key, which keeps the text valid JSON.
    json.erase(hand, std::strlen(R"(, "attachment": "hitbox")"));
    Save("plain.json", json);
    Save("plain.atlas", SkeletonSampleText("arm.atlas"));
    instance.sprite_index = Sprite_Add("plain.json", 1, false, false, false, 0, 0);
    ASSERT_GE(instance.sprite_index, 0);
    Compute_BoundingBox(&instance);
    const float withSkeleton[4] = {instance.bbox_left, instance.bbox_top, instance.bbox_right, instance.bbox_bottom};
    // Shows that the first box was computed with a skeleton present, so the comparison below is
    // not between two plain sprite boxes.
    ASSERT_NE(instance.skeleton, nullptr);
    // With the table empty, the second computation cannot reach the skeleton. Both boxes should
    // come from the same sprite arithmetic, hence the exact comparison.
    g_AnimationServices = AnimationServices{};
    Compute_BoundingBox(&instance);
    EXPECT_EQ(withSkeleton[0], instance.bbox_left);
    EXPECT_EQ(withSkeleton[1], instance.bbox_top);
    EXPECT_EQ(withSkeleton[2], instance.bbox_right);
    EXPECT_EQ(withSkeleton[3], instance.bbox_bottom);
    // Only the services for the box and the point test are put back, which is what the last check
    // needs. CollidePoint by itself finds no polygon and returns false.
    g_AnimationServices.skeletonBoundingBox = Skeleton_InstanceBoundingBox;
    g_AnimationServices.skeletonCollidePoint = Skeleton_InstanceCollidePoint;
    // Inside the sprite's box, where no polygon is: the box answers.
    EXPECT_TRUE(Instance_CollisionPoint(&instance, instance.bbox_left + 0.5f, instance.bbox_top + 0.5f, true));
}

}  // namespace
