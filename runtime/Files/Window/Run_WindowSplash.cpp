/*
 * Loads the bundle's start-up image, fits it into the window and shows it for a fixed run of
 * frames. Splash_Show drives the stage: it opens a frame, clears it, lets Splash_Draw place the
 * image, then presents and pumps events. The texture and the call count live in file-level
 * variables from one draw to the next, until a negative frame number drops both.
 */
#include "Files/Window/Run_WindowSplash.h"

#include <algorithm>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics/Graphics_WindowPixels.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/IO/Sandbox.h"
#include "Files/Window/Run_Window.h"
#include "Host/Timing.h"

namespace {

constexpr const char* SPLASH_FILE = "splash.png";
constexpr int SPLASH_FRAMES = 5;
// Microseconds, so half a second.
constexpr int64_t SPLASH_WAIT = 500'000;
constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr float DEPTH = 0.5f;
constexpr int OPAQUE_BLACK = static_cast<int>(0xFF000000u);

int s_texture = -1;
int s_calls = 0;

// The splash's texture, made from the file on the first call; -1 when it cannot be made.
int SplashTexture()
{
    // A failed load leaves -1 behind, so the next call reads the file again.
    if (s_texture >= 0)
        return s_texture;
    int size = 0;
    char* data = LoadSave_ReadBundleFile(SPLASH_FILE, &size);
    int width = 0, height = 0;
    if (data != nullptr && PNG_GetSize(data, size, &width, &height))
        s_texture = GR_Texture_Create_From_Data(width, height, data, size);
    MemoryManager_Free(data);
    return s_texture;
}

}  // namespace

bool Splash_Wanted() { return LoadSave_BundleFileExists(SPLASH_FILE); }

void Splash_Draw(int frame)
{
    // Handled before the file test, so a release works whether or not the file is there.
    if (frame < 0) {
        if (s_texture >= 0)
            GR_Texture_Free(s_texture);
        s_texture = -1;
        s_calls = 0;
        return;
    }
    if (!Splash_Wanted())
        return;
    const int texture = SplashTexture();
    const TextureEntry* entry = GR_Texture_Get_Entry(texture);
    const DisplayState& display = Display_State();
    // Zero sizes must stop here, since the height and the aspect are divisors below.
    if (entry == nullptr || entry->object == nullptr || entry->width == 0 || entry->height == 0
        || display.windowWidth <= 0 || display.windowHeight <= 0)
        return;
    const float windowWidth = static_cast<float>(display.windowWidth);
    const float windowHeight = static_cast<float>(display.windowHeight);
    const float aspect = static_cast<float>(entry->width) / static_cast<float>(entry->height);
    // A 4x2 image has aspect 2; in a 640x480 window the width is min(640, 960) = 640 and the
    // height 320, which leaves left 0 and top 80.
    const float width = std::min(windowWidth, windowHeight * aspect);
    const float height = width / aspect;
    const float left = (windowWidth - width) * 0.5f;
    const float top = (windowHeight - height) * 0.5f;
    // The image's share of the texture: 4 pixels at a texelWidth of 1/8 give 0.5, so whatever lies
    // beyond the image is not drawn.
    const float u = static_cast<float>(entry->width) * entry->texelWidth;
    const float v = static_cast<float>(entry->height) * entry->texelHeight;
    {
        // The braces end the overlay before the wait.
        WindowPixelOverlay overlay(display.windowWidth, display.windowHeight);
        auto* vertex = static_cast<WindowPixelVertex*>(
            Graphics::AllocVertices(PRIMITIVE_TRIANGLE_STRIP, entry->object, VERTEX_FORMAT_TEXTURED, 4));
        if (vertex != nullptr) {
            vertex[0] = {0.0f, 0.0f, WHITE, left, top, DEPTH};
            vertex[1] = {u, 0.0f, WHITE, left + width, top, DEPTH};
            vertex[2] = {0.0f, v, WHITE, left, top + height, DEPTH};
            vertex[3] = {u, v, WHITE, left + width, top + height, DEPTH};
        }
    }
    // The first call returns at once; the other four of the start-up wait half a second each.
    if (s_calls++ > 0)
        Timing_Sleep(SPLASH_WAIT, false);
}

void Splash_Show()
{
    const bool linear = GR_Texture_Get_Filter();
    GR_Texture_Set_Filter(true);
    for (int frame = 0; frame < SPLASH_FRAMES; ++frame) {
        Start_Frame();
        GR_Draw_Clear(OPAQUE_BLACK);
        Splash_Draw(frame);
        End_Frame(true);
        ProcessMessages();
        Graphics::FlushBatch();
    }
    GR_Texture_Set_Filter(linear);
    Splash_Draw(-1);
}
