/*
 * Times the phases of a frame, derives the frame rate from them and runs the tap menu that
 * switches the debug views. A frame goes from DebugOverlay_BeginFrame through nested pushes and
 * pops to DebugOverlay_Draw, which closes it; a push or a draw with no frame open opens one first.
 * All of that state lives in s_overlay, while the choice of views lives in g_DebugOverlayFlags and
 * outlasts the frame. Drawing itself goes through the DebugOverlay_ drawing calls, bracketed here
 * by begin and end.
 */
#include "Files/Graphics_API/DebugOverlay.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Files/Function/Function_Debug.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/BuiltinImages.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_TextureGroupInfo.h"
#include "Files/Input/Input_State.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Sound/AudioDebugView.h"
#include "Host/Timing.h"

namespace {

constexpr uint32_t TOTAL_COLOUR = 0xFF000080u;

// open is a stack of pointers into markers, which never moves. Each push that is accepted grows
// both count and depth and a pop shrinks only depth, so depth cannot pass count or the table's
// limit.
struct OverlayFrame {
    DebugTimingMarker markers[DEBUG_OVERLAY_MARKER_LIMIT];
    int count = 0;
    DebugTimingMarker* open[DEBUG_OVERLAY_MARKER_LIMIT] = {};
    int depth = 0;
    bool frameOpen = false;
    int64_t frameStart = 0;
    float measuredFps = 0.0f;
    float previousFps = 0.0f;
    int textureBinds = 0;
    int tapStep = 0;
    char rateLine[64] = {};
};

OverlayFrame s_overlay;

// Our own tap sequences over the 10 x 10 grid: the four corners then the centre opens the menu; down
// the left edge then across the bottom shows the switches.
constexpr DebugTapStep MENU_SEQUENCE[7] = {{0, 0, 1}, {9, 0, 1}, {9, 9, 1}, {0, 9, 1}, {5, 5, 1}, {0, 0, 1}, {5, 5, 1}};
// Each step is column, row, tolerance: {0, 5, 1} accepts columns 0 and 1 in rows 4 to 6.
constexpr DebugTapStep SWITCHES_SEQUENCE[8]
    = {{0, 2, 1}, {0, 5, 1}, {0, 8, 1}, {3, 9, 1}, {6, 9, 1}, {9, 9, 1}, {9, 5, 1}, {5, 5, 1}};

// The tap in room pixels: the window mouse scaled from the back buffer to the room (or view 0's port).
void TapPosition(int* mx, int* my)
{
    const DisplayState& display = Display_State();
    const int bufferWidth = display.backBufferWidth;
    const int bufferHeight = display.backBufferHeight;
    int roomWidth = bufferWidth;
    int roomHeight = bufferHeight;
    if (g_RunRoom != nullptr) {
        roomWidth = g_RunRoom->width;
        roomHeight = g_RunRoom->height;
        // With views on and view 0 visible, the port replaces the room's size.
        if (g_RunRoom->viewsEnabled && g_RunRoom->views[0].visible) {
            roomWidth = g_RunRoom->views[0].portWidth;
            roomHeight = g_RunRoom->views[0].portHeight;
        }
    }
    // The product is taken in 64 bits so that it cannot overflow. With a buffer 1280 wide and a
    // room 640 wide, mouse x 800 becomes 400; an empty buffer gives 0.
    const InputMouseDevice& mouse = IO_State().devices[0];
    *mx = bufferWidth > 0 ? static_cast<int>(int64_t{roomWidth} * mouse.x / bufferWidth) : 0;
    *my = bufferHeight > 0 ? static_cast<int>(int64_t{roomHeight} * mouse.y / bufferHeight) : 0;
}

void MeasureFrameRate()
{
    // Kept before the new measurement because the rate line prints the rate from before this
    // frame.
    s_overlay.previousFps = s_overlay.measuredFps;
    if (s_overlay.count == 0)
        return;
    // Marker 0 is "Total", the first one DebugOverlay_BeginFrame pushes. A length of 20000
    // microseconds gives 50 frames per second.
    const int64_t length = s_overlay.markers[0].end - s_overlay.markers[0].start;
    if (length > 0)
        s_overlay.measuredFps = 1000000.0f / static_cast<float>(length);
}

// The rate as the line prints it: a rate too large for an int prints as the largest one.
int RateForLine(float rate)
{
    // Written as a negated comparison so that NaN enters the branch too and gives 0. The limit is
    // the largest float below 2^31, beyond which the cast to int would be undefined.
    if (!(rate < 2147483520.0f))
        return rate > 0.0f ? INT_MAX : 0;
    return static_cast<int>(rate);
}

void PrintCentred(float y, float width, const char* text)
{
    // For a width of 640 and text 200 wide this is 220.5, which DebugOverlay_DrawText cuts to 220.
    const float x = (width + 1.0f - static_cast<float>(DebugOverlay_TextWidth(text, INT_MAX))) * 0.5f;
    DebugOverlay_DrawText(x, y, 1.0f, 1.0f, 0xFFFFFFFFu, text, INT_MAX);
}

// The positions of CLOSE and of the two switches match the hit areas in DebugOverlay_Tap, so move
// them together.
void DrawMenu(float width, uint32_t flags)
{
    DebugOverlay_DrawRect(0.0f, 0.0f, width, 100.0f, 0xC0000000u);
    char banner[96];
    std::snprintf(banner, sizeof banner, "Wezo Games Runner v%d.%d(%d)[%s]", 2023, 2, 1, "r90");
    PrintCentred(40.0f, width, banner);
    DebugOverlay_DrawText(width - 80.0f, 80.0f, 1.0f, 1.0f, 0xFFFFFFFFu, "CLOSE", INT_MAX);
    if ((flags & DEBUG_OVERLAY_SWITCHES) != 0) {
        const char* fps = (flags & DEBUG_OVERLAY_FPS) != 0 ? "FPS : ON" : "FPS : OFF";
        const char* audio = (flags & DEBUG_OVERLAY_AUDIO) != 0 ? "AUDIO : ON" : "AUDIO : OFF";
        DebugOverlay_DrawText(10.0f, 10.0f, 1.0f, 1.0f, 0xFFFFFFFFu, fps, INT_MAX);
        DebugOverlay_DrawText(10.0f, 30.0f, 1.0f, 1.0f, 0xFFFFFFFFu, audio, INT_MAX);
    }
}

}  // namespace

