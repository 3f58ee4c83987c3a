/*
 * Checks the window layer against the null window system: cursor, size, full screen, position,
 * caption, limits, mouse and monitors. The fixture resets the shared state around each test, and a
 * test that needs a window calls Open after setting the options it depends on. Results are read
 * both from the layer's own functions and from the null window or system underneath, which shows
 * whether a request was merely stored or also carried out.
 */
#include "Files/Graphics/Graphics_Window_Fixture_test.h"

namespace {

using platform::Monitor;
using platform::SystemCursor;

class WindowLayerTest : public WindowFixture { };

TEST_F(WindowLayerTest, CursorConstantsShowTheirSystemCursor)
{
    Options_State().game.flags |= OPTION_SHOW_CURSOR;
    Open(640, 480, 0x20);
    const struct {
        int constant;
        SystemCursor cursor;
    } cases[] = {
        {0, SystemCursor::Arrow},
        {-2, SystemCursor::Arrow},
        {-1, SystemCursor::None},
        {-5, SystemCursor::None},
        {-3, SystemCursor::Cross},
        {-4, SystemCursor::IBeam},
        {-6, SystemCursor::SizeNeSw},
        {-7, SystemCursor::SizeNs},
        {-8, SystemCursor::SizeNwSe},
        {-9, SystemCursor::SizeWe},
        {-10, SystemCursor::UpArrow},
        {-11, SystemCursor::Wait},
        {-12, SystemCursor::Hand},
        {-21, SystemCursor::Hand},
        {-13, SystemCursor::No},
        {-18, SystemCursor::No},
        {-19, SystemCursor::AppStarting},
        {-22, SystemCursor::SizeAll},
    };
    for (const auto& c : cases) {
        // Help isn't among the expected cursors, so a constant that changed nothing would fail.
        m_system.SetCursor(SystemCursor::Help);
        Window_SetCursor(c.constant);
        EXPECT_EQ(m_system.Cursor(), c.cursor) << c.constant;
        // The constant reads back as given: 0 and -2 both show the arrow but stay distinct.
        EXPECT_EQ(Window_GetCursor(), c.constant);
    }
}

TEST_F(WindowLayerTest, AnUnknownCursorIsStoredAndChangesNothing)
{
    Options_State().game.flags |= OPTION_SHOW_CURSOR;
    Open(640, 480, 0x20);
    // Puts a known cursor in place first, so the check below can tell that -20 left it alone.
    Window_SetCursor(-3);
    Window_SetCursor(-20);
    EXPECT_EQ(Window_GetCursor(), -20);
    EXPECT_EQ(m_system.Cursor(), SystemCursor::Cross);
}

TEST_F(WindowLayerTest, WithoutTheShowCursorOptionTheCursorStaysHidden)
{
    Open(640, 480, 0x20);
    // The constant reads -1 from the start, and a later request for the cross doesn't show it
    // either.
    EXPECT_EQ(Window_GetCursor(), -1);
    EXPECT_EQ(m_system.Cursor(), SystemCursor::None);
    Window_SetCursor(-3);
    EXPECT_EQ(m_system.Cursor(), SystemCursor::None);
}

TEST_F(WindowLayerTest, ASizeRequestResizesUnlessItIsTheCurrentSize)
{
    Open(640, 480);
    Window_SetSize(640, 480);
    // A request for the current size doesn't start the settle counter.
    EXPECT_EQ(Window_State().settleCounter, 0);
    EXPECT_EQ(Window_GetRequestedWidth(), 640);

    // One bad extent drops the whole request: the valid width of 100 isn't stored either.
    Window_SetSize(0, 100);
    Window_SetSize(100, -1);
    EXPECT_EQ(Window_GetRequestedWidth(), 640);

    Window_SetSize(320, 200);
    EXPECT_EQ(Window_GetWidth(), 320);
    EXPECT_EQ(Window_GetHeight(), 200);
    // A real change of size starts the counter at 10, raises sizeChanged and takes the back buffer
    // along.
    EXPECT_EQ(Window_State().settleCounter, 10);
    EXPECT_TRUE(WindowLayer_State().sizeChanged);
    EXPECT_EQ(Display_State().backBufferWidth, 320);
}

TEST_F(WindowLayerTest, ASettleCounterOfOneIsKept)
{
    Open(640, 480);
    // The resize would otherwise set the counter to 10.
    Window_State().settleCounter = 1;
    Window_SetSize(320, 200);
    EXPECT_EQ(Window_State().settleCounter, 1);
}

TEST_F(WindowLayerTest, InFullScreenASizeIsOnlyRequested)
{
    Open(640, 480);
    Window_SetFullscreen(true);
    // Full screen has been requested but not yet applied, and that is enough to hold the resize
    // back.
    Window_SetSize(320, 200);
    EXPECT_EQ(Window_GetWidth(), 640);
    EXPECT_EQ(Window_GetRequestedWidth(), 320);
    EXPECT_EQ(Window_GetRequestedHeight(), 200);
}

TEST_F(WindowLayerTest, FullScreenIsRequestedOnceAndPerformedWhenTheSizeIsApplied)
{
    Open(640, 480);
    Window_SetFullscreen(true);
    // A marker value: a second request that did any work would restart the counter.
    Window_State().settleCounter = 3;
    Window_SetFullscreen(true);
    EXPECT_EQ(Window_State().settleCounter, 3);  // the second request changed nothing
    EXPECT_EQ(Window_State().windowedWidth, 640);
    // The request leaves the window as it is until GR_Window_Apply_Size runs; leaving full screen
    // takes the same two steps.
    EXPECT_FALSE(Window().IsFullscreen());
    GR_Window_Apply_Size();
    EXPECT_TRUE(Window().IsFullscreen());
    Window_SetFullscreen(false);
    GR_Window_Apply_Size();
    EXPECT_FALSE(Window().IsFullscreen());
    EXPECT_EQ(Window_GetWidth(), 640);
}

TEST_F(WindowLayerTest, PositionAndCentreMoveTheClientArea)
{
    // The work area is 40 shorter than the bounds, which shows the one used for centring: (1080 -
    // 480) / 2 = 300, where the work area would give 280.
    m_system.SetMonitors({{.bounds = {0, 0, 1920, 1080}, .workArea = {0, 0, 1920, 1040}, .primary = true}});
    Open(640, 480);
    Window_SetPosition(100, 50);
    EXPECT_EQ(Window_GetX(), 100);
    EXPECT_EQ(Window_GetY(), 50);
    Window_Center();
    EXPECT_EQ(Window_GetX(), 640);
    EXPECT_EQ(Window_GetY(), 300);

    Window_SetRectangle(10, 20, 300, 200);
    EXPECT_EQ(Window_GetX(), 10);
    EXPECT_EQ(Window_GetWidth(), 300);

    Window_SetFullscreen(true);
    Window_SetPosition(500, 500);
    Window_Center();
    // Both moves were ignored in full screen, so x is still the 10 from Window_SetRectangle.
    EXPECT_EQ(Window_GetX(), 10);
}

TEST_F(WindowLayerTest, CaptionColourAndLimits)
{
    Open(640, 480);
    // The space after the last escape ends it; a hex digit there would be read as part of it.
    Window_SetCaption("Vornalt \xE2\x80\x94 sprites");
    EXPECT_EQ(Window_GetCaption(), "Vornalt \xE2\x80\x94 sprites");
    EXPECT_EQ(Window().Caption(), "Vornalt \xE2\x80\x94 sprites");
    // A null caption is stored as an empty one.
    Window_SetCaption(nullptr);
    EXPECT_EQ(Window_GetCaption(), "");

    Window_SetColour(0x123456);
    EXPECT_EQ(Window_GetColour(), 0x123456);
    // The layer keeps the colour with its top byte full, and the getter gives back the low 24
    // bits, so -1 reads as 0xFFFFFF.
    EXPECT_EQ(WindowLayer_State().colour, 0xFF123456u);
    Window_SetColour(-1);
    EXPECT_EQ(Window_GetColour(), 0xFFFFFF);

    Window_SetMaxWidth(500);
    Window_SetMinHeight(100);
    // Resizes the window directly, past Window_SetSize, so the limits must hold in the window
    // itself: 800 is cut to 500 and 50 raised to 100.
    Window().SetClientSize({800, 50});
    EXPECT_EQ(Window().ClientSize(), (platform::Size{500, 100}));
}

TEST_F(WindowLayerTest, WithoutAWindowTheSizeReadsZero)
{
    EXPECT_EQ(Window_GetWidth(), 0);
    EXPECT_EQ(Window_GetHeight(), 0);
    Window_SetSize(300, 200);
    // The request is remembered although there is no window to resize.
    EXPECT_EQ(Window_GetRequestedWidth(), 300);
}

TEST_F(WindowLayerTest, TheMouseMovesOnlyWhileTheWindowHasTheFocus)
{
    Open(640, 480);
    Window_MouseSet(30, 40);
    EXPECT_EQ(Window().MousePosition(), (platform::Point{0, 0}));
    Window_State().focused = true;
    Window_MouseSet(30, 40);
    EXPECT_EQ(Window().MousePosition(), (platform::Point{30, 40}));
}

// ---- Monitors ----

TEST_F(WindowLayerTest, VisibleRectsClipTheRectangleToEachMonitor)
{
    m_system.SetMonitors({{.bounds = {0, 0, 1920, 1080}, .primary = true}, {.bounds = {1920, 0, 3200, 1024}}});
    // The part left of x 0 is cut off. The second monitor starts at 1920, so it shows nothing but
    // still has its entry.
    const std::vector<MonitorEntry> monitors = Window_GetVisibleRects(-100, 0, 100, 100);
    ASSERT_EQ(monitors.size(), 2u);
    EXPECT_EQ(std::vector<double>(monitors[0].visible, monitors[0].visible + 4), (std::vector<double>{0, 0, 100, 100}));
    EXPECT_EQ(
        std::vector<double>(monitors[0].desktop, monitors[0].desktop + 4), (std::vector<double>{0, 0, 1920, 1080}));
    EXPECT_EQ(std::vector<double>(monitors[1].visible, monitors[1].visible + 4), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(monitors[1].desktop[2], 3200);
}

TEST_F(WindowLayerTest, ARectangleTouchingAnEdgeOverlapsWithAreaZero)
{
    m_system.SetMonitors({{.bounds = {1000, 0, 2000, 1000}, .primary = true}, {.bounds = {-5000, 0, -4000, 1000}}});
    // The right edge, 1000, is the first monitor's left edge: nothing is visible there, yet
    // Window_PickMonitor counts the touch as an overlap.
    const std::vector<MonitorEntry> monitors = Window_GetVisibleRects(800, 100, 1000, 300);
    EXPECT_EQ(monitors[0].visible[2], 0);
    EXPECT_EQ(Window_PickMonitor(800, 100, 200, 200, monitors, false), 0);
}

TEST_F(WindowLayerTest, PickMonitorPrefersTheLargestOverlapThenTheNearest)
{
    m_system.SetMonitors({{.bounds = {0, 0, 1000, 1000}, .primary = true}, {.bounds = {1000, 0, 2000, 1000}},
        {.bounds = {0, 2000, 1000, 3000}}});
    // The rectangle doesn't matter, as Window_PickMonitor reads just the monitors' own bounds.
    const std::vector<MonitorEntry> monitors = Window_GetVisibleRects(0, 0, 1, 1);
    // The window spans 900 to 1200, with 100 on the first monitor and 200 on the second. In the
    // next line the shares are 200 and 100.
    EXPECT_EQ(Window_PickMonitor(900, 100, 300, 100, monitors, false), 1);
    EXPECT_EQ(Window_PickMonitor(800, 100, 300, 100, monitors, false), 0);
    // This window lies in the gap between y 1000 and 2000, 100 below the first monitor and 800
    // above the third.
    EXPECT_EQ(Window_PickMonitor(100, 1100, 100, 100, monitors, false), -1);
    EXPECT_EQ(Window_PickMonitor(100, 1100, 100, 100, monitors, true), 0);
    // Now the gap is 500 to the first monitor and 100 to the third.
    EXPECT_EQ(Window_PickMonitor(100, 1500, 100, 400, monitors, true), 2);
    EXPECT_EQ(Window_PickMonitor(0, 0, 1, 1, {}, true), -1);
}

TEST_F(WindowLayerTest, AWindowOffEveryMonitorIsBroughtBackToTheNearest)
{
    m_system.SetMonitors({{.bounds = {0, 0, 1920, 1080}, .primary = true}});
    Open(640, 480);
    // Placed on the null window directly. It ends at -1360, wholly left of the monitor, while y is
    // in range and stays 300.
    Window().SetClientPosition({-2000, 300});
    Window_KeepOnMonitor();
    EXPECT_EQ(Window_GetX(), 0);
    EXPECT_EQ(Window_GetY(), 300);
    EXPECT_EQ(Window_GetWidth(), 640);

    // Past both the right and the bottom edge, so both axes are brought back.
    Window().SetClientPosition({2500, 1500});
    Window_KeepOnMonitor();
    EXPECT_EQ(Window_GetX(), 1920 - 640);
    EXPECT_EQ(Window_GetY(), 1080 - 480);

    Window().SetClientPosition({100, 100});
    Window_KeepOnMonitor();
    EXPECT_EQ(Window_GetX(), 100);
}

TEST_F(WindowLayerTest, WithoutMonitorsNothingMoves)
{
    Open(640, 480);
    // Taken away after the window is open, so Window_KeepOnMonitor gets an empty list and must
    // return before it picks an entry.
    m_system.SetMonitors({});
    Window().SetClientPosition({-2000, 300});
    Window_KeepOnMonitor();
    EXPECT_EQ(Window_GetX(), -2000);
}

}  // namespace
