// World transforms against cases worked by hand from the transform rules (Skeleton_Pose.h), and a bone
// chain posed by an animation at chosen times.

#include <cmath>
#include <string>
#include <vector>

#include "Files/Animation/Skeleton_Pose.h"
#include "Files/Animation/Skeleton_Samples_test.h"

namespace {

using skeleton::Bone;
using skeleton::Skeleton;

constexpr float HALF_ROOT = 0.70710678f;  // cos 45 = sin 45
constexpr float SIN60 = 0.86602540f;      // sin 60 = cos 30

// One bone's world transform after the pose: position and axes [a b; c d].
struct WorldCase {
    const char* name;
    const char* bones;  // the "bones" array of the skeleton text
    bool yDown;
    const char* bone;
    float worldX, worldY, a, b, c, d;
};

// Worked on paper: local axes a = cos(r + hx) sx, b = cos(r + 90 + hy) sy, c = sin(r + hx) sx,
// d = sin(r + 90 + hy) sy; a child's position is parent * (x, y) + parent position.
const WorldCase WORLD_CASES[] = {
    // b1 turned 90: its x axis is the root's y axis; b2 five along it lands at (10, 5).
    {"rotation carries the child's position",
        R"([{"name":"root"},{"name":"b1","parent":"root","x":10,"rotation":90},{"name":"b2","parent":"b1","x":5}])",
        false, "b2", 10, 5, 0, -1, 1, 0},
    {"the parent's scale stretches position and axes",
        R"([{"name":"root","scaleX":2},{"name":"b1","parent":"root","x":3,"y":4}])", false, "b1", 6, 4, 2, 0, 0, 1},
    {"noScale keeps the position, drops the parent's scale",
        R"([{"name":"root","scaleX":2},{"name":"b1","parent":"root","x":3,"y":4,"transform":"noScale"}])", false, "b1",
        6, 4, 1, 0, 0, 1},
    // shearY 30 turns the y axis to 120 degrees: (cos 120, sin 120); (0, 2) along it.
    {"shear turns one axis only", R"([{"name":"root","shearY":30},{"name":"b1","parent":"root","y":2}])", false,
        "b1", -1, 2 * SIN60, 1, -0.5f, 0, SIN60},
    {"onlyTranslation takes the position alone",
        R"([{"name":"root","rotation":90},{"name":"b1","parent":"root","x":10,"transform":"onlyTranslation"}])", false,
        "b1", 0, 10, 1, 0, 0, 1},
    // Mirrored root (scaleX -1): a normal child at 30 would point at 150; this one keeps 30.
    {"noRotationOrReflection ignores a mirrored parent",
        R"([{"name":"root","scaleX":-1},{"name":"b1","parent":"root","x":10,"rotation":30,"transform":"noRotationOrReflection"}])",
        false, "b1", -10, 0, SIN60, -0.5f, 0.5f, SIN60},
    {"a normal child follows the mirror",
        R"([{"name":"root","scaleX":-1},{"name":"b1","parent":"root","x":10,"rotation":30}])", false, "b1", -10, 0,
        -SIN60, 0.5f, 0.5f, SIN60},
    // Parent axes (-2, 0), (0, 1) become (-1, 0), (0, 1); they mirror and the skeleton does not, so the
    // y axis turns back: (-1, 0), (0, -1), a half turn.
    {"noScaleOrReflection makes a mirror a half turn",
        R"([{"name":"root","scaleX":-2},{"name":"b1","parent":"root","x":1,"transform":"noScaleOrReflection"}])", false,
        "b1", -2, 0, -1, 0, 0, -1},
    // y down: the root's axes are [1 0; 0 -1] [0 -1; 1 0]; ten along its x axis is ten up the screen.
    {"y down turns the data's up into the screen's up",
        R"([{"name":"root","rotation":90},{"name":"b1","parent":"root","x":10}])", true, "b1", 0, -10, 0, -1, -1, 0},
};

std::unique_ptr<skeleton::SkeletonData> ReadBones(const std::string& bones)
{
    std::string error;
    auto data = skeleton::ReadSkeletonJson("{\"bones\":" + bones + "}", nullptr, error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

TEST(SkeletonPose, WorldTransformsMatchTheCasesWorkedByHand)
{
    for (const WorldCase& worked : WORLD_CASES) {
        SCOPED_TRACE(worked.name);
        auto data = ReadBones(worked.bones);
        ASSERT_NE(data, nullptr);
        Skeleton posed(*data);
        posed.yDown = worked.yDown;
        posed.UpdateWorldTransform();
        const Bone& bone = posed.bones[size_t(posed.FindBone(worked.bone))];
        EXPECT_NEAR(bone.worldX, worked.worldX, 1e-4f);
        EXPECT_NEAR(bone.worldY, worked.worldY, 1e-4f);
        EXPECT_NEAR(bone.a, worked.a, 1e-4f);
        EXPECT_NEAR(bone.b, worked.b, 1e-4f);
        EXPECT_NEAR(bone.c, worked.c, 1e-4f);
        EXPECT_NEAR(bone.d, worked.d, 1e-4f);
    }
}

// The arm's upper bone turns 0 -> 90 over a second; the lower bone sits 40 along it, its tip 30 further.
TEST(SkeletonPose, TheArmChainAtChosenTimesOfItsAnimation)
{
    const SkeletonSample sample = LoadSkeletonSample("arm");
    ASSERT_NE(sample.data, nullptr);
    const skeleton::Animation* raise = sample.data->FindAnimation("raise");
    ASSERT_NE(raise, nullptr);
    EXPECT_FLOAT_EQ(raise->duration, 1.0f);
    struct Moment {
        float time, lowerX, lowerY, tipX, tipY, angle;
    };
    const Moment moments[] = {
        {0.0f, 40, 0, 70, 0, 0},
        {0.5f, 40 * HALF_ROOT, 40 * HALF_ROOT, 70 * HALF_ROOT, 70 * HALF_ROOT, 45},
        {1.0f, 0, 40, 0, 70, 90},
    };
    Skeleton posed(*sample.data);
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.time);
        posed.SetBonesToSetupPose();
        raise->Apply(posed, moment.time, 1.0f, skeleton::MixMode::OverSetup);
        posed.UpdateWorldTransform();
        const Bone& lower = posed.bones[size_t(posed.FindBone("lower"))];
        EXPECT_NEAR(lower.worldX, moment.lowerX, 1e-3f);
        EXPECT_NEAR(lower.worldY, moment.lowerY, 1e-3f);
        float tipX = 0, tipY = 0;
        lower.LocalToWorld(lower.data->length, 0, tipX, tipY);
        EXPECT_NEAR(tipX, moment.tipX, 1e-3f);
        EXPECT_NEAR(tipY, moment.tipY, 1e-3f);
        EXPECT_NEAR(lower.WorldRotationX(), moment.angle, 1e-3f);
    }
}

TEST(SkeletonPose, CurvesShapeTheWayBetweenKeys)
{
    skeleton::Curve stepped{skeleton::Curve::Kind::Stepped};
    EXPECT_EQ(stepped.Apply(0.99f), 0.0f);
    // Control points on the straight line give the straight line; an ease-in starts slower.
    skeleton::Curve straight{skeleton::Curve::Kind::Bezier, 1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3};
    EXPECT_NEAR(straight.Apply(0.3f), 0.3f, 1e-4f);
    skeleton::Curve easeIn{skeleton::Curve::Kind::Bezier, 0.5f, 0, 1, 1};
    EXPECT_LT(easeIn.Apply(0.3f), 0.3f);
    EXPECT_NEAR(easeIn.Apply(1.0f), 1.0f, 1e-4f);
}

// The walk's weighted mesh: in the setup pose both bind positions of a shared vertex give one point.
TEST(SkeletonPose, WeightedMeshVerticesFollowTheirBones)
{
    const SkeletonSample sample = LoadSkeletonSample("walk");
    ASSERT_NE(sample.data, nullptr);
    Skeleton posed(*sample.data);
    posed.SetSkin(sample.data->defaultSkin);
    posed.SetSlotsToSetupPose();
    posed.UpdateWorldTransform();
    const skeleton::Slot& body = posed.slots[size_t(posed.FindSlot("body"))];
    ASSERT_NE(body.attachment, nullptr);
    const auto& mesh = static_cast<const skeleton::MeshAttachment&>(*body.attachment);
    std::vector<float> world(size_t(mesh.worldVerticesLength));
    mesh.ComputeWorldVertices(posed, body.data->bone, body.deform, world.data());
    const float expected[8] = {-16, 40, 16, 40, 16, 72, -16, 72};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(world[size_t(i)], expected[i], 1e-3f) << i;
}

}  // namespace
