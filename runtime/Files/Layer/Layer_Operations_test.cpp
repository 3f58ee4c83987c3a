#include <gtest/gtest.h>

#include <vector>

#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"

namespace {

class LayerTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        m_layers = &m_room->layers;
    }

    void TearDown() override
    {
        Layer_ClearRoom(m_layers);
        WorldTest::TearDown();
    }

    std::vector<CLayer*> Order() const
    {
        std::vector<CLayer*> order;
        for (CLayer* layer = m_layers->list.head; layer != nullptr; layer = layer->next)
            order.push_back(layer);
        return order;
    }

    static std::vector<CLayerElement*> Elements(const CLayer* layer)
    {
        std::vector<CLayerElement*> elements;
        for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
            elements.push_back(element);
        return elements;
    }

    CLayerInstanceElement* InstanceElement(CLayer* layer, CInstance* instance, bool atTail)
    {
        CLayerInstanceElement* element = Layer_Pools().instances.Take();
        element->id = Layer_NextElementId();
        element->instanceId = instance->id;
        element->instance = instance;
        element->built = true;
        instance->flags |= INSTANCE_FLAG_ON_LAYER;
        instance->layer = layer->id;
        Layer_LinkElement(m_layers, layer, element, atTail);
        return element;
    }

    CInstance* Deactivated(CInstance* instance)
    {
        instance->flags |= INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_IN_DEACTIVATED_LIST;
        return instance;
    }

    RoomLayers* m_layers = nullptr;
};

TEST_F(LayerTest, LayersOfEqualDepthKeepCreationOrderAndMovedLayersLandAtTheRightEnd)
{
    CLayer* zero = Layer_Create(m_layers, 0, nullptr);
    CLayer* first = Layer_Create(m_layers, 100, nullptr);
    CLayer* at100 = Layer_Create(m_layers, 100, nullptr);
    EXPECT_EQ(Order(), (std::vector<CLayer*>{zero, first, at100}));

    // From greater depth the moved layer ends in front of the equal ones, from smaller behind them.
    CLayer* deeper = Layer_Create(m_layers, 200, nullptr);
    Layer_SetDepth(m_layers, deeper, 100, true);
    EXPECT_EQ(Order(), (std::vector<CLayer*>{zero, deeper, first, at100}));

    CLayer* shallower = Layer_Create(m_layers, -50, nullptr);
    Layer_SetDepth(m_layers, shallower, 100, true);
    EXPECT_EQ(Order(), (std::vector<CLayer*>{zero, deeper, first, at100, shallower}));
    EXPECT_EQ(m_layers->list.count, 5);
    EXPECT_EQ(m_layers->list.tail, shallower);
    EXPECT_EQ(m_layers->list.head->previous, nullptr);

    Layer_SetDepth(m_layers, zero, 500, true);
    EXPECT_EQ(m_layers->list.tail, zero);
    Layer_SetDepth(m_layers, zero, -500, true);
    EXPECT_EQ(m_layers->list.head, zero);
}

TEST_F(LayerTest, IdsFollowTheHighestStoredIdAndLookupsFindByIdAndName)
{
    Layer_Globals().highestStoredLayerId = 57;
    CLayer* background = Layer_Create(m_layers, 10, "Background");
    CLayer* other = Layer_Create(m_layers, 5, "BACKGROUND");
    EXPECT_EQ(background->id, 58);
    EXPECT_EQ(other->id, 59);
    EXPECT_EQ(Layer_FindByID(m_layers, 58), background);
    EXPECT_EQ(Layer_FindByID(m_layers, 60), nullptr);
    // The smaller depth comes first in list order.
    EXPECT_EQ(Layer_FindByName(m_layers, "background"), other);
    EXPECT_EQ(Layer_FindByName(m_layers, "fore"), nullptr);
    EXPECT_EQ(Layer_FindByName(nullptr, "background"), nullptr);

    Layer_Destroy(m_layers, other->id);
    EXPECT_EQ(Layer_FindByID(m_layers, 59), nullptr);
    EXPECT_EQ(Layer_FindByName(m_layers, "background"), background);
    EXPECT_EQ(Layer_Create(m_layers, 0, nullptr)->id, 60);
}

