// The frame bracket and the present.

#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Pacing.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Window/Run_Window.h"
#include "Host/Timing.h"

using platform::gpu::Result;

namespace {

// A second call while a frame is open changes nothing, so the frame count and the parity move once
// per bracket. Without a device no frame opens, and EndFrame then returns early too.
void BeginFrame()
{
    GraphicsDisplay& display = Graphics_Display();
    if (display.frameOpen || GR_D3D_Device == nullptr)
        return;
    ++display.framesBegun;
    Graphics::BindDefaultTextures();
    display.frameParity = !display.frameParity;
    // Drawing goes to the back-buffer texture, not the window; GR_D3D_Present blits it across.
    Graphics::SetTarget(0, Graphics::BackBufferTexture());
    display.frameOpen = true;
    DebugOverlay_BeginFrame();
}

void EndFrame()
{
    GraphicsDisplay& display = Graphics_Display();
    if (!display.frameOpen)
        return;
    // The overlay measures every frame and draws over the finished one.
    DebugOverlay_Draw();
    if (GR_D3D_Device != nullptr) {
        Graphics::FlushBatch();
        Graphics::EndFrameStatistics();
    }
    // The frame closes even when the device is gone, or BeginFrame would refuse to open another.
    display.frameOpen = false;
}

}  // namespace

bool Start_Frame()
{
    if (GR_D3D_Device == nullptr)
        return false;
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_START_FRAME);
    BeginFrame();
    return true;
}

// The result says only that a device existed on entry: GR_D3D_Present's own result is dropped.
bool End_Frame(bool present)
{
    if (GR_D3D_Device == nullptr)
        return false;
    {
        ProfilerScope profiled(PROFILE_MARKER, PROFILE_END_FRAME);
        EndFrame();
    }
    if (present) {
        const int64_t start = Timing_Time();
        GR_D3D_Present();
        // The vertical-blank wait is taken out: 9000 us around the present with a wait of 7000
        // records 2000.
        Graphics_Display().presentTime = Timing_Time() - start - Pacing_State().lastWait;
    } else {
        GR_D3D_WaitForVBlank();
        Graphics_Display().presentTime = 0;
    }
    return true;
}

bool GR_D3D_Present()
{
    GraphicsDisplay& display = Graphics_Display();
    if (display.firstPresent) {
        if (display.window != nullptr)
            display.window->Show();
        display.firstPresent = false;
    }
    Graphics::BlitToBackBuffer();
    PacingState& pacing = Pacing_State();
    // Cleared first, so a present that makes no wait does not leave End_Frame subtracting an older
    // frame's.
    pacing.lastWait = 0;
    // While a size change settles, nothing is shown.
    if (Window_State().settleCounter == 1 || GR_D3D_Device == nullptr)
        return true;
    // With sleep timing or the fallback, vsync alone decides. Otherwise the wait runs first, and
    // the interval is 0 only if it returns true and framesPerVerticalBlank is 0.
    int interval = 0;
    if (pacing.sleepTiming || pacing.verticalBlankFallback)
        interval = display.vsync ? 1 : 0;
    else
        interval = !GR_D3D_WaitForVBlank() || pacing.framesPerVerticalBlank != 0 ? 1 : 0;
    const Result result = GR_D3D_Device->Present(interval);
    if (result == Result::DeviceRemoved || result == Result::DeviceReset) {
        GR_D3D_RecoverDevice();
    } else if (result == Result::InvalidCall) {
        // Without focus the swap chain is left alone and a later present tries again.
        if (display.window != nullptr && display.window->HasFocus()) {
            GR_D3D_CreateSwapChain(
                display.window, Display_State().backBufferWidth, Display_State().backBufferHeight, display.flags);
            Graphics::RecreateBackBufferTexture();
            Timing_Sleep(1'000'000, false);
        }
    } else {
        GR_D3D_CheckResult(result, "g_SwapChain->Present", __FILE__, __LINE__);
    }
    Pacing_TrackDisplay();
    return true;
}
