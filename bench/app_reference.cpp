// The reference picture's and the preferences popup's costs in the drawn editor: loading a
// 1024 x 1024 PNG as the picture (goal: 50 ms), a frame's draw of the picture over the canvas (goal:
// 2 ms for the frame), and the preferences popup from its command to its first drawn frame (goal:
// 50 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "EditorRun.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using bench::RunEditor;

constexpr int EV_DRAW = 8;

void Run(benchmark::State& state, const std::function<void()>& step)
{
    if (!RunEditor(step, true))
        state.SkipWithError("the editor did not start");
}

void SavePicture(const char* name, int size)
{
    const krl::Value picture = krl::CallScript(SurfaceCreate, size, size);
    krl::surface_set_target(picture);
    krl::draw_clear_alpha(0x336699, 1);
    krl::draw_set_colour(0xFFFFFF);
    for (int line = 0; line < size; line += 8)
        krl::draw_line(0, line, size, size - line);
    krl::surface_reset_target();
    krl::surface_save(picture, name);
    krl::CallScript(SurfaceFree, picture);
}

void LoadLargePicture(benchmark::State& state)
{
    Run(state, [&] {
        SavePicture("reference.png", 1024);
        for (auto _ : state) {
            if (!krl::CallScript(LoadRefFile, "reference.png").Truthy())
                state.SkipWithError("the picture did not load");
        }
    });
}
BENCHMARK(LoadLargePicture)->Unit(benchmark::kMillisecond);

void DrawPicture(benchmark::State& state)
{
    Run(state, [&] {
        SavePicture("reference.png", 1024);
        krl::CallScript(LoadRefFile, "reference.png");
        g.set_currentmodule(1);
        g.set_contextlayer(0);
        const krl::Value surface = krl::surface_create(1920, 1080);
        krl::surface_set_target(surface);
        for (auto _ : state)
            krl::CallScript(DrawRefImg);
        krl::draw_flush();
        krl::surface_reset_target();
        krl::surface_free(surface);
    });
}
BENCHMARK(DrawPicture)->Unit(benchmark::kMicrosecond);

// The popup's window and widgets, drawn once: the first frame the user sees.
void DrawPopup()
{
    for (const krl::Value object :
        {krl::Value(qor::object::obj_popup_userpreferences), krl::Value(qor::object::obj_popupbox),
            krl::Value(qor::object::obj_input_box), krl::Value(qor::object::obj_button)}) {
        for (int n = 0; n < krl::instance_number(object).Int(); ++n)
            krl::With(krl::instance_find(object, n), [] { krl::event_perform(EV_DRAW, 0); });
    }
}

void OpenPreferences(benchmark::State& state)
{
    Run(state, [&] {
        const krl::Value surface = krl::surface_create(640, 360);
        for (auto _ : state) {
            krl::CallScript(BtScrUserPreferences);
            krl::surface_set_target(surface);
            DrawPopup();
            krl::draw_flush();
            krl::surface_reset_target();
            state.PauseTiming();
            krl::With(
                krl::instance_find(qor::object::obj_popup_userpreferences, 0), [] { krl::CallScript(BtScrCancel); });
            state.ResumeTiming();
        }
        krl::surface_free(surface);
    });
}
BENCHMARK(OpenPreferences)->Unit(benchmark::kMillisecond);

}  // namespace
