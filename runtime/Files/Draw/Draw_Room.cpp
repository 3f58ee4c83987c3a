/*
 * Draws a frame from start to end and owns the order of its steps. DrawRoom settles the
 * application surface first, because Views_Update divides that surface's size by the extent of the
 * visible ports to get the port scale, and DrawViews then multiplies each port by that scale.
 * DisplayState carries the surface size, the scale and the choice between cameras and legacy views
 * from step to step. GR_Window_Fit_Room works apart from the frame and sets the screen size from
 * the same room and view data.
 */
#include "Files/Draw/Draw_Room.h"

#include <algorithm>
#include <cmath>

#include "Files/Draw/Draw_Cursor.h"
#include "Files/Draw/Draw_Events.h"
#include "Files/Draw/Draw_Gui.h"
#include "Files/Draw/Draw_Layers.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_SurfaceDraw.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Graphics_API/StateManager.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Error.h"
#include "Files/Variable/BuiltIn_State.h"

namespace {

// The surface format of the application surface: 8-bit RGBA.
constexpr int SURFACE_RGBA8 = 6;

// The view area through the internal camera with cameras, else the plain setter.
void SetPlainViewArea(float width, float height)
{
    if (Display_State().cameras)
        GR_Set_View_Area_Camera(0, 0, width, height, 0);
    else
        GR_D3D_SetViewArea(0, 0, width, height, 0);
}

// Creates, keeps, resizes or frees the application surface as the program asks; true when in use.
bool PrepareApplicationSurface()
{
    PlatformState& platform = Platform_State();
    DisplayState& display = Display_State();
    if (platform.surfaceEnabled) {
        // surfaceInUse still holds the last frame's answer here, so this runs only on the frame
        // the surface comes back into use and gives it the size it had when it was switched off.
        // Without a saved size, the check below falls back to the back buffer's size.
        if (!display.surfaceInUse && platform.restoreWidth > 0) {
            display.surfaceWidth = platform.restoreWidth;
            display.surfaceHeight = platform.restoreHeight;
        }
        if (display.surfaceWidth <= 0 || display.surfaceHeight <= 0) {
            display.surfaceWidth = Draw_BackBufferWidth();
            display.surfaceHeight = Draw_BackBufferHeight();
        }
        const int id = GR_Surface_Application_Id();
        if (id < 0 || !GR_Surface_Exists(id)) {
            // A failed creation stores APPLICATION_SURFACE_NONE, yet the function still returns
            // true. DrawRoom therefore tests the id as well before it sets the target.
            const int made = GR_Surface_Create(display.surfaceWidth, display.surfaceHeight, -1, SURFACE_RGBA8);
            GR_Surface_Set_Application_Id(made >= 0 ? made : APPLICATION_SURFACE_NONE);
        }
        int width = 0, height = 0;
        // The resize is tried only when a size was taken, and the recorded size changes only when
        // the resize succeeds, so surfaceWidth and surfaceHeight don't run ahead of the real
        // surface.
        if (GR_Surface_Take_Application_Size(&width, &height)
            && GR_Surface_Resize(GR_Surface_Application_Id(), width, height)) {
            display.surfaceWidth = width;
            display.surfaceHeight = height;
        }
    } else {
        // The size is saved only on the frame the surface goes out of use. A frame later
        // surfaceWidth already holds the back buffer's width from the lines below, and saving
        // again would lose the program's own size.
        if (display.surfaceInUse) {
            platform.restoreWidth = display.surfaceWidth;
            platform.restoreHeight = display.surfaceHeight;
        }
        display.surfaceWidth = Draw_BackBufferWidth();
        display.surfaceHeight = Draw_BackBufferHeight();
        const int id = GR_Surface_Application_Id();
        if (id >= 0 && GR_Surface_Exists(id))
            GR_Surface_Free(id, true);
        GR_Surface_Set_Application_Id(APPLICATION_SURFACE_NONE);
    }
    // Written last, since both branches compare it with the new setting to notice a change.
    display.surfaceInUse = platform.surfaceEnabled;
    return display.surfaceInUse;
}

// Views: each visible one through its camera (or its rectangle) into its port or its surface.
void DrawViews(CRoom* room)
{
    DisplayState& display = Display_State();
    if (room->flagBit1)
        GR_Draw_Clear(Window_GetColour());
    for (int index = 0; index < ROOM_VIEW_COUNT; ++index) {
        const RoomView& view = room->views[index];
        if (!view.visible)
            continue;
        // Kept for the length of this view and written back at the end of the loop, so a change of
        // scale during one view's drawing does not reach the next view's port.
        const float scaleX = display.portScaleX, scaleY = display.portScaleY;
        const bool ownSurface = view.surfaceId >= 0 && GR_Surface_Exists(view.surfaceId);
        if (ownSurface) {
            // What is queued so far belongs to the previous target, so it has to be sent before
            // the target changes.
            Graphics::FlushBatch();
            GR_Surface_Set_Target(view.surfaceId);
            GR_D3D_SetViewport(0, 0, GR_Surface_Get_Width(view.surfaceId), GR_Surface_Get_Height(view.surfaceId));
        } else {
            // Ports are scaled from room settings to surface pixels and truncated: with a scale of
            // 2, a port at x 160 that is 320 wide becomes a viewport at 320, 640 wide.
            GR_D3D_SetViewport(static_cast<int>(view.portX * scaleX), static_cast<int>(view.portY * scaleY),
                static_cast<int>(view.portWidth * scaleX), static_cast<int>(view.portHeight * scaleY));
        }
        if (display.cameras) {
            if (CCamera* camera = CameraManager_SetActive(view.cameraId)) {
                camera->RunBeginScript();
                camera->Apply();
            }
        } else {
            GR_D3D_SetViewArea(view.x, view.y, view.width, view.height, view.angle);
        }
        // A copy, so the clip rectangle passed down stays as it was when the view began, even if
        // the view state changes while the room is drawn.
        float clip[4];
        std::copy(Graphics_ViewState().bounds, Graphics_ViewState().bounds + 4, clip);
        // view_current names the view whose room is being drawn.
        g_BuiltInGlobals.viewCurrent = index;
        DrawTheRoom(clip);
        if (display.cameras) {
            // The camera is fetched by its id again instead of reusing the earlier pointer,
            // because DrawTheRoom ran in between. Afterwards no camera is left active.
            if (CCamera* camera = CameraManager_SetActive(view.cameraId))
                camera->RunEndScript();
            CameraManager_SetActive(-1);
        }
        if (ownSurface)
            GR_Surface_Reset_Target();
        display.portScaleX = scaleX;
        display.portScaleY = scaleY;
    }
    g_BuiltInGlobals.viewCurrent = 0;
    Graphics::FlushBatch();
}

// Stretches the entire room over the target: a 1280 x 960 room on a 640 x 480 surface is drawn at
// half size. surfaceWidth and surfaceHeight equal the back buffer's size when no application
// surface is in use, so the same code serves both targets.
void DrawWholeRoom(const CRoom* room)
{
    const DisplayState& display = Display_State();
    Graphics::FlushBatch();
    GR_D3D_SetViewport(0, 0, display.surfaceWidth, display.surfaceHeight);
    SetPlainViewArea(static_cast<float>(room->width), static_cast<float>(room->height));
    float clip[4];
    std::copy(Graphics_ViewState().bounds, Graphics_ViewState().bounds + 4, clip);
    DrawTheRoom(clip);
}

// The instance a view follows: below 100000 the first live instance of that object, else that id.
CInstance* FollowedInstance(int32_t follow)
{
    constexpr uint32_t GONE = INSTANCE_FLAG_DELETED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_DESTROY_PENDING;
    if (follow < 0)
        return nullptr;
    if (follow >= 100000) {
        CInstance* instance = Instance_FindById(follow);
        return instance != nullptr && (instance->flags & GONE) == 0 ? instance : nullptr;
    }
    const CObject* object = Object_GetDefinition(follow);
    if (object == nullptr)
        return nullptr;
    // The first instance in list order that is not deleted, deactivated or about to be destroyed
    // wins; when it goes, the view passes to the next one.
    for (auto* node = object->ownInstances.First(); node != nullptr; node = node->next)
        if ((node->item->flags & GONE) == 0)
            return node->item;
    return nullptr;
}

// One axis of a legacy view following its target: inside the border the view stays, past it the
// view moves, at most speed a frame (a negative speed: no limit), and it stays inside the room.
float Follow(float view, float size, float target, int32_t border, int32_t speed, float room)
{
    float moved;
    // Borders that meet or overlap leave no zone in which the target moves freely, so the view
    // centres on it. Otherwise, with view 0, size 640, border 200 and target 500, the right border
    // is passed (700 > 640) and the view moves to 60.
    if (2.0f * static_cast<float>(border) >= size)
        moved = target - size * 0.5f;
    else if (view > target - static_cast<float>(border))
        moved = target - static_cast<float>(border);
    else if (target + static_cast<float>(border) > view + size)
        moved = target + static_cast<float>(border) - size;
    else
        moved = view;
    moved = std::max(0.0f, moved);
    if (moved + size > room)
        moved = room - size;
    // The limit is applied after the clamp to the room, so a jump from 0 to 60 at speed 5 gives 5
    // this frame. Speed 0 holds the view still.
    if (speed >= 0) {
        if (view > moved && view - moved > static_cast<float>(speed))
            moved = view - static_cast<float>(speed);
        if (moved > view && moved - view > static_cast<float>(speed))
            moved = view + static_cast<float>(speed);
    }
    return moved;
}

void FollowView(const CRoom& room, RoomView& view)
{
    const CInstance* target = FollowedInstance(view.followObject);
    if (target == nullptr)
        return;
    view.x = Follow(view.x, view.width, std::floor(target->x), view.borderHorizontal, view.horizontalSpeed,
        static_cast<float>(room.width));
    view.y = Follow(view.y, view.height, std::floor(target->y), view.borderVertical, view.verticalSpeed,
        static_cast<float>(room.height));
}

// The projection is set before the bounds are copied, so the clip describes the GUI's area and not
// the window's. inGui stays set through all three passes and is dropped before the cursor is
// drawn.
void RunGuiEvents()
{
    Gui_Settings().inGui = true;
    GR_GUI_Set_Projection();
    float clip[4];
    std::copy(Graphics_ViewState().bounds, Graphics_ViewState().bounds + 4, clip);
    for (int number : {DRAW_EVENT_GUI_BEGIN, DRAW_EVENT_GUI, DRAW_EVENT_GUI_END})
        Draw_EventPass(clip, EVENT_DRAW, number, false);
    Gui_Settings().inGui = false;
}

}  // namespace

