// Sound data as a game's files hand it to the source layer: a header (format, rate, pitch, loop
// points, looping, position) and PCM bytes, played through the mixer for a few blocks with a reverb
// and a filter on the main bus. Whatever the bytes, every output sample is a finite float of a bounded size
// , and nothing reads outside the bytes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Sound/AudioBus.h"
#include "Files/Sound/Effects/AudioEffectStruct.h"
#include "Files/Sound/Mixer.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"

namespace {

struct Header {
    uint8_t format;
    uint8_t looping;
    int32_t rate;
    float pitch;
    float gain;
    double loopStart;
    double loopEnd;
    float offset;
};

constexpr int32_t FORMATS[] = {AL_FORMAT_MONO8, AL_FORMAT_MONO16, AL_FORMAT_STEREO8, AL_FORMAT_STEREO16,
    AL_FORMAT_MONO_FLOAT32, AL_FORMAT_STEREO_FLOAT32, AL_FORMAT_MONO_DOUBLE_EXT, AL_FORMAT_QUAD16};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzQuiet_Start();
    Header header;
    if (size < sizeof(header))
        return 0;
    std::memcpy(&header, data, sizeof(header));
    const std::vector<uint8_t> pcm(data + sizeof(header), data + size);

    AudioBusRegistry registry;
    g_AudioBusRegistry = &registry;
    ALCdevice_null device;
    device.format = AL_FORMAT_STEREO_FLOAT32;
    ALCdevice_SetupSpeakers(&device);
    ALCcontext* context = ALCcontext::Create(&device);
    alcMakeContextCurrent(context);
    auto reverb = AudioEffectStruct_Create(AUDIO_EFFECT_REVERB1);
    auto filter = AudioEffectStruct_Create(AUDIO_EFFECT_HPF2);
    registry.MainBus()->SetEffect(0, reverb.get());
    registry.MainBus()->SetEffect(1, filter.get());

    uint32_t buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, FORMATS[header.format % 8], pcm.data(), static_cast<int32_t>(pcm.size()), header.rate);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    alSourcei(source, AL_LOOPING, header.looping & 1);
    alSourced(source, AL_LOOP_START_OFFSET, header.loopStart);
    alSourced(source, AL_LOOP_END_OFFSET, header.loopEnd);
    alSourcef(source, AL_PITCH, header.pitch);
    alSourcef(source, AL_GAIN, header.gain);
    alSourcef(source, AL_SEC_OFFSET, header.offset);
    alSourcePlay(source);

    std::vector<float> block(2 * 512);
    for (int pass = 0; pass < 4; ++pass) {
        device.PullBlock(block.data(), 512);
        // The source's gain is at most its maximum gain 1; the effects on the bus may add a little.
        for (float sample : block)
            FuzzCheck(std::isfinite(sample) && std::fabs(sample) <= 4.0f);
    }
    registry.MainBus()->SetEffect(0, nullptr);
    registry.MainBus()->SetEffect(1, nullptr);
    alcMakeContextCurrent(nullptr);
    ALCcontext::Destroy(context);
    g_AudioBusRegistry = nullptr;
    return 0;
}