TEST(LayerPool, GrowsByItsGrowthCountWhichThenDoubles)
{
    CLayerPool<CLayer> pool(32);
    std::vector<CLayer*> taken;
    for (int i = 0; i < 32; ++i)
        taken.push_back(pool.Take());
    EXPECT_EQ(pool.FreeCount(), 0);
    taken.push_back(pool.Take());
    EXPECT_EQ(pool.FreeCount(), 63);
    for (int i = 33; i < 96; ++i)
        taken.push_back(pool.Take());
    EXPECT_EQ(pool.FreeCount(), 0);
    taken.push_back(pool.Take());
    EXPECT_EQ(pool.FreeCount(), 127);

    // A returned node comes back reset, and is the next one taken.
    taken[5]->depth = 42;
    taken[5]->name = "x";
    pool.Return(taken[5]);
    CLayer* again = pool.Take();
    EXPECT_EQ(again, taken[5]);
    EXPECT_EQ(again->depth, 0);
    EXPECT_FALSE(again->name.has_value());
    EXPECT_EQ(again->id, -1);
}

TEST_F(LayerTest, ElementsGetGrowingIdsAndFreedOnesAreNotFoundThroughTheCache)
{
    CLayer* layer = Layer_Create(m_layers, 0, nullptr);
    const int32_t first = Layer_AddElement(m_layers, layer, Layer_Pools().sprites.Take());
    const int32_t second = Layer_AddElement(m_layers, layer, Layer_Pools().sprites.Take());
    EXPECT_EQ(second, first + 1);

    CLayer* owner = nullptr;
    CLayerElement* found = Layer_FindElement(m_layers, first, &owner);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(owner, layer);
    EXPECT_EQ(m_layers->lastFound, found);
    Layer_DeleteElement(m_layers, first, false, false);
    owner = nullptr;
    EXPECT_EQ(Layer_FindElement(m_layers, first, &owner), nullptr);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(layer->elements.count, 1);

    EXPECT_EQ(Layer_AddElement(m_layers, nullptr, Layer_Pools().sprites.Take()), -1);
    EXPECT_EQ(Layer_AddElement(m_layers, layer, Layer_Pools().sprites.Take()), second + 1);
}

TEST_F(LayerTest, AddingAtADepthUsesOrMakesADynamicLayerOnlyWhenAsked)
{
    Layer_Create(m_layers, 300, "named");
    CLayerSpriteElement* element = Layer_Pools().sprites.Take();
    EXPECT_EQ(Layer_AddElementAtDepth(m_layers, 200, element, false), -1);
    EXPECT_EQ(element->layer, nullptr);

    const int32_t id = Layer_AddElementAtDepth(m_layers, 300, element, true);
    ASSERT_GE(id, 0);
    CLayer* dynamic = element->layer;
    EXPECT_TRUE(dynamic->dynamic);
    EXPECT_EQ(dynamic->depth, 300);
    EXPECT_FALSE(dynamic->name.has_value());
    Layer_AddElementAtDepth(m_layers, 300, Layer_Pools().sprites.Take(), true);
    EXPECT_EQ(m_layers->list.count, 2);
    EXPECT_EQ(dynamic->elements.count, 2);

    // Emptying a dynamic layer drops it only when asked.
    Layer_DeleteElement(m_layers, id, false, false);
    Layer_DeleteElement(m_layers, id + 1, true, false);
    EXPECT_EQ(m_layers->list.count, 1);
    EXPECT_EQ(Layer_FindByID(m_layers, 2), nullptr);
}

TEST_F(LayerTest, ElementsStayOrderedActiveInstancesOthersDeactivatedInstances)
{
    ASSERT_TRUE(LoadObjects({world_test::Object("thing")}));
    CLayer* layer = Layer_Create(m_layers, 0, nullptr);
    CLayerElement* asleep = InstanceElement(layer, Deactivated(Create(0)), true);
    CLayerElement* awake = InstanceElement(layer, Create(0), false);
    CLayerSpriteElement* sprite = Layer_Pools().sprites.Take();
    CLayerBackgroundElement* background = Layer_Pools().backgrounds.Take();
    Layer_AddElement(m_layers, layer, sprite);
    Layer_AddElement(m_layers, layer, background);
    EXPECT_EQ(Elements(layer), (std::vector<CLayerElement*>{awake, background, sprite, asleep}));
    EXPECT_EQ(Layer_GetInstanceLayerID(m_layers, static_cast<CLayerInstanceElement*>(awake)->instanceId), layer->id);
}

