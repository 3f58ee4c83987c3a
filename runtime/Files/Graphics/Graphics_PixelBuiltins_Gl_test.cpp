// draw_getpixel and draw_getpixel_ext on OpenGL (SDL's offscreen driver, Mesa in software): one known
// pixel drawn on the back buffer and read through room points, directly and through views.

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PixelBuiltins.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Variable/BuiltIn_State.h"

namespace {

using builtin_calls::Call;
using builtin_calls::RealOf;

// The lit pixel and the colours as scripts see them (red in the low byte, alpha on top).
constexpr int LIT_X = 40, LIT_Y = 30;
constexpr uint32_t INK = 0x3366CC;
constexpr uint32_t BACKGROUND = 0xFF302010;

class PixelBuiltinsGlTest : public SurfaceFixture<GlGraphicsFixture> {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        Display_State().cameras = false;
        WindowView_ClearAll();
        g_BuiltInGlobals.viewCurrent = 0;
        GR_Draw_Clear(static_cast<int>(BACKGROUND));
        GR_Draw_Set_Colour(INK);
        GR_Draw_Set_Alpha(1);
        GR_Draw_Rectangle(LIT_X, LIT_Y, LIT_X, LIT_Y, false);
    }

    void TearDown() override
    {
        WindowView_ClearAll();
        g_BuiltInGlobals.viewCurrent = 0;
        Draw_ResetStateForTests();
        SurfaceFixture::TearDown();
    }

    static double Ext(double x, double y) { return RealOf(Call(F_DrawGetPixelExt, {RValue(x), RValue(y)})); }
    static double Plain(double x, double y) { return RealOf(Call(F_DrawGetPixel, {RValue(x), RValue(y)})); }
};

TEST_F(PixelBuiltinsGlTest, ThePixelReadsWithItsAlphaOnlyInTheExtForm)
{
    EXPECT_EQ(Ext(LIT_X, LIT_Y), double{0xFF000000u | INK});
    EXPECT_EQ(Plain(LIT_X, LIT_Y), double{INK});
    EXPECT_EQ(Ext(LIT_X + 1, LIT_Y), double{BACKGROUND}) << "only the drawn pixel is lit";
    EXPECT_EQ(Plain(LIT_X, LIT_Y + 1), double{BACKGROUND & 0xFFFFFFu});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PixelBuiltinsGlTest, APointOutsideTheWindowReadsZero)
{
    const struct {
        double x, y;
    } outside[] = {{-1, 0}, {0, -1}, {WIDTH, 0}, {0, HEIGHT}, {-100000, 100000}};
    for (const auto& point : outside) {
        EXPECT_EQ(Ext(point.x, point.y), 0.0) << point.x << "," << point.y;
        EXPECT_EQ(Plain(point.x, point.y), 0.0) << point.x << "," << point.y;
    }
    EXPECT_EQ(Ext(WIDTH - 1, HEIGHT - 1), double{BACKGROUND}) << "the last pixel is inside";
}

TEST_F(PixelBuiltinsGlTest, TheRoomPointMapsThroughTheViewBeingDrawn)
{
    // View 0 shows room (100, 50) to (420, 290) at twice the size over the whole window; view 3 shows
    // room (0, 0) to (320, 240) at its size in a port at (200, 100).
    WindowView_Set(0, 0, 0, WIDTH, HEIGHT, 100, 50, 320, 240, 0, -1, -1);
    WindowView_Set(3, 200, 100, 320, 240, 0, 0, 320, 240, 0, -1, -1);
    const struct {
        int view;
        double x, y;
        double expected;
    } cases[] = {
        {0, 120, 65, double{0xFF000000u | INK}},
        {0, 119.8, 64.8, double{0xFF000000u | INK}},               // window (39.6, 29.6) rounds onto the pixel
        {0, 120.3, 65, double{BACKGROUND}},                        // window (40.6, 30) rounds past it
        {0, LIT_X, LIT_Y, 0.0},                                    // window (-120, -40)
        {0, 420, 65, 0.0},                                         // window (640, 30)
        {3, LIT_X - 200, LIT_Y - 100, double{0xFF000000u | INK}},  // window (40, 30)
        {3, LIT_X, LIT_Y, double{BACKGROUND}},                     // window (240, 130)
        {5, LIT_X, LIT_Y, double{0xFF000000u | INK}},              // no such view: the room point is the window point
    };
    for (const auto& c : cases) {
        g_BuiltInGlobals.viewCurrent = c.view;
        EXPECT_EQ(Ext(c.x, c.y), c.expected) << "view " << c.view << " at " << c.x << "," << c.y;
    }
}

TEST_F(PixelBuiltinsGlTest, TheBackBufferIsReadWhileASurfaceIsTheTarget)
{
    const int surface = GR_Surface_Create(64, 64, -1, 6);
    ASSERT_TRUE(GR_Surface_Set_Target(surface));
    GR_Draw_Clear_Alpha(0xFFFFFF, 1);
    EXPECT_EQ(Ext(LIT_X, LIT_Y), double{0xFF000000u | INK});
    EXPECT_EQ(Ext(LIT_X + 1, LIT_Y), double{BACKGROUND});
    EXPECT_TRUE(GR_Surface_Reset_Target());
}

}  // namespace
