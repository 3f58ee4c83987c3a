#include "Files/Base/GC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "Files/Base/GCGeneration.h"
#include "Files/Base/GCObjectContainer.h"
#include "Files/Base/GCObjectTable.h"
#include "Files/Base/GCState.h"
#include "Files/Base/GCThread.h"
#include "Files/Base/GCWorld_test.h"
#include "Files/Base/ObjectPools.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Base/WeakRef.h"
#include "Files/Services/ObjectServices.h"
#include "Host/Timing.h"

namespace {

// A collected object that tells on which thread it was released.
class ReleaseProbe : public WZObjectBase {
public:
    explicit ReleaseProbe(std::thread::id* releasedOn) : WZObjectBase(0, VALUE_UNSET), m_releasedOn(releasedOn)
    {
        GC_RegisterObject(this);
        objectKind = OBJECT_KIND_FILTER_HOST;
    }
    void Free(uint32_t flags) override
    {
        *m_releasedOn = std::this_thread::get_id();
        WZObjectBase::Free(flags);
        delete this;
    }
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override
    {
        *m_releasedOn = std::this_thread::get_id();
        WZObjectBase::FreeOnGCThread(flags, deferred);
        delete this;
    }

private:
    std::thread::id* m_releasedOn;
};

int s_disposeCalls = 0;
void CountDispose(WZObjectBase*, const RValue*) { ++s_disposeCalls; }

bool IsPooled(WZObjectBase* object)
{
    for (WZObjectBase* pooled = g_ObjectPools[object->objectKind].head; pooled != nullptr; pooled = pooled->poolNext)
        if (pooled == object)
            return true;
    return false;
}

// A world as the game-data loader leaves it: an old global object holding the root container.
class GCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (GC_StressBuild)
            GTEST_SKIP() << "the stress build's own collections promote and free what these tests follow";
        global = GCWorld_Start();
    }

    void TearDown() override
    {
        if (IsSkipped())
            return;
        GC_StopThread();
        GC_SetMultithreaded(false);
        GCWorld_End();
        g_ObjectServices = ObjectServices{};
        g_DisposeLookupsEnabled = false;
        GC_SetGameRunning(false);
    }

    static WZObjectBase* NewStruct() { return WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false); }

    // Unreachable structs enough for a sweep under a zero budget to take many frames.
    static void MakeGarbage(int count)
    {
        for (int i = 0; i < count; ++i)
            NewStruct();
    }

    // Runs per-frame steps under a zero budget until the mark is done and the sweep under way.
    static void StepUntilSweeping()
    {
        GC_SetTargetFrameTime(0);
        for (int frame = 0; frame < 10000 && (g_GCMarkInProgress || !GC_CollectionInProgress()); ++frame)
            GC_Collect(-1);
        ASSERT_TRUE(GC_CollectionInProgress() && !g_GCMarkInProgress);
    }

    static int StepUntilDone()
    {
        int frames = 0;
        while (GC_CollectionInProgress() && frames < 100000) {
            GC_Collect(-1);
            ++frames;
            // A frame of the game takes time; the collector thread, when busy, gets some of it.
            if (GC_ThreadBusy())
                std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        EXPECT_FALSE(GC_CollectionInProgress());
        return frames;
    }

    WZObjectBase* global = nullptr;
};

TEST_F(GCTest, YoungStructHeldOnlyByTheOldGlobalSurvivesThroughTheRememberedSet)
{
    ASSERT_EQ(global->generation, 4);
    WZObjectBase* kept = NewStruct();
    WZObjectBase* garbage = NewStruct();
    global->AddObject("kept", kept, 7);
    GC_Collect(0);
    EXPECT_GE(kept->tableSlot, 0);
    EXPECT_EQ(garbage->tableSlot, -1);
    EXPECT_TRUE(IsPooled(garbage)) << "without the collector thread the sweep frees at once";
}

TEST_F(GCTest, UnreachableCycleIsCollected)
{
    WZObjectBase* first = NewStruct();
    WZObjectBase* second = NewStruct();
    first->AddObject("next", second, 7);
    second->AddObject("next", first, 7);
    GC_Collect(0);
    EXPECT_EQ(first->tableSlot, -1);
    EXPECT_EQ(second->tableSlot, -1);
}

