// The widgets' costs in the editor: opening the File menu, its twelve entries rendered (goal: 8 ms),
// clearing the module widgets and making twenty new buttons (goal: 50 ms), and an idle frame's Steps
// and Draws of forty buttons (goal: 2 ms). The menu and the twenty buttons run on the null window
// system and on SDL's offscreen GL device, where each button's frames are cut from GPU surfaces.
#include <benchmark/benchmark.h>

#include <vector>

#include "EditorRun.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/Ui.h"

namespace {

using bench::RunEditor;

constexpr int REGULAR = 8, FILE_MENU = 0;

void Run(benchmark::State& state, const std::function<void()>& step, bool drawn = false)
{
    if (!RunEditor(step, drawn))
        state.SkipWithError("the editor did not start");
}

krl::Value FileTitle()
{
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value button = krl::instance_find(qor::object::obj_button, n);
        if (button.Member("type") == FILE_MENU && button.Member("text").Text() == "File")
            return button;
    }
    return krl::Value();
}

void OpenFileMenu(benchmark::State& state, bool drawn)
{
    Run(
        state,
        [&] {
            const krl::Value title = FileTitle();
            for (auto _ : state) {
                krl::With(title, [] { krl::CallScript(BtScrCreateDropDown); });
                state.PauseTiming();
                krl::CallScript(FinishDropDown);
                // The entries go at the end of the step; their sprites go at once, so that the
                // iterations of one step do not pile them up.
                for (int n = krl::instance_number(qor::object::obj_button).Int() - 1; n >= 0; --n) {
                    const krl::Value entry = krl::instance_find(qor::object::obj_button, n);
                    if (entry.Member("type") == 3 && krl::sprite_exists(entry.Member("sprite_index")).Truthy()) {
                        krl::sprite_delete(entry.Member("sprite_index"));
                        entry.SetMember("sprite_index", -1);
                    }
                }
                state.ResumeTiming();
            }
        },
        drawn);
}
void OpenFileMenuNull(benchmark::State& state) { OpenFileMenu(state, false); }
void OpenFileMenuGl(benchmark::State& state) { OpenFileMenu(state, true); }
BENCHMARK(OpenFileMenuNull)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenFileMenuGl)->Unit(benchmark::kMillisecond);

void MakeButtons(int count)
{
    const krl::Value inert = krl::asset_get_index("BtScrDefault");
    for (int n = 0; n < count; ++n)
        krl::CallScript(CreateButton, 100 + (n % 5) * 60, 60 + (n / 5) * 14, 56, "Button", inert, REGULAR);
}

void ClearAndMakeTwenty(benchmark::State& state, bool drawn)
{
    Run(
        state,
        [&] {
            for (auto _ : state) {
                krl::CallScript(ClearBtns);
                MakeButtons(20);
            }
        },
        drawn);
}
void ClearAndMakeTwentyNull(benchmark::State& state) { ClearAndMakeTwenty(state, false); }
void ClearAndMakeTwentyGl(benchmark::State& state) { ClearAndMakeTwenty(state, true); }
BENCHMARK(ClearAndMakeTwentyNull)->Unit(benchmark::kMillisecond);
BENCHMARK(ClearAndMakeTwentyGl)->Unit(benchmark::kMillisecond);

void IdleFrameOfForty(benchmark::State& state)
{
    Run(state, [&] {
        MakeButtons(40);
        std::vector<krl::Value> buttons;
        for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n)
            buttons.push_back(krl::instance_find(qor::object::obj_button, n));
        const krl::Value surface = krl::surface_create(640, 360);
        krl::surface_set_target(surface);
        for (auto _ : state) {
            for (const krl::Value& button : buttons)
                krl::With(button, [] {
                    krl::CallScript(ButtonStep);
                    krl::CallScript(ButtonDraw);
                });
        }
        krl::surface_reset_target();
        krl::surface_free(surface);
        state.counters["buttons"] = static_cast<double>(buttons.size());
    });
}
BENCHMARK(IdleFrameOfForty)->Unit(benchmark::kMicrosecond);

}  // namespace
