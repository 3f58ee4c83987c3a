/*
 * Owns the cameras in a growing table and answers lookups from two shortcuts before the table
 * itself: the id found last and a few fixed slots. The shortcuts and the active camera only borrow
 * pointers, so destroying a camera has to clear them as well. A room's start fills the slots and
 * makes the script instance; its end destroys the room's own cameras and empties the slots. View
 * areas are turned into matrices here, and for plain 2D cameras the results are kept and reused by
 * frame stamp. All of this state sits in one static object without locks.
 */
#include "Files/Graphics/Graphics_CameraManager.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Services/GraphicsServices.h"

namespace {

// Slot 0 is the internal camera and slot 1 + v belongs to view v, so view 3 is found in slot 4.
constexpr int FIXED_SLOTS = 1 + ROOM_VIEW_COUNT;
constexpr int AREA_CACHE_SIZE = 16;
// An absolute tolerance per component. From 128 upward neighbouring floats lie further apart than
// this, so larger coordinates match only when they are equal.
constexpr float AREA_MATCH = 1e-05f;

// A view area the internal camera showed, with the matrices built for it.
struct CachedArea {
    int64_t stamp = -1;  // the frame it was last used in; -1 never
    float area[5] = {};  // x, y, width, height, angle
    float matrices[6][16] = {};
};

struct Manager {
    // Starts with one empty entry. The table owns its cameras, and a camera's id equals its index
    // here.
    std::vector<CCamera*> table = std::vector<CCamera*>(1, nullptr);
    CCamera* active = nullptr;
    CInstance* scriptInstance = nullptr;
    int firstFree = 0;
    int lastFound = -1;
    CCamera* fixed[FIXED_SLOTS] = {};
    int internalId = -1;
    CachedArea cache[AREA_CACHE_SIZE];
};
Manager s_manager;

int Capacity() { return static_cast<int>(s_manager.table.size()); }

bool InTable(int id) { return id >= 0 && id < Capacity() && s_manager.table[id] != nullptr; }

// The camera's six matrices, in the order of the saved-game form.
float* Matrix(CCamera* camera, int index)
{
    // The view-area cache stores its matrices by these same indexes, so both sides of a copy must
    // go through this order. The index must be 0 to 5.
    float* matrices[6] = {camera->projection, camera->view, camera->viewProjection, camera->inverseProjection,
        camera->inverseView, camera->inverseViewProjection};
    return matrices[index];
}

// Expects the slot to exist and be empty: a camera still in it would be overwritten without being
// deleted. The fixed slots are not touched.
void Place(CCamera* camera, int id)
{
    s_manager.table[id] = camera;
    camera->id = id;
    s_manager.lastFound = id;
}

int64_t CurrentFrame() { return Graphics_BatchStatistics().frame; }

}  // namespace

CCamera* CameraManager_CreateCamera()
{
    auto* camera = new CCamera();
    CameraManager_InsertCamera(camera, -1);
    return camera;
}

void CameraManager_InsertCamera(CCamera* camera, int id)
{
    if (id < 0) {
        for (int slot = s_manager.firstFree; slot < Capacity(); ++slot) {
            if (s_manager.table[slot] == nullptr) {
                Place(camera, slot);
                return;
            }
        }
        // The old size is taken before growing, because it is the index of the first new slot: a
        // full table of 4 grows to 8 and the camera gets id 4.
        const int slot = Capacity();
        s_manager.table.resize(static_cast<size_t>(std::max(1, 2 * Capacity())), nullptr);
        Place(camera, slot);
        return;
    }
    // An id just past the end doubles the table, a distant one grows it to id + 16: with 4
    // entries, id 5 gives 8 and id 20 gives 36.
    if (id >= Capacity())
        s_manager.table.resize(static_cast<size_t>(id < 2 * Capacity() ? 2 * Capacity() : id + 16), nullptr);
    if (s_manager.table[id] != nullptr)
        CameraManager_DestroyCamera(id);
    Place(camera, id);
}