TEST_F(GCTest, WeakReferenceToCollectedStructReadsAsDead)
{
    WZObjectBase* target = NewStruct();
    auto* weak = new CWeakRef();
    weak->SetTarget(target);
    target->AddWeakRef(weak);
    global->AddObject("weak", weak, 7);

    RValue result;
    WeakRef_GetRef(result, reinterpret_cast<CInstance*>(weak), nullptr, 0, nullptr);
    EXPECT_EQ(result.Kind(), VALUE_OBJECT);
    GC_Collect(0);
    EXPECT_EQ(target->tableSlot, -1);
    ASSERT_GE(weak->tableSlot, 0);
    EXPECT_EQ(weak->target, nullptr);
    WeakRef_GetRef(result, reinterpret_cast<CInstance*>(weak), nullptr, 0, nullptr);
    EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
}

TEST_F(GCTest, RetargetedWeakReferenceLeavesItsOldTarget)
{
    WZObjectBase* first = NewStruct();
    WZObjectBase* second = NewStruct();
    global->AddObject("second", second, 7);
    auto* weak = new CWeakRef();
    global->AddObject("weak", weak, 7);
    weak->SetTarget(first);
    first->AddWeakRef(weak);
    weak->SetTarget(second);
    second->AddWeakRef(weak);
    EXPECT_EQ(first->weakRefCount, 0u);
    GC_Collect(0);
    EXPECT_EQ(first->tableSlot, -1);
    EXPECT_EQ(weak->target, second);
}

TEST_F(GCTest, DisposerRunsExactlyOnceBeforeTheStructIsFreed)
{
    s_disposeCalls = 0;
    g_ObjectServices.callMethod = CountDispose;
    g_DisposeLookupsEnabled = true;
    GC_SetGameRunning(true);
    WZObjectBase* doomed = NewStruct();
    doomed->AddObject("@@Dispose@@", new CScriptRef(0, VALUE_UNSET), 6);

    GC_Collect(0);
    EXPECT_EQ(s_disposeCalls, 1);
    EXPECT_GE(doomed->tableSlot, 0) << "a cycle that ran a disposer frees nothing";
    GC_Collect(0);
    GC_Collect(0);
    EXPECT_EQ(s_disposeCalls, 1);
    EXPECT_EQ(doomed->tableSlot, -1);
}

TEST_F(GCTest, ObjectMadeDuringAnIncrementalMarkSitsOutsideTheCollectedRangeAndSurvivesIt)
{
    for (int i = 0; i < 500; ++i)
        global->AddObject(std::to_string(i).c_str(), NewStruct(), 7);
    GC_SetTargetFrameTime(0);
    GC_Collect(-1);
    ASSERT_TRUE(g_GCMarkInProgress);

    WZObjectBase* latecomer = NewStruct();
    EXPECT_TRUE(latecomer->tableSlot < g_GCObjectTable.rangeStart || latecomer->tableSlot >= g_GCObjectTable.rangeEnd);
    GC_SetTargetFrameTime(1000000);
    GC_Collect(-1);
    ASSERT_FALSE(g_GCMarkInProgress);
    EXPECT_GE(latecomer->tableSlot, 0);
    GC_Collect(0);
    EXPECT_EQ(latecomer->tableSlot, -1);
}

TEST_F(GCTest, SweepUnderTheBudgetSpreadsOverFramesAndFreesEveryUnreachableObject)
{
    WZObjectBase* kept = NewStruct();
    global->AddObject("kept", kept, 7);
    MakeGarbage(2000);
    WZObjectBase* lastGarbage = NewStruct();
    StepUntilSweeping();
    EXPECT_GE(lastGarbage->tableSlot, 0) << "the sweep has not reached the end of the table yet";
    WZObjectBase* latecomer = NewStruct();
    EXPECT_TRUE(latecomer->tableSlot < g_GCObjectTable.rangeStart || latecomer->tableSlot >= g_GCObjectTable.rangeEnd);

    EXPECT_GT(StepUntilDone(), 10);
    EXPECT_EQ(lastGarbage->tableSlot, -1);
    EXPECT_GE(kept->tableSlot, 0);
    EXPECT_GE(latecomer->tableSlot, 0) << "made after the mark, so not judged by it";
    EXPECT_EQ(g_GCGenerations[0].objectsCollected, 2001u);
}

TEST_F(GCTest, WeakReferenceReadsDeadAsSoonAsTheMarkFindsItsTargetUnreachable)
{
    auto* weak = new CWeakRef();
    global->AddObject("weak", weak, 7);
    MakeGarbage(2000);
    WZObjectBase* target = NewStruct();
    weak->SetTarget(target);
    target->AddWeakRef(weak);

    StepUntilSweeping();
    ASSERT_GE(target->tableSlot, 0) << "not swept yet";
    RValue result;
    WeakRef_GetRef(result, reinterpret_cast<CInstance*>(weak), nullptr, 0, nullptr);
    EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
    StepUntilDone();
    EXPECT_EQ(target->tableSlot, -1);
    EXPECT_GE(weak->tableSlot, 0);
}

