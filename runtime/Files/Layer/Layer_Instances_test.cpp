/*
 * Runs the placing, inserting, removing, depth change and reordering of instances on the room of a
 * small test world. Instances come from the room's own creation path, or are made with layers
 * switched off when a test wants to insert them by hand. The checks look at both sides, the
 * instance's flag, layer id and depth and the layer's list, since the code has to keep them in
 * agreement.
 */
#include <gtest/gtest.h>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"

namespace {

class LayerInstanceTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        // The reset globals leave layers off, and then placing would do nothing, so this must
        // follow the reset.
        Layer_Globals().usesLayers = true;
        m_layers = &m_room->layers;
        // This single object has index 0, which the two helpers below pass when they create
        // instances.
        ASSERT_TRUE(LoadObjects({world_test::Object("thing")}));
    }

    void TearDown() override
    {
        Layer_ClearRoom(m_layers);
        Layer_Globals() = LayerGlobals{};
        WorldTest::TearDown();
    }

    // Goes through the room's creation, so the tests also cover that a new instance is placed
    // without a separate call.
    CInstance* Placed(float depth) { return m_room->CreateInstanceAtDepth(0.0f, 0.0f, depth, 0); }

    // An instance of the room that is on no layer yet.
    CInstance* Unplaced()
    {
        // Creation places an instance only while layers are in use, so switching them off for the
        // moment yields one with a clear on-layer flag.
        Layer_Globals().usesLayers = false;
        CInstance* instance = Create(0);
        Layer_Globals().usesLayers = true;
        return instance;
    }

    CLayer* LayerOf(const CInstance* instance) { return Layer_FindByID(m_layers, instance->layer); }

    RoomLayers* m_layers = nullptr;
};

TEST_F(LayerInstanceTest, InstancesGoToTheirNamedLayerOrADynamicLayerOfTheirDepth)
{
    CLayer* named = Layer_Create(m_layers, 7, "named");
    // The named layer already has depth 7, but it is not dynamic, so the instance must get a layer
    // of its own.
    CInstance* first = Placed(7.9f);
    CLayer* dynamic = LayerOf(first);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_NE(dynamic, named);
    EXPECT_TRUE(dynamic->dynamic);
    EXPECT_EQ(dynamic->depth, 7);
    EXPECT_NE(first->flags & INSTANCE_FLAG_ON_LAYER, 0u);
    // 7.2 and 7.9 both truncate to 7, so the second instance shares the layer made for the first.
    EXPECT_EQ(LayerOf(Placed(7.2f)), dynamic);
    EXPECT_EQ(dynamic->elements.count, 2);

    CInstance* chosen = Unplaced();
    // The layer id is stronger than the depth: -300 is ignored for the choice and then overwritten
    // with the layer's 7.
    chosen->depth = -300.0f;
    chosen->layer = named->id;
    Layer_PlaceInstance(m_layers, chosen);
    EXPECT_EQ(LayerOf(chosen), named);
    EXPECT_EQ(chosen->depth, 7.0f);
    EXPECT_EQ(Layer_GetInstanceLayerID(m_layers, chosen->id), named->id);

    // Without layers in the game nothing is placed.
    Layer_Globals().usesLayers = false;
    CInstance* ignored = Placed(3.0f);
    EXPECT_EQ(ignored->flags & INSTANCE_FLAG_ON_LAYER, 0u);
}

