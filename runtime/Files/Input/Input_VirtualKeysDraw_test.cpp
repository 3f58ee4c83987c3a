// The drawing of shown virtual keys on the null device and on OpenGL, placed through the services
// start-up installs: the GUI size and the application surface's letterbox in the window.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Input/Input_VirtualKeys.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/Services.h"

namespace {

// Runs the drawing on a recording device, so the tests can read back the exact vertices. Display
// and GUI settings are global and are put back afterwards.
class VirtualKeyDrawTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        Services_Install();
        IO_CreateVirtualKeys();
        // A copy by value, since the tests change the display state in place.
        m_display = Display_State();
    }
    void TearDown() override
    {
        IO_DestroyVirtualKeys();
        Display_State() = m_display;
        Gui_Settings() = GuiSettings{};
        Services_Clear();
        NullGraphicsTest::TearDown();
    }

    // The x and y of every vertex of the first draw; colour and z are checked on the way.
    std::vector<float> DrawnCorners() const
    {
        std::vector<float> corners;
        // The vertex bytes are taken from the first buffer unmap on record, so a test has to clear
        // the calls before the draw it wants to look at.
        const std::vector<platform::gpu::Call> unmaps = device->CallsOf(platform::gpu::CallKind::UnmapBuffer);
        if (unmaps.empty())
            return corners;
        const std::vector<uint8_t>& bytes = unmaps.front().bytes;
        // The format constant serves as the vertex size in bytes, and an incomplete vertex at the
        // end is left out.
        for (size_t at = 0; at + VERTEX_FORMAT_TEXTURED <= bytes.size(); at += VERTEX_FORMAT_TEXTURED) {
            float vertex[6];
            std::memcpy(vertex, &bytes[at], sizeof(vertex));
            uint32_t colour;
            // The colour sits among the floats as raw bits, so it is copied bit by bit; a numeric
            // conversion would change it.
            std::memcpy(&colour, &vertex[2], sizeof(colour));
            EXPECT_EQ(colour, 0xFFFFFFFFu);
            EXPECT_EQ(vertex[5], 0.5f);
            corners.push_back(vertex[3]);
            corners.push_back(vertex[4]);
        }
        return corners;
    }

    DisplayState m_display;
};

