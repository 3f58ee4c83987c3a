// Audio tracks through a double of the audio services that records its calls: a key's voice starts
// at the head's place in the key, keeps playing while the head moves on, pauses and resumes with the
// instance, and stops when the head leaves the key or stands still.

#include "Files/Sequence/Sequence_AudioTrack.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Files/Base/GCWorld_test.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Room.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/Services/AudioServices.h"

namespace {

// Sound 3 played on emitter 7 is recorded as "play 3 on 7".
constexpr int32_t EMITTER = 7, SOUND = 3;

// The record that the double writes and the tests compare.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Ids count up from 100, so an expected text shows which start a voice came from: 100 is the
// first, 101 the second.
int32_t s_nextVoice = 100;
std::set<int32_t> s_paused;

// The lambdas capture nothing and keep their state in Calls(), s_nextVoice and s_paused, which is
// why SetUp resets all three. The services for gain, pitch and position are not replaced and so
// leave nothing in the record.
void InstallAudioDouble()
{
    // The same number each time is enough for a sequence with a single audio key.
    g_AudioServices.createEmitter = [] { return EMITTER; };
    g_AudioServices.emitterExists = [](int32_t emitter) { return emitter == EMITTER; };
    g_AudioServices.freeEmitter = [](int32_t emitter) { Calls().push_back("free " + std::to_string(emitter)); };
    g_AudioServices.playOnEmitter = [](int32_t emitter, int32_t sound, bool loop, int32_t) {
        Calls().push_back(
            "play " + std::to_string(sound) + " on " + std::to_string(emitter) + (loop ? " looping" : ""));
        return s_nextVoice++;
    };
    g_AudioServices.setTrackPosition = [](int32_t voice, double seconds) {
        Calls().push_back("seek " + std::to_string(voice) + " " + std::to_string(seconds));
    };
    g_AudioServices.stopSound = [](int32_t voice) { Calls().push_back("stop " + std::to_string(voice)); };
    g_AudioServices.pauseSound = [](int32_t voice) {
        Calls().push_back("pause " + std::to_string(voice));
        s_paused.insert(voice);
    };
    g_AudioServices.resumeSound = [](int32_t voice) {
        Calls().push_back("resume " + std::to_string(voice));
        s_paused.erase(voice);
    };
    // Answers from what was really paused, since Pause and Play both ask this before they act on a
    // voice.
    g_AudioServices.isPaused = [](int32_t voice) { return s_paused.count(voice) != 0; };
}

class SequenceAudioTrackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The services are global, so they are saved before the double goes in. TearDown puts them
        // back last, so that the stop and free calls of the clean-up still reach the double.
        saved = g_AudioServices;
        InstallAudioDouble();
        Calls().clear();
        s_nextVoice = 100;
        s_paused.clear();
        // Comes before the first sequence object, as these register with the collector when
        // constructed.
        GCWorld_Start();
        Layer_InitPools();
        layer = Layer_Create(&room, 0, "sequences");
        sequence = SequenceManager::CreateSequence();
        sequence->length = 60;
        sequence->playbackSpeed = 60;  // a frame a step at 60 steps a second
        CSequenceBaseTrack* track = Track_Create(TRACK_AUDIO);
        auto* key = static_cast<CAudioTrackKey*>(TrackKey_Create(TRACK_AUDIO));
        key->soundIndex = SOUND;
        // Only mode 0 loops, so the expected texts carry no "looping".
        key->playbackMode = 1;
        // The key covers frame 10 up to, but not including, 40.
        ASSERT_TRUE(track->store->AddKeyframe(10, 30, false, false, {{0, key}}));
        sequence->AddTrackFront(track);
        element = Layer_Pools().sequences.Take();
        element->sequence = sequence->id;
        // Half a frame before the key: the first step takes the head to 10.5, just inside it.
        element->headPosition = 9.5f;
        Layer_AddElement(&room, layer, element);
        Layer_BuildElement(&room, layer, element);
    }
    void TearDown() override
    {
        Layer_ClearRoom(&room);
        Sequences_Shutdown();
        GCWorld_End();
        g_AudioServices = saved;
    }
    // The calls the next step makes.
    std::vector<std::string> Step()
    {
        Calls().clear();
        Sequences_UpdateRoom(&room, 60, [] {});
        return Calls();
    }
    CSequenceInstance* Instance() { return SequenceManager::GetInstance(element->instanceId); }

    AudioServices saved;
    RoomLayers room;
    CLayer* layer = nullptr;
    CSequence* sequence = nullptr;
    CLayerSequenceElement* element = nullptr;
};

using Expected = std::vector<std::string>;

TEST_F(SequenceAudioTrackTest, AKeysVoiceStartsAtTheHeadKeepsPlayingAndStopsAfterTheKey)
{
    // Head 10.5 is 0.5 frames into the key, and 0.5 / 60 is written as 0.008333. Six decimals on
    // both sides hide the rounding of the float arithmetic in the code.
    EXPECT_EQ(Step(), (Expected{"play 3 on 7", "seek 100 " + std::to_string(0.5 / 60)}));
    // The head goes on to 11.5 in the voice's direction, so the voice is left alone.
    EXPECT_EQ(Step(), Expected{});
    EXPECT_EQ(Instance()->firstRootNode->soundIndex, 100);
    EXPECT_EQ(Instance()->firstRootNode->emitterIndex, EMITTER);

    Calls().clear();
    Instance()->Pause();
    // The second Pause returns at once, hence a single "pause 100" below.
    Instance()->Pause();
    Instance()->Play();
    EXPECT_EQ(Calls(), (Expected{"pause 100", "resume 100"}));

    // One step takes this to 40.5, past the key's end at 40.
    Instance()->headPosition = 39.5f;
    EXPECT_EQ(Step(), Expected{"stop 100"});
    EXPECT_EQ(Instance()->firstRootNode->soundIndex, -1);
}

TEST_F(SequenceAudioTrackTest, AHeadThatStandsStillOrTurnsStartsTheVoiceAgain)
{
    Step();
    // Without a speed the seek is given in frames.
    Instance()->speedScale = 0;
    // With speed 0 the head stays at 10.5. A movement of 0 counts as standing still, so voice 100
    // gives way to 101.
    EXPECT_EQ(Step(), (Expected{"stop 100", "play 3 on 7", "seek 101 " + std::to_string(0.5)}));
    Instance()->speedScale = 1;
    Instance()->headPosition = 20.5f;
    // The step goes from 20.5 to 19.5. Voice 101 was started forwards, and 1 * -1 is negative, so
    // it is replaced.
    Instance()->headDirection = -1;
    // Backwards the voice starts from the key's end: at head 19.5, 19.5 frames before its last frame.
    EXPECT_EQ(Step(), (Expected{"stop 101", "play 3 on 7", "seek 102 " + std::to_string(19.5 / 60)}));
}

TEST_F(SequenceAudioTrackTest, TheEmitterGoesWithTheInstance)
{
    // The emitter and its voice exist only after an update.
    Step();
    Calls().clear();
    // The instance goes with its element, and the voice must stop before its emitter is freed.
    Layer_ClearRoom(&room);
    EXPECT_EQ(Calls(), (Expected{"stop 100", "free 7"}));
}

}  // namespace
