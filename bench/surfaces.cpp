// The CPU cost of the surface work the editor does every frame, on the null device: one set and
// reset of a surface target, and a 128 x 128 page uploaded from a buffer into its surface.

#include <benchmark/benchmark.h>

#include <memory>

#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_SurfaceBuffer.h"
#include "Files/Run/Run_Window.h"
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

}  // namespace