TEST_F(VirtualKeyDrawTest, ShownKeysAreDrawnInWindowPixelsWhateverTheirSlot)
{
    // Fills slots 0..39 with hidden keys so that the shown one gets slot 40. That is beyond the 32
    // slots the touch test covers, yet it must still be drawn.
    for (int slot = 0; slot < 40; ++slot)
        IO_AddVirtualKey(0, 0, 1, 1, 'B');
    IO_AddVirtualKey(160, 120, 160, 120, 'A');
    IO_GetVirtualKey(40)->flags |= VIRTUAL_KEY_SHOWN;
    DisplayState& display = Display_State();
    display.windowWidth = 640;
    display.windowHeight = 480;

    struct Case {
        const char* name;
        GuiSettings gui;
        int surfaceWidth, surfaceHeight;  // 0: no application surface
        // Six x and y pairs in drawing order: top left, top right, bottom right, then bottom
        // right, bottom left, top left.
        std::vector<float> corners;
    };
    // The key is the same throughout, x 160..320 and y 120..240. The square surface leaves (640 -
    // 480) / 2 = 80 pixels on each side, so x 160 moves to 200 while 320, the middle, stays. The
    // smaller GUI doubles every coordinate.
    const Case cases[] = {
        {"GUI size unset, no letterbox", {}, 0, 0, {160, 120, 320, 120, 320, 240, 320, 240, 160, 240, 160, 120}},
        {"GUI size unset, a square surface letterboxed by 80 pixels left and right", {}, 480, 480,
            {200, 120, 320, 120, 320, 240, 320, 240, 200, 240, 200, 120}},
        {"a GUI of 320 x 240", {.width = 320, .height = 240}, 0, 0,
            {320, 240, 640, 240, 640, 480, 640, 480, 320, 480, 320, 240}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Gui_Settings() = test.gui;
        display.keepAspect = display.surfaceInUse = test.surfaceWidth > 0;
        display.surfaceWidth = test.surfaceWidth;
        display.surfaceHeight = test.surfaceHeight;
        // Drops the calls of the case before, whose vertices would otherwise be the first ones
        // found.
        device->ClearCalls();
        // Projection, blending and depth test are noted before the draw and compared after it,
        // because the overlay must not leak its own settings into later drawing.
        float projection[16];
        Graphics::GetMatrix(MATRIX_PROJECTION, projection);
        const int blend = g_RenderStateManager.GetRenderState(RS_BLENDENABLE);
        const int depthTest = g_RenderStateManager.GetRenderState(RS_ZTESTENABLE);
        IO_DrawVirtualKeys();
        // Six vertices in a single draw: the 40 hidden keys add none.
        EXPECT_EQ(DrawCounts(), std::vector<int64_t>{6});
        EXPECT_EQ(DrawnCorners(), test.corners);
        float after[16];
        Graphics::GetMatrix(MATRIX_PROJECTION, after);
        EXPECT_EQ(std::memcmp(projection, after, sizeof(after)), 0);
        EXPECT_EQ(g_RenderStateManager.GetRenderState(RS_BLENDENABLE), blend);
        EXPECT_EQ(g_RenderStateManager.GetRenderState(RS_ZTESTENABLE), depthTest);
    }
}

TEST_F(VirtualKeyDrawTest, HiddenKeysDrawNothing)
{
    IO_AddVirtualKey(0, 0, 10, 10, 'A');
    IO_DrawVirtualKeys();
    // Pushes out whatever the batch may hold, so an empty list means that nothing was queued at
    // all.
    Graphics::FlushBatch();
    EXPECT_TRUE(DrawCounts().empty());
}

// On OpenGL (SDL's offscreen driver): a square application surface in a 640 x 480 window is
// pillarboxed by 80 pixels on each side, and a key's rectangle lands inside that box.
class VirtualKeyGlTest : public GlGraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        Services_Install();
        IO_CreateVirtualKeys();
        m_display = Display_State();
    }
    void TearDown() override
    {
        IO_DestroyVirtualKeys();
        Display_State() = m_display;
        Services_Clear();
        GraphicsFixture::TearDown();
    }

    // The display state before the test, put back in TearDown.
    DisplayState m_display;
};

TEST_F(VirtualKeyGlTest, AKeyIsDrawnInsideTheLetterboxedSurface)
{
    DisplayState& display = Display_State();
    display.windowWidth = WIDTH;
    display.windowHeight = HEIGHT;
    display.keepAspect = display.surfaceInUse = true;
    display.surfaceWidth = display.surfaceHeight = 480;
    // The GUI size is left unset, so the key's 160 units are measured against the 640-pixel
    // window: 160 / 640 * 480 = 120 pixels wide, from 80 to 200.
    IO_AddVirtualKey(0, 0, 160, 120, 'A');
    IO_GetVirtualKey(0)->flags |= VIRTUAL_KEY_SHOWN;
    // Black everywhere first, so a red value of 0 means that the key did not reach that pixel.
    GR_Draw_Clear(static_cast<int>(0xFF000000u));
    IO_DrawVirtualKeys();
    // The vertices must have reached the target before its pixels are read.
    Graphics::FlushBatch();

    int format = 0;
    uint8_t* pixels = Graphics::ReadTargetPixels(0, 0, WIDTH, HEIGHT, &format);
    ASSERT_NE(pixels, nullptr);
    // Reads the first of a pixel's four bytes. White and black give the same value there whether
    // red or blue comes first, so the format is not consulted.
    const auto red = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * WIDTH + x) * 4]; };
    // Key x 0..160 of a GUI as wide as the window: 80 + 0..120 in the 480-pixel box; y 0..120.
    EXPECT_EQ(red(81, 1), 255) << "the key's first pixel, past the box's left edge";
    EXPECT_EQ(red(198, 118), 255) << "its last";
    // The outside samples stay two pixels clear of the edges at 80, 200 and 120, so rounding at an
    // edge cannot decide the result.
    EXPECT_EQ(red(78, 60), 0) << "left of the box";
    EXPECT_EQ(red(202, 60), 0) << "right of the key";
    EXPECT_EQ(red(100, 122), 0) << "below the key";
    // The pixel buffer belongs to the caller and goes back to the memory manager.
    MemoryManager_Free(pixels);
}

}  // namespace
