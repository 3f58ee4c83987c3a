// The interface's costs in the editor: the six sprite fonts and the interface's data set up again
// (goal: inside the first frame's 250 ms from the start), the twelve File captions drawn as marked-up
// text, and an idle frame's two bars with the handle bar's texts (goal for each: 2 ms). All run the
// editor on the harness's game data with the null window system, so the figures are the editor's and
// the runtime's work, not the GPU's.
#include <benchmark/benchmark.h>

#include "EditorRun.h"
#include "GameNames.h"
#include "base/Controller.h"
#include "ui/Ui.h"

namespace {

using bench::RunEditor;

void Run(benchmark::State& state, const std::function<void()>& step)
{
    if (!RunEditor(step))
        state.SkipWithError("the editor did not start");
}

void FontsAndInterfaceData(benchmark::State& state)
{
    Run(state, [&] {
        for (auto _ : state) {
            krl::CallScript(SetFont);
            krl::CallScript(UIDataInit);
            state.PauseTiming();
            for (const krl::Value font :
                {krl::Global<"retrofont">(), krl::Global<"retrofontcontour">(), krl::Global<"hexfont">(),
                    krl::Global<"hexfonteditor">(), krl::Global<"segafont">(), krl::Global<"segafontcontour">()})
                krl::font_delete(font);
            state.ResumeTiming();
        }
    });
}
BENCHMARK(FontsAndInterfaceData)->Unit(benchmark::kMillisecond);

void FileCaptions(benchmark::State& state)
{
    Run(state, [&] {
        const krl::Value file = g.dropd_content()[0];
        const krl::Value surface = krl::surface_create(640, 360);
        krl::surface_set_target(surface);
        krl::draw_set_font(krl::Global<"segafont">());
        for (auto _ : state)
            for (int entry = 0; entry < file.ArrayLength() / 3; ++entry)
                krl::CallScript(DrawParsedString, file[3 * entry], g.c_button_text(), g.c_highlight(), "{", "}", 20,
                    20 + 13 * entry);
        krl::surface_reset_target();
        krl::surface_free(surface);
    });
}
BENCHMARK(FileCaptions)->Unit(benchmark::kMicrosecond);

void IdleFrameBars(benchmark::State& state)
{
    Run(state, [&] {
        // The styles' heights come from the layout's metrics; a run without them sets them here.
        const krl::Value controller = krl::instance_find(qor::object::g, 0);
        for (const char* metric : {"handle_height", "generic_btn_h"})
            if (!krl::is_real(krl::variable_instance_get(controller, metric)).Truthy())
                krl::variable_instance_set(controller, metric, 13);
        krl::CallScript(UIButtons);
        const krl::Value surface = krl::surface_create(640, 360);
        krl::surface_set_target(surface);
        for (auto _ : state) {
            krl::CallScript(UIBgDraw);
            krl::CallScript(
                DrawHandleBarTexts, "Vornaltskeppingrove v 0.206 Untitled Project", " (SAVED!)", " last save: 00:12");
        }
        krl::surface_reset_target();
        krl::surface_free(surface);
    });
}
BENCHMARK(IdleFrameBars)->Unit(benchmark::kMicrosecond);

}  // namespace
