#pragma once
// The window layer under the script-facing window built-ins: client size and position, caption,
// cursor, full-screen request, background colour, size limits, the monitors and keeping the window
// on one; and the window-view table through which window positions map to room positions.
//
// Main thread only. The display sizes are kept by the graphics code and read here; until a graphics
// device exists the window layer keeps them itself from the platform window.

#include <string>
#include <vector>

// ---- Display state (kept by the graphics code) ----

struct DisplayState {
    int windowWidth = 0, windowHeight = 0;          // W, H: the client size
    int backBufferWidth = 0, backBufferHeight = 0;  // BW, BH
    int desktopWidth = 0, desktopHeight = 0;        // DW, DH: the primary monitor
    int surfaceWidth = 0, surfaceHeight = 0;        // AW, AH: the application surface
    bool keepAspect = false;
    bool surfaceInUse = false;
    float portScaleX = 1.0f, portScaleY = 1.0f;  // SX, SY: set by the view update with views on
    bool cameras = false;                        // the game data's current-generation flag: views map through cameras
};
DisplayState& Display_State();

// ---- Window state ----

struct WindowLayerState {
    bool fullscreen = false;
    int cursor = 0;                                                // the value last given to Window_SetCursor
    std::string caption;                                           // the last caption set, UTF-8
    unsigned colour = 0xFF000000u;                                 // background colour, alpha 0xFF in the top byte
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;  // 0 or less: no limit
    int requestedWidth = -1, requestedHeight = -1;                 // -1: none
    bool sizeChanged = false;  // resizing keeps the top-left corner (else it centres)
    bool wallpaper = false;    // "-wallpaper"
    bool borderless = false;   // window flag 0x4000
    bool showCursor = false;   // the options chunk's cursor flag
};
WindowLayerState& WindowLayer_State();
void WindowLayer_Reset();

int Window_GetWidth();
int Window_GetHeight();
int Window_GetX();
int Window_GetY();
bool Window_GetFullscreen();
// False without a window.
bool Window_GetVisible();
void Window_SetFullscreen(bool fullscreen);
// Raises the window above the others and gives it the input focus (nothing without a window).
void Window_BringToFront();
int Window_GetCursor();
void Window_SetCursor(int cursor);
const std::string& Window_GetCaption();
// Null or empty text gives the empty caption.
void Window_SetCaption(const char* utf8);
int Window_GetColour();
void Window_SetColour(int colour);
void Window_SetMinWidth(int width);
void Window_SetMinHeight(int height);
void Window_SetMaxWidth(int width);
void Window_SetMaxHeight(int height);
void Window_SetPosition(int x, int y);
void Window_SetSize(int width, int height);
void Window_SetRectangle(int x, int y, int width, int height);
void Window_Center();
// Only while the window has the focus.
void Window_MouseSet(int x, int y);
int Window_GetMouseX();
int Window_GetMouseY();
int Window_GetRequestedWidth();
int Window_GetRequestedHeight();

// Applies the requested client size to the window (nothing while none is requested) and keeps the
// window on a monitor; the main loop calls it while the size settles.
void GR_Window_Apply_Size();

// ---- Monitors ----

// Per monitor: the visible part of the asked rectangle (left, top, right, bottom; all 0 when none),
// then the monitor's desktop left, top, right, bottom.
struct MonitorEntry {
    double visible[4] = {};
    double desktop[4] = {};
};
std::vector<MonitorEntry> Window_GetVisibleRects(int x1, int y1, int x2, int y2);
// The monitor that holds most of the rectangle; else the nearest when allowNearest; else -1.
int Window_PickMonitor(
    int x, int y, int width, int height, const std::vector<MonitorEntry>& monitors, bool allowNearest);
// Moves a window that lies on no monitor to the nearest one.
void Window_KeepOnMonitor();

// ---- Window views ----

constexpr int WINDOW_VIEW_COUNT = 32;

struct WindowView {
    bool active = false;
    float xview = 0, yview = 0, wview = 0, hview = 0;  // room coordinates
    float xport = 0, yport = 0, wport = 0, hport = 0;  // application-surface pixels
    float angle = 0;                                   // degrees
    int surface = -1;
    int camera = -1;
};
const WindowView* WindowView_Get(int index);  // null outside 0..31
void WindowView_Set(int index, float xport, float yport, float wport, float hport, float xview, float yview,
    float wview, float hview, float angle, int surface, int camera);
void WindowView_Clear(int index);
void WindowView_ClearAll();

// Each mapping leaves its outputs untouched where the view gives no position.
void View_WindowToRoom(int view, int wx, int wy, int& rx, int& ry);
void View_RoomToWindow(int view, float rx, float ry, int& px, int& py);
void Views_WindowToRoom(int wx, int wy, int& rx, int& ry);
int Views_FindAtWindowPos(int wx, int wy);
// The input frame state's device positions in room coordinates (0 outside devices 0..9).
int Window_DeviceMouseRoomX(int device);
int Window_DeviceMouseRoomY(int device);
int Window_ViewMouseX(int view);
int Window_ViewMouseY(int view);
