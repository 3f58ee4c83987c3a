// Ogg sounds decoded when they are prepared, and streamed while they play. Goals: DecompressOgg takes
// at most 1.2 x what libvorbisfile alone needs to decode the same file from memory; 32 streamed voices
// decode in at most 15 % of one core.

#include <benchmark/benchmark.h>

#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "Files/Sound/AudioBus.h"
#include "Files/Sound/AudioSamples_test.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_OggPlayer.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_System.h"
#include "Files/Sound/Audio_Voice.h"
#include "Host/Timing.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

constexpr int RATE = 48000;

// Ten seconds of a stereo tone, encoded once.
const std::vector<uint8_t>& TenSeconds()
{
    static const std::vector<uint8_t> file = EncodeOgg(MakeTone16(10 * RATE, 2, RATE), 2, RATE);
    return file;
}

void BM_DecompressOgg(benchmark::State& state)
{
    ALCdevice_null device;
    ALCcontext* context = ALCcontext::Create(&device);
    alcMakeContextCurrent(context);
    cAudio_Sound sound;
    sound.compressedData = TenSeconds().data();
    sound.compressedLength = static_cast<uint32_t>(TenSeconds().size());
    for (auto _ : state) {
        uint32_t buffer = DecompressOgg(sound);
        alBufferSetOwnsData(buffer);
        alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    ALCcontext::Destroy(context);
}
BENCHMARK(BM_DecompressOgg)->Unit(benchmark::kMillisecond);

void BM_VorbisfileAlone(benchmark::State& state)
{
    std::vector<char> pcm(static_cast<size_t>(10 * RATE) * 4);
    for (auto _ : state) {
        FILE* stream = fmemopen(const_cast<uint8_t*>(TenSeconds().data()), TenSeconds().size(), "rb");
        OggVorbis_File decoder;
        ov_open(stream, &decoder, nullptr, 0);
        size_t read = 0;
        int section = 0;
        long got = 0;
        while (read < pcm.size()
            && (got = ov_read(&decoder, pcm.data() + read, static_cast<int>(pcm.size() - read), 0, 2, 1, &section)) > 0)
            read += static_cast<size_t>(got);
        ov_clear(&decoder);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_VorbisfileAlone)->Unit(benchmark::kMillisecond);

// The decoders' clock: each audio update runs 16 ms after the last.
int64_t g_now = 0;
int64_t Now() { return g_now; }
void NoWait(int64_t) { }
const TimingClock CLOCK{&Now, &NoWait};

// 32 looping voices of the stereo tone, streamed from memory; the decoders run from the main thread's
// update (polling), so the update's time is the decoding time. Each iteration is 16 ms of audio:
// core_share is the decoding time over the audio time (goal: at most 0.15).
void BM_StreamedVoices32(benchmark::State& state)
{
    Timing_SetClock(&CLOCK);
    Ogg_Player().SetThreadsAllowed(false);
    AudioBusRegistry registry;
    g_AudioBusRegistry = &registry;
    ALCdevice_null device;
    ALCdevice_SetupSpeakers(&device);
    ALCcontext* context = ALCcontext::Create(&device);
    alcMakeContextCurrent(context);
    Audio_SetSwitches(true, false);
    Audio_Init();
    AudioState& audio = Audio_State();
    audio.sounds.SetLength(1);
    audio.sounds[0] = new cAudio_Sound();
    audio.sounds[0]->compressed = 1;
    audio.sounds[0]->compressedData = TenSeconds().data();
    audio.sounds[0]->compressedLength = static_cast<uint32_t>(TenSeconds().size());
    for (int voice = 0; voice < 32; ++voice)
        SoundPlayParams(0, 1.0f, true).Play();
    std::vector<int16_t> block(static_cast<size_t>(768) * 2);
    std::chrono::steady_clock::duration decoding{};
    for (auto _ : state) {
        g_now += 16000;
        const auto start = std::chrono::steady_clock::now();
        Audio_Tick();
        decoding += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        device.PullBlock(block.data(), 768);
        state.ResumeTiming();
    }
    state.counters["core_share"]
        = std::chrono::duration<double>(decoding).count() / (static_cast<double>(state.iterations()) * 0.016);
    Audio_Shutdown();
    alcMakeContextCurrent(nullptr);
    ALCcontext::Destroy(context);
    g_AudioBusRegistry = nullptr;
    Timing_SetClock(nullptr);
}
BENCHMARK(BM_StreamedVoices32)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
