// The window-view table and the mappings between window, port and room positions. The arithmetic is
// 32-bit float with truncation where the mapping has always truncated, so positions match to the pixel.

#include <cmath>

#include "Files/Graphics/Graphics_Window.h"
#include "Files/Input/Input_State.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Services/GraphicsServices.h"

namespace {

// Shared by all the mappings below. The first ROOM_VIEW_COUNT entries pair by index with the views
// of the current room.
WindowView s_views[WINDOW_VIEW_COUNT];

constexpr float PI = 3.1415927f;

// The cast turns a negative index into a huge one, so a single comparison rejects both ends.
bool ValidView(int view) { return static_cast<unsigned>(view) < WINDOW_VIEW_COUNT; }
// Cuts towards zero, so both 0.9 and -0.9 give 0.
int Truncate(float value) { return static_cast<int>(value); }
// Rounds by the current floating-point mode; in the default one, halves go to the even neighbour
// and 2.5 gives 2.
int Round(float value) { return static_cast<int>(std::lrintf(value)); }

// The width of the bar on one side of each axis; the callers take it off twice to get the drawn
// extent.
struct Offsets {
    int x = 0;
    int y = 0;
};

// The letterbox bars around an application surface drawn with its aspect kept.
Offsets LetterboxOffsets()
{
    const DisplayState& display = Display_State();
    Offsets offsets;
    // No bars without a kept aspect or a surface in use. The size tests also protect the divisions
    // below.
    if (!display.keepAspect || !display.surfaceInUse || display.surfaceWidth <= 0 || display.surfaceHeight <= 0)
        return offsets;
    const float aspect = float(display.surfaceWidth) / float(display.surfaceHeight);
    const float backWidth = float(display.backBufferWidth);
    const float backHeight = float(display.backBufferHeight);
    // Bars lie on one axis at a time. A 640 x 480 surface in a 640 x 720 back buffer needs a
    // height of 480, so y becomes (720 - 480) / 2 = 120.
    if (backHeight > backWidth / aspect)
        offsets.y
            = Truncate((backHeight - float(display.surfaceHeight) / float(display.surfaceWidth) * backWidth) * 0.5f);
    else
        offsets.x = Truncate((backWidth - aspect * backHeight) * 0.5f);
    return offsets;
}

// A minimised window has no client area: its positions are taken at scale 1.
float ScaleOver(float extent, int size) { return size > 0 ? extent / float(size) : 1.0f; }

struct PortPosition {
    int x;
    int y;
};

// Takes the bar off, then scales from the drawn part of the window to the surface and divides by
// the port scale. With no bars, a window 1280 wide, a surface 640 wide and a port scale of 1, x
// 100 becomes 50.
PortPosition ToPort(int wx, int wy, Offsets offsets)
{
    const DisplayState& display = Display_State();
    const float scaleX
        = ScaleOver(float(display.surfaceWidth), display.windowWidth - 2 * offsets.x) / display.portScaleX;
    const float scaleY
        = ScaleOver(float(display.surfaceHeight), display.windowHeight - 2 * offsets.y) / display.portScaleY;
    return {Truncate(scaleX * float(wx - offsets.x)), Truncate(float(wy - offsets.y) * scaleY)};
}

bool CameraOf(const WindowView& entry, CameraMatrices& matrices)
{
    return g_GraphicsServices.cameraMatrices(entry.camera, &matrices);
}

// Window to room through one view, given the window position's port position.
void PortToRoom(const WindowView& entry, PortPosition port, int& rx, int& ry)
{
    // The port extents are divisors below, so callers come through MapsPositions, which rejects 0.
    const float px = float(port.x - Truncate(entry.xport));
    const float py = float(port.y - Truncate(entry.yport));
    if (Display_State().cameras) {
        CameraMatrices camera;
        // Without matrices the answer is the position inside the port.
        if (!CameraOf(entry, camera)) {
            rx = Truncate(px);
            ry = Truncate(py);
            return;
        }
        const float* m = camera.inverseViewProjection;
        // Brings the port position into -1..1: 160 in a port 640 wide becomes -0.5.
        const float nx = px / entry.wport * 2.0f - 1.0f;
        const float ny = py / entry.hport * 2.0f - 1.0f;
        // Adding a half before the cut rounds positions of 0 and above to the nearest whole one.
        rx = Truncate(m[0] * nx + m[4] * ny + m[12] + 0.5f);
        ry = Truncate(m[1] * nx + m[5] * ny + m[13] + 0.5f);
        return;
    }
    // Scales port units to room units. In a port 320 wide showing 100 room units from x 1000, port
    // x 160 gives 1000 + 50 = 1050.
    const float fx = px * entry.wview / entry.wport;
    const float fy = py * entry.hview / entry.hport;
    if (std::fabs(entry.angle) < 0.0001f) {
        rx = Round(entry.xview + fx);
        ry = Round(fy + entry.yview);
        return;
    }
    // Turns about the view's centre by the opposite of the angle in View_RoomToWindow. With a 640
    // x 480 view at (0, 0), a port of the same size and 90 degrees, port (380, 160) gives room
    // (400, 300), and that function leads back.
    const float e = -entry.angle * PI / 180.0f;
    const float dx = fx - entry.wview / 2.0f;
    const float dy = fy - entry.hview / 2.0f;
    rx = Round(std::cos(e) * dx + (entry.xview + entry.wview / 2.0f) + std::sin(e) * dy);
    ry = Round((entry.yview + entry.hview / 2.0f) - std::sin(e) * dx + std::cos(e) * dy);
}

// The gate for window-to-room mapping: an active entry whose port extents can be divided by.
bool MapsPositions(int view)
{
    if (!ValidView(view))
        return false;
    const WindowView& entry = s_views[view];
    return entry.active && entry.wport != 0.0f && entry.hport != 0.0f;
}

// A port position through a view into the room; the outputs stay as they are for a view that maps none.
void ViewPortToRoom(int view, PortPosition port, int& rx, int& ry)
{
    if (MapsPositions(view))
        PortToRoom(s_views[view], port, rx, ry);
}

// Active, shown by the room and drawn to the window rather than to a surface.
bool Usable(int view)
{
    // Expects a valid index and a current room; neither is checked here. The ROOM_VIEW_COUNT test
    // must stay before the read of the room's views.
    const WindowView& entry = s_views[view];
    return entry.active && view < ROOM_VIEW_COUNT && g_RunRoom->views[view].visible && entry.surface == -1;
}

bool AnyUsable()
{
    for (int view = 0; view < ROOM_VIEW_COUNT; ++view)
        if (Usable(view))
            return true;
    return false;
}

bool Contains(const WindowView& entry, PortPosition port, int rx, int ry)
{
    // With cameras the port rectangle decides, otherwise the view's rectangle in the room. Both
    // include their left and top edges but not the right and bottom ones, so views side by side
    // don't share a position.
    if (Display_State().cameras)
        return entry.xport <= float(port.x) && float(port.x) < entry.xport + entry.wport && entry.yport <= float(port.y)
            && float(port.y) < entry.yport + entry.hport;
    return entry.xview <= float(rx) && float(rx) < entry.xview + entry.wview && entry.yview <= float(ry)
        && float(ry) < entry.yview + entry.hview;
}

// The views from the top index down; the first that holds the position wins. The outputs keep the
// position through the last view tried when none does. Only a room's views can be usable, and the
// port position is the same for each: the pointer is mapped several times in every step.
int SearchViews(int wx, int wy, int& rx, int& ry)
{
    // The loop uses a room view's index to read the window-view table.
    static_assert(ROOM_VIEW_COUNT <= WINDOW_VIEW_COUNT);
    const PortPosition port = ToPort(wx, wy, LetterboxOffsets());
    for (int view = ROOM_VIEW_COUNT - 1; view >= 0; --view) {
        if (!Usable(view))
            continue;
        ViewPortToRoom(view, port, rx, ry);
        if (Contains(s_views[view], port, rx, ry))
            return view;
    }
    return -1;
}

}  // namespace

