// A sequence element's message keyframe, crossed in the sequence pass, reaches the sequences'
// broadcast methods and the instances' Broadcast Message events as one map per text.

#include "Files/Run/Run_SequenceMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/DS/DS_Map.h"
#include "Files/Function/Function_DS.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Step.h"
#include "Files/Run/Step_World_test.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Playback.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Struct.h"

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

// Joins receiver, event type, element id and message into one line, so a single list comparison
// checks the contents and the order of the deliveries.
void See(const char* who) { Seen().push_back(std::string(who) + " " + Entry("event_type") + " " + Entry("element_id") + " " + Entry("message")); }

// Stands in for a script method on the sequence.
void SequenceReceives(RValue&, CInstance*, CInstance*, int, RValue*) { See("sequence"); }

class SequenceMessageTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Layer_InitPools();
        // Connects the room event service to the real sequence code, so that a broadcast reaches
        // the methods of playing sequences.
        g_AnimationServices.sequenceRoomEvent
            = [](int type, int subtype) { Sequences_PerformRoomEvent(&g_RunRoom->layers, type, subtype); };
        // The list outlives a single test, so it is emptied here.
        Seen().clear();
    }
    void TearDown() override
    {
        // The layers and then the sequences go before the base fixture takes down the room they
        // were set up in.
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
    // Two texts on one key, to show that they are sent as two separate maps.
    key->events.resize(2);
    key->events[0].Set("hello");
    key->events[1].Set("there");
    // At 0.5, so the first step, from 0 to 1, crosses it and the second, from 1 to 2, does not.
    ASSERT_TRUE(sequence->messageEvents->AddKeyframe(0.5f, 0, false, false, {{0, key}}));
    RValue method;
    RValue::SetObject(&method, Method_CreateNative(SequenceReceives, 0, false));
    *sequence->GetOrCreateMember("event_broadcast_message") = method;

    CLayer* layer = Layer_Create(&m_room->layers, 0, "sequences");
    CLayerSequenceElement* element = Layer_Pools().sequences.Take();
    element->sequence = sequence->id;
    // The messages must carry this element id, so it is kept for the expected lines.
    const int32_t id = Layer_AddElement(&m_room->layers, layer, element);
    Layer_BuildElement(&m_room->layers, layer, element);

    // Handed to the update as its callback, so delivery takes place within the sequence pass.
    const auto deliver = [] { Run_DispatchSequenceMessages(Sequence_MessageQueue(), "sequence event"); };
    Sequences_UpdateRoom(&m_room->layers, 60, deliver);
    const std::string tail = " " + std::to_string(id) + " ";
    // Both receivers get "hello" before either gets "there", and the sequence comes first each
    // time.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"sequence sequence event" + tail + "hello",
                          "instance sequence event" + tail + "hello", "sequence sequence event" + tail + "there",
                          "instance sequence event" + tail + "there"}));
    // The slot is back to "no map" once the pass is over.
    EXPECT_EQ(Async_CurrentMapIds.asyncLoad, -1);
    Seen().clear();
    Sequences_UpdateRoom(&m_room->layers, 60, deliver);
    EXPECT_TRUE(Seen().empty()) << "the keyframe is crossed once";
}

// A sprite playing its own sequence of four frames keys (image i at frame i), one frame a step, with a
// message at 1.5: the instance's frame follows the head, and the message goes out after the step
// events as a sprite event of the instance.
TEST_F(SequenceMessageTest, AnInstancesSpriteWithItsOwnSequenceShowsItsFramesAndBroadcastsItsMessagesAsSpriteEvents)
{
    ASSERT_TRUE(LoadListed({Object("listener", -1, {{OTHER, OTHER_BROADCAST_MESSAGE, 0}})}));
    HandlerAt(0) = [](CInstance*, CInstance*) { See("instance"); };
    CInstance* instance = Create(0);
    Sprite_Init();
    const int sprite = Sprite_CreateEmpty();
    // Matches the sequence's length and its four frame keys, so the head position and the image
    // number agree.
    Sprite_Get(sprite)->frameCount = 4;
    auto* own = new CSequence();
    own->length = 4;
    own->loopMode = SEQUENCE_LOOP;
    own->playbackSpeed = 1;
    own->playbackSpeedType = 1;
    CSequenceBaseTrack* frames = Track_Create(TRACK_SPRITE_FRAMES);
    for (int image = 0; image < 4; ++image) {
        auto* key = static_cast<CSpriteFramesTrackKey*>(TrackKey_Create(TRACK_SPRITE_FRAMES));
        key->imageIndex = image;
        // Key i starts at frame i and lasts one frame, so a head at 2 shows image 2.
        ASSERT_TRUE(frames->store->AddKeyframe(static_cast<float>(image), 1, false, false, {{0, key}}));
    }
    own->AddTrackFront(frames);
    auto* key = static_cast<CMessageEventKey*>(TrackKey_Create(KEY_MESSAGE_EVENT));
    key->events.resize(1);
    key->events[0].Set("half");
    ASSERT_TRUE(own->messageEvents->AddKeyframe(1.5f, 0, false, false, {{0, key}}));
    Sprite_Get(sprite)->SetSequence(own);
    AssetServices_Install();
    AnimationServices_Install();
    // Set after the install so that it is the one in force; sequences stay silent and the instance
    // alone reports.
    g_AnimationServices.sequenceRoomEvent = [](int, int) {};
    // Global state, put back to false at the end of the test.
    GameData_State().currentGeneration = true;
    instance->SetSpriteIndex(sprite);

    // Moves the head from 0 to 1, short of the message at 1.5, so the delivery below has nothing
    // to send.
    Instance_AnimateImage(instance);
    EXPECT_EQ(instance->sequenceHead, 1.0f);
    EXPECT_EQ(instance->image_index, 1.0f);
    g_AnimationServices.deliverSequenceMessages();
    EXPECT_TRUE(Seen().empty());
    // From 1 to 2 passes 1.5 and queues the message.
    Instance_AnimateImage(instance);
    EXPECT_EQ(instance->image_index, 2.0f);
    g_AnimationServices.deliverSequenceMessages();
    // The element id is the instance's own id here, and the event type says "sprite event".
    EXPECT_EQ(Seen(), std::vector<std::string>{"instance sprite event " + std::to_string(instance->id) + " half"});
    EXPECT_EQ(Async_CurrentMapIds.asyncLoad, -1);
    EXPECT_TRUE(Sequence_SpriteMessageQueue().empty()) << "delivered once";

    // A script that sets the frame moves the head there.
    instance->image_index = 3;
    Instance_AnimateImage(instance);
    EXPECT_EQ(instance->sequenceHead, 0.0f) << "3, then a step, wrapped at 4";
    EXPECT_EQ(instance->image_index, 0.0f);

    // Ping-pong: past the end the head comes back, the instance's direction turned, its speed kept.
    own->loopMode = SEQUENCE_PING_PONG;
    // Setting the frame again gives the ping-pong part a known start, whatever the loop left
    // behind.
    instance->image_index = 3;
    Instance_AnimateImage(instance);
    EXPECT_EQ(instance->sequenceHead, 4.0f) << "3, then a step: the end, where it turns";
    Instance_AnimateImage(instance);
    EXPECT_EQ(instance->sequenceHead, 3.0f) << "on its way back";
    // The turn is kept in a direction of its own, so a script reading image_speed still sees 1.
    EXPECT_EQ(instance->sequenceDirection, -1.0f);
    EXPECT_EQ(instance->image_speed, 1.0f);
    Instance_AnimateImage(instance);
    EXPECT_EQ(instance->sequenceHead, 2.0f);
    GameData_State().currentGeneration = false;
    Sprite_Free();
}

