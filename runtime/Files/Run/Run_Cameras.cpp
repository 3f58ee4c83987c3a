/*
 * Keeps the camera ids in room views matched to the camera manager as rooms are loaded, made and
 * ended. Load puts template ids in the stored rooms, and RoomMade replaces the ids a new room
 * brought along with those of its own copies. Each entry point does nothing when UsesCameras is
 * false.
 */
#include "Files/Run/Run_Cameras.h"

#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"

namespace {

bool UsesCameras() { return GameData_State().currentGeneration; }

}  // namespace

void Run_Cameras_Load()
{
    if (!UsesCameras())
        return;
    CameraManager_FreeAll();
    CameraManager_CreateInternalCamera();
    for (int32_t index = 0; index < Room_Count(); ++index) {
        CRoom* room = Room_Get(index);
        if (room == nullptr)
            continue;
        for (RoomView& view : room->views)
            view.cameraId = CameraManager_CreateFromRoomView(view)->id;
    }
    CameraManager_SetFirstFree();
}

void Run_Cameras_RoomMade(CRoom* room)
{
    if (!UsesCameras())
        return;
    for (RoomView& view : room->views) {
        const CCamera* copy = CameraManager_CopyCamera(view.cameraId);
        // With no camera to copy, the view gets -1 rather than keeping an id it shares with the
        // stored room.
        view.cameraId = copy != nullptr ? copy->id : -1;
    }
}

void Run_Cameras_RoomStart()
{
    if (UsesCameras())
        CameraManager_RoomStart();
}

void Run_Cameras_RoomEnd(CRoom* room)
{
    if (!UsesCameras())
        return;
    // The marks must be set before CameraManager_RoomEnd, which decides by them which copies go.
    for (const RoomView& view : room->views)
        if (CCamera* camera = CameraManager_GetCamera(view.cameraId))
            camera->kept = room->persistent;
    CameraManager_RoomEnd();
}

void Run_Cameras_GameEnd()
{
    if (UsesCameras())
        CameraManager_FreeAll();
}
