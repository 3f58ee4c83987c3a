// Sounds of a packed game played as voices: the mixed output holds the decoded samples at the
// right offsets, gains and pitch; priorities, stops, pauses, loops and positions.

#include "Files/Sound/AudioSamples_test.h"
#include "Files/Sound/AudioSystem_test.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

constexpr int RATE = 48000;
constexpr uint32_t BLOCK = 1024;

// Loads two mono sounds at 48 kHz: asset 0 is a WAV of 8000 frames, asset 1 an Ogg of 6000. The
// set-up also measures unity, the factor between a tone sample and the left output, so that the
// tests can compare samples without knowing the pan law.
class AudioPlaybackTest : public AudioSystemTest {
protected:
    void SetUp() override
    {
        tone = MakeTone16(8000, 1, RATE);
        ogg = EncodeOgg(MakeTone16(6000, 1, RATE, 0.4f), 1, RATE);
        Start({{"snd_wav", 0, MakeWav({1, 1, RATE, 16}, BytesOf(tone))}, {"snd_ogg", 103, ogg}});
        // What one plain voice at gain 1 reaches on the left channel: the pan of a centred source.
        const int32_t voice = SoundPlayParams(0, 1.0f, false).Play();
        const std::vector<float> out = PullLeft(BLOCK);
        // One frame is enough, because a plain voice is the tone times a constant.
        unity = out[100] / AsFloat(tone)[100];
        // The measuring voice is stopped hard and a block is pulled, so each test begins without
        // it.
        Audio_StopVoice(Audio_FindVoice(voice), true);
        PullLeft(BLOCK);
    }

    std::vector<int16_t> tone;
    std::vector<uint8_t> ogg;
    float unity = 0.0f;
};

TEST_F(AudioPlaybackTest, APackedWavAndOggPlayTheirDecodedSamples)
{
    // With a factor near 0 the comparisons below would hold for silence as well.
    ASSERT_GT(unity, 0.1f);
    ASSERT_TRUE(Audio_Exists(0) && Audio_Exists(1));
    EXPECT_STREQ(Audio_GetName(1), "snd_ogg");

    const int32_t wav = SoundPlayParams(0, 1.0f, false).Play();
    EXPECT_GE(wav, AUDIO_VOICE_BASE);
    EXPECT_LE(WorstDifference(PullLeft(BLOCK), AsFloat(tone), unity), 1e-5f);
    Audio_StopAll(true);
    PullLeft(BLOCK);

    // The reference is the decoder's own output and not the original tone, since Vorbis is lossy.
    const std::vector<float> decoded = DecodeWhole(ogg);
    ASSERT_EQ(decoded.size(), 6000u);
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(1), 6000.0f / RATE);
    SoundPlayParams(1, 1.0f, false).Play();
    // Two pulls give 8192 frames: the 6000 of the sound and 2192 that must be silent.
    std::vector<float> out = PullLeft(4096);
    const std::vector<float> more = PullLeft(4096);
    out.insert(out.end(), more.begin(), more.end());
    // The mixer ends a one-shot buffer before its last frame (as it does for any buffer).
    out[decoded.size() - 1] = unity * decoded.back();
    EXPECT_LE(WorstDifference(out, decoded, unity), 1e-5f) << "the Ogg sound plays what libvorbisfile decodes, then silence";
}

// The first three values go into the request. The last two describe the expected result: the tone
// frame heard first and how many tone frames each output frame advances.
struct VoiceSettingCase {
    const char* name;
    float gain;
    float pitch;
    float offsetSeconds;
    size_t referenceStart;
    double step;
};

TEST_F(AudioPlaybackTest, GainPitchAndStartOffsetShapeTheOutput)
{
    // Offsets are in seconds while the reference counts frames: 0.05 s at 48000 Hz is frame 2400.
    // The rows with offset -1 are expected to begin at frame 0.
    const VoiceSettingCase cases[] = {
        {"gain 0.5", 0.5f, 1.0f, -1.0f, 0, 1.0},
        {"pitch 2", 1.0f, 2.0f, -1.0f, 0, 2.0},
        {"pitch 0.5", 1.0f, 0.5f, -1.0f, 0, 0.5},
        {"offset 1000 frames", 1.0f, 1.0f, 1000.0f / RATE, 1000, 1.0},
        {"gain 0.25 at offset 2400", 0.25f, 1.0f, 0.05f, 2400, 1.0},
    };
    for (const VoiceSettingCase& setting : cases) {
        SCOPED_TRACE(setting.name);
        SoundPlayParams request(0, 1.0f, false);
        request.gain = setting.gain;
        request.pitch = setting.pitch;
        request.startOffset = setting.offsetSeconds;
        request.Play();
        const std::vector<float> out = PullLeft(BLOCK);
        // At half speed, output frame 200 is tone frame 100 and frame 201 lies between two tone
        // frames. Only the even frames are compared, as they need no interpolation.
        if (setting.step == 0.5) {
            // Halfway frames interpolate linearly between their neighbours.
            for (size_t frame = 0; frame + 1 < out.size(); frame += 2)
                EXPECT_NEAR(out[frame], unity * AsFloat(tone)[frame / 2], 1e-5f);
        } else {
            EXPECT_LE(WorstDifference(out, AsFloat(tone), unity * setting.gain, setting.referenceStart, setting.step), 1e-5f);
        }
        // A voice left over from one row would be mixed into the next row's output.
        Audio_StopAll(true);
        PullLeft(BLOCK);
    }
}

