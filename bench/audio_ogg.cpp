// Ogg sounds decoded when they are prepared. Goal: DecompressOgg takes at most 1.2 x what
// libvorbisfile alone needs to decode the same file from memory.

#include <benchmark/benchmark.h>

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <vector>

#include "Files/Sound/AudioBus.h"
#include "Files/Sound/AudioSamples_test.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_Sound.h"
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

}  // namespace
