#include "Files/Graphics/Graphics_Window_Fixture_test.h"
#include "Files/Input/Input_State.h"
#include "Files/Services/GraphicsServices.h"

namespace {

class WindowViewsTest : public WindowFixture {
protected:
    // The room at its own size in a window of another size, with the application surface the room's size.
    void Layout(int windowWidth, int windowHeight, int roomWidth, int roomHeight)
    {
        Open(windowWidth, windowHeight);
        EnterRoom(roomWidth, roomHeight);
        DisplayState& display = Display_State();
        display.surfaceWidth = roomWidth;
        display.surfaceHeight = roomHeight;
    }

    // A view of the room shown by the room and entered in the window-view table at the same place.
    void ShowView(int index, float x, float y, float width, float height, float angle = 0.0f)
    {
        m_room.views[index].visible = true;
        WindowView_Set(index, x, y, width, height, x, y, width, height, angle, -1, -1);
    }

    struct Position {
        int x;
        int y;
    };

    static Position ThroughViews(int wx, int wy)
    {
        Position room{-99, -99};
        Views_WindowToRoom(wx, wy, room.x, room.y);
        return room;
    }
};

TEST_F(WindowViewsTest, WithoutViewsTheRoomIsScaledOverTheWindow)
{
    Layout(640, 480, 320, 240);
    const Position room = ThroughViews(100, 50);
    EXPECT_EQ(room.x, 50);
    EXPECT_EQ(room.y, 25);
    EXPECT_EQ(Views_FindAtWindowPos(100, 50), -1);
}

TEST_F(WindowViewsTest, WithoutARoomTheWindowPositionIsTheRoomPosition)
{
    Open(640, 480);
    const Position room = ThroughViews(100, 50);
    EXPECT_EQ(room.x, 100);
    EXPECT_EQ(room.y, 50);
}

// A minimised window has a client area of 0 x 0: the mapping must not divide by it.
TEST_F(WindowViewsTest, AMinimisedWindowMapsWithoutDividingByItsSize)
{
    Layout(640, 480, 320, 240);
    Display_State().windowWidth = 0;
    Display_State().windowHeight = 0;
    const Position room = ThroughViews(100, 50);
    EXPECT_EQ(room.x, 100);
    EXPECT_EQ(room.y, 50);

    ShowView(0, 0, 0, 320, 240);
    const Position throughView = ThroughViews(100, 50);
    EXPECT_EQ(throughView.x, 100);
    EXPECT_EQ(throughView.y, 50);
}

TEST_F(WindowViewsTest, LetterboxBarsAreTakenOffBeforeScaling)
{
    Layout(1280, 720, 320, 240);
    DisplayState& display = Display_State();
    display.windowWidth = display.backBufferWidth = 1280;
    display.windowHeight = display.backBufferHeight = 720;
    display.keepAspect = true;
    display.surfaceInUse = true;
    display.surfaceWidth = 640;
    display.surfaceHeight = 480;
    // 640 x 480 kept in 1280 x 720 leaves bars of 160 on both sides; the room fills the 960 between.
    const Position left = ThroughViews(160, 0);
    EXPECT_EQ(left.x, 0);
    const Position middle = ThroughViews(640, 360);
    EXPECT_EQ(middle.x, 160);
    EXPECT_EQ(middle.y, 120);
}

TEST_F(WindowViewsTest, AViewMapsItsPortOntoItsRoomRectangle)
{
    Layout(640, 480, 640, 480);
    m_room.views[0].visible = true;
    // The left half of the window shows the room's 100 x 240 strip from (1000, 0).
    WindowView_Set(0, 0, 0, 320, 480, 1000, 0, 100, 240, 0, -1, -1);
    const Position room = ThroughViews(160, 240);
    EXPECT_EQ(room.x, 1050);
    EXPECT_EQ(room.y, 120);
    EXPECT_EQ(Views_FindAtWindowPos(160, 240), 0);

    int px = 0, py = 0;
    View_RoomToWindow(0, 1050, 120, px, py);
    EXPECT_EQ(px, 160);
    EXPECT_EQ(py, 240);
}

TEST_F(WindowViewsTest, ARotatedViewMapsBackToWhereItCameFrom)
{
    Layout(640, 480, 640, 480);
    ShowView(0, 0, 0, 640, 480, 90.0f);
    int px = 0, py = 0;
    View_RoomToWindow(0, 400, 300, px, py);
    int rx = 0, ry = 0;
    View_WindowToRoom(0, px, py, rx, ry);
    EXPECT_EQ(rx, 400);
    EXPECT_EQ(ry, 300);
    EXPECT_FALSE(px == 400 && py == 300);
}

TEST_F(WindowViewsTest, WhereTwoViewsOverlapTheHigherIndexWins)
{
    Layout(640, 480, 640, 480);
    ShowView(0, 0, 0, 400, 480);
    ShowView(1, 200, 0, 440, 480);
    EXPECT_EQ(Views_FindAtWindowPos(300, 100), 1);
    EXPECT_EQ(Views_FindAtWindowPos(100, 100), 0);
}

TEST_F(WindowViewsTest, AViewWithAnEmptyPortLeavesTheOutputsAlone)
{
    Layout(640, 480, 640, 480);
    WindowView_Set(2, 0, 0, 0, 480, 0, 0, 640, 480, 0, -1, -1);
    int rx = 7, ry = 8;
    View_WindowToRoom(2, 100, 100, rx, ry);
    EXPECT_EQ(rx, 7);
    EXPECT_EQ(ry, 8);
    View_WindowToRoom(32, 100, 100, rx, ry);
    View_WindowToRoom(-1, 100, 100, rx, ry);
    EXPECT_EQ(rx, 7);

    // With cameras a view with an empty port never holds a position.
    m_room.views[2].visible = true;
    Display_State().cameras = true;
    EXPECT_EQ(Views_FindAtWindowPos(100, 100), -1);
}

TEST_F(WindowViewsTest, ViewsDrawnToASurfaceOrHiddenByTheRoomAreNotSearched)
{
    Layout(640, 480, 640, 480);
    WindowView_Set(0, 0, 0, 640, 480, 0, 0, 640, 480, 0, 5, -1);
    m_room.views[0].visible = true;
    WindowView_Set(1, 0, 0, 640, 480, 0, 0, 640, 480, 0, -1, -1);
    EXPECT_EQ(Views_FindAtWindowPos(10, 10), -1);
    m_room.views[1].visible = true;
    EXPECT_EQ(Views_FindAtWindowPos(10, 10), 1);
    WindowView_Clear(1);
    EXPECT_EQ(Views_FindAtWindowPos(10, 10), -1);
}

TEST_F(WindowViewsTest, CamerasMapThroughTheInverseViewProjection)
{
    Layout(640, 480, 640, 480);
    Display_State().cameras = true;
    // A camera whose normalised port position (-1..1) spans the room's 0..640 and 0..480.
    g_GraphicsServices.cameraMatrices = [](int camera, CameraMatrices* out) {
        if (camera != 3)
            return false;
        *out = CameraMatrices{};
        out->inverseViewProjection[0] = 320;
        out->inverseViewProjection[5] = 240;
        out->inverseViewProjection[12] = 320;
        out->inverseViewProjection[13] = 240;
        return true;
    };
    m_room.views[0].visible = true;
    WindowView_Set(0, 0, 0, 640, 480, 0, 0, 640, 480, 0, -1, 3);
    int rx = 0, ry = 0;
    View_WindowToRoom(0, 160, 120, rx, ry);
    EXPECT_EQ(rx, 160);
    EXPECT_EQ(ry, 120);
    // Without its camera the port position itself comes out.
    WindowView_Set(0, 10, 20, 640, 480, 0, 0, 640, 480, 0, -1, 4);
    View_WindowToRoom(0, 160, 120, rx, ry);
    EXPECT_EQ(rx, 150);
    EXPECT_EQ(ry, 100);
    g_GraphicsServices = GraphicsServices{};
}

TEST_F(WindowViewsTest, DeviceMousePositionsGoThroughTheViews)
{
    Layout(640, 480, 320, 240);
    // The frame state's positions: what the last input update saw, or what playback replayed.
    InputFrameState& input = IO_State();
    input.devices[0].x = 100;
    input.devices[0].y = 50;
    input.devices[3].x = 200;
    input.devices[3].y = 100;
    EXPECT_EQ(Window_DeviceMouseRoomX(0), 50);
    EXPECT_EQ(Window_DeviceMouseRoomY(0), 25);
    EXPECT_EQ(Window_DeviceMouseRoomX(3), 100);
    EXPECT_EQ(Window_DeviceMouseRoomY(3), 50);
    EXPECT_EQ(Window_DeviceMouseRoomX(10), 0);
    EXPECT_EQ(Window_DeviceMouseRoomY(-1), 0);
    Run_SetCurrentRoom(nullptr);
    EXPECT_EQ(Window_DeviceMouseRoomX(0), 100);
}

}  // namespace