TEST_F(LayerInstanceTest, ConflictingInsertsAndRemovalsPrintALineAndChangeNothing)
{
    ConsoleRecorder consoles;
    CLayer* home = Layer_Create(m_layers, 0, "home");
    CLayer* other = Layer_Create(m_layers, 5, "other");
    CInstance* instance = Unplaced();
    Layer_InsertInstance(m_layers, home, instance);

    Layer_InsertInstance(m_layers, other, instance);  // already on a layer: silently nothing
    EXPECT_TRUE(consoles.Debug().empty());

    // With the flag cleared by hand the insert gets past its silent check and reaches the element
    // that already holds the instance. The flag is set again afterwards because removal does
    // nothing without it.
    instance->flags &= ~INSTANCE_FLAG_ON_LAYER;
    Layer_InsertInstance(m_layers, other, instance);
    instance->flags |= INSTANCE_FLAG_ON_LAYER;
    ASSERT_EQ(consoles.Debug().size(), 1u);
    EXPECT_EQ(consoles.Debug()[0],
        "Attempting to add instance " + std::to_string(instance->id) + " multiple times to a layer\n");

    // The instance sits on "home", so naming the other layer must be refused and must leave both
    // lists alone.
    Layer_RemoveInstanceElement(m_layers, other, instance);
    ASSERT_EQ(consoles.Debug().size(), 2u);
    EXPECT_EQ(consoles.Debug()[1],
        "Layer system integrity compromised, instance " + std::to_string(instance->id) + " not on layer "
            + std::to_string(other->id) + "\n");
    EXPECT_EQ(home->elements.count, 1);
    EXPECT_EQ(other->elements.count, 0);
    EXPECT_EQ(instance->layer, home->id);

    Layer_RemoveInstance(m_layers, instance);
    EXPECT_EQ(home->elements.count, 0);
    EXPECT_EQ(instance->layer, -1);
    EXPECT_EQ(Layer_GetInstanceLayerID(m_layers, instance->id), -1);
}

TEST_F(LayerInstanceTest, ADepthChangeMovesALoneDynamicLayerOrTheInstance)
{
    struct Case {
        float newDepth;
        bool layerFollows;
    };
    // Each case starts from depth 10. 25 is 15 away and the layer follows; 30 is 20 away, which is
    // no longer below the limit; -9.5 is 19.5 away, and the layer ends at -9.
    const Case cases[] = {{25.0f, true}, {30.0f, false}, {-9.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newDepth);
        CInstance* instance = Placed(10.0f);
        CLayer* before = LayerOf(instance);
        // The id is saved because the layer may be destroyed by the update, after which the
        // pointer must not be read.
        const int32_t beforeId = before->id;
        instance->depth = c.newDepth;
        Layer_UpdateInstanceDepth(m_layers, instance);
        CLayer* after = LayerOf(instance);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->depth, static_cast<int32_t>(c.newDepth));
        EXPECT_EQ(after->id == beforeId, c.layerFollows);
        if (!c.layerFollows) {
            // The instance was alone on its dynamic layer, so the layer has to vanish when the
            // instance leaves.
            EXPECT_EQ(Layer_FindByID(m_layers, beforeId), nullptr);
        }
        // Taking off the last instance also destroys its dynamic layer, so the next case begins
        // with a fresh one.
        Layer_RemoveInstance(m_layers, instance);
    }

    // On a named layer the instance leaves it for a dynamic one.
    CLayer* named = Layer_Create(m_layers, 10, "named");
    CInstance* instance = Unplaced();
    Layer_InsertInstance(m_layers, named, instance);
    // 12 is well within 20 of the layer's depth 10, but a layer that is not dynamic stays where it
    // is.
    instance->depth = 12.0f;
    Layer_UpdateInstanceDepth(m_layers, instance);
    EXPECT_TRUE(LayerOf(instance)->dynamic);
    EXPECT_EQ(named->elements.count, 0);
}

TEST_F(LayerInstanceTest, TheRoomsListUpdateReordersElementsAndRemovalTakesInstancesOff)
{
    CInstance* a = Placed(0.0f);
    Placed(0.0f);
    CLayer* layer = LayerOf(a);
    // A third element that is no instance shows that reordering works among mixed kinds. It also
    // makes the final numbers differ: two elements left on the layer, but one filed instance.
    Layer_AddElement(m_layers, layer, Layer_Pools().sprites.Take());
    // Reordering relinks the same node, so this pointer can be compared with head and tail
    // throughout.
    CLayerElement* elementOfA = m_layers->instanceElements.Find(a->id)->value;

    // The flag alone moves nothing; the element changes place when the room applies its activation
    // changes.
    a->flags |= INSTANCE_FLAG_DEACTIVATED;
    m_room->ApplyActivationChanges();
    EXPECT_EQ(layer->elements.tail, elementOfA);
    a->flags &= ~INSTANCE_FLAG_DEACTIVATED;
    m_room->ApplyActivationChanges();
    EXPECT_EQ(layer->elements.head, elementOfA);
    EXPECT_EQ(layer->elements.count, 3);

    m_room->RemoveInstance(a, true);
    EXPECT_EQ(layer->elements.count, 2);
    EXPECT_EQ(m_layers->instanceElements.Used(), 1);
}

}  // namespace
