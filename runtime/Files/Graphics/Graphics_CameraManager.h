#pragma once
// The camera manager: every camera under its id (its index in one table), the camera being drawn, the
// internal camera that carries the plain full-screen view areas, and the instance camera scripts run
// on. Nine fixed slots (the internal camera, then the cameras of the current room's eight views) and a
// one-entry cache of the last id found make the draw pass's lookups constant-time. The internal camera
// keeps the matrices of its last 16 view areas, so asking for the same area again rebuilds nothing.
//
// The room loader makes one template camera per view of each stored room; each time a room starts its
// views get copies, which end with the room unless the room is persistent.
//
// Main thread only.

class CCamera;
class CInstance;
class IBuffer;
struct RoomView;

CCamera* CameraManager_CreateCamera();
// Id -1 places it as a new camera would; otherwise at that id (a camera there is destroyed first).
void CameraManager_InsertCamera(CCamera* camera, int id);
// Null for -1 and for an id that names no camera.
CCamera* CameraManager_GetCamera(int id);
// -1 for -1 and for an id not in the table.
int CameraManager_IndexOf(int id);
// The table's size: every id is below it.
int CameraManager_Capacity();
CCamera* CameraManager_SetActive(int id);
CCamera* CameraManager_GetActive();
void CameraManager_DestroyCamera(int id);
void CameraManager_RefreshSlots();
// A room's copy of a template camera: the same rectangle, following, scripts and matrices.
CCamera* CameraManager_CopyCamera(int id);
// A template camera of a stored room's view, orthographic at the rectangle's centre.
CCamera* CameraManager_CreateFromRoomView(const RoomView& view);
// After the game data's rooms: new cameras look for slots from the last template on.
void CameraManager_SetFirstFree();
void CameraManager_RoomStart();
// Destroys the room copies that are not kept, from the first free index on.
void CameraManager_RoomEnd();
void CameraManager_FreeAll();
// The camera table of a saved game. Reading destroys every camera first; false when the data ran out.
void CameraManager_WriteState(IBuffer* buffer);
bool CameraManager_ReadState(IBuffer* buffer);

// The internal camera (made at load; camera_set_default may name another).
void CameraManager_CreateInternalCamera();
int CameraManager_GetInternalId();
void CameraManager_SetInternalId(int id);
// self and other of camera scripts; null outside a room.
CInstance* CameraManager_ScriptInstance();

// The view area (x, y, width, height, angle in degrees) on a camera; nothing for no camera.
void Camera_SetViewArea(float x, float y, float width, float height, float angle, CCamera* camera);
// The same on the internal camera, which becomes the active camera.
void GR_Set_View_Area_Camera(float x, float y, float width, float height, float angle);

// The services the frame and the window use: a camera's matrices (dirty views rebuilt first), and the
// room-space corners of a view's camera region (screen corners (-1, 1), (1, 1), (1, -1), (-1, -1)).
struct CameraMatrices;
bool CameraManager_Matrices(int id, CameraMatrices* out);
bool CameraManager_ViewCorners(int view, float corners[8]);
