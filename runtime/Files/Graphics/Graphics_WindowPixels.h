#pragma once
// Drawing over the frame in window pixels: (0, 0) the window's top-left corner, (width, height) its
// bottom-right one. For what the runtime draws of its own outside the room (the splash, the virtual
// keys).

#include <cstdint>

#include "Files/Graphics_API/Graphics_Batch.h"

// The 24-byte textured vertex of the batch.
struct WindowPixelVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(WindowPixelVertex) == VERTEX_FORMAT_TEXTURED);

// Depth test, culling, fog and lighting off and blending on, with window pixels as the projection;
// the previous states and matrices come back at the end (after a flush of the batch).
class WindowPixelOverlay {
public:
    WindowPixelOverlay(int width, int height);
    ~WindowPixelOverlay();
    WindowPixelOverlay(const WindowPixelOverlay&) = delete;
    WindowPixelOverlay& operator=(const WindowPixelOverlay&) = delete;

private:
    static constexpr int STATE_COUNT = 5;
    int m_saved[STATE_COUNT] = {};
    float m_world[16], m_view[16], m_projection[16];
};
