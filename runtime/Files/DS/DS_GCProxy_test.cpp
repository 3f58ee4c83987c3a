/*
 * Checks that values held only by a list, map or grid survive a full collection through the
 * container's proxy, and are collected once the container is destroyed or cleared. After
 * GC_CollectFull the tests read tableSlot: zero or more means the object is still alive, -1 means
 * it was collected.
 */
#include "Files/DS/DS_GCProxy.h"

#include <gtest/gtest.h>

#include "Files/Base/GC.h"
#include "Files/Base/GCThread.h"
#include "Files/Base/GCWorld_test.h"
#include "Files/Base/ObjectPools.h"
#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"

namespace {

// A world as the game-data loader leaves it: an old global object holding the root container.
class DsCollectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DS_InitLock();
        GCWorld_Start();
    }

    void TearDown() override
    {
        DS_FreeAll();
        GCWorld_End();
    }

    static RValue NewStruct()
    {
        RValue value;
        value.pObj = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        value.kind = VALUE_OBJECT;
        return value;
    }
};

TEST_F(DsCollectorTest, ListHoldingTheOnlyReferenceKeepsTheStructAliveUntilItIsDestroyed)
{
    auto* list = new CDS_List;
    int id = g_DsLists.Add(list);
    {
        RValue value = NewStruct();
        list->Add(&value);
    }
    // A raw pointer is not a reference, so the list slot stays the only holder.
    WZObjectBase* held = list->GetItem(0)->pObj;
    ASSERT_NE(list->proxy, nullptr);
    GC_CollectFull();
    EXPECT_GE(held->tableSlot, 0) << "the proxy marked the struct";

    // Fetched before Destroy, because the list that stores this pointer is gone afterwards.
    DS_GCProxy* proxy = list->proxy;
    g_DsLists.Destroy(id);
    EXPECT_EQ(proxy->containerKind, DS_KIND_RELEASED);
    GC_CollectFull();
    EXPECT_EQ(held->tableSlot, -1) << "nothing holds the struct once the list is gone";
}

TEST_F(DsCollectorTest, EveryKindMarksWhatItHolds)
{
    auto* map = new CDS_Map;
    g_DsMaps.Add(map);
    auto* grid = new CDS_Grid(2, 2);
    g_DsGrids.Add(grid);
    RValue key = NewStruct();
    RValue value = NewStruct();
    RValue cell = NewStruct();
    map->Add(&key, &value);
    grid->Store(grid->Cell(1, 1), &cell);
    WZObjectBase* objects[] = {key.pObj, value.pObj, cell.pObj};
    // Overwriting the locals with reals leaves the map and the grid as the only holders.
    key = 0.0;
    value = 0.0;
    cell = 0.0;
    GC_CollectFull();
    for (WZObjectBase* object : objects)
        EXPECT_GE(object->tableSlot, 0);

    // Each container has its own proxy, so clearing the map gives up its key and value while the
    // grid still marks the cell.
    map->Clear();
    EXPECT_EQ(map->proxy, nullptr);
    GC_CollectFull();
    EXPECT_EQ(objects[0]->tableSlot, -1);
    EXPECT_EQ(objects[1]->tableSlot, -1);
    EXPECT_GE(objects[2]->tableSlot, 0);
}

}  // namespace