CCamera* CameraManager_GetCamera(int id)
{
    // The remembered id is checked against the table again, so a slot emptied since then can't be
    // returned.
    if (s_manager.lastFound >= 0 && InTable(s_manager.lastFound) && s_manager.lastFound == id)
        return s_manager.table[id];
    // Comparing the camera's own id keeps a slot that is out of step from giving a wrong camera;
    // the search then falls through to the table.
    for (CCamera* camera : s_manager.fixed)
        if (camera != nullptr && camera->id == id)
            return camera;
    if (!InTable(id))
        return nullptr;
    s_manager.lastFound = id;
    return s_manager.table[id];
}

int CameraManager_IndexOf(int id)
{
    if (!InTable(id))
        return -1;
    s_manager.lastFound = id;
    return id;
}

int CameraManager_Capacity() { return Capacity(); }

// An id that names no camera leaves no camera active.
CCamera* CameraManager_SetActive(int id) { return s_manager.active = CameraManager_GetCamera(id); }
CCamera* CameraManager_GetActive() { return s_manager.active; }

void CameraManager_DestroyCamera(int id)
{
    if (!InTable(id))
        return;
    CCamera* camera = s_manager.table[id];
    if (s_manager.active == camera)
        s_manager.active = nullptr;
    delete camera;
    s_manager.table[id] = nullptr;
    if (s_manager.lastFound == id)
        s_manager.lastFound = -1;
    // Several views may show the same camera, so every slot is checked. This can't be left to the
    // refresh below, which does nothing when no room is running.
    for (CCamera*& slot : s_manager.fixed)
        if (slot == camera)
            slot = nullptr;
    CameraManager_RefreshSlots();
}

void CameraManager_RefreshSlots()
{
    if (g_RunRoom == nullptr)
        return;
    s_manager.fixed[0] = InTable(s_manager.internalId) ? s_manager.table[s_manager.internalId] : nullptr;
    for (int view = 0; view < ROOM_VIEW_COUNT; ++view) {
        const int id = g_RunRoom->views[view].cameraId;
        s_manager.fixed[1 + view] = InTable(id) ? s_manager.table[id] : nullptr;
    }
}

CCamera* CameraManager_CopyCamera(int id)
{
    // The pointer stays good while the copy is created: a growing table moves its entries, not the
    // cameras they point to.
    CCamera* source = CameraManager_GetCamera(id);
    if (source == nullptr)
        return nullptr;
    CCamera* copy = CameraManager_CreateCamera();
    copy->viewX = source->viewX;
    copy->viewY = source->viewY;
    copy->viewWidth = source->viewWidth;
    copy->viewHeight = source->viewHeight;
    copy->speedX = source->speedX;
    copy->speedY = source->speedY;
    copy->borderX = source->borderX;
    copy->borderY = source->borderY;
    copy->angle = source->angle;
    copy->target = source->target;
    Camera_SetScript(copy->beginScript, source->beginScript, nullptr);
    Camera_SetScript(copy->endScript, source->endScript, nullptr);
    Camera_SetScript(copy->updateScript, source->updateScript, nullptr);
    copy->SetViewMat(source->view);
    copy->SetProjMat(source->projection);
    // Marks the copy for destruction at the room's end, unless the kept flag taken from the source
    // spares it.
    copy->roomCopy = true;
    copy->kept = source->kept;
    return copy;
}

CCamera* CameraManager_CreateFromRoomView(const RoomView& view)
{
    CCamera* camera = CameraManager_CreateCamera();
    camera->viewX = view.x;
    camera->viewY = view.y;
    camera->viewWidth = view.width;
    camera->viewHeight = view.height;
    camera->speedX = static_cast<float>(view.horizontalSpeed);
    camera->speedY = static_cast<float>(view.verticalSpeed);
    camera->borderX = static_cast<float>(view.borderHorizontal);
    camera->borderY = static_cast<float>(view.borderVertical);
    camera->target = view.followObject;
    // The orthographic view is built from its centre: a view at (0, 0) of 640 by 480 gives (320,
    // 240).
    camera->BuildOrtho(view.x + view.width * 0.5f, view.y + view.height * 0.5f);
    return camera;
}