TEST_F(LayerTest, DestroyingALayerDestroysItsInstancesWhileFreeingAloneLeavesThemAlive)
{
    ASSERT_TRUE(LoadObjects({world_test::Object("thing")}));
    CLayer* layer = Layer_Create(m_layers, 0, nullptr);
    CInstance* kept = Create(0);
    CInstance* doomed = Create(0);
    CLayerInstanceElement* keptElement = InstanceElement(layer, kept, false);
    InstanceElement(layer, doomed, false);

    Layer_FreeElement(m_layers, layer, keptElement, false);
    EXPECT_EQ(kept->flags & INSTANCE_FLAG_ON_LAYER, 0u);
    EXPECT_EQ(kept->layer, -1);
    EXPECT_TRUE(kept->IsLive());
    EXPECT_EQ(Layer_GetInstanceLayerID(m_layers, kept->id), -1);

    const int32_t layerId = layer->id;
    Layer_Destroy(m_layers, layerId);
    EXPECT_FALSE(doomed->IsLive());
    EXPECT_EQ(Layer_FindByID(m_layers, layerId), nullptr);
    EXPECT_EQ(m_layers->list.count, 0);
    EXPECT_EQ(m_layers->instanceElements.Used(), 0);
    EXPECT_EQ(m_layers->elementsById.Used(), 0);
}

TEST_F(LayerTest, MergingADynamicLayerKeepsTheRunsInOrder)
{
    ASSERT_TRUE(LoadObjects({world_test::Object("thing")}));
    CLayer* target = Layer_CreateDynamic(m_layers, 100);
    CLayer* moved = Layer_CreateDynamic(m_layers, 50);
    CLayerElement* targetAsleep = InstanceElement(target, Deactivated(Create(0)), true);
    CLayerElement* targetAwake = InstanceElement(target, Create(0), false);
    CLayerElement* movedAsleep = InstanceElement(moved, Deactivated(Create(0)), true);
    CLayerSpriteElement* sprite = Layer_Pools().sprites.Take();
    Layer_AddElement(m_layers, moved, sprite);
    CInstance* movedInstance = Create(0);
    CLayerElement* movedAwake = InstanceElement(moved, movedInstance, false);

    Layer_SetDepth(m_layers, moved, 100, true);
    EXPECT_EQ(
        Elements(target), (std::vector<CLayerElement*>{movedAwake, targetAwake, sprite, movedAsleep, targetAsleep}));
    EXPECT_EQ(target->elements.count, 5);
    EXPECT_EQ(target->elements.tail, targetAsleep);
    EXPECT_EQ(m_layers->list.count, 1);
    EXPECT_EQ(sprite->layer, target);
    EXPECT_EQ(movedInstance->layer, target->id);
    EXPECT_EQ(Layer_GetInstanceLayerID(m_layers, movedInstance->id), target->id);
}

TEST_F(LayerTest, MergingIntoALayerWithoutActiveInstancesPutsOthersInFrontOfItsHead)
{
    ASSERT_TRUE(LoadObjects({world_test::Object("thing")}));
    CLayer* target = Layer_CreateDynamic(m_layers, 100);
    CLayerSpriteElement* targetSprite = Layer_Pools().sprites.Take();
    Layer_AddElement(m_layers, target, targetSprite);
    CLayer* moved = Layer_CreateDynamic(m_layers, 150);
    CLayerSpriteElement* movedSprite = Layer_Pools().sprites.Take();
    Layer_AddElement(m_layers, moved, movedSprite);
    CLayerElement* movedAwake = InstanceElement(moved, Create(0), false);

    Layer_SetDepth(m_layers, moved, 100, true);
    EXPECT_EQ(Elements(target), (std::vector<CLayerElement*>{movedAwake, movedSprite, targetSprite}));

    // A named layer of that depth is never merged into; without merging the layer is only moved.
    CLayer* named = Layer_Create(m_layers, 20, "named");
    CLayer* other = Layer_CreateDynamic(m_layers, 30);
    Layer_SetDepth(m_layers, other, 20, true);
    EXPECT_EQ(Order(), (std::vector<CLayer*>{other, named, target}));
    CLayer* unmerged = Layer_CreateDynamic(m_layers, 40);
    Layer_SetDepth(m_layers, unmerged, 100, false);
    EXPECT_EQ(Order(), (std::vector<CLayer*>{other, named, target, unmerged}));
}

TEST(LayerTilemap, ResizeKeepsTheTopLeftCellsAndZeroFillsTheRest)
{
    const uint32_t stored[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    CLayerTilemapElement tilemap;
    tilemap.cells = stored;
    tilemap.width = 4;
    tilemap.height = 3;
    tilemap.Resize(2, 5);
    EXPECT_EQ(tilemap.ownedCells, (std::vector<uint32_t>{1, 2, 5, 6, 9, 10, 0, 0, 0, 0}));
    EXPECT_EQ(tilemap.cells, tilemap.ownedCells.data());
    EXPECT_EQ(stored[2], 3u);

    tilemap.Resize(0, 0);
    EXPECT_EQ(tilemap.width, 1);
    EXPECT_EQ(tilemap.height, 1);
    EXPECT_EQ(tilemap.ownedCells, (std::vector<uint32_t>{1}));
}

}  // namespace
