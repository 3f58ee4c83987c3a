// The CPU cost of the surface and drawing work the editor does every frame, on the null device: one
// set and reset of a surface target, a 128 x 128 page uploaded from a buffer into its surface, and a
// frame of 10,000 draw_rectangle calls (grids and selections are drawn that way).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Pacing.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_SurfaceBuffer.h"
#include "Files/Window/Run_Window.h"
#include "Host/Timing.h"
#include "platform/null/null_window_system.h"

namespace {

constexpr int PAGE = 128;

// A null device with one frame open and one page-sized surface.
class SurfaceSetUp {
public:
    SurfaceSetUp()
    {
        Window_SetSystem(&m_system);
        m_window = m_system
                       .OpenWindow(
                           {.caption = "bench", .clientSize = {640, 480}, .graphics = platform::WindowGraphics::OpenGl})
                       .window;
        m_ready = m_window != nullptr && GR_D3D_Init(m_window.get(), 640, 480, 0) && Start_Frame();
        surface = GR_Surface_Create(PAGE, PAGE, -1, 6);
    }
    ~SurfaceSetUp()
    {
        GR_Surface_Reset();
        End_Frame(false);
        GR_D3D_Finish();
        m_window.reset();
        Window_SetSystem(nullptr);
    }
    bool Ready() const { return m_ready && surface >= 0; }
    void ForgetCalls() { m_system.LastDevice()->ClearCalls(); }
    // The null device's list of calls costs more than the drawing measured: it is left off.
    void StopRecording() { m_system.LastDevice()->SetRecording(false); }

    int surface = -1;

private:
    platform::NullWindowSystem m_system;
    std::unique_ptr<platform::Window> m_window;
    bool m_ready = false;
};

void BM_SetResetTarget(benchmark::State& state)
{
    SurfaceSetUp setUp;
    if (!setUp.Ready()) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(GR_Surface_Set_Target(setUp.surface));
        benchmark::DoNotOptimize(GR_Surface_Reset_Target());
        setUp.ForgetCalls();
    }
}
BENCHMARK(BM_SetResetTarget)->Unit(benchmark::kMicrosecond);

void BM_BufferSetSurfacePage(benchmark::State& state)
{
    SurfaceSetUp setUp;
    if (!setUp.Ready()) {
        state.SkipWithError("no device");
        return;
    }
    Buffer_Standard page(PAGE * PAGE * 4, buffer_fixed, 1);
    for (auto _ : state) {
        Buffer_SetSurface(&page, setUp.surface, 0);
        setUp.ForgetCalls();
    }
}
BENCHMARK(BM_BufferSetSurfacePage)->Unit(benchmark::kMicrosecond);

// paced:1 waits out each frame's time at its end as a running program does, so every frame starts
// after a sleep with cold caches; paced:0 runs the frames back to back: the drawing alone.
void BM_DrawRectangleFrame(benchmark::State& state)
{
    static const PacingClock NO_WAIT{Timing_Time, [](int64_t) {}};
    const bool paced = state.range(0) != 0;
    SurfaceSetUp setUp;
    if (!setUp.Ready()) {
        state.SkipWithError("no device");
        return;
    }
    constexpr int RECTANGLES = 10000;
    // x1, y1, x2, y2, outline: alternately filled and outlined cells of a grid.
    std::vector<RValue> args(RECTANGLES * 5);
    for (int i = 0; i < RECTANGLES; ++i) {
        const double x = (i % 100) * 6, y = (i / 100) * 4;
        const RValue rectangle[5] = {RValue(x), RValue(y), RValue(x + 5), RValue(y + 3), RValue(i % 2 == 0)};
        std::copy(std::begin(rectangle), std::end(rectangle), args.begin() + i * 5);
    }
    setUp.StopRecording();
    if (!paced)
        Pacing_SetClock(&NO_WAIT);
    for (auto _ : state) {
        RValue result;
        for (int i = 0; i < RECTANGLES; ++i)
            F_Draw_Rectangle(result, nullptr, nullptr, 5, &args[i * 5]);
        // A frame's end frees the vertex ring for the next frame.
        End_Frame(false);
        Start_Frame();
    }
    // A ring that holds a frame's vertices stops growing: the frames after the first make no buffer.
    state.counters["ring_members"] = Graphics_BatchStatistics().ringMembers;
    Pacing_SetClock(nullptr);
}
BENCHMARK(BM_DrawRectangleFrame)->ArgName("paced")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
