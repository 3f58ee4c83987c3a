// The shown virtual keys, drawn in window pixels over the frame as white rectangles. A key's GUI
// rectangle is scaled to the part of the window that the application surface fills.

#include <cstdint>

#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Input/Input_VirtualKeys.h"
#include "Files/Services/GraphicsServices.h"

namespace {

struct OverlayVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(OverlayVertex) == VERTEX_FORMAT_TEXTURED);

constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr float DEPTH = 0.5f;

// Depth test, culling, fog and lighting off and blending on, with window pixels as the projection;
// the previous states and matrices come back at the end.
class WindowPixelOverlay {
public:
    WindowPixelOverlay(int width, int height)
    {
        for (int index = 0; index < STATE_COUNT; ++index)
            m_saved[index] = g_RenderStateManager.GetRenderState(STATES[index].state);
        for (const StateValue& wanted : STATES)
            g_RenderStateManager.SetRenderState(wanted.state, wanted.value);
        Graphics::GetMatrix(MATRIX_WORLD, m_world);
        Graphics::GetMatrix(MATRIX_VIEW, m_view);
        Graphics::GetMatrix(MATRIX_PROJECTION, m_projection);
        float identity[16], pixels[16];
        Matrix_Identity(identity);
        Matrix_Identity(pixels);
        // (0, 0) is the window's top-left corner, (width, height) its bottom-right one.
        pixels[0] = 2.0f / static_cast<float>(width);
        pixels[5] = -2.0f / static_cast<float>(height);
        pixels[12] = -1.0f;
        pixels[13] = 1.0f;
        Graphics::SetMatrices(identity, identity, pixels);
    }

    ~WindowPixelOverlay()
    {
        Graphics::FlushBatch();
        for (int index = 0; index < STATE_COUNT; ++index)
            g_RenderStateManager.SetRenderState(STATES[index].state, m_saved[index]);
        Graphics::SetMatrices(m_world, m_view, m_projection);
    }

    WindowPixelOverlay(const WindowPixelOverlay&) = delete;
    WindowPixelOverlay& operator=(const WindowPixelOverlay&) = delete;

private:
    struct StateValue {
        int state;
        int value;
    };
    static constexpr int STATE_COUNT = 5;
    static constexpr StateValue STATES[STATE_COUNT]
        = {{RS_ZTESTENABLE, 0}, {RS_CULLMODE, 0}, {RS_FOGENABLE, 0}, {RS_LIGHTING, 0}, {RS_BLENDENABLE, 1}};
    int m_saved[STATE_COUNT] = {};
    float m_world[16], m_view[16], m_projection[16];
};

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
    int guiWidth = -1, guiHeight = -1;
    g_GraphicsServices.guiSize(&guiWidth, &guiHeight);
    const float width = static_cast<float>(guiWidth > 0 ? guiWidth : windowWidth);
    const float height = static_cast<float>(guiHeight > 0 ? guiHeight : windowHeight);
    float ax = 0.0f, ay = 0.0f;
    g_GraphicsServices.applicationPosition(&ax, &ay);
    const float spanX = static_cast<float>(windowWidth) - 2.0f * ax;
    const float spanY = static_cast<float>(windowHeight) - 2.0f * ay;

    WindowPixelOverlay overlay(windowWidth, windowHeight);
    auto* vertex = static_cast<OverlayVertex*>(
        Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_TEXTURED, shown * 6));
    if (vertex == nullptr)
        return;
    for (int slot = 0; slot < VIRTUAL_KEY_COUNT; ++slot) {
        const VirtualKey* key = IO_GetVirtualKey(slot);
        if ((key->flags & VIRTUAL_KEY_SHOWN) == 0)
            continue;
        const float left = static_cast<float>(key->x) / width * spanX + ax;
        const float right = static_cast<float>(key->right) / width * spanX + ax;
        const float top = static_cast<float>(key->y) / height * spanY + ay;
        const float bottom = static_cast<float>(key->bottom) / height * spanY + ay;
        const float corners[6][2]
            = {{left, top}, {right, top}, {right, bottom}, {right, bottom}, {left, bottom}, {left, top}};
        for (const auto& corner : corners)
            *vertex++ = OverlayVertex{0.0f, 0.0f, WHITE, corner[0], corner[1], DEPTH};
    }
}
