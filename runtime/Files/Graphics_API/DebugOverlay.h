#pragma once
// The debug overlay over the finished frame: timing markers of the frame's phases drawn as a bar
// (one fifteenth of a second across the requested window width), the frame-rate line, and a small
// menu opened by a tap sequence of our own. It also measures fps_real every frame, drawn or not.
// Markers come from a fixed table of 1024, so marking a phase allocates nothing. Main thread only.

#include <cstdint>

// The flags live in g_DebugOverlayFlags (bit 2, DEBUG_OVERLAY_FPS: the bar and the frame-rate line).
constexpr uint32_t DEBUG_OVERLAY_MENU = 1;
constexpr uint32_t DEBUG_OVERLAY_SWITCHES = 8;
constexpr uint32_t DEBUG_OVERLAY_AUDIO = 0x10;
// The state of the sync group that audio_sync_group_debug names.
constexpr uint32_t DEBUG_OVERLAY_SYNC_GROUP = 0x20;
// The texture-group table (texturegroup_set_mode's debug switch).
constexpr uint32_t DEBUG_OVERLAY_TEXTURES = 0x80;
// The distance between two lines of the overlay's text.
constexpr float DEBUG_OVERLAY_LINE_HEIGHT = 20.0f;

constexpr int DEBUG_OVERLAY_MARKER_LIMIT = 1024;
// Microseconds across the whole bar.
constexpr float DEBUG_OVERLAY_BAR_SCALE = 66666.664f;

struct DebugTimingMarker {
    int64_t start = 0;  // microseconds of Timing_Time
    int64_t end = 0;
    uint32_t colour = 0;  // vertex colour: alpha in the top byte, then blue, green, red
    const char* name = nullptr;
};

// A cell of the 10 x 10 grid over the window that a tap must hit, give or take the tolerance.
struct DebugTapStep {
    uint8_t x, y, tolerance;
};

// Graphics start-up: no frame open, no marker.
void DebugOverlay_Init();
// Opens the frame and its "Total" marker.
void DebugOverlay_BeginFrame();
// Past 1024 markers in a frame, pushes are ignored.
void DebugOverlay_PushMarker(uint32_t colour, const char* name);
void DebugOverlay_PopMarker();
// The per-frame overlay before the present: closes "Total", measures the rate, handles taps and draws
// what the flags ask for.
void DebugOverlay_Draw();

// ---- What the frame measured ----
int DebugOverlay_MarkerCount();
const DebugTimingMarker& DebugOverlay_Marker(int index);
int64_t DebugOverlay_FrameStart();
// fps_real: 1,000,000 over the length of "Total"; a frame of no length keeps the last rate.
float DebugOverlay_MeasuredFps();
// A texture bound on the device, counted for the frame-rate line until the next frame opens.
void DebugOverlay_CountTextureBind();
// The frame-rate line as last drawn: the rate, the frame's texture binds and its batch submissions.
const char* DebugOverlay_RateLine();

// ---- Taps (mx, my: the tap in room pixels; width, height: the requested window size) ----
// One step of a sequence; true when it completes. A window of no size takes no step.
bool DebugOverlay_TapStep(const DebugTapStep* sequence, int length, int mx, int my, int width, int height);
// A release of the left button at (mx, my): opens the menu, closes it, flips the switches.
void DebugOverlay_Tap(int mx, int my, int width, int height);

// ---- Drawing (between DebugOverlay_BeginDraw and DebugOverlay_EndDraw) ----
void DebugOverlay_BeginDraw();
void DebugOverlay_EndDraw();
// The markers of this frame as quads from y 10 to 20 and five tick lines, across `width`.
void DebugOverlay_DrawTimingBar(float width);
// Draws text in the debug font; the advance. A tab moves the pen to the next multiple of 64.
int DebugOverlay_DrawText(float x, float y, float xScale, float yScale, uint32_t colour, const char* text, int max);
int DebugOverlay_TextWidth(const char* text, int max);
// The text in the outline colour one pixel off on each diagonal, then in its colour; its width + 2.
int DebugOverlay_PrintOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* text);
void DebugOverlay_DrawRect(float x, float y, float width, float height, uint32_t colour);

// The debug font: its texture (256 x 128) and a glyph for every code 32..136, {x, y, width, height} in
// texture pixels. Without one, text only advances over tabs.
struct DebugGlyph {
    uint8_t x, y, width, height;
};
constexpr int DEBUG_FONT_FIRST = 32;
constexpr int DEBUG_FONT_LAST = 136;
struct TextureObject;
void DebugOverlay_SetFont(TextureObject* texture, const DebugGlyph* glyphs);
