// Buses route sources through their effect slots and gain into the main bus.

#include <gtest/gtest.h>

#include "Files/Sound/AudioEngine_test.h"
#include "Files/Sound/Effects/AudioEffectStruct.h"

namespace {

// At 48000 Hz this is a thirtieth of a second per pulled block.
constexpr uint32_t BLOCK = 1600;

TEST(AudioBus, ACreatedBusRunsItsEffectsOnlyWithEmittersAndNotWhileBypassed)
{
    AudioEngineFixture audio(AL_FORMAT_STEREO_FLOAT32);
    // Six blocks are pulled below, so eight blocks of constant level keep the source from running
    // out before the last check.
    const std::vector<float> dc(8 * BLOCK, 0.8f);
    const uint32_t source
        = audio.PlayBuffer(AL_FORMAT_MONO_FLOAT32, dc.data(), static_cast<int32_t>(dc.size() * 4), 48000);
    AudioBus* bus = audio.registry.CreateBus();
    alSourceSetBus(source, bus);
    auto half = AudioEffectStruct_Create(AUDIO_EFFECT_GAIN);  // gain 0.5
    bus->SetEffect(0, half.get());
    EXPECT_FLOAT_EQ(audio.PullFloat(BLOCK)[0], 0.8f) << "no emitter: the bus passes its input";
    int emitter = 0;
    audio.registry.AttachEmitter(&emitter, nullptr, bus);
    EXPECT_FLOAT_EQ(audio.PullFloat(BLOCK)[0], 0.4f);
    half->SetParam(1, 0.25f);
    const std::vector<float> gliding = audio.PullFloat(BLOCK);
    // Index 2 x 1599 is the left sample of the last stereo frame. The target is 0.8 x 0.25 = 0.2,
    // and the 0.01 above it leaves room for a gain that is still gliding.
    EXPECT_LT(gliding[2 * (BLOCK - 1)], 0.21f) << "the posted gain was taken up";
    bus->bypass = true;
    EXPECT_FLOAT_EQ(audio.PullFloat(BLOCK)[0], 0.8f);
    bus->bypass = false;
    bus->gain.SetGain(0.0f);
    EXPECT_LT(std::fabs(audio.PullFloat(BLOCK)[2 * (BLOCK - 1)]), 1e-6f);
    audio.registry.RemoveBus(bus);
    // The struct outlives the bus here, which lets the next line see that the bus gave its
    // instance back.
    delete bus;
    EXPECT_EQ(half->InstanceCount(), 0u);
    EXPECT_FLOAT_EQ(audio.PullFloat(BLOCK)[0], 0.8f) << "the source plays on the main bus";
}

TEST(AudioBus, OneStructInTwoSlotsHasAnInstanceEachAndForgetsThemAtItsEnd)
{
    AudioEngineFixture audio;
    auto delay = AudioEffectStruct_Create(AUDIO_EFFECT_DELAY);
    AudioBus* main = audio.registry.MainBus();
    main->SetEffect(0, delay.get());
    main->SetEffect(3, delay.get());
    EXPECT_EQ(delay->InstanceCount(), 2u);
    main->SetEffect(3, nullptr);
    EXPECT_EQ(delay->InstanceCount(), 1u);
    main->SetEffect(9, delay.get());
    EXPECT_EQ(delay->InstanceCount(), 1u) << "an index above 7 does nothing";
    // The struct dies while slot 0 still holds it, so the slot has to be emptied for it; the pull
    // at the end mixes through that slot again.
    delay.reset();
    EXPECT_EQ(main->Effect(0), nullptr);
    audio.Pull16(BLOCK);
}

TEST(AudioBus, WithoutARegistryNothingMixesAndNothingFails)
{
    AudioEngineFixture audio;
    g_AudioBusRegistry = nullptr;
    // Filled with 7 so that a block left alone can be told from one overwritten with silence.
    std::vector<int16_t> block(2 * BLOCK, 7);
    audio.device.PullBlock(block.data(), BLOCK);
    EXPECT_EQ(block[0], 7);
}

}  // namespace
