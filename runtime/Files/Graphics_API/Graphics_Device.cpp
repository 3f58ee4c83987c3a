// The device, its creation with the software fall-back, the swap chain, recovery and shutdown.

#include "Files/Graphics_API/Graphics_Device.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Pacing.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/Graphics_VertexBuffer.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Graphics_API/StateManager.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Window/Run_Window.h"

using platform::gpu::Result;

// A plain view of the device that s_device owns. SetDevice writes both, so they must not be
// assigned separately.
platform::gpu::Device* GR_D3D_Device = nullptr;

namespace {

std::unique_ptr<platform::gpu::Device> s_device;
GraphicsDisplay s_display;
// Keys of file name and line, one for each call site that has already been reported.
std::set<std::string> s_reportedCalls;

// Replacing the device destroys the old one here, so everything made on it has to be released
// before this call.
void SetDevice(std::unique_ptr<platform::gpu::Device> device)
{
    s_device = std::move(device);
    GR_D3D_Device = s_device.get();
}

void SetBackBufferSize(int width, int height)
{
    DisplayState& display = Display_State();
    display.backBufferWidth = width;
    display.backBufferHeight = height;
}

// The whole device side of the runtime, released before the device itself goes.
void ReleaseDeviceObjects()
{
    Graphics::FlushAllTextures(true);
    Graphics::FreeBuiltinTextures();
    GR_Builtin_ReleaseShaders();
    GR_Shaders_ReleaseDeviceObjects();
    VertexBuffer_ReleaseDeviceObjects();
    g_StateManager.Release();
}

// The counterpart of ReleaseDeviceObjects, run at initialisation and after recovery, once the new
// device has its back buffer.
void MakeDeviceObjects()
{
    Graphics::SetMaxTextureSize();
    Graphics::CreateBuiltinTextures();
    GR_Builtin_CreateShaders();
    GR_Shaders_RecreateDeviceObjects();
    // A new device has none of the states set so far. Marking all groups dirty and the viewport as
    // not on the device makes both be sent again.
    StateBlock_DirtyGroups = ~uint32_t{0};
    Graphics_ViewState().viewportOnDevice = false;
}

}  // namespace

GraphicsDisplay& Graphics_Display() { return s_display; }

