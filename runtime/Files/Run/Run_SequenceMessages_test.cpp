// A sequence element's message keyframe, crossed in the sequence pass, reaches the sequences'
// broadcast methods and the instances' Broadcast Message events as one map per text.

#include "Files/Run/Run_SequenceMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Struct.h"
#include "Files/DS/DS_Map.h"
#include "Files/Function/Function_DS.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Run/Step_World_test.h"
#include "Files/TimeLine/Sequence.h"
#include "Files/TimeLine/Sequence_Manager.h"
#include "Files/TimeLine/Sequence_Playback.h"
#include "Files/TimeLine/Sequence_Update.h"

namespace {
using namespace step_test;

constexpr uint32_t OTHER = 7;

// What a receiver saw in async_load: who, and the map's three entries.
std::vector<std::string>& Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

std::string Entry(const char* key)
{
    const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
    RValue name;
    RValue::SetString(&name, key);
    const DsMapNode* node = map != nullptr ? map->Find(&name) : nullptr;
    if (node == nullptr)
        return "<none>";
    return node->value.Kind() == VALUE_STRING ? RValue::GetText(&node->value) : std::to_string(int(node->value.ToReal()));
}

void See(const char* who) { Seen().push_back(std::string(who) + " " + Entry("event_type") + " " + Entry("element_id") + " " + Entry("message")); }

void SequenceReceives(RValue&, CInstance*, CInstance*, int, RValue*) { See("sequence"); }

class SequenceMessageTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Layer_InitPools();
        g_AnimationServices.sequenceRoomEvent
            = [](int type, int subtype) { Sequences_PerformRoomEvent(&g_RunRoom->layers, type, subtype); };
        Seen().clear();
    }
    void TearDown() override
    {
        Layer_ClearRoom(&m_room->layers);
        Sequences_Shutdown();
        StepTest::TearDown();
    }
};

TEST_F(SequenceMessageTest, EachTextIsItsOwnMapForTheSequencesThenTheInstancesAndGoesAfter)
{
    ASSERT_TRUE(LoadListed({Object("listener", -1, {{OTHER, OTHER_BROADCAST_MESSAGE, 0}})}));
    HandlerAt(0) = [](CInstance*, CInstance*) { See("instance"); };
    Create(0);

    CSequence* sequence = SequenceManager::CreateSequence();
    sequence->loopMode = SEQUENCE_LOOP;
    sequence->length = 10;
    sequence->playbackSpeed = 1;
    sequence->playbackSpeedType = 1;
    auto* key = static_cast<CMessageEventKey*>(TrackKey_Create(KEY_MESSAGE_EVENT));
    key->events.resize(2);
    key->events[0].Set("hello");
    key->events[1].Set("there");
    ASSERT_TRUE(sequence->messageEvents->AddKeyframe(0.5f, 0, false, false, {{0, key}}));
    RValue method;
    RValue::SetObject(&method, Method_CreateNative(SequenceReceives, 0, false));
    *sequence->GetOrCreateMember("event_broadcast_message") = method;

    CLayer* layer = Layer_Create(&m_room->layers, 0, "sequences");
    CLayerSequenceElement* element = Layer_Pools().sequences.Take();
    element->sequence = sequence->id;
    const int32_t id = Layer_AddElement(&m_room->layers, layer, element);
    Layer_BuildElement(&m_room->layers, layer, element);

    const auto deliver = [] { Run_DispatchSequenceMessages(Sequence_MessageQueue(), "sequence event"); };
    Sequences_UpdateRoom(&m_room->layers, 60, deliver);
    const std::string tail = " " + std::to_string(id) + " ";
    EXPECT_EQ(Seen(), (std::vector<std::string>{"sequence sequence event" + tail + "hello",
                          "instance sequence event" + tail + "hello", "sequence sequence event" + tail + "there",
                          "instance sequence event" + tail + "there"}));
    EXPECT_EQ(Async_CurrentMapIds.asyncLoad, -1);
    Seen().clear();
    Sequences_UpdateRoom(&m_room->layers, 60, deliver);
    EXPECT_TRUE(Seen().empty()) << "the keyframe is crossed once";
}

}  // namespace
