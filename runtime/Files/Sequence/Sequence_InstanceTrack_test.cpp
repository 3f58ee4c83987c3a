// Instance tracks acting on real instances: the first update makes one instance per key, the active
// key's instance is shown where the track puts it and the others are hidden; a mirrored element turns
// its instance as the node does; an override shows an existing instance in place of a key's.

#include "Files/Sequence/Sequence_InstanceTrack.h"

#include <gtest/gtest.h>

#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Room.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_TrackBuilder_test.h"
#include "Files/Sequence/Sequence_Update.h"

namespace {

// The objects' places in the list SetUp loads; the tests compare each made instance's object_index
// with these.
constexpr int32_t OBJECT_A = 0, OBJECT_B = 1;

// A room with one layer and a sequence of 60 frames, whose single instance track has two keys end
// to end: object a from 0 to 30, object b from 30 to 60. A test places an element, steps the room
// and reads the result off the real instances.
class SequenceInstanceTrackTest : public ::testing::Test, protected world_test::WorldBuilder {
protected:
    void SetUp() override
    {
        BeginWorld();
        ASSERT_TRUE(LoadObjects({world_test::Object("a"), world_test::Object("b")}));
        Layer_InitPools();
        layer = Layer_Create(&m_room->layers, 0, "sequences");
        sequence = SequenceManager::CreateSequence();
        sequence->length = 60;
        // With these two settings a Step moves the head on by one frame, so a test places the head
        // one frame before the frame it wants evaluated.
        sequence->playbackSpeed = 1;
        sequence->playbackSpeedType = 1;
        track = Track_Create(TRACK_INSTANCE);
        for (const auto& [frame, object] : {std::pair{0.0f, OBJECT_A}, std::pair{30.0f, OBJECT_B}}) {
            auto* key = static_cast<CInstanceTrackKey*>(TrackKey_Create(TRACK_INSTANCE));
            key->objectIndex = object;
            ASSERT_TRUE(track->store->AddKeyframe(frame, 30, false, false, {{0, key}}));
        }
        // Position (100 + head, 50), a turn of 0 and a scale of 1, given by parameter tracks.
        track->AddSubTrackFront(sequence_test::LinearParameter(14, {{0, 100, 50}, {60, 160, 50}}));
        track->AddSubTrackFront(sequence_test::LinearParameter(8, {{0, 0}}));
        track->AddSubTrackFront(sequence_test::LinearParameter(15, {{0, 1, 1}}));
        sequence->AddTrackFront(track);
    }
    void TearDown() override
    {
        // The layer elements go while the sequence they name still exists; the world goes last
        // because the layers are reached through m_room.
        Layer_ClearRoom(&m_room->layers);
        Sequences_Shutdown();
        EndWorld();
    }
    // Building the element also makes its sequence instance, so InstanceOf works before the first
    // Step.
    CLayerSequenceElement* Place(float head)
    {
        auto* element = Layer_Pools().sequences.Take();
        element->sequence = sequence->id;
        element->headPosition = head;
        Layer_AddElement(&m_room->layers, layer, element);
        Layer_BuildElement(&m_room->layers, layer, element);
        return element;
    }
    void Step()
    {
        Sequences_UpdateRoom(&m_room->layers, 60, [] {});
    }
    CSequenceInstance* InstanceOf(const CLayerSequenceElement* element)
    {
        return SequenceManager::GetInstance(element->instanceId);
    }
    // The instance the sequence shows for the key at the frame.
    CInstance* Shown(CSequenceInstance* instance, float frame)
    {
        for (const auto& [path, entry] : instance->instanceMap) {
            // A path down to a key has the keyframe as its third object; entries without a key or
            // with a shorter path are passed over. Comparing the floats exactly works because 0
            // and 30 are stored as given.
            if (entry.key != nullptr && path.objects.size() >= 3) {
                const auto* keyframe = static_cast<const Keyframe*>(path.objects[2]);
                if (keyframe->frame == frame)
                    return Instance_FindById(entry.instanceId);
            }
        }
        return nullptr;
    }

