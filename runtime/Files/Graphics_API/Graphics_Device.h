#pragma once
// The graphics device of the one program window: its creation with a software fall-back, the back
// buffer (the window's own surface), size changes, the frame bracket Start_Frame / End_Frame,
// presentation with its pacing, recovery from a lost device and shutdown.
//
// Without a device (before GR_D3D_Init, after a failed creation, after release) GR_D3D_Device is null
// and the graphics operations return at once. The back-buffer size is kept in the window layer's
// display state (Display_State), which the rest of the runtime reads. Main thread only.

#include <cstdint>

#include "platform/gpu/device.h"
#include "platform/window.h"

extern platform::gpu::Device* GR_D3D_Device;

// Start-up option bits of the game's window flags read here.
constexpr int DISPLAY_FLAG_FULLSCREEN = 0x1;
constexpr int DISPLAY_FLAG_VSYNC = 0x2;
constexpr int DISPLAY_FLAG_INTERPOLATE = 0x8;
constexpr int DISPLAY_FLAG_KEEP_ASPECT = 0x10;
constexpr int DISPLAY_FLAG_BORDERLESS = 0x4000;

struct GraphicsDisplay {
    platform::Window* window = nullptr;
    int flags = 0;
    int screenWidth = 0, screenHeight = 0;  // the application render size, at most the client size
    bool fullscreenWanted = false, fullscreenCurrent = false;
    bool resizing = false;
    bool deviceLost = false;   // set by the result check on removal: later reports are silent
    bool deviceReady = false;  // between a successful initialisation (or recovery) and release
    int maxTextureSize = 16384;
    uint32_t multisampleMask = 0;  // bits 2, 4, 8, 16: sample counts colour and depth targets support
    int aaLevel = 0;
    bool vsync = false, interpolate = false, keepAspect = false;
    int pendingWidth = -1, pendingHeight = -1;
    int restoreWidth = -1, restoreHeight = -1;
    int windowedWidth = 0, windowedHeight = 0;
    // The frame bracket.
    bool frameOpen = false;
    int64_t framesBegun = 0;
    bool frameParity = false;
    bool firstPresent = true;
    int64_t presentTime = 0;  // time spent presenting, less the pacing wait (µs)
};
GraphicsDisplay& Graphics_Display();

// The one result check of device calls: nothing for success or once the device was lost; otherwise
// "Win32 function failed: HRESULT: 0x%x\n\nCall: %s at line %d in file %s" (the file name without its
// folders) in a message box, or, for a removed device, with the removal reason appended, after which
// the device counts as lost. Each failing call site is reported once.
void GR_D3D_CheckResult(platform::gpu::Result result, const char* call, const char* file, int line);

// Device and swap chain.
bool GR_D3D_CreateDevice();
void GR_D3D_CreateSwapChain(platform::Window* window, int width, int height, int flags);
bool GR_D3D_InitDisplay(platform::Window* window, int width, int height, int flags);
// The start-up stage "GR_D3D_Init()": false ends the start-up.
bool GR_D3D_Init(platform::Window* window, int width, int height, int flags);
// The device-state reset after initialisation and display changes.
void GR_D3D_ResetStates();

bool Start_Frame();
bool End_Frame(bool present);
bool GR_D3D_Present();

void GR_D3D_SetScreenSize(int width, int height);
void GR_D3D_GetScreenSize(int* width, int* height);
void GR_D3D_SetAALevel(int level);
void GR_D3D_SetVSync(bool vsync);
bool GR_D3D_ResetDisplay();
bool GR_D3D_ApplyDisplayChange();

void GR_D3D_RecoverDevice();
void GR_D3D_ReleaseDevice();
// Graphics shutdown at game end; failing calls are reported anew after it.
void GR_D3D_Finish();
