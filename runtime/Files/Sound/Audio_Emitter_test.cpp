// Voices on emitters: the falloff models' gains at a distance, the emitter's own settings, buses.

#include <cmath>

#include "Files/Sound/AudioBus.h"
#include "Files/Sound/AudioSamples_test.h"
#include "Files/Sound/AudioSystem_test.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

constexpr int RATE = 48000;
constexpr uint32_t BLOCK = 1024;

// Starts the audio system with a single mono tone as sound 0, which the tests play on emitters and
// measure from the mixed output.
class AudioEmitterTest : public AudioSystemTest {
protected:
    void SetUp() override { Start({{"snd_hum", 0, MakeWav({1, 1, RATE, 16}, BytesOf(MakeTone16(RATE, 1, RATE)))}}); }

    // The left channel's level over a block of a looping voice on an emitter at (0, 0, distance).
    float LevelAt(int32_t model, float distance, float reference = 100.0f, float maximum = 500.0f)
    {
        // The distance is put on the z axis with the listener at its default origin, so it equals
        // the z value and the panning is the same for every model compared.
        Audio_SetFalloffModel(model);
        const int32_t emitter = Audio_CreateEmitter();
        Audio_SetEmitterPosition(emitter, 0.0, 0.0, distance);
        Audio_SetEmitterFalloff(emitter, reference, maximum, 1.0);
        SoundPlayParams(emitter, 0, true, 1.0f).Play();
        // The first block is thrown away, so the measurement is not taken while the voice is just
        // starting.
        PullLeft(BLOCK);
        const float level = Peak(PullLeft(BLOCK));
        Audio_StopAll(true);
        Audio_FreeEmitter(emitter);
        // One more block is pulled after the stop, so that the old voice does not leak into the
        // next measurement.
        PullLeft(BLOCK);
        return level;
    }

    // The largest absolute sample, or 0 for an empty block.
    static float Peak(const std::vector<float>& samples)
    {
        float peak = 0.0f;
        for (float sample : samples)
            peak = std::max(peak, std::fabs(sample));
        return peak;
    }
};

struct FalloffCase {
    int32_t model;
    float distance;
    float gain;
};

// With reference 100, maximum 500 and factor 1, distance 300 gives 100 / 300 = 1/3 for inverse and
// exponent, and 1 - 200 / 400 = 0.5 for linear. The clamped models hold the distance within 100 to
// 500: at 1000 inverse gives 100 / 500 = 0.2 and linear 0, and at 50 inverse gives 1.
TEST_F(AudioEmitterTest, EachFalloffModelAttenuatesByItsFormula)
{
    // The plain result of 1/3 at distance 300, times 0.5 to the power 0.6, which comes to about
    // 0.22.
    const float faded = std::pow(0.5f, 0.6f) / 3.0f;
    const FalloffCase cases[] = {
        {0, 300.0f, 1.0f},
        {1, 300.0f, 1.0f / 3.0f},
        {2, 300.0f, 1.0f / 3.0f},
        {3, 300.0f, 0.5f},
        {4, 300.0f, 0.5f},
        {5, 300.0f, 1.0f / 3.0f},
        {6, 300.0f, 1.0f / 3.0f},
        {7, 300.0f, faded},
        {8, 300.0f, faded},
        {1, 1000.0f, 0.1f},
        {2, 1000.0f, 0.2f},
        {4, 1000.0f, 0.0f},
        {2, 50.0f, 1.0f},
        // An unknown model reaches the source as -1, which attenuates nothing.
        {9, 300.0f, 1.0f},
    };
    for (const FalloffCase& falloff : cases) {
        SCOPED_TRACE("model " + std::to_string(falloff.model) + " at " + std::to_string(falloff.distance));
        // Model 0 does not attenuate, so dividing by its level at the same distance leaves just
        // the falloff gain. The assertion keeps a silent mix from being used as the divisor.
        const float unattenuated = LevelAt(0, falloff.distance);
        ASSERT_GT(unattenuated, 0.05f);
        EXPECT_NEAR(LevelAt(falloff.model, falloff.distance) / unattenuated, falloff.gain, 2e-3f);
    }
    EXPECT_NE(ConsoleRecorder::Joined(consoles.Debug()).find("Attempting to set audio falloff to unknown model\n"),
        std::string::npos);
}