    CLayer* layer = nullptr;
    CSequence* sequence = nullptr;
    CSequenceBaseTrack* track = nullptr;
};

TEST_F(SequenceInstanceTrackTest, TheActiveKeysInstanceIsShownAndPlacedTheOthersHidden)
{
    CLayerSequenceElement* element = Place(9);
    Step();
    CSequenceInstance* instance = InstanceOf(element);
    ASSERT_NE(instance, nullptr);
    // Both keys have their instance after the first step, though the head has reached just the
    // first.
    ASSERT_EQ(instance->instanceMap.size(), 2u);
    CInstance* a = Shown(instance, 0);
    CInstance* b = Shown(instance, 30);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->object_index, OBJECT_A);
    EXPECT_EQ(b->object_index, OBJECT_B);
    EXPECT_EQ(a->sequenceOwner, instance);
    EXPECT_NE(a->flags & INSTANCE_FLAG_VISIBLE, 0u);
    EXPECT_EQ(b->flags & INSTANCE_FLAG_VISIBLE, 0u);
    // The step takes the head from 9 to 10, so x = 100 + 60 * 10 / 60 = 110.
    EXPECT_FLOAT_EQ(a->x, 110);
    EXPECT_FLOAT_EQ(a->y, 50);
    EXPECT_EQ(instance->firstRootNode->instanceId, a->id);

    // The running head is the sequence instance's; the step takes it to 35, inside the second key,
    // where x is 135.
    instance->headPosition = 34;
    Step();
    EXPECT_EQ(a->flags & INSTANCE_FLAG_VISIBLE, 0u);
    EXPECT_NE(b->flags & INSTANCE_FLAG_VISIBLE, 0u);
    EXPECT_FLOAT_EQ(b->x, 135);
    EXPECT_EQ(instance->firstRootNode->instanceId, b->id);
}

TEST_F(SequenceInstanceTrackTest, AMirroredElementKeepsTheNodesTurn)
{
    CLayerSequenceElement* element = Place(9);
    element->xscale = -1;
    Step();
    CInstance* a = Shown(InstanceOf(element), 0);
    ASSERT_NE(a, nullptr);
    // The mirror shows in the scale. An angle of -360 looks the same as 0, so the number itself is
    // checked.
    EXPECT_FLOAT_EQ(a->image_xscale, -1);
    EXPECT_FLOAT_EQ(a->image_yscale, 1);
    EXPECT_FLOAT_EQ(a->image_angle, -360);  // a half turn taken back, not a turn of -180 with xscale 1
}

TEST_F(SequenceInstanceTrackTest, AnOverrideShowsAnExistingInstanceInPlaceOfTheKeys)
{
    CInstance* existing = Create(OBJECT_A, 5, 5);
    CLayerSequenceElement* element = Place(9);
    CSequenceInstance* instance = InstanceOf(element);
    {
        // CreateInstances needs the sequence on the track path, as its map is keyed by that path;
        // the block takes it off again before the step.
        SequencePathGuard onPath(sequence);
        // The id is above 9999, so it stands for the instance itself and not an object. Only
        // OBJECT_A's key matches; the key of OBJECT_B gets an instance of its own.
        SequenceInstance_CreateInstances(instance, sequence->firstTrack, OBJECT_A, existing->id, -1);
    }
    Step();
    EXPECT_EQ(Shown(instance, 0), existing);
    // The instance was created at x 5: taking it over puts it under the track's control, position
    // included.
    EXPECT_FLOAT_EQ(existing->x, 110);
    EXPECT_NE(existing->flags & INSTANCE_FLAG_IN_SEQUENCE, 0u);
    ASSERT_NE(Shown(instance, 30), nullptr);
    EXPECT_EQ(Shown(instance, 30)->object_index, OBJECT_B);
}

}  // namespace