// ---- Table ----

const WindowView* WindowView_Get(int index) { return ValidView(index) ? &s_views[index] : nullptr; }

void WindowView_Set(int index, float xport, float yport, float wport, float hport, float xview, float yview,
    float wview, float hview, float angle, int surface, int camera)
{
    if (!ValidView(index))
        return;
    // The initialiser follows the order of the structure's fields, view before port, while the
    // parameters have the port first. Swapping them would compile without complaint.
    s_views[index] = {true, xview, yview, wview, hview, xport, yport, wport, hport, angle, surface, camera};
}

void WindowView_Clear(int index)
{
    // The other fields keep their values, and WindowView_Get still returns the entry, so readers
    // have to look at active.
    if (ValidView(index))
        s_views[index].active = false;
}

void WindowView_ClearAll()
{
    for (WindowView& entry : s_views)
        entry = WindowView{};
}

// ---- Mappings ----

void View_WindowToRoom(int view, int wx, int wy, int& rx, int& ry)
{
    // Takes the view by index, whether or not the room shows it and even if it draws to a surface;
    // the search in Views_WindowToRoom skips such views.
    ViewPortToRoom(view, ToPort(wx, wy, LetterboxOffsets()), rx, ry);
}

void View_RoomToWindow(int view, float rx, float ry, int& px, int& py)
{
    // Set before the checks, so each early return answers with the rounded room position.
    px = Round(rx);
    py = Round(ry);
    if (!ValidView(view))
        return;
    const WindowView& entry = s_views[view];
    // This direction divides by the view extents, where PortToRoom divides by the port's.
    if (!entry.active || entry.wview == 0.0f || entry.hview == 0.0f)
        return;
    if (Display_State().cameras) {
        CameraMatrices camera;
        if (!CameraOf(entry, camera))
            return;
        const float* m = camera.viewProjection;
        // Divides by w to reach -1..1, then halves and shifts to 0..1 before scaling to the port.
        const float w = m[3] * rx + m[7] * ry + m[15];
        px = Truncate(((m[0] * rx + m[4] * ry + m[12]) / w * 0.5f + 0.5f) * entry.wport + entry.xport);
        py = Truncate(((m[1] * rx + m[5] * ry + m[13]) / w * 0.5f + 0.5f) * entry.hport + entry.yport);
        return;
    }
    const float fx = (rx - entry.xview) * entry.wport / entry.wview;
    const float fy = (ry - entry.yview) * entry.hport / entry.hview;
    if (std::fabs(entry.angle) < 0.01f) {
        px = Round(entry.xport + fx);
        py = Round(fy + entry.yport);
        return;
    }
    const float r = entry.angle * PI / 180.0f;
    // The turn is about the port's centre, so the offsets are measured from there.
    const float dx = fx - entry.wport / 2.0f;
    const float dy = fy - entry.hport / 2.0f;
    px = Round(std::cos(r) * dx + (entry.wport / 2.0f + entry.xport) + std::sin(r) * dy);
    py = Round((entry.hport / 2.0f + entry.yport) - std::sin(r) * dx + std::cos(r) * dy);
}

