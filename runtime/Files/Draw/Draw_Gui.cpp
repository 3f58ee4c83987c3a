/*
 * Builds the view matrix that places the GUI in the window and its inverse, which maps window
 * pixels back to GUI coordinates. GR_GUI_Set_Projection sets the viewport and projection, then
 * applies the view; GR_GUI_Rebuild_Inverse refreshes only the inverse, leaving the view and bounds
 * alone. Both keep it in s_inverse, where GR_GUI_Inverse reads it.
 */
#include "Files/Draw/Draw_Gui.h"

#include <algorithm>
#include <cmath>

#include "Files/Draw/Draw_Room.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Platform/Platform_State.h"

namespace {

// Starts as the identity, so reading it before any GUI is built maps points to themselves.
float s_inverse[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

GuiTransform GR_GUI_Build_Matrix()
{
    GuiTransform gui{};
    Matrix_Identity(gui.view);
    Matrix_Identity(gui.inverse);
    const GuiSettings& settings = Gui_Settings();
    const DisplayState& display = Display_State();
    const float backWidth = static_cast<float>(Draw_BackBufferWidth());
    const float backHeight = static_cast<float>(Draw_BackBufferHeight());
    // A surface without a size yet would make the scale infinite: the back buffer stands in.
    const bool surface = GR_Surface_Application_Id() != APPLICATION_SURFACE_NONE && display.surfaceWidth > 0
        && display.surfaceHeight > 0;
    // A set size of 0 or more wins; a negative one follows the surface, or the back buffer without
    // one.
    const float guiWidth = static_cast<float>(
        settings.width >= 0 ? settings.width : (surface ? display.surfaceWidth : static_cast<int>(backWidth)));
    const float guiHeight = static_cast<float>(
        settings.height >= 0 ? settings.height : (surface ? display.surfaceHeight : static_cast<int>(backHeight)));
    float placed[4];
    Draw_ApplicationPlacement(display.surfaceWidth, display.surfaceHeight, static_cast<int>(backWidth),
        static_cast<int>(backHeight), display.keepAspect, placed);
    if (settings.maximise) {
        // Offsets count from the window's top-left corner: a back buffer 1280 wide with an offset
        // of 10 gives -630.
        gui.offsetX = -std::floor(backWidth * 0.5f) + (settings.xOffset != GUI_NO_OFFSET ? settings.xOffset : 0.0f);
        gui.offsetY = -std::floor(backHeight * 0.5f) + (settings.yOffset != GUI_NO_OFFSET ? settings.yOffset : 0.0f);
        gui.scaleX = settings.xScale;
        gui.scaleY = settings.yScale;
    } else {
        // For a back buffer 1280 wide, a placed width of 960 and a GUI width of 320, the scale is
        // 3 and the offset -480, so GUI x 0 shows at window pixel 160.
        gui.scaleX = placed[2] / guiWidth;
        gui.scaleY = placed[3] / guiHeight;
        gui.offsetX = -(placed[2] * 0.5f);
        gui.offsetY = -(placed[3] * 0.5f);
    }
    for (int index : {0, 4, 8}) {
        gui.view[index] *= gui.scaleX;
        gui.inverse[index] *= 1.0f / gui.scaleX;
    }
    for (int index : {1, 5, 9}) {
        gui.view[index] *= gui.scaleY;
        gui.inverse[index] *= 1.0f / gui.scaleY;
    }
    gui.view[12] += gui.offsetX;
    gui.view[13] += gui.offsetY;
    gui.view[14] += 16000.0f;
    // Window pixels start at the corner, not the centre, hence the added half size. With a scale
    // of 3 and an offset of -480 in 1280 pixels, the shift is -(640 - 480) / 3 = -53.3, and pixel
    // 160 maps to 0.
    gui.inverse[12] += -(backWidth * 0.5f + gui.offsetX) / gui.scaleX;
    gui.inverse[13] += -(backHeight * 0.5f + gui.offsetY) / gui.scaleY;
    gui.inverse[14] += -1.0f;
    return gui;
}

void GR_GUI_Apply_Matrix()
{
    const GuiTransform gui = GR_GUI_Build_Matrix();
    std::copy(gui.inverse, gui.inverse + 16, s_inverse);
    Graphics::SetMatrix(MATRIX_VIEW, gui.view);
    const float halfWidth = static_cast<float>(Draw_BackBufferWidth()) * 0.5f;
    const float halfHeight = static_cast<float>(Draw_BackBufferHeight()) * 0.5f;
    float* bounds = Graphics_ViewState().bounds;
    // Rounded outwards so that partly visible units count: with those same numbers the left edge
    // -53.3 becomes -54 and the right edge 373.3 becomes 374.
    bounds[0] = std::trunc(std::floor((-halfWidth - gui.offsetX) / gui.scaleX));
    bounds[1] = std::trunc(std::floor((-halfHeight - gui.offsetY) / gui.scaleY));
    bounds[2] = std::trunc(std::ceil((halfWidth - gui.offsetX) / gui.scaleX));
    bounds[3] = std::trunc(std::ceil((halfHeight - gui.offsetY) / gui.scaleY));
}

void GR_GUI_Rebuild_Inverse()
{
    const GuiTransform gui = GR_GUI_Build_Matrix();
    // A GUI scale of 0 maps no window point: the mouse keeps the last matrix.
    if (std::all_of(gui.inverse, gui.inverse + 16, [](float element) { return std::isfinite(element); }))
        std::copy(gui.inverse, gui.inverse + 16, s_inverse);
}

void GR_GUI_Set_Projection()
{
    const int width = Draw_BackBufferWidth(), height = Draw_BackBufferHeight();
    GR_D3D_SetViewport(0, 0, width, height);
    float projection[16];
    Matrix_BuildOrtho(projection, static_cast<float>(width), -static_cast<float>(height), 1.0f, 32000.0f);
    Graphics::SetMatrix(MATRIX_PROJECTION, projection);
    GR_GUI_Apply_Matrix();
}

void GR_GUI_Inverse(float out[16]) { std::copy(s_inverse, s_inverse + 16, out); }
