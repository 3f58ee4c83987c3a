#pragma once
// Test fixture: a current context on a null device (16-bit stereo at 48000 Hz unless told otherwise),
// the bus registry, and a fake runtime clock the test moves; the device is driven by pulling blocks.

#include <cstdint>
#include <vector>

#include "Files/Sound/AudioBus.h"
#include "Files/Sound/Mixer.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "Host/Timing.h"

class AudioEngineFixture {
public:
    explicit AudioEngineFixture(int32_t format = AL_FORMAT_STEREO16)
    {
        s_now = 1000000;
        Timing_SetClock(&s_clock);
        device.format = format;
        ALCdevice_SetupSpeakers(&device);
        context = ALCcontext::Create(&device);
        alcMakeContextCurrent(context);
        g_AudioBusRegistry = &registry;
        LastMixTime = 0;
        g_AudioLastTickTime = 0;
        alGetError();
    }
    ~AudioEngineFixture()
    {
        g_AudioBusRegistry = nullptr;
        alcMakeContextCurrent(nullptr);
        ALCcontext::Destroy(context);
        Timing_SetClock(nullptr);
        LastMixTime = 0;
        alGetError();
    }
    AudioEngineFixture(const AudioEngineFixture&) = delete;
    AudioEngineFixture& operator=(const AudioEngineFixture&) = delete;

    // Timing_Time reads this many microseconds from now on.
    static void SetNow(int64_t microseconds) { s_now = 1000000 + microseconds; }

    // Mixes one block of 16-bit frames and moves the sources on.
    std::vector<int16_t> Pull16(uint32_t frames)
    {
        std::vector<int16_t> block(static_cast<size_t>(frames) * device.Channels());
        device.PullBlock(block.data(), frames);
        return block;
    }
    std::vector<float> PullFloat(uint32_t frames)
    {
        std::vector<float> block(static_cast<size_t>(frames) * device.Channels());
        device.PullBlock(block.data(), frames);
        return block;
    }

    // A playing source over a new buffer of the given PCM bytes (kept alive by the caller).
    uint32_t PlayBuffer(int32_t format, const void* data, int32_t size, int32_t frequency, bool nonPositional = true)
    {
        uint32_t buffer = 0, source = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, format, data, size, frequency);
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
        alSourcei(source, AL_NON_POSITIONAL, nonPositional ? 1 : 0);
        alSourcePlay(source);
        return source;
    }

    ALCdevice_null device;
    ALCcontext* context = nullptr;
    AudioBusRegistry registry;

private:
    static inline int64_t s_now = 0;
    static int64_t Now() { return s_now; }
    static void Wait(int64_t) { }
    static inline const TimingClock s_clock{&Now, &Wait};
};