// A store into an object that the sweep will promote but has not reached yet must be remembered
// under the promoted generation, or the next young collection frees the child under its parent.
TEST_F(GCTest, StoreDuringAPromotingSweepKeepsTheChildRememberedForYoungCollections)
{
    MakeGarbage(2000);
    WZObjectBase* parent = NewStruct();
    global->AddObject("parent", parent, 7);
    g_GC.targetGeneration = 2;
    StepUntilSweeping();
    ASSERT_EQ(parent->generation, 0) << "not promoted yet";
    WZObjectBase* child = NewStruct();
    parent->AddObject("child", child, 7);
    StepUntilDone();
    ASSERT_EQ(parent->generation, 1);
    ASSERT_EQ(child->generation, 0);

    GC_SetTargetFrameTime(1000000);
    GC_Collect(0);
    EXPECT_GE(child->tableSlot, 0);
    EXPECT_EQ(parent->FindMember("child")->pObj, child);
}

TEST_F(GCTest, ForcedCollectionFinishesTheSweepUnderWayFirst)
{
    MakeGarbage(2000);
    WZObjectBase* lastGarbage = NewStruct();
    StepUntilSweeping();
    WZObjectBase* madeDuringSweep = NewStruct();
    GC_Collect(0);
    EXPECT_FALSE(GC_CollectionInProgress());
    EXPECT_EQ(lastGarbage->tableSlot, -1);
    EXPECT_EQ(madeDuringSweep->tableSlot, -1) << "the forced collection ran its own cycle after the sweep";
}

TEST_F(GCTest, WithoutTheThreadTheSweepReleasesOnTheMainThread)
{
    std::thread::id releasedOn;
    new ReleaseProbe(&releasedOn);
    GC_Collect(0);
    EXPECT_EQ(releasedOn, std::this_thread::get_id());
}

TEST_F(GCTest, WithTheThreadTheCollectorThreadReleasesAndTheMainThreadGetsThePoolsBack)
{
    GC_SetMultithreaded(true);
    GC_Collect(0);  // the option takes effect at the next sweep
    GC_StartThread();
    std::thread::id releasedOn;
    new ReleaseProbe(&releasedOn);
    WZObjectBase* doomed = NewStruct();
    doomed->AddString("text", "held only here", 7);

    GC_Collect(0);
    EXPECT_EQ(doomed->tableSlot, -1);
    EXPECT_FALSE(IsPooled(doomed)) << "pooled only when the main thread processes the deferred list";
    GC_WaitForThread();
    EXPECT_TRUE(IsPooled(doomed));
    EXPECT_NE(releasedOn, std::thread::id());
    EXPECT_NE(releasedOn, std::this_thread::get_id());
}

// An idle thread sleeps until work comes: every batch handed over later still wakes it, and so does
// the stop (a lost wake-up would hang here or in the tear-down).
TEST_F(GCTest, AnIdleThreadWakesForEachLaterBatchAndForTheStop)
{
    GC_SetMultithreaded(true);
    GC_Collect(0);
    GC_StartThread();
    for (int batch = 0; batch < 3; ++batch) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // long enough to have gone idle
        std::thread::id releasedOn;
        new ReleaseProbe(&releasedOn);
        GC_Collect(0);
        GC_WaitForThread();
        EXPECT_NE(releasedOn, std::thread::id());
        EXPECT_NE(releasedOn, std::this_thread::get_id());
    }
}

TEST_F(GCTest, SweepSpreadOverFramesHandsEveryPartToTheThread)
{
    GC_SetMultithreaded(true);
    GC_Collect(0);
    GC_StartThread();
    WZObjectBase* doomed[3000];
    for (auto*& object : doomed) {
        object = NewStruct();
        object->AddString("text", "held only here", 7);
    }
    StepUntilSweeping();
    StepUntilDone();
    GC_WaitForThread();
    for (WZObjectBase* object : doomed) {
        ASSERT_EQ(object->tableSlot, -1);
        ASSERT_TRUE(IsPooled(object));
        EXPECT_FALSE(object->HasMember("text")) << "a pooled struct starts with no variables";
    }
}

// Old parents, each holding a young child: the children fill generation 0's remembered set.
struct OldParentsOfYoungChildren {
    std::vector<WZObjectBase*> parents;
    std::vector<WZObjectBase*> children;

