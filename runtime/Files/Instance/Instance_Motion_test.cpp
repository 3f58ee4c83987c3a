// Moving an instance: only a change of position (or a skeleton, whose box may move anyway) marks the
// bounding box and the collision tree.

#include "Files/Instance/Instance_World_test.h"
#include "Files/Services/EngineFrameServices.h"

namespace {
using namespace world_test;

int s_collisionMarks = 0;

class MotionTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        s_collisionMarks = 0;
        g_EngineFrameServices.collisionMarkDirty = [](CInstance*) { ++s_collisionMarks; };
    }

    void TearDown() override
    {
        g_EngineFrameServices = EngineFrameServices{};
        WorldTest::TearDown();
    }
};

TEST_F(MotionTest, SetPositionMarksOnlyAChange)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    struct Case {
        const char* what;
        float x, y;
        bool skeleton;
        bool marked;
    };
    const Case cases[] = {
        {"same place", 10, 20, false, false},
        {"new x", 11, 20, false, true},
        {"new y", 10, 21, false, true},
        {"same place with a skeleton", 10, 20, true, true},
    };
    // Never dereferenced: the instance only asks whether it has one.
    static char skeletonStandIn;
    for (const Case& test : cases) {
        CInstance* instance = Create(0, 10, 20);
        s_collisionMarks = 0;
        instance->flags &= ~INSTANCE_FLAG_BBOX_DIRTY;
        instance->skeleton = test.skeleton ? reinterpret_cast<CSkeletonInstance*>(&skeletonStandIn) : nullptr;

        instance->SetPosition(test.x, test.y);
        EXPECT_EQ(instance->x, test.x) << test.what;
        EXPECT_EQ(instance->y, test.y) << test.what;
        EXPECT_EQ((instance->flags & INSTANCE_FLAG_BBOX_DIRTY) != 0, test.marked) << test.what;
        EXPECT_EQ(s_collisionMarks, test.marked ? 1 : 0) << test.what;
        instance->skeleton = nullptr;
    }
}

}  // namespace
