// Arrays as objects of the collector: marking through elements and release on either thread.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/GCObjectTable.h"
#include "Files/Base/GCThread.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Value/ValueMakers_test.h"

namespace {

// Whether the object that had this table slot is still registered there.
bool StillRegistered(int slot, const WZObjectBase* object) { return g_GCObjectTable.At(slot) == object; }

// An old global object as the loader leaves it, collections on the main thread.
class ArrayCollectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GC_SetMultithreaded(false);
        GC_Reset();
        GC_SetLoaderRunning(true);
        global = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        GC_SetLoaderRunning(false);
        GC_SetGlobalObject(global);
        GC_SetTargetFrameTime(1000000);
    }

    void TearDown() override
    {
        GC_Shutdown();
        GC_Collect(4);
        GC_Reset();
        GC_FreeObjectPools();
    }

    WZObjectBase* global = nullptr;
};

TEST_F(ArrayCollectTest, ArrayHeldOnlyAsAnElementSurvivesAndUnheldArraysAreFreed)
{
    ASSERT_EQ(global->generation, 4);
    RValue outer = NewArray();
    RValue inner = NewArray();
    RValue text = Text("element");
    Array_SetValue(&inner, &text, nullptr, 0);
    Array_SetValue(&outer, &inner, nullptr, 0);
    global->AddValue("outer", &outer, 7);
    RefDynamicArrayOfRValue* innerArray = inner.pRefArray;
    RefDynamicArrayOfRValue* garbage = Array_Create();
    int innerSlot = innerArray->tableSlot;
    int garbageSlot = garbage->tableSlot;
    outer = 0.0;
    inner = 0.0;

    GC_Collect(0);

    ASSERT_TRUE(StillRegistered(innerSlot, innerArray));
    EXPECT_FALSE(StillRegistered(garbageSlot, garbage));
    EXPECT_STREQ(RValue::GetText(Array_ElementPtr(innerArray, 0)), "element");
}

// A struct swept after the array it holds still releases its value: the array must not be deleted
// before the sweep ends (AddressSanitizer reports the write otherwise).
TEST_F(ArrayCollectTest, MainThreadSweepKeepsAnArrayUntilTheStructsHoldingItAreReleased)
{
    RValue array = NewArray();
    RValue nested = NewArray();
    Array_SetValue(&array, &nested, nullptr, 0);
    WZObjectBase* holder = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    holder->AddValue("array", &array, 7);
    ASSERT_LT(array.pRefArray->tableSlot, holder->tableSlot) << "the sweep meets the array first";
    const int holderSlot = holder->tableSlot;
    array = 0.0;
    nested = 0.0;

    GC_Collect(0);

    EXPECT_FALSE(StillRegistered(holderSlot, holder));
}

// With the collector thread, a sweep spread over frames hands its parts over one by one: arrays met
// early, held by arrays met in a later part, must outlive the release of that part (AddressSanitizer,
// with the pools poisoned, reports the count dropped in a deleted array otherwise).
TEST_F(ArrayCollectTest, ThreadedSweepKeepsEarlyArraysUntilTheLaterPartsHoldingThemAreReleased)
{
    GC_SetMultithreaded(true);
    GC_Collect(0);  // the option takes effect at the next sweep
    GC_StartThread();
    constexpr int PAIRS = 2000;
    std::vector<RValue> held(PAIRS);
    for (RValue& array : held)
        array = NewArray();
    std::vector<RValue> holders(PAIRS);
    for (int i = 0; i < PAIRS; ++i)
        Array_SetValue(&holders[i], &held[i], nullptr, 0);
    ASSERT_LT(held.back().pRefArray->tableSlot, holders.front().pRefArray->tableSlot) << "held arrays swept first";
    held.clear();
    holders.clear();

    // Under a zero budget each frame walks a little and hands that part over once the thread is idle.
    GC_SetTargetFrameTime(0);
    for (int frame = 0; frame < 10000 && (g_GCMarkInProgress || !GC_CollectionInProgress()); ++frame)
        GC_Collect(-1);
    ASSERT_TRUE(GC_CollectionInProgress() && !g_GCMarkInProgress);
    int sweepFrames = 0;
    for (; sweepFrames < 100000 && GC_CollectionInProgress(); ++sweepFrames) {
        GC_Collect(-1);
        if (GC_ThreadBusy())
            std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    GC_WaitForThread();
    EXPECT_FALSE(GC_CollectionInProgress());
    EXPECT_GT(sweepFrames, 2) << "the sweep was spread over frames";
    GC_StopThread();
    GC_SetMultithreaded(false);
}

TEST_F(ArrayCollectTest, ReleaseOnTheCollectorThreadDefersCountedElements)
{
    RValue text = Text("shared");
    RValue child = NewArray();
    RValue holder;
    Array_SetValue(&holder, &text, nullptr, 0);
    Array_SetValue(&holder, &child, nullptr, 1);
    RValue number(2.0);
    Array_SetValue(&holder, &number, nullptr, 2);
    RefDynamicArrayOfRValue* array = holder.pRefArray;
    holder = 0.0;
    g_GCObjectTable.Release(array);

    GCDeferredList deferred;
    array->FreeOnGCThread(0, &deferred);

    // Counts are untouched on the collector thread: the main thread releases them later.
    ASSERT_EQ(deferred.count, 2);
    EXPECT_EQ(deferred.entries[0].value, Array_ElementPtr(array, 0));
    EXPECT_EQ(deferred.entries[1].value, Array_ElementPtr(array, 1));
    EXPECT_FALSE(deferred.entries[0].isPoolSlot);
    ASSERT_EQ(deferred.arrayCount, 1);
    EXPECT_EQ(deferred.arraysToDelete[0], array);
    EXPECT_EQ(text.pRefString->refCount, 2);
    EXPECT_EQ(child.pRefArray->referenceCount, 2);

    for (int i = 0; i < deferred.count; i++) {
        deferred.entries[i].value->FreeOwned();
        deferred.entries[i].value->kind = VALUE_UNSET;
    }
    delete array;
    EXPECT_EQ(text.pRefString->refCount, 1);
    EXPECT_EQ(child.pRefArray->referenceCount, 1);
    MEM_FREE(deferred.entries);
    MEM_FREE(deferred.arraysToDelete);
}

TEST_F(ArrayCollectTest, ReleaseOnTheMainThreadReleasesElements)
{
    RValue text = Text("shared");
    RValue holder;
    Array_SetValue(&holder, &text, nullptr, 3);
    RefDynamicArrayOfRValue* array = holder.pRefArray;
    holder = 0.0;

    GC_FreeObject(array, 0);
    EXPECT_EQ(text.pRefString->refCount, 1);
}

}  // namespace
