/*
 * Gives scripts access to cameras and to the views of the running room. Camera functions set the
 * result to -1, check the argument count, look the camera up by id and then read or write one part
 * of it through shared helpers, so an unknown id leaves -1 without an error. View functions work
 * on the running room's view table and do not check their count. Setters that move the picture
 * mark the camera dirty, and the matrix functions rebuild it before they read or replace a matrix.
 */
#include "Files/Graphics/Graphics_CameraBuiltins.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

namespace {

// ---- Cameras ----

// The result starts at -1; false (after the error) for a wrong count.
bool Counted(RValue& result, int argc, int expected, const char* name)
{
    // Set before the test, so a wrong count, an unknown camera and a setter without a result of
    // its own all return -1.
    result = -1.0;
    if (argc == expected)
        return true;
    Error_Raise("%s() - wrong number of arguments", name);
    return false;
}

// The camera of the first argument, or null (also for a wrong count).
CCamera* CameraArgument(RValue& result, int argc, RValue* args, int expected, const char* name)
{
    // The count is checked first, so the arguments are read only when they are there.
    return Counted(result, argc, expected, name) ? CameraManager_GetCamera(WZGI32(args, 0)) : nullptr;
}

// The member pointer picks the field, which lets one helper serve the plain float getters.
// Widening to double keeps the float's exact value.
void GetFloat(RValue& result, int argc, RValue* args, const char* name, float CCamera::*field)
{
    if (CCamera* camera = CameraArgument(result, argc, args, 1, name))
        result = static_cast<double>(camera->*field);
}

// Two floats (x, y), marking the view dirty when they move it.
void SetPair(
    RValue& result, int argc, RValue* args, const char* name, float CCamera::*first, float CCamera::*second, bool dirty)
{
    if (CCamera* camera = CameraArgument(result, argc, args, 3, name)) {
        camera->*first = WZGF(args, 1);
        camera->*second = WZGF(args, 2);
        // The old mark is kept: a speed change passes false, but must not cancel the rebuild that
        // an earlier position change asked for.
        camera->viewDirty = camera->viewDirty || dirty;
    }
}

void SetScript(RValue& result, int argc, RValue* args, const char* name, RValue CCamera::*slot)
{
    // The value is checked and stored in one place, and the script function's name goes along for
    // the error text.
    if (CCamera* camera = CameraArgument(result, argc, args, 2, name))
        Camera_SetScript(camera->*slot, args[1], name);
}

void GetScript(RValue& result, int argc, RValue* args, const char* name, RValue CCamera::*slot)
{
    // Gives back the stored value itself: an index, a method, or -1 when no script is set.
    if (CCamera* camera = CameraArgument(result, argc, args, 1, name))
        result = camera->*slot;
}

void MatrixResult(RValue& result, const float m[16])
{
    // Makes an array of 16 numbers in storage order, row by row, so elements 12 to 14 hold a view
    // matrix's translation.
    Array_CreateResult(result);
    for (int i = 0; i < 16; ++i)
        Array_Append(result, RValue(static_cast<double>(m[i])));
}

// The 16 floats of a script array; false (after the error) for anything else.
bool MatrixArgument(const RValue& value, const char* name, float out[16])
{
    // The kind must be tested before the array pointer is read, and the pointer before the length.
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) {
        Error_Raise("%s() - array invalid (has it been created properly?)", name);
        return false;
    }
    if (Array_Length(value.pRefArray) != 16) {
        Error_Raise("%s() - must be 16 entries in array", name);
        return false;
    }
    // Script numbers are doubles and are narrowed to float, so a matrix read back can differ
    // slightly from the one given.
    for (int i = 0; i < 16; ++i)
        out[i] = static_cast<float>(static_cast<double>(value.pRefArray->items[i]));
    return true;
}

void SetMatrix(RValue& result, int argc, RValue* args, const char* name, void (CCamera::*set)(const float*))
{
    CCamera* camera = CameraArgument(result, argc, args, 2, name);
    float m[16];
    if (camera == nullptr || !MatrixArgument(args[1], name, m))
        return;
    // A pending rebuild must happen before the new matrix is stored. Left for later, it would
    // replace that matrix with one made from the view rectangle. The matrix then lasts until the
    // next rebuild, for instance after a position change or while following a target.
    camera->RebuildIfDirty();
    (camera->*set)(m);
}

