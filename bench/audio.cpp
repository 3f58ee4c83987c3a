// The audio engine's cost on one core. Goals: mixing 64 resampled voices at 48000 Hz stereo takes at
// most 3 % of a core (the cost of a block x blocks a second), and 16 to 256 such voices (the argument)
// at most twice a plain loop that resamples and pans the same voices into a float block and converts
// it; each effect on a bus at most 0.5 %, and a started source is heard in the first block mixed after
// the play call (at most 2 device periods).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Sound/AudioBus.h"
#include "Files/Sound/Effects/AudioEffectStruct.h"
#include "Files/Sound/Mixer.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

constexpr uint32_t BLOCK = 1600;
constexpr double BLOCKS_PER_SECOND = 48000.0 / BLOCK;

// A context on a 16-bit stereo null device with the bus registry, for one benchmark.
struct Engine {
    Engine()
    {
        ALCdevice_SetupSpeakers(&device);
        context = ALCcontext::Create(&device);
        alcMakeContextCurrent(context);
        g_AudioBusRegistry = &registry;
    }
    ~Engine()
    {
        g_AudioBusRegistry = nullptr;
        alcMakeContextCurrent(nullptr);
        ALCcontext::Destroy(context);
    }
    ALCdevice_null device;
    ALCcontext* context;
    AudioBusRegistry registry;
};

void ReportCoreShare(benchmark::State& state)
{
    // Seconds of a block x blocks a second x 100: the time over (iterations / (blocks a second x 100)).
    state.counters["core_percent"]
        = benchmark::Counter(static_cast<double>(state.iterations()) / (BLOCKS_PER_SECOND * 100.0),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A looping tone of one second at 44100 Hz, 16-bit mono.
std::vector<int16_t> Tone()
{
    std::vector<int16_t> tone(44100 * 2);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(12000.0 * std::sin(static_cast<double>(i) * 0.05));
    return tone;
}

// Voice i's pitch: from 0.75 up, each a little higher.
float PitchOf(size_t voice, size_t voices) { return 0.75f + static_cast<float>(voice) / static_cast<float>(voices); }

void MixResampledVoices(benchmark::State& state, size_t voices)
{
    Engine engine;
    const std::vector<int16_t> tone = Tone();
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, tone.data(), static_cast<int32_t>(tone.size() * 2), 44100);
    std::vector<uint32_t> sources(voices);
    alGenSources(static_cast<int>(voices), sources.data());
    for (size_t i = 0; i < sources.size(); ++i) {
        alSourcei(sources[i], AL_BUFFER, static_cast<int32_t>(buffer));
        alSourcei(sources[i], AL_LOOPING, 1);
        alSourcef(sources[i], AL_PITCH, PitchOf(i, voices));
        alSourcef(sources[i], AL_GAIN, 0.02f);
        alSource3f(sources[i], AL_POSITION, static_cast<float>(i % 8) - 4.0f, 0.0f, -3.0f);
        alSourcePlay(sources[i]);
    }
    std::vector<int16_t> out(BLOCK * 2);
    for (auto _ : state) {
        engine.device.PullBlock(out.data(), BLOCK);
        benchmark::DoNotOptimize(out.data());
    }
    ReportCoreShare(state);
}

void BM_Mix64ResampledVoices(benchmark::State& state) { MixResampledVoices(state, 64); }
BENCHMARK(BM_Mix64ResampledVoices);

void BM_MixResampledVoices(benchmark::State& state) { MixResampledVoices(state, static_cast<size_t>(state.range(0))); }
BENCHMARK(BM_MixResampledVoices)->Arg(16)->Arg(64)->Arg(256);

// The anchor: the same voices resampled by linear interpolation at a 14-bit fixed-point step, each
// weighted into both channels of a float block, which is then converted to 16-bit samples.
void BM_PlainFloatLoop(benchmark::State& state)
{
    const size_t voices = static_cast<size_t>(state.range(0));
    const std::vector<int16_t> tone = Tone();
    const uint64_t length = tone.size();
    std::vector<uint64_t> positions(voices, 0);
    std::vector<uint32_t> steps(voices);
    for (size_t i = 0; i < voices; ++i)
        steps[i] = static_cast<uint32_t>(PitchOf(i, voices) * 44100.0f / 48000.0f * 16384.0f);
    std::vector<float> mix(BLOCK * 2);
    std::vector<int16_t> out(BLOCK * 2);
    for (auto _ : state) {
        std::fill(mix.begin(), mix.end(), 0.0f);
        for (size_t voice = 0; voice < voices; ++voice) {
            const float left = 0.01f + 0.001f * static_cast<float>(voice % 8), right = 0.02f - left;
            uint64_t at = positions[voice];
            for (uint32_t frame = 0; frame < BLOCK; ++frame) {
                const uint64_t whole = at >> 14;
                const float t = static_cast<float>(at & 0x3FFF) / 16384.0f;
                const float a = static_cast<float>(tone[whole]) / 32768.0f;
                const float b = static_cast<float>(tone[whole + 1 < length ? whole + 1 : 0]) / 32768.0f;
                const float sample = a + (b - a) * t;
                mix[2 * frame] += left * sample;
                mix[2 * frame + 1] += right * sample;
                at += steps[voice];
                if ((at >> 14) >= length)
                    at -= length << 14;
            }
            positions[voice] = at;
        }
        for (size_t i = 0; i < mix.size(); ++i)
            out[i] = static_cast<int16_t>(std::clamp(mix[i] * 32768.0f, -32768.0f, 32767.0f));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainFloatLoop)->Arg(16)->Arg(64)->Arg(256);

void BM_EffectOnABus(benchmark::State& state)
{
    Engine engine;
    auto effect = AudioEffectStruct_Create(static_cast<int>(state.range(0)));
    AudioBus* bus = engine.registry.MainBus();
    bus->SetEffect(0, effect.get());
    std::vector<float> block(BLOCK * 2);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<float>(std::sin(static_cast<double>(i) * 0.01));
    for (auto _ : state) {
        bus->slots[0].instance->Process(block.data(), 2, BLOCK);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel(AudioEffect_ParamTable(static_cast<int>(state.range(0))).rows[1].name);
    ReportCoreShare(state);
}
BENCHMARK(BM_EffectOnABus)->DenseRange(0, AUDIO_EFFECT_TYPE_COUNT - 1);

// Device periods from a play call to the first block that holds the source.
void BM_PlayToFirstMixedBlock(benchmark::State& state)
{
    Engine engine;
    const std::vector<int16_t> dc(BLOCK * 4, 8000);
    uint32_t buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, dc.data(), static_cast<int32_t>(dc.size() * 2), 48000);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    std::vector<int16_t> out(BLOCK * 2);
    int64_t periods = 0;
    for (auto _ : state) {
        alSourceStop(source);
        alSourcef(source, AL_SAMPLE_OFFSET, 0.0f);
        engine.device.PullBlock(out.data(), BLOCK);
        alSourcePlay(source);
        int blocks = 0;
        do {
            engine.device.PullBlock(out.data(), BLOCK);
            ++blocks;
        } while (out[2 * (BLOCK - 1)] == 0 && blocks < 8);
        periods += blocks;
    }
    state.counters["periods"] = static_cast<double>(periods) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayToFirstMixedBlock);

}  // namespace
