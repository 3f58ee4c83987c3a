// Instance construction and destruction as the step sees them: the event-pass stamp and the deferred
// lists a freed instance must leave.

#include <vector>

#include "Files/Instance/Instance_Deferred.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Run/Step.h"
#include "Files/Run/Step_Deferred.h"
#include "Files/Services/AssetServices.h"

namespace {
using namespace world_test;

class LifecycleTest : public WorldTest {
protected:
    void TearDown() override
    {
        // Drops the entry a test installed, so its function cannot be called during the base
        // teardown or by a later test.
        g_AssetServices = AssetServices{};
        WorldTest::TearDown();
    }
};

TEST_F(LifecycleTest, InstanceMadeDuringAPassMissesThatPassButNotTheNext)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    g_EventPassCounter = 40;
    CInstance* before = Create(0);
    // The pass takes 40 and moves the counter to 41, so the instance made next is stamped 41 and
    // misses pass 40; the following pass is 41 and includes it.
    const int64_t pass = Run_TakePassNumber();
    CInstance* during = Create(0);

    EXPECT_EQ(before->createStep, 40);
    EXPECT_EQ(during->createStep, 41);
    EXPECT_TRUE(Run_ReceivesPass(before, pass));
    EXPECT_FALSE(Run_ReceivesPass(during, pass));
    EXPECT_TRUE(Run_ReceivesPass(during, Run_TakePassNumber()));
}

TEST_F(LifecycleTest, FreedInstanceLeavesTheDepthChangedList)
{
    ASSERT_TRUE(LoadObjects({Object("o")}));
    // Static because a lambda without captures is needed to convert to the plain function pointer;
    // it outlives the test, hence the clear.
    static std::vector<CInstance*> moved;
    moved.clear();
    g_AssetServices.updateInstanceDepth = [](CInstance* instance) { moved.push_back(instance); };
    auto* freed = new CInstance(0, 0, INSTANCE_ID_FIRST + 50, 0, false);
    CInstance* kept = Create(0);
    Run_AddDepthChange(freed);
    Run_AddDepthChange(kept);

    // Deleted while still queued: had it stayed in the list, the hook would receive a dangling
    // pointer.
    delete freed;
    Run_ApplyDeferredWork();

    EXPECT_EQ(moved, std::vector<CInstance*>{kept});
}

}  // namespace
