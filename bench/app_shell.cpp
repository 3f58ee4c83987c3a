// The editor's own costs: its start-up, from the program's entry to the first frame after the
// start-up chain (goal: 250 ms), and a read and write of a controller variable of the real
// controller `g` through its accessors against a plain C++ member. Both run the editor on the
// harness's game data, with the null window system and a temporary save area.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Files/IO/Sandbox.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Window.h"
#include "harness/Probe.h"
#include "platform/null/null_window_system.h"
#include "shell/Controller.h"

namespace {

// Runs the editor and ends it in the first frame, after `step` ran in that frame; false when the
// editor did not start.
bool RunEditor(const std::function<void()>& step)
{
    static const std::string saveFolder = [] {
        const std::filesystem::path folder
            = std::filesystem::temp_directory_path() / ("vornalt-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        return folder.string() + "/";
    }();
    Sandbox_State().saveFolder = saveFolder;
    // The game data is read from the program's folder.
    Sandbox_State().programFolder = std::filesystem::path(VORNALT_PROBE_GAME_DATA).parent_path().string() + "/";
    bool ended = false;
    qor::probe::SetStep([&] {
        if (ended)
            return;
        ended = true;
        step();
        krl::game_end(0);
    });
    std::vector<std::string> line = {"vornalt", "-game", VORNALT_PROBE_GAME_DATA, "-noerrors"};
    std::vector<char*> argv;
    for (std::string& argument : line)
        argv.push_back(argument.data());
    platform::NullWindowSystem system;
    Window_SetSystem(&system);
    WinMain(static_cast<int>(argv.size()), argv.data());
    Window_SetSystem(nullptr);
    qor::probe::SetStep(nullptr);
    return ended;
}

void StartUpToTheFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> elapsed{};
        if (!RunEditor([&] { elapsed = std::chrono::steady_clock::now() - start; })) {
            state.SkipWithError("the editor did not start");
            break;
        }
        state.SetIterationTime(elapsed.count());
    }
}
BENCHMARK(StartUpToTheFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void ControllerVariableReadAndWrite(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        for (auto _ : state) {
            g.set_pensize(g.pensize() + 1);
            benchmark::ClobberMemory();
        }
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(ControllerVariableReadAndWrite);

void PlainMemberReadAndWrite(benchmark::State& state)
{
    struct {
        double pensize = 1;
    } controller;
    for (auto _ : state) {
        controller.pensize = controller.pensize + 1;
        benchmark::DoNotOptimize(controller);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainMemberReadAndWrite);

}  // namespace
