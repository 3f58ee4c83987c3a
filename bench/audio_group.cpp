// Loading an audio group beside the frames: the longest frame from the one that starts the load to
// the one that sees it loaded (goal: at most 1 ms), for a group file of 16 WAVE sounds of two seconds
// of 48 kHz stereo and 8 Ogg sounds of the same length decoded at load (about 13 MB). Each iteration
// is one load; its time is its longest frame. On a shared host a frame is now and then taken off its
// core for milliseconds: the longest frame's own processor time and its waits tell such a frame from
// one that worked or waited for a lock that long.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/Debug/Console.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/Sandbox.h"
#include "Files/Sound/AudioGroup.h"
#include "Files/Sound/AudioSamples_test.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_System.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "SoundChunk.h"
#include "ThreadClock.h"

namespace {

constexpr int RATE = 48000, SECONDS = 2, WAVES = 16, OGGS = 8;
constexpr int32_t GROUP = 1;
constexpr uint8_t DECODED_AT_LOAD = 1;

// The group's file in a temporary program folder, and its sounds among the assets.
void SetUpGroup(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    Sandbox_State().programFolder = folder.string() + "/";
    const std::vector<int16_t> tone = MakeTone16(SECONDS * RATE, 2, RATE);
    const std::vector<uint8_t> wave = MakeWav({1, 2, RATE, 16}, BytesOf(tone));
    const std::vector<uint8_t> ogg = EncodeOgg(tone, 2, RATE);
    std::vector<std::vector<uint8_t>> entries;
    AudioState& audio = Audio_State();
    audio.sounds.SetLength(WAVES + OGGS);
    for (int index = 0; index < WAVES + OGGS; ++index) {
        entries.push_back(index < WAVES ? wave : ogg);
        cAudio_Sound* sound = new cAudio_Sound();
        sound->audioGroup = GROUP;
        sound->audioIndex = index;
        sound->decodeAtLoad = index < WAVES ? 0 : DECODED_AT_LOAD;
        audio.sounds[static_cast<size_t>(index)] = sound;
    }
    AudioGroup_Create(GROUP + 1);
    AudioGroup_AssignSounds();
    gamedata::GameDataWriter writer;
    gamedata::AddAudioChunk(writer, entries);
    const std::vector<uint8_t> file = writer.Write()->bytes;
    std::ofstream(folder / "audiogroup1.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

void BM_AudioGroupLoadLongestFrame(benchmark::State& state)
{
    using bench::ThreadClock;
    DS_InitLock();
    DummyConsole quiet;
    tagIConsole* const debug = DebugConsole;
    DebugConsole = &quiet;
    ALCdevice_null device;
    ALCdevice_SetupSpeakers(&device);
    ALCcontext* context = ALCcontext::Create(&device);
    alcMakeContextCurrent(context);
    Audio_SetSwitches(true, false);
    Audio_Init();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "krl_bench_audio_group";
    SetUpGroup(folder);
    double longest = 0, longestWork = 0, startingLongest = 0;
    long longestWaits = 0;
    for (auto _ : state) {
        // A frame: the first starts the load, each ticks the audio; frames start 1/60 s apart, as the
        // main loop's do, so the loader has the processor between them.
        double frameLongest = 0;
        bool starting = true;
        auto next = std::chrono::steady_clock::now();
        do {
            std::this_thread::sleep_until(next);
            next += bench::FRAME_PERIOD;
            const ThreadClock before = ThreadClock::Now();
            if (starting && !AudioGroup_StartLoad(GROUP))
                break;
            Audio_Tick();
            const ThreadClock after = ThreadClock::Now();
            if (starting)
                startingLongest = std::max(startingLongest, after.wall - before.wall);
            starting = false;
            frameLongest = std::max(frameLongest, after.wall - before.wall);
            if (frameLongest > longest) {
                longest = frameLongest;
                longestWork = after.cpu - before.cpu;
                longestWaits = after.waits - before.waits;
            }
        } while (!AudioGroup_IsLoaded(GROUP));
        if (starting) {
            state.SkipWithError("the group did not start loading");
            break;
        }
        state.SetIterationTime(frameLongest);
        state.PauseTiming();
        // The loaded event is not what is measured.
        Async_ProcessRequests([](int) {});
        AudioGroup_Unload(GROUP);
        while (AudioGroup_Get(GROUP)->state != AUDIO_GROUP_UNLOADED)
            Audio_Tick();
        state.ResumeTiming();
    }
    // The longest frame's own processor time and the times it gave way on a lock, and the longest of
    // the frames that start the load.
    state.counters["longest_frame_ms"] = longest * 1000;
    state.counters["its_work_ms"] = longestWork * 1000;
    state.counters["its_lock_waits"] = static_cast<double>(longestWaits);
    state.counters["longest_starting_frame_ms"] = startingLongest * 1000;
    Audio_Shutdown();
    AudioGroup_DestroyAll();
    alcMakeContextCurrent(nullptr);
    ALCcontext::Destroy(context);
    std::filesystem::remove_all(folder);
    DebugConsole = debug;
}
BENCHMARK(BM_AudioGroupLoadLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