// Relies on the id last placed or looked up, so no lookup of another camera may come between the
// last template and this call. With no id remembered (-1) the search starts at 0.
void CameraManager_SetFirstFree() { s_manager.firstFree = std::max(0, s_manager.lastFound); }

void CameraManager_RoomStart()
{
    if (s_manager.scriptInstance == nullptr) {
        s_manager.scriptInstance = new CInstance(0, 0, g_Instances.TakeNextId(), g_Objects.internalObjectIndex, false);
        // Only a plain pointer holds the instance here, so it is registered as a root to keep the
        // collector from freeing it.
        GC_AddRoot(s_manager.scriptInstance);
    }
    CameraManager_RefreshSlots();
}

void CameraManager_RoomEnd()
{
    if (s_manager.scriptInstance != nullptr) {
        GC_RemoveRoot(s_manager.scriptInstance);
        s_manager.scriptInstance = nullptr;
    }
    for (int id = s_manager.firstFree; id < Capacity(); ++id) {
        const CCamera* camera = s_manager.table[id];
        if (camera != nullptr && camera->roomCopy && !camera->kept)
            CameraManager_DestroyCamera(id);
    }
    // Must follow the loop above, since each destroyed camera refreshes the slots from the room
    // that is ending.
    for (CCamera*& slot : s_manager.fixed)
        slot = nullptr;
}

void CameraManager_FreeAll()
{
    // Deletes directly instead of through CameraManager_DestroyCamera, so the borrowed pointers
    // and remembered ids are reset by hand below. The table keeps its size.
    for (CCamera*& camera : s_manager.table) {
        delete camera;
        camera = nullptr;
    }
    for (CCamera*& slot : s_manager.fixed)
        slot = nullptr;
    for (CachedArea& entry : s_manager.cache)
        entry = CachedArea{};
    s_manager.active = nullptr;
    if (s_manager.scriptInstance != nullptr)
        GC_RemoveRoot(s_manager.scriptInstance);
    s_manager.scriptInstance = nullptr;
    s_manager.lastFound = -1;
    s_manager.firstFree = 0;
    s_manager.internalId = -1;
}

void CameraManager_CreateInternalCamera() { s_manager.internalId = CameraManager_CreateCamera()->id; }
int CameraManager_GetInternalId() { return InTable(s_manager.internalId) ? s_manager.internalId : -1; }
void CameraManager_SetInternalId(int id) { s_manager.internalId = id; }
CInstance* CameraManager_ScriptInstance() { return s_manager.scriptInstance; }

// ---- View areas ----

namespace {

bool Matches(const CachedArea& entry, const float area[5])
{
    if (entry.stamp < 0)
        return false;
    for (int i = 0; i < 5; ++i)
        if (std::fabs(entry.area[i] - area[i]) > AREA_MATCH)
            return false;
    return true;
}

// The first entry never used, else the one used longest ago (the first of equals).
CachedArea& Victim()
{
    // With all 16 entries used in the same frame the stamps are equal, so a seventeenth area
    // replaces entry 0.
    CachedArea* oldest = &s_manager.cache[0];
    for (CachedArea& entry : s_manager.cache) {
        if (entry.stamp < 0)
            return entry;
        if (entry.stamp < oldest->stamp)
            oldest = &entry;
    }
    return *oldest;
}

void SetArea(CCamera* camera, const float area[5])
{
    camera->viewX = area[0];
    camera->viewY = area[1];
    camera->viewWidth = area[2];
    camera->viewHeight = area[3];
    camera->angle = area[4];
}

}  // namespace