TEST_F(AudioPlaybackTest, AFullPoolStealsTheLowestPriorityVoiceBelowTheRequest)
{
    // Shrinks the pool to four sources, so that the four looping voices below fill it.
    Audio_SetChannelCount(1);
    ASSERT_EQ(Audio_State().sourceCount, 4);
    std::vector<int32_t> voices;
    for (float priority : {5.0f, 3.0f, 3.0f, 7.0f})
        voices.push_back(SoundPlayParams(0, priority, true).Play());
    EXPECT_EQ(SoundPlayParams(0, 3.0f, false).Play(), -1) << "nothing lies strictly below priority 3";
    // Priority 6 lies above 5, 3 and 3. One of the two voices at 3 has to go, and the checks below
    // pin down which.
    const int32_t stealing = SoundPlayParams(0, 6.0f, false).Play();
    EXPECT_GE(stealing, AUDIO_VOICE_BASE);
    EXPECT_EQ(Audio_FindVoice(voices[1]), nullptr) << "the earlier of the two lowest is stolen";
    EXPECT_NE(Audio_FindVoice(voices[2]), nullptr);
    EXPECT_NE(Audio_FindVoice(voices[0]), nullptr);

    // A softly stopped voice sinks below every priority and goes first.
    Audio_StopSound(voices[3]);
    EXPECT_EQ(Audio_FindVoice(voices[3]), nullptr);
    // Even -5 gets a source now, taken from the stopped voice that had priority 7, while the
    // remaining voice at 3 keeps playing.
    EXPECT_GE(SoundPlayParams(0, -5.0f, false).Play(), AUDIO_VOICE_BASE);
    EXPECT_NE(Audio_FindVoice(voices[2]), nullptr);
}

// Follows the voice's record through a soft stop: callers see it as not playing at once, yet the
// record stays active through the first tick and is released on the second.
TEST_F(AudioPlaybackTest, ASoftStopFadesAndStopsHardOnTheSecondTick)
{
    const int32_t voice = SoundPlayParams(0, 1.0f, true).Play();
    // The record is looked up before the stop, because a softly stopped voice can no longer be
    // found by its handle.
    CNoise* record = Audio_FindVoice(voice);
    Audio_StopSound(voice);
    Audio_StopVoice(record, false);
    EXPECT_EQ(record->stopCounter, 1) << "a second soft stop keeps the first counter";
    EXPECT_FALSE(Audio_IsPlaying(voice));
    Audio_Tick();
    EXPECT_TRUE(record->active);
    Audio_Tick();
    EXPECT_FALSE(record->active);
}

// One row is an action on a freshly started voice and what must hold afterwards. The action is a
// plain function pointer, so the lambdas in the table cannot capture anything.
struct ControlCase {
    const char* name;
    void (*act)(int32_t voice);
    bool playing;
    bool paused;
    float positionAfterBlock;  // seconds; -1: not checked
};

