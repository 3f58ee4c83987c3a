// What room changes do to layers: an instance carried into the next room goes on the layer of the
// name it had there; a persistent room's sequence element plays one instance at every visit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Step_World_test.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_EventLog_test.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Update.h"

namespace {
using namespace step_test;

class RoomLayersTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        ASSERT_TRUE(LoadListed({Object("o")}));
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        Layer_Globals().usesLayers = true;
    }

    void TearDown() override
    {
        Run_FreeRooms();
        Sequences_Shutdown();
        Layer_Globals() = LayerGlobals{};
        Run_SetCurrentRoom(m_room);
        StepTest::TearDown();
    }
};

TEST_F(RoomLayersTest, ACarriedInstanceGoesOnTheLayerOfItsNameInTheNextRoom)
{
    Run_StartRoom(0, true);
    CRoom* first = g_RunRoom;
    CLayer* hud = Layer_Create(&first->layers, -100, "HUD");
    CInstance* carried = first->CreateInstanceAtDepth(0.0f, 0.0f, 5.0f, 0);
    Layer_RemoveInstance(&first->layers, carried);
    Layer_InsertInstance(&first->layers, hud, carried);
    carried->flags |= INSTANCE_FLAG_PERSISTENT;
    ASSERT_EQ(carried->depth, -100.0f);

    Run_SwitchRoom(1);
    CRoom* second = g_RunRoom;
    const CLayer* layer = Layer_FindByID(&second->layers, carried->layer);
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(carried->flags & INSTANCE_FLAG_ON_LAYER, 0u);
    EXPECT_EQ(*layer->name, "HUD") << "a layer of the name, made at the instance's depth";
    EXPECT_EQ(layer->depth, -100);
    EXPECT_EQ(Layer_GetInstanceLayerID(&second->layers, carried->id), layer->id);
}

// A persistent room keeps its layers while the game is elsewhere: leaving it releases the sequence
// element's instance, entering it builds one afresh, so each visit plays one instance at one speed.
TEST_F(RoomLayersTest, APersistentRoomsSequenceElementPlaysOneInstanceAtEachVisit)
{
    namespace events = sequence_event_log;
    CSequence* sequence = SequenceManager::CreateSequence();
    sequence->length = 100;
    sequence->playbackSpeed = 30;  // frames a second: half a frame a step at 60 steps a second
    events::LogEventsOf(sequence);
    Run_StartRoom(0, true);
    CRoom* room = g_RunRoom;
    room->persistent = true;
    CLayer* layer = Layer_Create(&room->layers, 0, "Sequences");
    CLayerSequenceElement* element = Layer_Pools().sequences.Take();
    element->sequence = sequence->id;
    Layer_AddElement(&room->layers, layer, element);
    Layer_BuildElement(&room->layers, layer, element);

    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        EXPECT_EQ(SequenceManager::Instances().Count(), 1);
        EXPECT_EQ(room->layers.sequenceElements, std::vector<int32_t>{element->id});
        const CSequenceInstance* instance = SequenceManager::GetInstance(element->instanceId);
        ASSERT_NE(instance, nullptr);
        const float head = instance->headPosition;
        Sequences_UpdateRoom(&room->layers, 60, [] {});
        EXPECT_EQ(instance->headPosition - head, 0.5f);
        Run_SwitchRoom(1);
        EXPECT_EQ(SequenceManager::Instances().Count(), 0) << "the instance went as the room ended";
        Run_SwitchRoom(0);
        ASSERT_EQ(g_RunRoom, room);
    }
    EXPECT_EQ(events::Ran(), (std::vector<std::string>{events::CREATE, events::CLEAN_UP, events::CREATE,
                                 events::CLEAN_UP, events::CREATE, events::CLEAN_UP, events::CREATE}));
}

}  // namespace