int Draw_BackBufferWidth()
{
    const int width = Display_State().backBufferWidth;
    return width > 0 ? width : 640;
}

int Draw_BackBufferHeight()
{
    const int height = Display_State().backBufferHeight;
    return height > 0 ? height : 480;
}

void Draw_ApplicationPlacement(int sw, int sh, int w, int h, bool keepAspect, float out[4])
{
    out[0] = out[1] = 0.0f;
    out[2] = static_cast<float>(w);
    out[3] = static_cast<float>(h);
    // A surface without a size has no shape to keep, and the divisions below need both sides above
    // zero.
    if (!keepAspect || sw <= 0 || sh <= 0)
        return;
    const float aspect = static_cast<float>(sw) / static_cast<float>(sh);
    // Too tall a rectangle gets bars above and below: 640 x 480 into 480 x 640 is 360 high at y
    // 140. Too wide a one gets bars at the sides: 640 x 480 into 1280 x 720 is 960 wide at x 160.
    // Equal shapes take neither branch.
    if (static_cast<float>(h) > static_cast<float>(w) / aspect) {
        out[3] = static_cast<float>(sh) / static_cast<float>(sw) * static_cast<float>(w);
        out[1] = (static_cast<float>(h) - out[3]) * 0.5f;
    } else if (static_cast<float>(w) / aspect > static_cast<float>(h)) {
        out[2] = aspect * static_cast<float>(h);
        out[0] = (static_cast<float>(w) - out[2]) * 0.5f;
    }
}