void GR_D3D_CheckResult(Result result, const char* call, const char* file, int line)
{
    if (result == Result::Ok || s_display.deviceLost)
        return;
    // Keeps what follows the last slash of either kind: "Files/Debug/a.cpp" becomes "a.cpp", and a
    // name without folders stays whole.
    const char* name = file;
    for (const char* p = file; *p != '\0'; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    // A call that keeps failing (a texture made again at every bind, say) is reported the first time only.
    if (!s_reportedCalls.insert(std::string(name) + ":" + std::to_string(line)).second)
        return;
    char text[1024];
    int length
        = std::snprintf(text, sizeof(text), "Win32 function failed: HRESULT: 0x%x\n\nCall: %s at line %d in file %s",
            static_cast<unsigned>(result), call, line, name);
    // The lost flag is set before anything is shown, so further failures that follow from the
    // removal return at the top. If the device gives no more specific reason than the removal
    // itself, the text goes to the debug console only; any other reason reaches the message box.
    if (result == Result::DeviceRemoved) {
        s_display.deviceLost = true;
        const Result reason = GR_D3D_Device != nullptr ? GR_D3D_Device->Status() : Result::DeviceRemoved;
        std::snprintf(text + length, sizeof(text) - std::min<size_t>(length, sizeof(text)),
            "\nDevice lost - reason: 0x%x\n", static_cast<unsigned>(reason));
        if (reason == Result::DeviceRemoved) {
            DebugConsole->Output("%s", text);
            return;
        }
    }
    g_ObjectServices.showMessage(text);
}

// Needs the window in s_display beforehand. The lost flag is cleared first because
// GR_D3D_CheckResult stays silent while it is set, and a failure of both drivers has to be
// reported below.
bool GR_D3D_CreateDevice()
{
    s_display.deviceLost = false;
    platform::WindowSystem* system = Window_System();
    if (system == nullptr || s_display.window == nullptr)
        return false;
    for (const platform::gpu::Driver driver : {platform::gpu::Driver::Hardware, platform::gpu::Driver::Software}) {
        platform::CreateDeviceResult made = system->CreateDevice(*s_display.window, driver);
        if (made.device == nullptr)
            continue;
        SetDevice(std::move(made.device));
        // Logs the kind the device itself reports, not the one that was asked for.
        OutputConsole->Output(GR_D3D_Device->DriverKind() == platform::gpu::Driver::Hardware
                ? "DirectX11: Using hardware device\n"
                : "DirectX11: Using warp device\n");
        return true;
    }
    GR_D3D_CheckResult(Result::Failed, "", __FILE__, __LINE__);
    return false;
}

// Window, flags and size are recorded before the device is looked at, so they hold even without
// one, and so that a recovery started from here can call this function again with the same values.
void GR_D3D_CreateSwapChain(platform::Window* window, int width, int height, int flags)
{
    s_display.window = window;
    s_display.flags = flags;
    SetBackBufferSize(width, height);
    if (GR_D3D_Device == nullptr)
        return;
    s_display.resizing = true;
    if (window != nullptr && window->IsFullscreen() != s_display.fullscreenWanted)
        window->SetFullscreen(s_display.fullscreenWanted);
    // Read back from the window, so it tells the mode actually in force and not merely the one
    // requested.
    s_display.fullscreenCurrent = window != nullptr && window->IsFullscreen();
    const Result result = GR_D3D_Device->ResizeBackBuffer(width, height);
    s_display.resizing = false;
    // The device was lost during the resize. The recovery makes a new one and runs this function
    // again for it, so the rest must not be done a second time here.
    if (result == Result::DeviceRemoved || result == Result::DeviceReset) {
        GR_D3D_RecoverDevice();
        return;
    }
    GR_D3D_CheckResult(result, "g_SwapChain->ResizeBuffers", __FILE__, __LINE__);
    // One empty colour id and no depth: drawing goes to the back buffer.
    const platform::gpu::TextureId none[1] = {};
    GR_D3D_Device->SetRenderTargets(none, {});
    GR_D3D_Device->SetViewport({0, 0, width, height, 0.0f, 1.0f});
    // The viewport was just set on the device directly, so the one kept in the view state no
    // longer counts as sent.
    Graphics_ViewState().viewportOnDevice = false;
    const float black[4] = {0, 0, 0, 1};
    GR_D3D_Device->ClearColour({}, black);
    // The size change is done; -1 means that none is waiting.
    s_display.pendingWidth = s_display.pendingHeight = -1;
}

bool GR_D3D_InitDisplay(platform::Window* window, int width, int height, int flags)
{
    s_display.window = window;
    // A fullscreen start keeps the requested size for the first switch to a window, where
    // GR_D3D_ResetDisplay picks it up.
    if (flags & DISPLAY_FLAG_FULLSCREEN) {
        s_display.restoreWidth = width;
        s_display.restoreHeight = height;
        s_display.fullscreenWanted = s_display.fullscreenCurrent = true;
    } else {
        s_display.fullscreenWanted = s_display.fullscreenCurrent = false;
    }
    s_display.aaLevel = 0;
    s_display.vsync = (flags & DISPLAY_FLAG_VSYNC) != 0;
    if (!GR_D3D_CreateDevice())
        return false;
    // The fullscreen wish set above is applied in here, and the device objects are made only
    // afterwards.
    GR_D3D_CreateSwapChain(window, width, height, flags);
    MakeDeviceObjects();
    DebugOverlay_Init();
    s_display.deviceReady = true;
    s_display.interpolate = (flags & DISPLAY_FLAG_INTERPOLATE) != 0;
    s_display.keepAspect = (flags & DISPLAY_FLAG_KEEP_ASPECT) != 0;
    Display_State().keepAspect = s_display.keepAspect;
    s_display.multisampleMask = 0;
    // Each sample count is a power of two and serves as its own bit: support for 2 and 4 samples
    // gives a mask of 6. A count needs support in both the colour and the depth format.
    for (const int samples : {2, 4, 8, 16})
        if (GR_D3D_Device->MultisampleQuality(platform::gpu::TextureFormat::Rgba8, samples) != 0
            && GR_D3D_Device->MultisampleQuality(platform::gpu::TextureFormat::Depth24Stencil8, samples) != 0)
            s_display.multisampleMask |= static_cast<uint32_t>(samples);
    Pacing_TrackDisplay();
    return true;
}

// The requested size is cut to the client area: 1920x1080 in a client of 1280x720 gives 1280x720.
// After a failure the steps below still run, with the device-bound ones returning early, and the
// result is false.
bool GR_D3D_Init(platform::Window* window, int width, int height, int flags)
{
    if (window != nullptr) {
        const platform::Size client = window->ClientSize();
        width = std::min(width, client.width);
        height = std::min(height, client.height);
        Display_State().windowWidth = client.width;
        Display_State().windowHeight = client.height;
    }
    s_display.screenWidth = width;
    s_display.screenHeight = height;
    s_display.firstPresent = true;
    const bool ready = window != nullptr && GR_D3D_InitDisplay(window, width, height, flags);
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Graphics::SetMatrix(MATRIX_WORLD, identity);
    // Must come before GR_D3D_ResetStates, which sets states through this manager.
    g_RenderStateManager.Init();
    GR_D3D_ResetStates();
    // Over the whole back buffer the clear is the device's own, not a drawn quad: the start then
    // compiles no pipeline that nothing else draws with.
    if (GR_D3D_Device != nullptr)
        GR_D3D_SetViewport(0, 0, Display_State().backBufferWidth, Display_State().backBufferHeight);
    Graphics::Clear(0, 1.0f, 0, 3);
    GR_D3D_SetViewArea(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
    return ready;
}

void GR_D3D_ResetStates()
{
    if (GR_D3D_Device == nullptr)
        return;
    GR_D3D_Reset_State();
    g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 1);
    Graphics::BindTexture(0, nullptr, true);
    GR_Texture_Set_Filter(s_display.interpolate);
    // The batch goes out first, then the manager's states are sent to the device as a whole.
    Graphics::FlushBatch();
    g_RenderStateManager.FlushAll();
}

void GR_D3D_SetScreenSize(int width, int height)
{
    const DisplayState& display = Display_State();
    width = std::min(width, display.windowWidth);
    height = std::min(height, display.windowHeight);
    if (width == s_display.screenWidth && height == s_display.screenHeight)
        return;
    s_display.screenWidth = width;
    s_display.screenHeight = height;
    if (GR_D3D_Device != nullptr) {
        // Vertices already queued belong to the old viewport and must be drawn before it changes.
        Graphics::FlushBatch();
        GR_D3D_SetViewport(0, 0, width, height);
    }
    GR_D3D_SetViewArea(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
}

void GR_D3D_GetScreenSize(int* width, int* height)
{
    *width = s_display.screenWidth;
    *height = s_display.screenHeight;
}

void GR_D3D_SetAALevel(int level)
{
    // With a mask of 6, level 4 is kept while level 8 falls back to 0, no multisampling.
    s_display.aaLevel = level != 0 && (static_cast<uint32_t>(level) & s_display.multisampleMask) != 0 ? level : 0;
}

void GR_D3D_SetVSync(bool vsync) { s_display.vsync = vsync; }

// The new size is the pending one if set, otherwise the current back-buffer size. The result is
// that of the final clear, so it is false without a device.
bool GR_D3D_ResetDisplay()
{
    Pacing_State().verticalBlankFallback = false;
    const DisplayState& display = Display_State();
    int width = display.backBufferWidth;
    int height = display.backBufferHeight;
    // Leaving a fullscreen start with no size pending uses the start-up size. It is reset to -1 at
    // once, so this happens only the first time.
    if (!s_display.fullscreenWanted && s_display.restoreWidth > 0 && s_display.pendingWidth < 0) {
        s_display.pendingWidth = s_display.restoreWidth;
        s_display.pendingHeight = s_display.restoreHeight;
        s_display.restoreWidth = s_display.restoreHeight = -1;
    }
    if (s_display.pendingWidth > 0 && s_display.pendingHeight > 0) {
        width = s_display.pendingWidth;
        height = s_display.pendingHeight;
        // Only sizes applied in windowed mode are remembered as the windowed size.
        if (!s_display.fullscreenWanted) {
            s_display.windowedWidth = width;
            s_display.windowedHeight = height;
        }
    }
    // The window takes its new client size before the back buffer is resized to match.
    if (s_display.window != nullptr && !s_display.fullscreenWanted)
        s_display.window->SetClientSize({width, height});
    GR_D3D_CreateSwapChain(s_display.window, width, height, s_display.flags);
    Graphics::RecreateBackBufferTexture();
    s_display.screenWidth = width;
    s_display.screenHeight = height;
    return Graphics::Clear(0, 1.0f, 0, 3);
}

bool GR_D3D_ApplyDisplayChange()
{
    const bool result = GR_D3D_ResetDisplay();
    Graphics::Clear(0, 1.0f, 0, 3);
    // With cameras only the manager's states are sent again. Otherwise blending, the texture of
    // stage 0 and the filter also return to their defaults.
    if (Display_State().cameras)
        g_RenderStateManager.FlushAll();
    else
        GR_D3D_ResetStates();
    return result;
}

// The device objects go while the old device still exists, then the device, then both are made
// anew at the recorded size. If no device can be made, GR_D3D_Device stays null and deviceReady
// false.
void GR_D3D_RecoverDevice()
{
    ReleaseDeviceObjects();
    s_display.deviceReady = false;
    SetDevice(nullptr);
    if (!GR_D3D_CreateDevice())
        return;
    GR_D3D_CreateSwapChain(
        s_display.window, Display_State().backBufferWidth, Display_State().backBufferHeight, s_display.flags);
    MakeDeviceObjects();
    s_display.deviceReady = true;
}

void GR_D3D_ReleaseDevice()
{
    // Without a device there is nothing to release, so a second call, or one after a failed
    // recovery, does no harm.
    if (GR_D3D_Device != nullptr)
        ReleaseDeviceObjects();
    SetDevice(nullptr);
    s_display.deviceReady = false;
}

void GR_D3D_Finish()
{
    GR_D3D_ReleaseDevice();
    // Reset only after the release; this also drops the window pointer and the pending and restore
    // sizes.
    s_display = GraphicsDisplay{};
    // The next device reports its failing calls anew.
    s_reportedCalls.clear();
}