// ---- Views ----

constexpr uint64_t REFERENCE_PAYLOAD = 0x7FF8000000000000ull;

// Null means only that no room is running. An index outside the table falls back to view 0, so -1
// reads and writes the first view.
RoomView* ViewArgument(RValue* args)
{
    if (g_RunRoom == nullptr)
        return nullptr;
    const int index = WZGI32(args, 0);
    return &g_RunRoom->views[index >= 0 && index < ROOM_VIEW_COUNT ? index : 0];
}

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Rounded(RValue* args, int index) { return static_cast<int>(std::lround(WZGR(args, index))); }

// withoutRoom is the answer while no room runs; it differs between fields, as the camera getter
// passes 0 and the others -1.
void GetViewInt(RValue& result, RValue* args, int32_t RoomView::*field, double withoutRoom)
{
    const RoomView* view = ViewArgument(args);
    result = view != nullptr ? static_cast<double>(view->*field) : withoutRoom;
}

// Without a room the value is dropped silently. It is stored unchecked, so a camera or surface id
// need not exist.
void SetViewInt(RValue* args, int32_t RoomView::*field)
{
    if (RoomView* view = ViewArgument(args))
        view->*field = Rounded(args, 1);
}

}  // namespace

void F_Camera_Create(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result = -1.0;
    if (argc != 0) {
        Error_Raise("camera_create() - doesn't take any arguments");
        return;
    }
    // Scripts hold a camera by this number, and the other functions look it up again on each call.
    result = static_cast<double>(CameraManager_CreateCamera()->id);
}

void F_Camera_Create_View(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    // The first four arguments give the rectangle; the rest may be left off from the end, so a
    // border needs the angle, target and speeds before it.
    if (argc < 4) {
        Error_Raise("camera_create_view() - must have at least 4 arguments");
        return;
    }
    CCamera* camera = CameraManager_CreateCamera();
    camera->viewX = WZGF(args, 0);
    camera->viewY = WZGF(args, 1);
    camera->viewWidth = WZGF(args, 2);
    camera->viewHeight = WZGF(args, 3);
    camera->angle = argc > 4 ? WZGF(args, 4) : 0;
    camera->target = argc > 5 ? WZGI32(args, 5) : -1;
    // Left out, a speed is -1, which means no limit, while 0 would keep the view from following at
    // all.
    camera->speedX = argc > 6 ? WZGF(args, 6) : -1;
    camera->speedY = argc > 7 ? WZGF(args, 7) : -1;
    camera->borderX = argc > 8 ? WZGF(args, 8) : 0;
    camera->borderY = argc > 9 ? WZGF(args, 9) : 0;
    // Builds the matrices at once, so the new camera needs no dirty mark. A view at (0, 0) of 640
    // x 480 is centred on (320, 240).
    camera->RebuildView();
    result = static_cast<double>(camera->id);
}

void F_Camera_Destroy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The id goes to the manager as given, and the script gets -1 back in either case.
    if (Counted(result, argc, 1, "camera_destroy"))
        CameraManager_DestroyCamera(WZGI32(args, 0));
}

void F_Camera_Apply(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CCamera* camera = CameraArgument(result, argc, args, 1, "camera_apply"))
        camera->Apply();
}

void F_Camera_Get_Active(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // No camera need be active, for which -1 is returned; arguments are ignored.
    const CCamera* active = CameraManager_GetActive();
    result = static_cast<double>(active != nullptr ? active->id : -1);
}

void F_Camera_Get_Default(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(CameraManager_GetInternalId());
}

void F_Camera_Set_Default(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc < 1)
        return;
    const int id = WZGI32(args, 0);
    // An id without a camera is ignored, so the default stays what it was. The result is left
    // untouched.
    if (CameraManager_GetCamera(id) != nullptr)
        CameraManager_SetInternalId(id);
}

