// The device thread and the game thread share the context, the buses and the effects: run under the
// thread sanitizer, this finds any access that bypasses the locks or the posted parameters.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Files/Sound/AudioBus.h"
#include "Files/Sound/Effects/AudioEffectStruct.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "Host/Timing.h"

namespace {

// Each reading of the clock is 300 microseconds later: the null device mixes a 64-frame block every
// few passes and sleeps 1 ms between, so the game thread finds the locks free as often as busy.
std::atomic<int64_t> g_fastNow{0};
int64_t FastNow() { return g_fastNow.fetch_add(300, std::memory_order_relaxed); }
void NoWait(int64_t) { }
const TimingClock FAST_CLOCK{&FastNow, &NoWait};

TEST(AudioThreads, TheGameThreadChangesSourcesBusesAndEffectsWhileTheDeviceMixes)
{
    Timing_SetClock(&FAST_CLOCK);
    AudioBusRegistry registry;
    g_AudioBusRegistry = &registry;
    auto* device = new ALCdevice_null();
    ALCdevice_SetupSpeakers(device);
    device->blockFrames = 64;  // short blocks: the game thread waits little for the lock
    ALCcontext* context = ALCcontext::Create(device);
    alcMakeContextCurrent(context);

    const std::vector<int16_t> tone(4800, 1000);
    uint32_t buffer = 0, sources[4] = {};
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, tone.data(), 9600, 48000);
    alGenSources(4, sources);
    for (uint32_t source : sources) {
        alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
        alSourcei(source, AL_LOOPING, 1);
        alSourcePlay(source);
    }
    auto delay = AudioEffectStruct_Create(AUDIO_EFFECT_DELAY);
    AudioBus* bus = registry.CreateBus();
    int emitter = 0;
    registry.AttachEmitter(&emitter, nullptr, bus);
    alSourceSetBus(sources[0], bus);
    device->StartMixThread();

    // Wait for the device thread's first blocks: the looping source moves.
    float position = 0.0f;
    for (int tries = 0; tries < 1000000 && position == 0.0f; ++tries) {
        alGetSourcef(sources[1], AL_SAMPLE_OFFSET, &position);
        std::this_thread::yield();
    }
    EXPECT_NE(position, 0.0f);
    for (int round = 0; round < 100; ++round) {
        const uint32_t source = sources[round % 4];
        alSourcef(source, AL_GAIN, static_cast<float>(round % 10) / 10.0f);
        alSource3f(source, AL_POSITION, static_cast<float>(round % 7), 0.0f, -2.0f);
        if (round % 5 == 0) {
            alSourceStop(source);
            alSourcePlay(source);
        }
        delay->SetParam(3, static_cast<float>(round % 3) / 3.0f);
        bus->gain.SetGain(static_cast<float>(round % 4) / 4.0f);
        bus->bypass = round % 2 == 0;
        if (round % 50 == 0) {
            registry.MainBus()->SetEffect(round % AUDIO_BUS_SLOTS, delay.get());
            bus->SetEffect(1, round % 100 == 0 ? delay.get() : nullptr);
        }
        std::this_thread::yield();
    }
    alcCloseDevice(device);
    delay.reset();
    registry.RemoveBus(bus);
    delete bus;
    alcMakeContextCurrent(nullptr);
    ALCcontext::Destroy(context);
    g_AudioBusRegistry = nullptr;
    Timing_SetClock(nullptr);
}

}  // namespace
