// The paint bucket's and the colour swap's whole-page operations in the editor (goals: each within
// 50 ms: the nametable and CHR global fills, the swap by cutting over the whole screen, a flood's
// Create at 256x240 and 768x720) and a flood frame, one tick and its notice, within 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "AppLayer/BufferView.h"
#include "EditorRun.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using bench::RunEditor;

constexpr int EV_ALARM = 2;
constexpr int EV_DRAW = 8;
constexpr int EV_GUI = 64;

// Page 0 with value 1 at every third pixel and 0 elsewhere (`pattern`), or all 0.
void ResetPage(bool pattern)
{
    const std::span<uint8_t> page = krl::bytes(g.buffer_chr0_rgba()).Span(0, 65536);
    for (size_t at = 0; at < page.size(); at += 4) {
        const uint8_t grey = pattern && (at / 4) % 3 == 0 ? 50 : 0;
        page[at] = page[at + 1] = page[at + 2] = grey;
        page[at + 3] = 255;
    }
}

// Four distinct colours, a nametable showing every tile, and a press on a value-1 pixel.
void Prepare(bool nametable)
{
    if (!nametable)
        krl::CallScript(BtScrModuleChr);
    const int colours[] = {0x0F, 0x16, 0x2A, 0x30};
    for (int entry = 0; entry < 4; ++entry)
        krl::CallScript(SetIndexedColor, entry, colours[entry]);
    ResetPage(true);
    const std::span<uint8_t> nam = krl::bytes(g.buffer_nam_nes()).Span(0, 1024);
    for (int cell = 0; cell < 1024; ++cell)
        nam[static_cast<size_t>(cell)] = static_cast<uint8_t>(cell < 960 ? cell : 0);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    g.set_drawwhere(nametable ? 1 : 3);
    g.set_active_chr(0);
    g.set_bgbank(0);
    g.set_active_nam(0);
    g.set_nampixelx(0);
    g.set_nampixely(0);
    g.set_namtile(0);
    g.set_chrpixelx(0);
    g.set_chrpixely(0);
    g.set_activecolindex(3);
}

// Each iteration presses once on the page as Prepare left it.
void Press(benchmark::State& state, const krl::Value& object, bool nametable)
{
    const bool ran = RunEditor(
        [&] {
            Prepare(nametable);
            for (auto _ : state) {
                state.PauseTiming();
                ResetPage(true);
                state.ResumeTiming();
                krl::instance_create_depth(0, 0, 0, object);
            }
            if (krl::bytes(g.buffer_chr0_rgba()).Span(0, 4)[0] != 180)
                state.SkipWithError("the press changed nothing");
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}

void ChrGlobalFill(benchmark::State& state) { Press(state, qor::object::obj_bucketchr, false); }
void NamGlobalFill(benchmark::State& state) { Press(state, qor::object::obj_bucketnam, true); }
void NamSwapByCutting(benchmark::State& state) { Press(state, qor::object::obj_swapnam, true); }
BENCHMARK(ChrGlobalFill)->Unit(benchmark::kMillisecond);
BENCHMARK(NamGlobalFill)->Unit(benchmark::kMillisecond);
BENCHMARK(NamSwapByCutting)->Unit(benchmark::kMillisecond);

// A flood's Create on a canvas of the given size; the actor is ended untimed.
void NamFloodCreate(benchmark::State& state)
{
    const bool ran = RunEditor(
        [&] {
            Prepare(true);
            g.set_canvaswid(static_cast<double>(state.range(0)));
            g.set_canvashei(static_cast<double>(state.range(1)));
            for (auto _ : state) {
                state.PauseTiming();
                ResetPage(false);
                state.ResumeTiming();
                const krl::Value flood = krl::instance_create_depth(0, 0, 0, qor::object::obj_bucketnamslowflood);
                state.PauseTiming();
                while (krl::instance_exists(flood).Truthy())
                    krl::With(flood, [] { krl::event_perform(EV_ALARM, 0); });
                state.ResumeTiming();
            }
            if (krl::bytes(g.buffer_chr0_rgba()).Span(0, 4)[0] != 180)
                state.SkipWithError("the flood changed nothing");
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(NamFloodCreate)->Args({256, 240})->Args({768, 720})->Unit(benchmark::kMillisecond);

// One frame of a flood over the blank screen: a tick and the notice; a new flood starts untimed
// whenever one ends.
void NamFloodFrame(benchmark::State& state)
{
    const bool ran = RunEditor(
        [&] {
            Prepare(true);
            std::span<uint8_t> nam = krl::bytes(g.buffer_nam_nes()).Span(0, 1024);
            std::fill(nam.begin(), nam.end(), 0);
            krl::Value flood;
            int floods = 0;
            for (auto _ : state) {
                if (!krl::instance_exists(flood).Truthy()) {
                    state.PauseTiming();
                    ResetPage(false);
                    ++floods;
                    flood = krl::instance_create_depth(0, 0, 0, qor::object::obj_bucketnamslowflood);
                    state.ResumeTiming();
                }
                krl::With(flood, [] {
                    krl::event_perform(EV_ALARM, 0);
                    krl::event_perform(EV_DRAW, EV_GUI);
                });
            }
            state.counters["floods"] = floods;
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(NamFloodFrame)->Unit(benchmark::kMillisecond);

}  // namespace
