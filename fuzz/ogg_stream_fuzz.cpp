// An Ogg Vorbis file played through the Ogg player as a game hands it over: as a stream from its file
// (audio_create_stream), as a compressed sound in memory, and as the two members of a sync group, the
// decoders driven from the main thread's update. Byte 0: bit 0 looping, bit 1 a seek while playing,
// bit 2 loop points, bits 3-7 where they lie; the rest is the file. Whatever the bytes, the voices play
// or end, the mix stays finite and bounded, and the shutdown stops every decoder.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/Sound/AudioBus.h"
#include "Files/Sound/Audio_OggPlayer.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_Stream.h"
#include "Files/Sound/Audio_System.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzSandbox.h"
#include "Host/Timing.h"

namespace {

// Each update runs 16 ms after the last, so every one of them polls the decoders.
int64_t g_now = 0;
int64_t Now() { return g_now; }
void NoWait(int64_t) { }
const TimingClock CLOCK{&Now, &NoWait};

void MixAndCheck(ALCdevice_null& device)
{
    std::vector<float> block(2 * 1024);
    device.PullBlock(block.data(), 1024);
    for (float sample : block)
        FuzzCheck(std::isfinite(sample) && std::fabs(sample) <= 4.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        FuzzQuiet_Start();
        FuzzSandbox_Start();
        Timing_SetClock(&CLOCK);
        Ogg_Player().SetThreadsAllowed(false);
        return true;
    }();
    (void)started;
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const bool loop = (flags & 1) != 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    FuzzSandbox_WriteInput(FuzzArea::Bundle, "input.ogg", bytes.data(), bytes.size());

    AudioBusRegistry registry;
    g_AudioBusRegistry = &registry;
    ALCdevice_null device;
    device.format = AL_FORMAT_STEREO_FLOAT32;
    ALCdevice_SetupSpeakers(&device);
    ALCcontext* context = ALCcontext::Create(&device);
    alcMakeContextCurrent(context);
    Audio_SetSwitches(true, false);
    Audio_Init();

    AudioState& state = Audio_State();
    state.sounds.SetLength(1);
    state.sounds[0] = new cAudio_Sound();
    state.sounds[0]->compressed = 1;
    state.sounds[0]->compressedData = bytes.data();
    state.sounds[0]->compressedLength = static_cast<uint32_t>(bytes.size());
    const int32_t stream = Audio_CreateStream("input.ogg");
    if ((flags & 4) != 0) {
        Audio_SetLoopStart(0, (flags >> 3) * 0.01);
        Audio_SetLoopEnd(0, (flags >> 3) * 0.02 + 0.01);
    }
    const int32_t memoryVoice = SoundPlayParams(0, 1.0f, loop).Play();
    SoundPlayParams(stream, 1.0f, loop).Play();
    const int32_t group = Audio_CreateSyncGroup(loop);
    Audio_PlayInSyncGroup(group, 0);
    Audio_PlayInSyncGroup(group, stream);
    Audio_StartSyncGroup(group);
    for (int pass = 0; pass < 12; ++pass) {
        g_now += 16000;
        Audio_Tick();
        if (pass == 3 && (flags & 2) != 0)
            Audio_SetTrackPosition(memoryVoice, static_cast<float>(flags >> 3) * 0.05f);
        Audio_GetTrackPosition(memoryVoice);
        Audio_GetSyncGroupTrackPosition(group);
        MixAndCheck(device);
    }
    Audio_Shutdown();
    alcMakeContextCurrent(nullptr);
    ALCcontext::Destroy(context);
    g_AudioBusRegistry = nullptr;
    return 0;
}
