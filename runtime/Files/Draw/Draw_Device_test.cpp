// The draw pass on a recording null device: views and ports, the application surface, and the
// surface stack after Post-Draw.

#include <gtest/gtest.h>

#include "Files/Draw/Draw_Events.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Platform/Platform_State.h"

namespace {
using namespace world_test;

constexpr uint32_t DRAW = 8;

// Each test runs on a world with one object, one layer and one instance. The third number of an
// event entry picks its handler: HandlerAt(0) runs in the Draw event, HandlerAt(1) in Post-Draw.
class DrawDeviceTest : public SurfaceFixture<NullGraphicsTest>, protected WorldBuilder {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        BeginWorld();
        Platform_ResetState();
        // Cleared so that no application surface size carries over from an earlier test.
        Display_State().surfaceInUse = false;
        Display_State().surfaceWidth = Display_State().surfaceHeight = 0;
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        Layer_Globals().usesLayers = true;
        ASSERT_TRUE(LoadObjects({Object("drawn", -1, {{DRAW, DRAW_EVENT_DRAW, 0}, {DRAW, DRAW_EVENT_POST, 1}})}));
        // The draw pass asks these lists which objects define an event, so they are built after
        // the objects are loaded.
        ObjectLists_Build();
        // The pass reaches instances through their layers, so the layer is made before the
        // instance.
        m_layer = Layer_Create(&m_room->layers, 0, "things");
        Create(0);
    }

    void TearDown() override
    {
        // Taken down from the inside out: the room's layers go while the world still stands, and
        // the surface fixture goes last.
        Layer_ClearRoom(&m_room->layers);
        Layer_Globals() = LayerGlobals{};
        EndWorld();
        Platform_ResetState();
        SurfaceFixture::TearDown();
    }

    CLayer* m_layer = nullptr;
};

TEST_F(DrawDeviceTest, TwoViewsSideBySideScaleTheirPortsToTheApplicationSurface)
{
    // The application surface takes this size. The two ports together span 640 by 240, so 1280 /
    // 640 gives a horizontal scale of 2.
    Platform_State().restoreWidth = 1280;
    Platform_State().restoreHeight = 480;
    m_room->viewsEnabled = true;
    for (int index = 0; index < 2; ++index) {
        RoomView& view = m_room->views[index];
        view.visible = true;
        view.width = view.portWidth = 320;
        view.height = view.portHeight = 240;
        view.portX = 320 * index;
    }
    std::vector<int> portLefts;
    // Reads the viewport while the event runs, once for each visible view, since the second view
    // replaces the first one's viewport.
    HandlerAt(0) = [&](CInstance*, CInstance*) { portLefts.push_back(Graphics_ViewState().viewport[0]); };
    DrawRoom();
    EXPECT_EQ(Display_State().portScaleX, 2.0f);
    EXPECT_EQ(portLefts, (std::vector<int>{0, 640})) << "the second port at 320 lands at pixel 640";
}

TEST_F(DrawDeviceTest, WithoutTheApplicationSurfaceTheRoomDrawsToTheBackBufferAndItsSizeComesBack)
{
    Platform_State().restoreWidth = 320;
    Platform_State().restoreHeight = 200;
    std::vector<int> targets;
    // Recorded inside the Draw event, to show where the room itself is being drawn; -1 is the back
    // buffer.
    HandlerAt(0) = [&](CInstance*, CInstance*) { targets.push_back(GR_Surface_Get_Target()); };
    DrawRoom();
    const int surface = GR_Surface_Application_Id();
    ASSERT_TRUE(GR_Surface_Exists(surface));
    EXPECT_EQ(GR_Surface_Get_Width(surface), 320);

    Platform_State().surfaceEnabled = false;
    DrawRoom();
    EXPECT_FALSE(GR_Surface_Exists(surface)) << "turned off, the surface is freed";
    EXPECT_EQ(GR_Surface_Application_Id(), APPLICATION_SURFACE_NONE);

    Platform_State().surfaceEnabled = true;
    DrawRoom();
    EXPECT_EQ(GR_Surface_Get_Width(GR_Surface_Application_Id()), 320) << "on again at the remembered size";
    EXPECT_EQ(GR_Surface_Get_Height(GR_Surface_Application_Id()), 200);
    // One entry for each frame: the first surface, the back buffer, then the surface made on
    // turning it on again, whose id is read afresh.
    EXPECT_EQ(targets, (std::vector<int>{surface, -1, GR_Surface_Application_Id()}));
}

TEST_F(DrawDeviceTest, AnUnbalancedSurfaceStackFailsOneFrameOnly)
{
    const int stray = GR_Surface_Create(16, 16, -1, 6);
    // Lets the same handler unbalance the first frame and leave the second alone.
    bool setInPostDraw = true;
    HandlerAt(1) = [&](CInstance*, CInstance*) {
        if (setInPostDraw)
            GR_Surface_Set_Target(stray);
    };
    DrawRoom();
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{"Unbalanced surface stack. You MUST use surface_reset_target() for each set."}));
    EXPECT_EQ(GR_Surface_Stack_Depth(), 0) << "the stack is emptied, so the next frame can draw";

    // Emptied so that the next check sees only the second frame's errors.
    Errors().clear();
    setInPostDraw = false;
    DrawRoom();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DrawDeviceTest, TheScreenFitsTheRoomsVisiblePortsOrTheRoom)
{
    m_room->width = 300;
    m_room->height = 200;
    // With views off, the room's own size decides.
    GR_Window_Fit_Room();
    int width = 0, height = 0;
    GR_D3D_GetScreenSize(&width, &height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);

    m_room->viewsEnabled = true;
    // The visible ports cover 0 to 320 and 320 to 640, so the width is 640, and the taller one
    // gives the height of 240. The hidden third would reach down to 880.
    m_room->views[0] = RoomView{.visible = true, .portWidth = 320, .portHeight = 240};
    m_room->views[1] = RoomView{.visible = true, .portX = 320, .portWidth = 320, .portHeight = 200};
    m_room->views[2] = RoomView{.visible = false, .portY = 400, .portHeight = 480};
    GR_Window_Fit_Room();
    GR_D3D_GetScreenSize(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 240) << "an invisible view does not count";

    // A port at the far end of the int range, as a script or a saved game may set one: its edge is
    // held at the largest int rather than wrapping below the others, so the screen takes the window.
    Display_State().windowWidth = 1000;
    Display_State().windowHeight = 700;
    // Added plainly, the right edge would be INT32_MAX + 90 and the bottom edge twice INT32_MAX.
    m_room->views[2] = RoomView{.visible = true, .portX = INT32_MAX - 10, .portY = INT32_MAX, .portWidth = 100,
        .portHeight = INT32_MAX};
    GR_Window_Fit_Room();
    GR_D3D_GetScreenSize(&width, &height);
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 700);
}

}  // namespace
