// The shown virtual keys, drawn in window pixels over the frame as white rectangles. A key's GUI
// rectangle is scaled to the part of the window that the application surface fills.

#include <cstdint>

#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics/Graphics_WindowPixels.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Input/Input_VirtualKeys.h"
#include "Files/Services/GraphicsServices.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr float DEPTH = 0.5f;

// Sizes the vertex request, so it must use the same flag test as the drawing loop: a difference
// would leave vertices unwritten or run past the end. Without a table each lookup gives null and
// the count is 0.
int CountShown()
{
    int shown = 0;
    for (int slot = 0; slot < VIRTUAL_KEY_COUNT; ++slot) {
        const VirtualKey* key = IO_GetVirtualKey(slot);
        if (key != nullptr && (key->flags & VIRTUAL_KEY_SHOWN) != 0)
            ++shown;
    }
    return shown;
}

}  // namespace

void IO_DrawVirtualKeys()
{
    const int shown = CountShown();
    if (shown == 0)
        return;
    const DisplayState& display = Display_State();
    const int windowWidth = display.windowWidth;
    const int windowHeight = display.windowHeight;
    if (windowWidth <= 0 || windowHeight <= 0)
        return;
    // A size that stays at or below 0 means unset. The window size then stands in, which also
    // keeps the divisors below above zero.
    int guiWidth = -1, guiHeight = -1;
    g_GraphicsServices.guiSize(&guiWidth, &guiHeight);
    const float width = static_cast<float>(guiWidth > 0 ? guiWidth : windowWidth);
    const float height = static_cast<float>(guiHeight > 0 ? guiHeight : windowHeight);
    float ax = 0.0f, ay = 0.0f;
    g_GraphicsServices.applicationPosition(&ax, &ay);
    // The margin lies on both sides: a 640-pixel window with a margin of 80 leaves a span of 480.
    const float spanX = static_cast<float>(windowWidth) - 2.0f * ax;
    const float spanY = static_cast<float>(windowHeight) - 2.0f * ay;

    // Set up before the vertices are requested and alive until the function returns.
    WindowPixelOverlay overlay(windowWidth, windowHeight);
    auto* vertex = static_cast<WindowPixelVertex*>(
        Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_TEXTURED, shown * 6));
    if (vertex == nullptr)
        return;
    for (int slot = 0; slot < VIRTUAL_KEY_COUNT; ++slot) {
        // Needs no null test: a count above 0 has shown that the table exists.
        const VirtualKey* key = IO_GetVirtualKey(slot);
        if ((key->flags & VIRTUAL_KEY_SHOWN) == 0)
            continue;
        // With a GUI width of 640, a span of 480 and a margin of 80, x 160 lands at 160 / 640 *
        // 480 + 80 = 200.
        const float left = static_cast<float>(key->x) / width * spanX + ax;
        const float right = static_cast<float>(key->right) / width * spanX + ax;
        const float top = static_cast<float>(key->y) / height * spanY + ay;
        const float bottom = static_cast<float>(key->bottom) / height * spanY + ay;
        // Two triangles that share the diagonal from top left to bottom right.
        const float corners[6][2]
            = {{left, top}, {right, top}, {right, bottom}, {right, bottom}, {left, bottom}, {left, top}};
        for (const auto& corner : corners)
            *vertex++ = WindowPixelVertex{0.0f, 0.0f, WHITE, corner[0], corner[1], DEPTH};
    }
}