void Camera_SetViewArea(float x, float y, float width, float height, float angle, CCamera* camera)
{
    if (camera == nullptr)
        return;
    const float area[5] = {x, y, width, height, angle};
    // Cameras that are not plain 2D take a perspective view and bypass the cache. The eye sits one
    // width in front of the area's centre, and the up vector carries the rotation: 90 degrees
    // gives about (-1, 0, 0).
    if (!camera->plain2D) {
        const float radians = angle * 0.017453292f;
        const float eye[3] = {x + width / 2, y + height / 2, -width};
        const float target[3] = {x + width / 2, y + height / 2, 0};
        const float up[3] = {std::sin(-radians), std::cos(-radians), 0};
        float m[16];
        Matrix_BuildLookAt(m, eye, target, up);
        camera->SetViewMat(m);
        Matrix_BuildPerspective(m, width / width, -(height / width), 1.0f, 32000.0f);
        camera->SetProjMat(m);
        camera->Apply();
        std::memcpy(Graphics_ViewState().area, area, sizeof(area));
        GR_D3D_ComputeViewBounds(x, y, width, height, angle);
        return;
    }
    for (CachedArea& entry : s_manager.cache) {
        if (!Matches(entry, area))
            continue;
        entry.stamp = CurrentFrame();
        for (int i = 0; i < 6; ++i)
            std::memcpy(Matrix(camera, i), entry.matrices[i], sizeof(entry.matrices[i]));
        // Takes the cached area rather than the requested one, so that the camera's rectangle
        // agrees exactly with the matrices just copied.
        SetArea(camera, entry.area);
        camera->Apply();
        return;
    }
    // The area goes in first because BuildOrtho is handed only the centre, not the size or angle.
    SetArea(camera, area);
    camera->BuildOrtho(x + width / 2, y + height / 2);
    camera->Apply();
    CachedArea& entry = Victim();
    entry.stamp = CurrentFrame();
    std::memcpy(entry.area, area, sizeof(area));
    for (int i = 0; i < 6; ++i)
        std::memcpy(entry.matrices[i], Matrix(camera, i), sizeof(entry.matrices[i]));
}

void GR_Set_View_Area_Camera(float x, float y, float width, float height, float angle)
{
    Camera_SetViewArea(x, y, width, height, angle, CameraManager_GetCamera(s_manager.internalId));
    CameraManager_SetActive(s_manager.internalId);
}

// ---- Services ----

bool CameraManager_Matrices(int id, CameraMatrices* out)
{
    CCamera* camera = CameraManager_GetCamera(id);
    if (camera == nullptr)
        return false;
    // Brings the matrices up to date before they are copied. When the camera is missing, out is
    // left unwritten.
    camera->RebuildIfDirty();
    std::memcpy(out->viewProjection, camera->viewProjection, sizeof(out->viewProjection));
    std::memcpy(out->inverseViewProjection, camera->inverseViewProjection, sizeof(out->inverseViewProjection));
    return true;
}

bool CameraManager_ViewCorners(int view, float corners[8])
{
    if (g_RunRoom == nullptr || view < 0 || view >= ROOM_VIEW_COUNT)
        return false;
    CCamera* camera = CameraManager_GetCamera(g_RunRoom->views[view].cameraId);
    if (camera == nullptr)
        return false;
    camera->RebuildIfDirty();
    const float* m = camera->inverseViewProjection;
    const float screen[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int corner = 0; corner < 4; ++corner) {
        const float nx = screen[corner][0], ny = screen[corner][1];
        // Multiplies (nx, ny, 0, 1) as a row vector by the inverse matrix; the zero depth drops
        // m[8] to m[11]. With m[0] and m[12] both 320, m[4] 0 and w 1, the left edge gives x 0 and
        // the right edge 640. A w of 0 skips the division.
        const float w = m[3] * nx + m[7] * ny + m[15];
        const float scale = w != 0 ? 1 / w : 1;
        corners[corner * 2] = (m[0] * nx + m[4] * ny + m[12]) * scale;
        corners[corner * 2 + 1] = (m[1] * nx + m[5] * ny + m[13]) * scale;
    }
    return true;
}