void DebugOverlay_Init()
{
    s_overlay = OverlayFrame{};
    // The font's texture keeps its pixels over device changes, so it is made once.
    static TextureObject* const font = BuiltinImages_CreateTexture(BUILTIN_IMAGE_DEBUG_FONT);
    DebugOverlay_SetFont(font, BuiltinImages_DebugGlyphs());
}

void DebugOverlay_BeginFrame()
{
    // Set before the push below, or DebugOverlay_PushMarker would call back here without end.
    s_overlay.frameOpen = true;
    s_overlay.depth = 0;
    s_overlay.frameStart = Timing_Time();
    // Emptied before the push, so "Total" is sure of slot 0 even after a frame that filled the
    // table.
    s_overlay.count = 0;
    s_overlay.textureBinds = 0;
    DebugOverlay_PushMarker(TOTAL_COLOUR, "Total");
}

void DebugOverlay_PushMarker(uint32_t colour, const char* name)
{
    if (!s_overlay.frameOpen)
        DebugOverlay_BeginFrame();
    if (s_overlay.count >= DEBUG_OVERLAY_MARKER_LIMIT)
        return;
    DebugTimingMarker& marker = s_overlay.markers[s_overlay.count++];
    s_overlay.open[s_overlay.depth++] = &marker;
    // Only the name's pointer is kept, so the string must live as long as the marker is read. The
    // end stays 0 until the pop.
    marker = {Timing_Time(), 0, colour, name};
}

void DebugOverlay_PopMarker()
{
    if (s_overlay.depth > 0)
        s_overlay.open[--s_overlay.depth]->end = Timing_Time();
}

int DebugOverlay_MarkerCount() { return s_overlay.count; }
// The index is not checked; it must be in 0..count-1. Markers stay readable after
// DebugOverlay_Draw until the next frame opens.
const DebugTimingMarker& DebugOverlay_Marker(int index) { return s_overlay.markers[index]; }
int64_t DebugOverlay_FrameStart() { return s_overlay.frameStart; }
float DebugOverlay_MeasuredFps() { return s_overlay.measuredFps; }
void DebugOverlay_CountTextureBind() { ++s_overlay.textureBinds; }
const char* DebugOverlay_RateLine() { return s_overlay.rateLine; }

