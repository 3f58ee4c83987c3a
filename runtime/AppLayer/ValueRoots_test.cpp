#include <gtest/gtest.h>

#include "AppLayer/Value.h"
#include "Files/Base/GC.h"
#include "Files/Base/GCState.h"
#include "Files/Base/GCThread.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/InstanceWorld_test.h"
#include "Files/Value/Array.h"
#include "Files/Value/Struct.h"

namespace {

using krl::Value;

// A world as the game-data loader leaves it: an old global object holding the root container, the
// collector on its own thread off so that a sweep frees at once.
class ValueRootsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        global = GCWorld_Start();
        GC_SetAutomatic(true);
    }

    void TearDown() override { GCWorld_EndWithPrototypes(); }

    static WZObjectBase* NewStruct() { return WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false); }

    // A struct reachable from nothing but the value made for it.
    static Value Holding(WZObjectBase* object)
    {
        RValue value;
        RValue::SetObject(&value, object);
        return Value::From(value);
    }

    static bool Alive(const WZObjectBase* object) { return object->tableSlot >= 0; }

    WZObjectBase* global = nullptr;
};

TEST_F(ValueRootsTest, OnlyValuesHoldingCollectedObjectsAreRooted)
{
    const int before = krl::Roots_Count();
    {
        Value number = 1;
        Value text = "text";
        Value copy = text;
        Value moved = std::move(number);
        EXPECT_EQ(krl::Roots_Count(), before);

        Value array = Value::Array();
        EXPECT_EQ(krl::Roots_Count(), before + 1);
        Value arrayCopy = array;
        EXPECT_EQ(krl::Roots_Count(), before + 2);
        Value arrayMoved = std::move(arrayCopy);
        EXPECT_EQ(krl::Roots_Count(), before + 2);
        arrayMoved = 3;
        EXPECT_EQ(krl::Roots_Count(), before + 1);
        number = array;
        EXPECT_EQ(krl::Roots_Count(), before + 2);
        text.SetAt(0, 1);
        EXPECT_EQ(krl::Roots_Count(), before + 3);
        // Moves in: a rooted temporary into a value off the list, then a number over it.
        Value target = 2;
        target = Value::Array();
        EXPECT_EQ(krl::Roots_Count(), before + 4);
        target = Value(5);
        EXPECT_EQ(krl::Roots_Count(), before + 3);
        target = std::move(array);
        EXPECT_EQ(krl::Roots_Count(), before + 3);
        EXPECT_EQ(target.Raw().Kind(), VALUE_ARRAY);
    }
    EXPECT_EQ(krl::Roots_Count(), before);
}

// An element of an element, or a member of an element, is read through the inner container where it
// lies: while the expression runs the inner array is neither rooted again nor counted again.
TEST_F(ValueRootsTest, ReadsThroughAnElementTakeNoCopyOfIt)
{
    Value inner = Value::Array({1, 2});
    const Value grid = Value::Array({inner, inner});
    Value record = Value::Struct();
    record.SetMember("hp", 9);
    const Value records = Value::Array({record});
    const int roots = krl::Roots_Count();
    const int counted = inner.Raw().pRefArray->referenceCount;
    // The argument's temporaries live until the call returns.
    const auto whileRead = [&](double read) {
        EXPECT_EQ(krl::Roots_Count(), roots);
        EXPECT_EQ(inner.Raw().pRefArray->referenceCount, counted);
        return read;
    };
    EXPECT_EQ(whileRead(grid[1][1].Real()), 2);
    EXPECT_EQ(whileRead(records[0].Member("hp").Real()), 9);
    const Value kept = grid[0];
    EXPECT_EQ(inner.Raw().pRefArray->referenceCount, counted + 1);
}

TEST_F(ValueRootsTest, HeldArrayAndWhatItHoldsSurviveAFullCollectionAndAreReleasedAfter)
{
    WZObjectBase* element = NewStruct();
    WZObjectBase* garbage = NewStruct();
    {
        const Value array = Value::Array({Holding(element), 2});
        GC_CollectFull();
        EXPECT_TRUE(Alive(element));
        EXPECT_FALSE(Alive(garbage));
        EXPECT_EQ(array[0].Raw().pObj, element);
        EXPECT_EQ(array[1].Real(), 2);
    }
    GC_CollectFull();
    EXPECT_FALSE(Alive(element));
}

TEST_F(ValueRootsTest, HeldStructSurvivesYoungCollections)
{
    if (GC_StressBuild)
        GTEST_SKIP() << "the stress build's own collections promote the member out of generation 0";
    WZObjectBase* member = NewStruct();
    Value object = Holding(NewStruct());
    object.SetMember("child", Holding(member));
    GC_Collect(0);
    GC_Collect(0);
    EXPECT_TRUE(Alive(object.Raw().pObj));
    EXPECT_TRUE(Alive(member));
    object = 0;
    GC_Collect(0);
    EXPECT_FALSE(Alive(member));
}

TEST_F(ValueRootsTest, AnObjectStoredThroughRawIsHeld)
{
    WZObjectBase* stored = NewStruct();
    Value holder;
    RValue::SetObject(&holder.Raw(), stored);
    GC_CollectFull();
    EXPECT_TRUE(Alive(stored));
}

TEST_F(ValueRootsTest, AReferenceTakenDuringAnIncrementalMarkIsMarkedBeforeItCompletes)
{
    // A chain long enough that a mark under a zero budget takes many steps.
    WZObjectBase* link = NewStruct();
    global->AddObject("chain", link, 7);
    for (int i = 0; i < 500; ++i) {
        WZObjectBase* next = NewStruct();
        link->AddObject("next", next, 7);
        link = next;
    }
    WZObjectBase* late = NewStruct();
    // An array that only a plain runtime value holds, out of the collector's sight: copied into a
    // C++ value (which runs no write barrier) and then dropped, it lives on through the root list.
    RValue unseen;
    unseen.pRefArray = Array_Create();
    unseen.kind = VALUE_ARRAY;
    const WZObjectBase* lateArray = unseen.pRefArray;
    GC_SetTargetFrameTime(0);
    GC_Collect(-1);
    ASSERT_TRUE(g_GCMarkInProgress);

    const Value held = Holding(late);
    const Value heldArray = Value::From(unseen);
    unseen = RValue();
    for (int frame = 0; frame < 100000 && GC_CollectionInProgress(); ++frame)
        GC_Collect(-1);
    ASSERT_FALSE(GC_CollectionInProgress());
    EXPECT_TRUE(Alive(late));
    EXPECT_TRUE(Alive(lateArray));
    EXPECT_TRUE(Alive(link));
}

}  // namespace