TEST_F(AudioEmitterTest, TheEmittersGainAndABussGainScaleItsVoices)
{
    // This call also leaves model 0 set, so the emitter below is heard without any falloff.
    const float plain = LevelAt(0, 100.0f);
    const int32_t emitter = Audio_CreateEmitter();
    Audio_SetEmitterPosition(emitter, 0.0, 0.0, 100.0);
    Audio_SetEmitterGain(emitter, 0.5);
    SoundPlayParams(emitter, 0, true, 1.0f).Play();
    PullLeft(BLOCK);
    EXPECT_NEAR(Peak(PullLeft(BLOCK)) / plain, 0.5f, 2e-3f);

    AudioBus* bus = g_AudioBusRegistry->CreateBus();
    bus->gain.SetGain(0.25f);
    Audio_SetEmitterBus(emitter, bus);
    EXPECT_EQ(Audio_GetEmitterBus(emitter), bus);
    // Twenty blocks are 20480 frames, about 0.43 seconds at 48000, which gives the bus gain time
    // to settle.
    for (int settle = 0; settle < 20; ++settle)
        PullLeft(BLOCK);
    // The two gains multiply: 0.5 * 0.25 = 0.125.
    EXPECT_NEAR(Peak(PullLeft(BLOCK)) / plain, 0.125f, 2e-3f) << "the bus's gain follows the emitter's";
    Audio_StopAll(true);
    Audio_FreeEmitter(emitter);
    EXPECT_EQ(bus->emitters.size(), 0u) << "a freed emitter goes back to the main bus";
    // The bus leaves the registry before it is deleted, so the registry does not keep a dangling
    // pointer.
    g_AudioBusRegistry->RemoveBus(bus);
    delete bus;
}

TEST_F(AudioEmitterTest, AFreedSlotIsReusedWithItsDefaultsAndItsVoicesFollowIt)
{
    const int32_t first = Audio_CreateEmitter();
    // Both setters get -1: the gain is clamped to 0, while the pitch call is refused and leaves 1.
    Audio_SetEmitterGain(first, -1.0);
    EXPECT_EQ(Audio_GetEmitterGain(first), 0.0f);
    Audio_SetEmitterPitch(first, -1.0);
    EXPECT_EQ(Audio_GetEmitterPitch(first), 1.0f);
    Audio_FreeEmitter(first);
    EXPECT_FALSE(Audio_EmitterExists(first));
    const int32_t again = Audio_CreateEmitter();
    EXPECT_EQ(again, first);
    EXPECT_EQ(Audio_GetEmitterGain(again), 1.0f);

    const int32_t voice = SoundPlayParams(again, 0, true, 1.0f).Play();
    Audio_SetEmitterPosition(again, 10.0, 20.0, 30.0);
    // The position was merely stored until now; the tick runs the pass that sends it to the
    // source.
    Audio_Tick();
    ALsource* source = engine.context->FindSource(Audio_FindVoice(voice)->Source());
    EXPECT_EQ(source->position[0], 10.0f);
    EXPECT_EQ(source->position[2], 30.0f);

    // A voice that finished is let go by the tick, and its list entry is reused.
    Audio_StopVoice(Audio_FindVoice(voice), true);
    SoundPlayParams(again, 0, true, 1.0f).Play();
    // No tick runs between the stop and the new play, so the size stays 1 because AddVoice takes
    // an emptied entry or an inactive voice's before it grows the list.
    EXPECT_EQ(Audio_GetEmitter(again)->voices.size(), 1u);
}

}  // namespace