void F_Camera_Set_View_Mat(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Replaces only the view matrix; the view rectangle and angle keep their values and no longer
    // describe it.
    SetMatrix(result, argc, args, "camera_set_view_mat", &CCamera::SetViewMat);
}

void F_Camera_Set_Proj_Mat(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Element 11 of the new matrix also decides whether later rebuilds are orthographic or
    // perspective.
    SetMatrix(result, argc, args, "camera_set_proj_mat", &CCamera::SetProjMat);
}

void F_Camera_Set_Update_Script(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetScript(result, argc, args, "camera_set_update_script", &CCamera::updateScript);
}

void F_Camera_Set_Begin_Script(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetScript(result, argc, args, "camera_set_begin_script", &CCamera::beginScript);
}

void F_Camera_Set_End_Script(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetScript(result, argc, args, "camera_set_end_script", &CCamera::endScript);
}

void F_Camera_Set_View_Pos(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Position feeds the matrices, so the view is marked dirty. Several changes in a row then cost
    // one rebuild.
    SetPair(result, argc, args, "camera_set_view_pos", &CCamera::viewX, &CCamera::viewY, true);
}

void F_Camera_Set_View_Size(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The centre is derived from position and size, so a new size moves the centre while the top
    // left corner stays.
    SetPair(result, argc, args, "camera_set_view_size", &CCamera::viewWidth, &CCamera::viewHeight, true);
}

void F_Camera_Set_View_Speed(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Speed and border only steer following and do not enter the matrices, so no rebuild is asked
    // for.
    SetPair(result, argc, args, "camera_set_view_speed", &CCamera::speedX, &CCamera::speedY, false);
}

void F_Camera_Set_View_Border(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetPair(result, argc, args, "camera_set_view_border", &CCamera::borderX, &CCamera::borderY, false);
}

void F_Camera_Set_View_Angle(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CCamera* camera = CameraArgument(result, argc, args, 2, "camera_set_view_angle")) {
        camera->angle = WZGF(args, 1);
        // The angle is part of the view matrix through its up vector, so it needs a rebuild like
        // position and size.
        camera->viewDirty = true;
    }
}

void F_Camera_Set_View_Target(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Takes effect at the next camera update, which reads the target and rebuilds the view itself.
    // A negative value stops following.
    if (CCamera* camera = CameraArgument(result, argc, args, 2, "camera_set_view_target"))
        camera->target = WZGI32(args, 1);
}

void F_Camera_Get_View_Mat(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CCamera* camera = CameraArgument(result, argc, args, 1, "camera_get_view_mat")) {
        // Without this a script that has just moved the camera would read the matrix of the old
        // position.
        camera->RebuildIfDirty();
        MatrixResult(result, camera->view);
    }
}

void F_Camera_Get_Proj_Mat(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CCamera* camera = CameraArgument(result, argc, args, 1, "camera_get_proj_mat")) {
        camera->RebuildIfDirty();
        // The projection camera_apply installs: y mirrored.
        float m[16];
        // Mirrored in a local copy, as the stored projection must stay as its inverse and the
        // products were computed from it.
        std::memcpy(m, camera->projection, sizeof(m));
        for (int i : {1, 5, 9, 13})
            m[i] = -m[i];
        MatrixResult(result, m);
    }
}

void F_Camera_Get_Update_Script(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetScript(result, argc, args, "camera_get_update_script", &CCamera::updateScript);
}

void F_Camera_Get_Begin_Script(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetScript(result, argc, args, "camera_get_begin_script", &CCamera::beginScript);
}

void F_Camera_Get_End_Script(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetScript(result, argc, args, "camera_get_end_script", &CCamera::endScript);
}

void F_Camera_Get_View_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Reads the field itself, so a position just set shows at once, before any rebuild. A matrix
    // set directly does not change it.
    GetFloat(result, argc, args, "camera_get_view_x", &CCamera::viewX);
}

void F_Camera_Get_View_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetFloat(result, argc, args, "camera_get_view_y", &CCamera::viewY);
}

void F_Camera_Get_View_Width(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetFloat(result, argc, args, "camera_get_view_width", &CCamera::viewWidth);
}

void F_Camera_Get_View_Height(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetFloat(result, argc, args, "camera_get_view_height", &CCamera::viewHeight);
}