    explicit OldParentsOfYoungChildren(int count)
    {
        GC_SetLoaderRunning(true);
        for (int i = 0; i < count; ++i)
            parents.push_back(WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false));
        GC_SetLoaderRunning(false);
        for (WZObjectBase* parent : parents) {
            children.push_back(WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false));
            parent->AddObject("child", children.back(), 7);
        }
    }

    // Young objects made now, each stored into every `spacing`th parent.
    std::vector<WZObjectBase*> StoreLatecomers(int spacing)
    {
        std::vector<WZObjectBase*> latecomers;
        for (size_t i = 0; i < parents.size(); i += static_cast<size_t>(spacing)) {
            latecomers.push_back(WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false));
            parents[i]->AddObject("latecomer", latecomers.back(), 7);
        }
        return latecomers;
    }
};

long CountAlive(const std::vector<WZObjectBase*>& objects)
{
    return std::count_if(objects.begin(), objects.end(), [](WZObjectBase* object) { return object->tableSlot >= 0; });
}

// A large remembered set is greyed a slice a step. Young objects stored into old parents meanwhile
// are traced by this mark and stay remembered for the next one; what was remembered at the start
// survives too.
TEST_F(GCTest, StoresWhileALargeRememberedSetIsGreyedOverStepsSurviveThisCollectionAndTheNext)
{
    constexpr int PARENTS = 20000;
    OldParentsOfYoungChildren world(PARENTS);
    std::vector<WZObjectBase*> strays;
    for (int i = 0; i < PARENTS / 10; ++i)
        strays.push_back(NewStruct());
    WZObjectBase* garbage = NewStruct();
    GCObjectSet& remembered = g_GCGenerations[0].Remembered();
    ASSERT_EQ(remembered.Count(), PARENTS);

    GC_SetTargetFrameTime(0);
    for (int frame = 0; frame < 1000 && !remembered.Visiting(); ++frame)
        GC_Collect(-1);
    ASSERT_TRUE(remembered.Visiting()) << "the greying is spread over steps";
    for (size_t i = 0; i < strays.size(); ++i)
        world.parents[i * 10]->AddObject("stray", strays[i], 7);
    StepUntilDone();

    EXPECT_EQ(garbage->tableSlot, -1);
    EXPECT_EQ(CountAlive(world.children), PARENTS);
    EXPECT_EQ(CountAlive(strays), static_cast<long>(strays.size()));
    EXPECT_TRUE(remembered.Contains(strays.back()));
    GC_SetTargetFrameTime(1000000);
    GC_Collect(0);
    EXPECT_EQ(CountAlive(strays), static_cast<long>(strays.size())) << "remembered once the greying ended";
}

// A promoting collection moves the young remembered sets up a slice a step. What they held moves up
// with its promoted objects; what is stored meanwhile stays under the generation the barrier chose.
TEST_F(GCTest, RememberedSetMovedUpOverStepsKeepsWhatItHeldAndWhatWasStoredMeanwhile)
{
    constexpr int PARENTS = 20000;
    OldParentsOfYoungChildren world(PARENTS);
    GCObjectSet& young = g_GCGenerations[0].Remembered();
    GCObjectSet& older = g_GCGenerations[1].Remembered();
    const int olderCapacity = older.Capacity();
    g_GC.targetGeneration = 2;
    GC_SetTargetFrameTime(0);
    for (int frame = 0; frame < 100000 && !young.Visiting(); ++frame)
        GC_Collect(-1);
    ASSERT_TRUE(young.Visiting() && g_GC.sweep.inProgress) << "the move is spread over the sweep's steps";
    std::vector<WZObjectBase*> latecomers = world.StoreLatecomers(20);
    StepUntilDone();

    ASSERT_EQ(world.children.front()->generation, 1);
    ASSERT_EQ(latecomers.front()->generation, 0) << "made after the mark, not promoted";
    EXPECT_TRUE(older.Contains(world.children.back()));
    EXPECT_GT(older.Capacity(), olderCapacity) << "the parents and the children did not fit in its table";
    EXPECT_FALSE(young.Contains(world.children.back()));
    EXPECT_TRUE(young.Contains(latecomers.back()));
    GC_SetTargetFrameTime(1000000);
    GC_Collect(0);
    GC_Collect(1);
    EXPECT_EQ(CountAlive(world.children), PARENTS);
    EXPECT_EQ(CountAlive(latecomers), static_cast<long>(latecomers.size()));
}