void GR_Draw_Application_Surface(int surface, int x, int y, int w, int h, bool keepAspect, bool resetStates)
{
    Graphics::FlushBatch();
    // Also covers an id of a surface that was not created or is gone: nothing is copied and no
    // state is touched.
    if (GR_Surface_Get_Texture(surface) < 0)
        return;
    // The copy's own states go to the device block alone: the wanted states stay the game's, and the
    // flush below sends them back.
    if (resetStates)
        for (int state : {8, 1, 21, 13, 12, 5, 25})
            GR_D3D_Set_Render_State(state, 0);
    float placed[4];
    Draw_ApplicationPlacement(GR_Surface_Get_Width(surface), GR_Surface_Get_Height(surface), w, h, keepAspect, placed);
    GR_Surface_Draw_Stretched(surface, static_cast<float>(x) + placed[0], static_cast<float>(y) + placed[1], placed[2],
        placed[3], 0xFFFFFF, 1.0f);
    // The copy has to leave the batch while its own states are still on the device; only then may
    // the game's states go back.
    Graphics::FlushBatch();
    if (resetStates)
        g_RenderStateManager.FlushAll();
}

void Views_Update()
{
    CRoom* room = g_RunRoom;
    DisplayState& display = Display_State();
    if (room == nullptr)
        return;
    for (int index = 0; index < ROOM_VIEW_COUNT; ++index)
        WindowView_Clear(index);
    // With views off the port scale is left alone, at the 1 that DrawRoom set.
    if (!room->viewsEnabled)
        return;
    // Start values beyond any expected port, so the first visible view replaces all four.
    float left = 999999.0f, top = 999999.0f, right = -999999.0f, bottom = -999999.0f;
    for (int index = 0; index < ROOM_VIEW_COUNT; ++index) {
        RoomView& view = room->views[index];
        if (!view.visible)
            continue;
        if (display.cameras) {
            if (CCamera* camera = CameraManager_GetCamera(view.cameraId))
                camera->Update();
        } else {
            FollowView(*room, view);
        }
        // Recorded after the camera or the follow step has moved the view, so the window's entry
        // holds this frame's position.
        WindowView_Set(index, static_cast<float>(view.portX), static_cast<float>(view.portY),
            static_cast<float>(view.portWidth), static_cast<float>(view.portHeight), view.x, view.y, view.width,
            view.height, view.angle, view.surfaceId, view.cameraId);
        left = std::min(left, static_cast<float>(view.portX));
        top = std::min(top, static_cast<float>(view.portY));
        right = std::max(right, static_cast<float>(view.PortRight()));
        bottom = std::max(bottom, static_cast<float>(view.PortBottom()));
    }
    // Two 320 x 240 ports side by side span 640 x 240; on a 1280 x 480 surface both scales are 2.
    display.portScaleX = static_cast<float>(display.surfaceWidth) / (right - left);
    display.portScaleY = static_cast<float>(display.surfaceHeight) / (bottom - top);
}