void F_Camera_Get_View_Speed_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Returned as stored: a negative number means that following has no speed limit on this axis.
    GetFloat(result, argc, args, "camera_get_view_speed_x", &CCamera::speedX);
}

void F_Camera_Get_View_Speed_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetFloat(result, argc, args, "camera_get_view_speed_y", &CCamera::speedY);
}

void F_Camera_Get_View_Border_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetFloat(result, argc, args, "camera_get_view_border_x", &CCamera::borderX);
}

void F_Camera_Get_View_Border_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetFloat(result, argc, args, "camera_get_view_border_y", &CCamera::borderY);
}

void F_Camera_Get_View_Angle(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetFloat(result, argc, args, "camera_get_view_angle", &CCamera::angle);
}

void F_Camera_Get_View_Target(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    CCamera* camera = CameraArgument(result, argc, args, 1, "camera_get_view_target");
    if (camera == nullptr)
        return;
    // A negative target names nothing and stays a plain number, so scripts can still compare it
    // with -1.
    if (camera->target < 0) {
        result = static_cast<double>(camera->target);
        return;
    }
    // The value is put together field by field, so what it owned is released before its payload is
    // overwritten. The low 32 bits hold the target: 100001 gives 0x7FF80000000186A1.
    result.FreeOwned();
    result.v64 = static_cast<int64_t>(REFERENCE_PAYLOAD | static_cast<uint32_t>(camera->target));
    result.flags = 0;
    result.kind = VALUE_REF;
}

void F_View_Get_Camera(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Without a room this gives 0, unlike the port and surface getters, which give -1.
    GetViewInt(result, args, &RoomView::cameraId, 0);
}

void F_View_Get_Visible(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const RoomView* view = ViewArgument(args);
    // Three answers are possible: 1 or 0 for a view, -1 when no room is running.
    result = view != nullptr ? (view->visible ? 1.0 : 0.0) : -1.0;
}

void F_View_Get_Xport(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    GetViewInt(result, args, &RoomView::portX, -1);
}

void F_View_Get_Yport(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    GetViewInt(result, args, &RoomView::portY, -1);
}

void F_View_Get_Wport(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    GetViewInt(result, args, &RoomView::portWidth, -1);
}

void F_View_Get_Hport(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    GetViewInt(result, args, &RoomView::portHeight, -1);
}

void F_View_Get_Surface_Id(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    GetViewInt(result, args, &RoomView::surfaceId, -1);
}

// Only the number is stored; whether a camera has this id is not looked up here.
void F_View_Set_Camera(RValue&, CInstance*, CInstance*, int, RValue* args) { SetViewInt(args, &RoomView::cameraId); }

void F_View_Set_Visible(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The number is rounded before the comparison, so 0.5 becomes 1 and shows the view, while 0.4
    // and negative numbers hide it.
    if (RoomView* view = ViewArgument(args))
        view->visible = Rounded(args, 1) > 0.5;
}

// The port setters round to whole units and leave the result untouched, so a script gets nothing
// back from them.
void F_View_Set_Xport(RValue&, CInstance*, CInstance*, int, RValue* args) { SetViewInt(args, &RoomView::portX); }
void F_View_Set_Yport(RValue&, CInstance*, CInstance*, int, RValue* args) { SetViewInt(args, &RoomView::portY); }
void F_View_Set_Wport(RValue&, CInstance*, CInstance*, int, RValue* args) { SetViewInt(args, &RoomView::portWidth); }
void F_View_Set_Hport(RValue&, CInstance*, CInstance*, int, RValue* args) { SetViewInt(args, &RoomView::portHeight); }

void F_View_Set_Surface_Id(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    SetViewInt(args, &RoomView::surfaceId);
}

void Camera_InitFunctions()
{
// The list gives name, count and function, while Function_Add takes the function second, so this
// macro reorders them. The semicolon belongs to it because the list is expanded without separators
// of its own here.
#define CAMERA_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    CAMERA_BUILTINS(CAMERA_REGISTER_BUILTIN)
#undef CAMERA_REGISTER_BUILTIN
}