// A collection of generation 3 moves generation 1's set up first and generation 0's after it. Young
// objects stored into old parents while the first move runs are filed under generation 0, which they
// keep: the second move must leave them there, or the next young collection frees them under their
// parents and an older set keeps the freed objects for the next mark to reach.
TEST_F(GCTest, StoresWhileAnOlderSetMovesUpStayInTheYoungSetThatMovesAfterIt)
{
    constexpr int PARENTS = 20000;
    OldParentsOfYoungChildren world(PARENTS);
    GC_Collect(2);
    ASSERT_EQ(world.children.front()->generation, 1);
    GCObjectSet& young = g_GCGenerations[0].Remembered();
    GCObjectSet& older = g_GCGenerations[1].Remembered();
    ASSERT_TRUE(older.Contains(world.children.back()));

    g_GC.targetGeneration = 3;
    GC_SetTargetFrameTime(0);
    for (int frame = 0; frame < 100000 && !(g_GC.sweep.inProgress && older.Visiting()); ++frame)
        GC_Collect(-1);
    ASSERT_TRUE(g_GC.sweep.inProgress && older.Visiting() && g_GC.sweep.movingRemembered == 1)
        << "generation 1's set moves up over steps before generation 0's";
    std::vector<WZObjectBase*> latecomers = world.StoreLatecomers(20);
    StepUntilDone();

    ASSERT_EQ(latecomers.front()->generation, 0) << "made after the mark, not promoted";
    EXPECT_TRUE(young.Contains(latecomers.back()));
    EXPECT_FALSE(older.Contains(latecomers.back()));
    GC_SetTargetFrameTime(1000000);
    GC_Collect(0);
    EXPECT_EQ(CountAlive(latecomers), static_cast<long>(latecomers.size()));
    EXPECT_EQ(CountAlive(world.children), PARENTS);
}

// A young collection that marks much and frees little does not run again until about as many objects
// as it marked beyond what it freed are made: frames that make nothing get no collector work. A
// collection the game asks for does not wait.
TEST_F(GCTest, YoungCollectionThatFreesLittleWaitsForNewObjectsBeforeTheNext)
{
    // A stopped clock: a traversal the machine happened to interrupt would look long enough to move
    // the next collection to an older generation, which does not wait.
    static const TimingClock stopped{[] { return int64_t{0}; }, [](int64_t) {}};
    Timing_SetClock(&stopped);
    struct ClockBack {
        ~ClockBack() { Timing_SetClock(nullptr); }
    } clockBack;
    constexpr int KEPT = 100;
    for (int i = 0; i < KEPT; ++i)
        global->AddObject(std::to_string(i).c_str(), NewStruct(), 7);
    GC_Collect(-1);
    ASSERT_FALSE(GC_CollectionInProgress());
    ASSERT_EQ(g_GC.targetGeneration, 0);
    const int collections = g_GC.frame;
    for (int frame = 0; frame < 10; ++frame)
        GC_Collect(-1);
    EXPECT_EQ(g_GC.frame, collections) << "nothing made";
    WZObjectBase* garbage = NewStruct();
    MakeGarbage(KEPT / 2);
    GC_Collect(-1);
    EXPECT_EQ(g_GC.frame, collections) << "fewer made than the collection kept";
    EXPECT_GE(garbage->tableSlot, 0);

    MakeGarbage(KEPT / 2);
    GC_Collect(-1);
    EXPECT_EQ(g_GC.frame, collections + 1);
    EXPECT_EQ(garbage->tableSlot, -1);

    WZObjectBase* asked = NewStruct();
    GC_RequestCollection();
    GC_Collect(-1);
    EXPECT_EQ(g_GC.frame, collections + 2);
    EXPECT_EQ(asked->tableSlot, -1);
}

TEST_F(GCTest, RootContainerShrinksWhenMostlyEmpty)
{
    GCObjectSet& roots = g_pObjectContainer->objects;
    WZObjectBase* members[40];
    for (auto*& member : members) {
        member = NewStruct();
        GC_AddRoot(member);
    }
    for (int i = 0; i < 40 - 16; ++i)
        GC_RemoveRoot(members[i]);
    int before = roots.Count();
    GC_RemoveRoot(NewStruct());
    EXPECT_EQ(roots.Count(), before) << "removing a non-member changes nothing";
    ASSERT_EQ(roots.Capacity(), 64);
    GC_RemoveRoot(members[39]);  // 15 x 4 < 64: (int)(15 x 1.6666666) = 24 -> 32
    EXPECT_EQ(roots.Capacity(), 32);
    // A young object once stored into the old container stays remembered until an older collection.
    GC_Collect(4);
    EXPECT_GE(members[38]->tableSlot, 0);
    EXPECT_EQ(members[0]->tableSlot, -1);
}

}  // namespace
