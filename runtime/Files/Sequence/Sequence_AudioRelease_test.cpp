// A playing sequence instance that goes other than through its layer element stops its audio track's
// voice: freed by the collector once nothing holds it, or with the sequence table cleared, the
// collector on or off. Through the real audio system on its null device, with the audio services
// that start-up installs.

#include <gtest/gtest.h>

#include "Files/Base/GCWorld_test.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Run/Run_Services.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/Services/Services.h"
#include "Files/Sound/AudioSamples_test.h"
#include "Files/Sound/AudioSystem_test.h"
#include "Files/Sound/Audio_Voice.h"

namespace {

constexpr int RATE = 48000;

// The collector's world of the whole test, made before the audio system's bus registry, so that the
// registry's main bus is a root in it. A world started after the registry would take the bus for
// garbage once its slot fell among the world's objects (which the tests before leave to chance), and
// the registry would then delete it a second time.
struct CollectorWorld {
    CollectorWorld() { GCWorld_Start(); }
    ~CollectorWorld() { GCWorld_End(); }
};

class SequenceAudioReleaseTest : private CollectorWorld, public AudioSystemTest {
protected:
    void SetUp() override
    {
        // A second of tone: it plays on long after the steps of a case.
        Start({{"snd_hum", 0, MakeWav({1, 1, RATE, 16}, BytesOf(MakeTone16(RATE, 1, RATE)))}});
        AudioServices_Install();
    }
    void TearDown() override
    {
        g_GCEnabled = true;
        Services_Clear();
    }

    // A sequence element whose audio track's key sounds from frame 0 for 60 frames, built and
    // stepped once: the voice its instance plays.
    int32_t PlayVoice()
    {
        Layer_InitPools();
        CLayer* layer = Layer_Create(&m_room, 0, "sequences");
        CSequence* sequence = SequenceManager::CreateSequence();
        sequence->length = 60;
        sequence->playbackSpeed = 60;
        CSequenceBaseTrack* track = Track_Create(TRACK_AUDIO);
        auto* key = static_cast<CAudioTrackKey*>(TrackKey_Create(TRACK_AUDIO));
        key->soundIndex = 0;
        EXPECT_TRUE(track->store->AddKeyframe(0, 60, false, false, {{0, key}}));
        sequence->AddTrackFront(track);
        m_element = Layer_Pools().sequences.Take();
        m_element->sequence = sequence->id;
        m_element->headPosition = 0.5f;
        Layer_AddElement(&m_room, layer, m_element);
        Layer_BuildElement(&m_room, layer, m_element);
        Sequences_UpdateRoom(&m_room, 60, [] {});
        const CSequenceInstance* instance = SequenceManager::GetInstance(m_element->instanceId);
        return instance != nullptr && !instance->audioMap.empty() ? instance->audioMap.begin()->second.voice : -1;
    }
    void EndCase()
    {
        Layer_ClearRoom(&m_room);
        Sequences_Shutdown();
        GC_CollectFull();
        Audio_StopAll(true);
    }

    RoomLayers m_room;
    CLayerSequenceElement* m_element = nullptr;
};

TEST_F(SequenceAudioReleaseTest, AnInstanceThatGoesWithoutItsElementStopsItsVoice)
{
    struct Case {
        const char* name;
        bool collector;
        void (*drop)(CSequenceInstance* instance);
        bool playsUntilCollected;
    };
    const Case cases[] = {
        {"the table forgets it and the collector frees it", true,
            [](CSequenceInstance* instance) { SequenceManager::Instances().Forget(instance); }, true},
        {"the table is cleared, the collector on", true, [](CSequenceInstance*) { SequenceManager::Clear(); }, false},
        {"the table is cleared, the collector off", false, [](CSequenceInstance*) { SequenceManager::Clear(); },
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_GCEnabled = c.collector;
        const int32_t voice = PlayVoice();
        ASSERT_GE(voice, AUDIO_VOICE_BASE);
        ASSERT_TRUE(Audio_IsPlaying(voice));
        c.drop(SequenceManager::GetInstance(m_element->instanceId));
        EXPECT_EQ(Audio_IsPlaying(voice), c.playsUntilCollected);
        GC_CollectFull();
        EXPECT_FALSE(Audio_IsPlaying(voice));
        EndCase();
    }
}

}  // namespace
