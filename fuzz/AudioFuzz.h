#pragma once
// The audio targets' engine: a bus registry and a context on the null device, current while the
// object lives; and the check of a few mixed blocks (finite and bounded whatever the sounds).

#include <cmath>
#include <vector>

#include "Files/Sound/AudioBus.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "FuzzCheck.h"

class AudioFuzzEngine {
public:
    AudioFuzzEngine()
    {
        g_AudioBusRegistry = &m_registry;
        m_device.format = AL_FORMAT_STEREO_FLOAT32;
        ALCdevice_SetupSpeakers(&m_device);
        m_context = ALCcontext::Create(&m_device);
        alcMakeContextCurrent(m_context);
    }

    ~AudioFuzzEngine()
    {
        alcMakeContextCurrent(nullptr);
        ALCcontext::Destroy(m_context);
        g_AudioBusRegistry = nullptr;
    }

    AudioFuzzEngine(const AudioFuzzEngine&) = delete;
    AudioFuzzEngine& operator=(const AudioFuzzEngine&) = delete;

    void MixAndCheck()
    {
        std::vector<float> block(2 * 512);
        for (int pass = 0; pass < 3; ++pass) {
            m_device.PullBlock(block.data(), 512);
            for (float sample : block)
                FuzzCheck(std::isfinite(sample) && std::fabs(sample) <= 4.0f);
        }
    }

private:
    AudioBusRegistry m_registry;
    ALCdevice_null m_device;
    ALCcontext* m_context = nullptr;
};