void GR_Window_Fit_Room()
{
    const CRoom* room = g_RunRoom;
    if (room == nullptr)
        return;
    int width = room->width, height = room->height;
    if (room->viewsEnabled) {
        // Edges are measured from 0, so ports covering 0 to 640 and 640 to 1280 ask for a width of
        // 1280. The 8 is the smallest size and is what remains when no view is visible.
        width = height = 8;
        for (const RoomView& view : room->views)
            if (view.visible) {
                width = std::max(width, view.PortRight());
                height = std::max(height, view.PortBottom());
            }
    }
    const DisplayState& display = Display_State();
    // A desktop size of 0 or less sets no limit.
    if (display.desktopWidth > 0)
        width = std::min(width, display.desktopWidth);
    if (display.desktopHeight > 0)
        height = std::min(height, display.desktopHeight);
    int currentWidth = 0, currentHeight = 0;
    GR_D3D_GetScreenSize(&currentWidth, &currentHeight);
    if (width != currentWidth || height != currentHeight)
        GR_D3D_SetScreenSize(width, height);
}

void DrawRoom()
{
    Graphics::FitBackBufferToWindow();
    CRoom* room = g_RunRoom;
    DisplayState& display = Display_State();
    const bool useSurface = PrepareApplicationSurface();
    const int width = Draw_BackBufferWidth(), height = Draw_BackBufferHeight();
    GR_D3D_SetViewport(0, 0, width, height);
    SetPlainViewArea(static_cast<float>(width), static_cast<float>(height));
    display.portScaleX = display.portScaleY = 1.0f;

    const float screen[4] = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    const bool wantsClear = room != nullptr && room->clearDisplay;
    // Pre-Draw runs on the back buffer at scale 1. The pass is told whether the room wants a clear
    // and reports whether it did it, so the display isn't cleared twice.
    const bool cleared = Draw_EventPass(screen, EVENT_DRAW, DRAW_EVENT_PRE, wantsClear);
    if (wantsClear && !cleared && !useSurface)
        GR_Draw_Clear(Window_GetColour());
    // With the application surface in use the clear waits until that target is popped, just before
    // Post-Draw.
    const bool clearLater = wantsClear && !cleared && useSurface;

    const int applicationSurface = GR_Surface_Application_Id();
    // Remembered so that the pop below happens only for a target that was really set.
    const bool surfacePushed = useSurface && applicationSurface >= 0 && GR_Surface_Set_Target(applicationSurface);
    Views_Update();
    if (room != nullptr) {
        if (room->viewsEnabled)
            DrawViews(room);
        else
            DrawWholeRoom(room);
    }
    if (surfacePushed)
        GR_Surface_Reset_Target();

    GR_D3D_SetViewport(0, 0, width, height);
    GR_D3D_SetViewArea(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
    // Post-Draw works in window pixels, so the scale is 1 during it and the views' scale comes
    // back afterwards.
    const float portScaleX = display.portScaleX, portScaleY = display.portScaleY;
    display.portScaleX = display.portScaleY = 1.0f;
    if (clearLater)
        GR_Draw_Clear(Window_GetColour());
    Draw_EventPass(screen, EVENT_DRAW, DRAW_EVENT_POST, false);

    if (GR_Surface_Stack_Depth() > 0) {
        // Left unbalanced, every later frame would fail the same way and the window never draw again.
        while (GR_Surface_Stack_Depth() > 0)
            GR_Surface_Reset_Target();
        // The frame ends here: the surface copy, the GUI events and the cursor are skipped this
        // once.
        Error_Raise("Unbalanced surface stack. You MUST use surface_reset_target() for each set.");
        return;
    }
    display.portScaleX = portScaleX;
    display.portScaleY = portScaleY;
    if (display.cameras)
        Draw_SetCurrentDepth(0);
    // The copy comes before the GUI events and the cursor so that they lie on top of it.
    if (Platform_State().surfaceDrawn && useSurface)
        GR_Draw_Application_Surface(applicationSurface, 0, 0, width, height, display.keepAspect, true);
    RunGuiEvents();
    Draw_Cursor();
}