bool DebugOverlay_TapStep(const DebugTapStep* sequence, int length, int mx, int my, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    const int cx = static_cast<int>(static_cast<float>(mx) / static_cast<float>(width) * 10.0f);
    const int cy = static_cast<int>(static_cast<float>(my) / static_cast<float>(height) * 10.0f);
    // The negative test is needed because the casts truncate towards zero: -5 on a width of 640
    // would land in cell 0. A tap off the grid leaves the step as it was.
    if (mx < 0 || my < 0 || cx >= 10 || cy >= 10)
        return false;
    // tapStep is shared by sequences of different lengths, so the remainder keeps the index inside
    // this one.
    const DebugTapStep& step = sequence[s_overlay.tapStep % length];
    if (std::abs(cx - step.x) <= step.tolerance && std::abs(cy - step.y) <= step.tolerance) {
        if (++s_overlay.tapStep == length) {
            s_overlay.tapStep = 0;
            return true;
        }
        return false;
    }
    // A miss starts over, and the missed tap is not tried as the first step.
    s_overlay.tapStep = 0;
    return false;
}

void DebugOverlay_Tap(int mx, int my, int width, int height)
{
    uint32_t& flags = g_DebugOverlayFlags;
    if ((flags & DEBUG_OVERLAY_MENU) == 0) {
        if (DebugOverlay_TapStep(MENU_SEQUENCE, 7, mx, my, width, height))
            flags |= DEBUG_OVERLAY_MENU;
        // The tap that opens the menu presses nothing in it.
        return;
    }
    // The CLOSE text.
    if (mx > width - 80 && mx < width - 16 && my >= 81 && my <= 95)
        flags &= ~(DEBUG_OVERLAY_MENU | DEBUG_OVERLAY_SWITCHES);
    // After CLOSE both flags are clear, so neither branch runs for that tap.
    if ((flags & DEBUG_OVERLAY_SWITCHES) != 0) {
        if (mx >= 11 && mx <= 73 && my >= 11 && my <= 25)
            flags ^= DEBUG_OVERLAY_FPS;
        if (mx >= 11 && mx <= 73 && my >= 31 && my <= 45)
            flags ^= DEBUG_OVERLAY_AUDIO;
    } else if ((flags & DEBUG_OVERLAY_MENU) != 0 && DebugOverlay_TapStep(SWITCHES_SEQUENCE, 8, mx, my, width, height)) {
        flags |= DEBUG_OVERLAY_SWITCHES;
    }
}

void DebugOverlay_Draw()
{
    if (!s_overlay.frameOpen)
        DebugOverlay_BeginFrame();
    if (s_overlay.depth > 0)
        DebugOverlay_PopMarker();
    s_overlay.depth = 0;
    // Needs the end that the pop has just written to "Total".
    MeasureFrameRate();
    const int width = Window_GetRequestedWidth();
    const int height = Window_GetRequestedHeight();
    if (IO_MouseButtonReleased(1, 0)) {
        int mx = 0;
        int my = 0;
        TapPosition(&mx, &my);
        DebugOverlay_Tap(mx, my, width, height);
    }
    // Read after the tap, so a switch takes effect in this same frame.
    const uint32_t flags = g_DebugOverlayFlags;
    // DEBUG_OVERLAY_SWITCHES is absent because it only adds lines to the menu.
    if ((flags
            & (DEBUG_OVERLAY_FPS | DEBUG_OVERLAY_MENU | DEBUG_OVERLAY_AUDIO | DEBUG_OVERLAY_SYNC_GROUP
                | DEBUG_OVERLAY_TEXTURES))
        != 0) {
        DebugOverlay_BeginDraw();
        if ((flags & DEBUG_OVERLAY_FPS) != 0) {
            DebugOverlay_DrawTimingBar(static_cast<float>(width));
            char* line = s_overlay.rateLine;
            std::snprintf(line, sizeof s_overlay.rateLine, "%dfps\t\t(%d)(%d)", RateForLine(s_overlay.previousFps),
                s_overlay.textureBinds, Graphics_BatchStatistics().drawCallsThisFrame);
            DebugOverlay_PrintOutlined(0.0f, 0.0f, 0xFF000000u, 0xFFFFFFFFu, line);
        }
        if ((flags & DEBUG_OVERLAY_AUDIO) != 0)
            AudioDebugView_Draw();
        if ((flags & DEBUG_OVERLAY_SYNC_GROUP) != 0)
            Audio_DrawSyncDebug();
        if ((flags & DEBUG_OVERLAY_TEXTURES) != 0)
            GR_TextureGroup_Draw_Info();
        // Last, so that the menu covers the other views.
        if ((flags & DEBUG_OVERLAY_MENU) != 0)
            DrawMenu(static_cast<float>(width), flags);
        DebugOverlay_EndDraw();
    }
    s_overlay.frameOpen = false;
}