// A graphic key (0-10) of a sprite that plays its own sequence (one frame a step, a message at 1.5), in
// a sequence that moves one frame a step: the step over the message queues it as a sprite event of
// the playing sequence instance, once.
TEST_F(SequenceMessageTest, AGraphicKeysSpriteQueuesTheMessagesOfItsOwnSequenceForThePlayingInstance)
{
    ASSERT_TRUE(LoadListed({Object("listener", -1, {{OTHER, OTHER_BROADCAST_MESSAGE, 0}})}));
    HandlerAt(0) = [](CInstance*, CInstance*) { See("instance"); };
    Create(0);
    Sprite_Init();
    const int sprite = Sprite_CreateEmpty();
    Sprite_Get(sprite)->frameCount = 3;
    auto* own = new CSequence();
    own->length = 3;
    own->loopMode = SEQUENCE_LOOP;
    own->playbackSpeed = 1;
    own->playbackSpeedType = 1;
    own->AddTrackFront(Track_Create(TRACK_SPRITE_FRAMES));
    auto* message = static_cast<CMessageEventKey*>(TrackKey_Create(KEY_MESSAGE_EVENT));
    message->events.resize(1);
    message->events[0].Set("half");
    // On the sprite's own sequence, not on the outer one, which carries no messages in this test.
    ASSERT_TRUE(own->messageEvents->AddKeyframe(1.5f, 0, false, false, {{0, message}}));
    Sprite_Get(sprite)->SetSequence(own);
    AssetServices_Install();
    AnimationServices_Install();
    g_AnimationServices.sequenceRoomEvent = [](int, int) {};

    CSequence* sequence = SequenceManager::CreateSequence();
    sequence->length = 10;
    sequence->playbackSpeed = 60;  // frames a second, one a step at 60
    CSequenceBaseTrack* graphic = Track_Create(TRACK_GRAPHIC);
    auto* key = static_cast<CGraphicTrackKey*>(TrackKey_Create(TRACK_GRAPHIC));
    key->spriteIndex = sprite;
    // Covers frames 0 to 10, so the sprite is showing during all three updates below.
    ASSERT_TRUE(graphic->store->AddKeyframe(0, 10, false, false, {{0, key}}));
    sequence->AddTrackFront(graphic);
    CLayer* layer = Layer_Create(&m_room->layers, 0, "sequences");
    CLayerSequenceElement* element = Layer_Pools().sequences.Take();
    element->sequence = sequence->id;
    Layer_AddElement(&m_room->layers, layer, element);
    Layer_BuildElement(&m_room->layers, layer, element);
    // Read after the element is built, as the lookup needs the id of its playing instance.
    const int32_t playing = SequenceManager::GetInstance(element->instanceId)->id;

    // The head goes 0 to 1, 1 to 2, then 2 to 3: the second update crosses 1.5 and the third adds
    // nothing. The count stays at 1 because nothing has drained the queue yet.
    for (const size_t queued : {0u, 1u, 1u}) {
        // The empty callback leaves the messages undelivered, so the queue can be inspected
        // between updates.
        Sequences_UpdateRoom(&m_room->layers, 60, [] {});
        EXPECT_EQ(Sequence_SpriteMessageQueue().size(), queued);
    }
    g_AnimationServices.deliverSequenceMessages();
    // A single line, naming the playing sequence instance and not the layer element.
    EXPECT_EQ(Seen(), std::vector<std::string>{"instance sprite event " + std::to_string(playing) + " half"});
    Sprite_Free();
}

}  // namespace
