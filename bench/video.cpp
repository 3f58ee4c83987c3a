// A 1280 x 720, 30 fps VP8 video played as a game plays one: the player's update and video_draw
// (the frame copied and uploaded into its surface on OpenGL, Mesa in software) once every 1/60 s,
// until the video's end. Goal: what the process spends beyond gst-launch-1.0 decoding the same file to
// a fake sink (in time, as playback does) is at most 20 % of a core.
//
// Each game frame ends with a present, as the game's does.
//
// Counters: core_percent (this process, all its threads: decoding, YUY2 conversion, copy, upload),
// gst_launch_core_percent (the same file decoded by gst-launch-1.0), beyond_percent (their
// difference), and the longest and mean time of one frame's update and draw on the game thread.
// BM_ConvertYuy2Frame: the conversion of one 1280 x 720 frame alone.

#include <benchmark/benchmark.h>
#include <gst/gst.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GraphicsSetUp.h"
#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/DS/DS_Tables.h"
#include "Files/IO/Async_Request.h"
#include "Files/Platform/Platform_Video.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/AudioServices.h"
#include "Files/Video/Video_Convert.h"
#include "Files/Video/Video_Player.h"
#include "platform/sdl/sdl_window_system.h"

extern char** environ;

namespace {

constexpr int SECONDS = 5;

// Moving colour bars with a tone, encoded once.
const std::string& VideoFile()
{
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "vornalt_bench_720p.webm").string();
        gst_init(nullptr, nullptr);
        const std::string description = "videotestsrc num-buffers=" + std::to_string(SECONDS * 30)
            + " pattern=smpte horizontal-speed=6 ! video/x-raw,width=1280,height=720,framerate=30/1"
              " ! vp8enc deadline=1 cpu-used=8 target-bitrate=4000000 ! webmmux name=mux ! filesink location="
            + file + " audiotestsrc num-buffers=" + std::to_string(SECONDS * 44100 / 1024)
            + " ! audio/x-raw,rate=44100,channels=2 ! vorbisenc ! mux.";
        GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(pipeline);
        GstMessage* done = gst_bus_timed_pop_filtered(
            bus, 120 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (done != nullptr)
            gst_message_unref(done);
        gst_object_unref(bus);
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return file;
    }();
    return path;
}

double CpuSeconds(const rusage& usage)
{
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// gst-launch-1.0 playing the file to fake sinks in time: its CPU seconds and its wall seconds.
std::pair<double, double> GstLaunchAlone()
{
    const std::string uri = "uri=file://" + VideoFile();
    const char* arguments[] = {"gst-launch-1.0", "-q", "playbin", uri.c_str(), "video-sink=fakesink sync=true",
        "audio-sink=fakesink sync=true", nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, "gst-launch-1.0", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        return {0, 0};
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {CpuSeconds(usage), std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

void BM_Video720p(benchmark::State& state)
{
    bench::GraphicsSetUp<platform::sdl::SdlWindowSystem> graphics;
    if (!graphics.Ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    DS_InitLock();
    Buffer_InitFunctions();
    const AudioServices saved = g_AudioServices;
    AudioServices_Install();
    const std::string file = VideoFile();
    for (auto _ : state) {
        const auto [launchCpu, launchWall] = GstLaunchAlone();
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        builtin_calls::Call(F_VideoOpen, {builtin_calls::Text(file)});
        double longest = 0, total = 0;
        int frames = 0;
        auto next = start;
        while (Video_IsClosed() == 0.0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(3 * SECONDS)) {
            const auto frameStart = std::chrono::steady_clock::now();
            g_AudioServices.updateVideo();
            Async_ProcessRequests([](int) {});
            builtin_calls::Call(F_VideoDraw);
            End_Frame(true);
            Start_Frame();
            const double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
            longest = std::max(longest, spent);
            total += spent;
            ++frames;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double own = 100 * (CpuSeconds(after) - CpuSeconds(before)) / wall;
        const double launch = launchWall > 0 ? 100 * launchCpu / launchWall : 0;
        state.counters["core_percent"] = own;
        state.counters["gst_launch_core_percent"] = launch;
        state.counters["beyond_percent"] = own - launch;
        state.counters["frame_longest_ms"] = longest;
        state.counters["frame_mean_ms"] = frames > 0 ? total / frames : 0;
        Video_Shutdown();
        Async_ProcessRequests([](int) {});
    }
    builtin_calls::Call(F_VideoDraw);
    g_AudioServices = saved;
}
BENCHMARK(BM_Video720p)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The YUY2 to RGBA conversion of one 1280 x 720 frame, as a streaming thread makes it.
void BM_ConvertYuy2Frame(benchmark::State& state)
{
    std::vector<uint8_t> sample(1280 * 720 * 2);
    for (size_t i = 0; i < sample.size(); ++i)
        sample[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> frame(1280 * 720 * 4);
    for (auto _ : state) {
        Video_ConvertYuy2(sample.data(), sample.size(), 1280, 720, 2560, frame.data());
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_ConvertYuy2Frame)->Unit(benchmark::kMillisecond);

}  // namespace