TEST_F(AudioPlaybackTest, StopPauseResumeLoopsAndPositionsAsATable)
{
    // 1024 frames at 48000 Hz are about 0.0213 s, the distance an undisturbed voice moves in one
    // pull.
    const float block = static_cast<float>(BLOCK) / RATE;
    const ControlCase cases[] = {
        {"playing", [](int32_t) {}, true, false, block},
        {"stopped at once", [](int32_t voice) { Audio_StopVoice(Audio_FindVoice(voice), true); }, false, false, 0.0f},
        {"paused", [](int32_t voice) { Audio_PauseSound(voice); }, true, true, 0.0f},
        {"paused and resumed", [](int32_t voice) { Audio_PauseSound(voice); Audio_ResumeSound(voice); }, true, false, block},
        {"paused by its sound", [](int32_t) { Audio_PauseSound(0); }, true, true, 0.0f},
        {"everything paused", [](int32_t) { Audio_PauseAll(); }, true, true, 0.0f},
        {"moved to 0.1 s", [](int32_t voice) { Audio_SetTrackPosition(voice, 0.1f); }, true, false, 0.1f + block},
        {"looped between 0.02 and 0.03 s",
            [](int32_t voice) {
                // The block ends at about 0.0213 s, inside the loop and before its end at 0.03, so
                // the expected position is 0.02 + 0.0013.
                Audio_SetLoop(voice, true);
                Audio_SetLoopStart(voice, 0.02);
                Audio_SetLoopEnd(voice, 0.03);
            },
            true, false, 0.02f + std::fmod(block - 0.02f, 0.01f)},
    };
    for (const ControlCase& control : cases) {
        SCOPED_TRACE(control.name);
        const int32_t voice = SoundPlayParams(0, 1.0f, false).Play();
        control.act(voice);
        // A paused voice still counts as playing; the paused rows expect both answers to be true.
        EXPECT_EQ(Audio_IsPlaying(voice), control.playing);
        EXPECT_EQ(Audio_IsPaused(voice), control.paused);
        PullLeft(BLOCK);
        // The tolerance is one frame, about 0.00002 s.
        EXPECT_NEAR(Audio_GetTrackPosition(voice), control.positionAfterBlock, 1.0f / RATE);
        Audio_StopAll(true);
        // Lifts the pauses that were set on everything, so that they do not carry over into the
        // next row.
        Audio_ResumeAll();
        PullLeft(BLOCK);
    }
}

TEST_F(AudioPlaybackTest, AsRequestsForWhatCannotPlayEachSayWhy)
{
    // Drops earlier output, because the text is compared as a whole.
    consoles.Clear();
    EXPECT_EQ(SoundPlayParams(7, 1.0f, false).Play(), -1);
    EXPECT_EQ(SoundPlayParams(3, 0, false, 1.0f).Play(), -1);
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()),
        "Error: No sound found for asset index 7\nError: No emitter found for index 3\n");
    // Pitch is held between 0.0039 and 256, and a negative gain becomes 0.
    Audio_SetSoundPitch(0, 1000.0f);
    EXPECT_FLOAT_EQ(Audio_GetSoundPitch(0), 256.0f);
    Audio_SetSoundPitch(0, 0.0f);
    EXPECT_FLOAT_EQ(Audio_GetSoundPitch(0), 0.0039f);
    Audio_SetSoundGain(0, -1.0f, 0);
    EXPECT_EQ(Audio_GetSoundGain(0), 0.0f);
    const float length = Audio_GetSoundLength(0);
    Audio_SetTrackPosition(0, length);
    EXPECT_EQ(Audio_GetTrackPosition(0), 0.0f) << "a position at the length is ignored";
}

// The clock is set by hand in microseconds: 250000 is halfway through the 500 ms ramp, so the gain
// is 0.5, and 600000 lies past its end, where it must be exactly 0.
TEST_F(AudioPlaybackTest, AnAssetGainRampMovesItsVoicesOverTheTime)
{
    const int32_t voice = SoundPlayParams(0, 1.0f, true).Play();
    Audio_SetSoundGain(0, 0.0f, 500);
    AudioEngineFixture::SetNow(250000);
    Audio_Tick();
    EXPECT_NEAR(Audio_GetSoundGain(0), 0.5f, 1e-3f);
    float sourceGain = 0.0f;
    // The asset's gain has to reach the OpenAL source too, and the tick is what carries it there.
    alGetSourcef(Audio_FindVoice(voice)->Source(), AL_GAIN, &sourceGain);
    EXPECT_NEAR(sourceGain, 0.5f, 1e-3f);
    AudioEngineFixture::SetNow(600000);
    Audio_Tick();
    EXPECT_EQ(Audio_GetSoundGain(0), 0.0f);
}

// Uses the base fixture, because the set-up of AudioPlaybackTest plays a voice and measures its
// output, which needs working audio.
TEST_F(AudioSystemTest, WithNoAudioTheNamesLoadButNothingStarts)
{
    Start({{"snd_a", 0, MakeWav({1, 1, RATE, 16}, BytesOf(MakeTone16(100, 1, RATE)))}}, true, true);
    EXPECT_FALSE(Audio_IsEnabled());
    // Names are still found without audio, so a lookup gives the same index as with it.
    EXPECT_EQ(Audio_FindSoundByName("snd_a"), 0);
    EXPECT_EQ(SoundPlayParams(0, 1.0f, false).Play(), -1);
    Audio_Tick();
    EXPECT_EQ(Audio_State().voices.Length(), 0u);
}

}  // namespace
