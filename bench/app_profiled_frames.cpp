// A frame of the editor's game with the profiler on ("-profiledump", every engine marker, code unit
// and interpreted built-in timed) against the same frame without it, both on the null window system
// with the frames back to back. Goal: a profiled frame within 1.1x of an unprofiled one (measured
// 187 us against 183 us, 1.02x).
#include <benchmark/benchmark.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "EditorRun.h"
#include "harness/InProcess.h"

namespace {

// The editor settles its window and its first screens in these.
constexpr int WARM_UP_FRAMES = 30;

void RunFrames(benchmark::State& state, std::vector<std::string> arguments)
{
    bench::UseBenchFolders();
    arguments.insert(arguments.begin(), {"-game", VORNALT_PROBE_GAME_DATA, "-noerrors"});
    bool measured = false;
    qor::probe::RunInProcess(arguments, INT_MAX,
        [&](int frame) {
            if (frame < WARM_UP_FRAMES)
                return true;
            measured = true;
            return state.KeepRunning();
        },
        {.listsCalls = false});
    if (!measured)
        state.SkipWithError("the editor did not start");
}

void BM_EditorFrame(benchmark::State& state) { RunFrames(state, {}); }
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_EditorFrameProfiled(benchmark::State& state)
{
    const std::filesystem::path dump = std::filesystem::temp_directory_path() / "vornalt-bench-profile.txt";
    RunFrames(state, {"-profiledump", dump.string(), "0"});
    std::filesystem::remove(dump);
}
BENCHMARK(BM_EditorFrameProfiled)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