void Views_WindowToRoom(int wx, int wy, int& rx, int& ry)
{
    if (g_RunRoom != nullptr && AnyUsable()) {
        // The returned index isn't needed. A position that no view holds still comes out as mapped
        // by the search.
        SearchViews(wx, wy, rx, ry);
        return;
    }
    const DisplayState& display = Display_State();
    const Offsets offsets = LetterboxOffsets();
    // With no usable view the whole room is spread over the window between the bars. With no room
    // the scale stays 1 and just the bars come off.
    float scaleX = 1.0f, scaleY = 1.0f;
    if (g_RunRoom != nullptr) {
        scaleX = ScaleOver(float(g_RunRoom->width), display.windowWidth - 2 * offsets.x);
        scaleY = ScaleOver(float(g_RunRoom->height), display.windowHeight - 2 * offsets.y);
    }
    rx = Truncate(float(wx - offsets.x) * scaleX);
    ry = Truncate(float(wy - offsets.y) * scaleY);
}

int Views_FindAtWindowPos(int wx, int wy)
{
    // The room has to be tested first, because AnyUsable reads its views.
    if (g_RunRoom == nullptr || !AnyUsable())
        return -1;
    int rx = 0, ry = 0;
    return SearchViews(wx, wy, rx, ry);
}

int Window_DeviceMouseRoomX(int device)
{
    if (static_cast<unsigned>(device) >= WINDOW_INPUT_MOUSE_DEVICES)
        return 0;
    // Without a room the device's own position is returned, with no bars taken off.
    if (g_RunRoom == nullptr)
        return IO_DeviceMouseX(device);
    int rx = 0, ry = 0;
    // Both coordinates go in even though one is returned, since a rotated view mixes them.
    Views_WindowToRoom(IO_DeviceMouseX(device), IO_DeviceMouseY(device), rx, ry);
    return rx;
}

int Window_DeviceMouseRoomY(int device)
{
    if (static_cast<unsigned>(device) >= WINDOW_INPUT_MOUSE_DEVICES)
        return 0;
    if (g_RunRoom == nullptr)
        return IO_DeviceMouseY(device);
    int rx = 0, ry = 0;
    Views_WindowToRoom(IO_DeviceMouseX(device), IO_DeviceMouseY(device), rx, ry);
    return ry;
}

// A view that gives no position answers 0.
int Window_ViewMouseX(int view)
{
    int rx = 0, ry = 0;
    View_WindowToRoom(view, IO_DeviceMouseX(0), IO_DeviceMouseY(0), rx, ry);
    return rx;
}

int Window_ViewMouseY(int view)
{
    int rx = 0, ry = 0;
    View_WindowToRoom(view, IO_DeviceMouseX(0), IO_DeviceMouseY(0), rx, ry);
    return ry;
}
