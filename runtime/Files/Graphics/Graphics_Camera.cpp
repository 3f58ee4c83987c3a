/*
 * Keeps a camera's matrices in step with its view rectangle and hands them to drawing. Setting a
 * view or projection matrix recomputes its inverse and the combined products, and rebuilding goes
 * through those same setters. Changes to the rectangle or angle may only mark the view dirty;
 * Update, Apply or a matrix getter then rebuilds it. Update lets a script hook take over or else
 * follows an instance, and Apply derives the shown area from the inverses before it passes the
 * matrices on.
 */
#include "Files/Graphics/Graphics_Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>

#include "Files/Base/GC.h"
#include "Files/Base/Object.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Script/Script.h"
#include "Files/TimeSource/TimeSource.h"
#include "Files/Value/Error.h"
#include "Files/Value/Struct.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// The eye stands at z -16000 and the orthographic depth runs from 0 to FAR_PLANE, so room depths
// from -16000 to 16000 are in view.
constexpr float EYE_DISTANCE = 16000.0f;
constexpr float FAR_PLANE = 32000.0f;

bool IsObjectValue(const RValue& value) { return value.Kind() == VALUE_OBJECT && value.pObj != nullptr; }

// The collector's holds on the objects that scripts are held as: a rooted proxy per stored value.
std::unordered_multimap<WZObjectBase*, TSCallback_GCProxy*> s_holds;

// The same method may sit in several slots, so the map keeps one entry per stored value and
// Release takes away just one.
void Hold(const RValue& value)
{
    if (IsObjectValue(value))
        s_holds.emplace(value.pObj, new TSCallback_GCProxy(value.pObj));
}

// Leaves the slot at -1, the value RunScript reads as no script. Plain numbers have no hold and
// are simply overwritten.
void Release(RValue& slot)
{
    if (IsObjectValue(slot)) {
        const auto found = s_holds.find(slot.pObj);
        if (found != s_holds.end()) {
            found->second->method = nullptr;
            GC_RemoveRoot(found->second);
            s_holds.erase(found);
        }
    }
    slot = RValue(-1.0);
}

// The look-at from (cx, cy, eyeZ) to (cx, cy, 0), up turned by the angle in degrees.
void LookAt(float out[16], float cx, float cy, float eyeZ, float angle)
{
    const float radians = angle * DEGREES_TO_RADIANS;
    const float eye[3] = {cx, cy, eyeZ};
    const float target[3] = {cx, cy, 0.0f};
    // Angle 0 gives up (0, 1, 0); 90 gives (-1, 0, 0).
    const float up[3] = {std::sin(-radians), std::cos(-radians), 0.0f};
    Matrix_BuildLookAt(out, eye, target, up);
}

// Inverts a copy, so the input stays as it is. False means there is no inverse, and the callers
// then store the identity.
bool Invert(float out[16], const float m[16])
{
    std::memcpy(out, m, sizeof(float) * 16);
    return Matrix_Invert(out);
}

// The instance the camera follows: the first live instance of the object, or the live instance of the id.
CInstance* FollowedInstance(int target)
{
    if (target < INSTANCE_ID_FIRST) {
        CObject* object = Object_GetDefinition(target);
        if (object == nullptr)
            return nullptr;
        for (auto* node = object->ownInstances.First(); node != nullptr; node = node->next)
            if (node->item->IsLive())
                return node->item;
        return nullptr;
    }
    CInstance* instance = Instance_FindById(target);
    return instance != nullptr && instance->IsLive() ? instance : nullptr;
}

// One axis of following: the view's new start for a target at t.
float Follow(float start, float size, float border, float speed, float t, float roomSize, bool hasRoom)
{
    float next;
    // When the two borders leave no free band between them, the view is centred on the target.
    // Otherwise it moves only once the target enters a border: start 0, size 640, border 100 and
    // target 600 give 600 + 100 - 640 = 60.
    if (size <= 2 * border)
        next = t - size * 0.5f;
    else if (start > t - border)
        next = t - border;
    else if (t + border > start + size)
        next = t + border - size;
    else
        next = start;
    next = std::max(0.0f, next);
    // Runs after the clamp to 0, so in a room smaller than the view the far edge wins: room 500
    // and size 640 give -140.
    if (hasRoom && next + size > roomSize)
        next = roomSize - size;
    // The limit comes last and bounds the whole move: from 0 towards 60 at speed 4 the view
    // reaches 4. Speed 0 holds it still, a negative speed jumps at once.
    if (speed >= 0) {
        if (start > next && start - next > speed)
            next = start - speed;
        if (start < next && next - start > speed)
            next = start + speed;
    }
    return next;
}

// The result says whether a hook is set, not whether it ran: an index without a script instance to
// run on still gives true.
bool RunScript(const RValue& script)
{
    RValue result;
    CInstance* self = CameraManager_ScriptInstance();
    if (IsObjectValue(script)) {
        Method_CallValueOnSelf(self, &result, &script, 0, nullptr);
        return true;
    }
    const int index = script.ToInt32();
    if (index == -1)
        return false;
    if (self != nullptr)
        Script_Call(index, self, self, 0, &result, nullptr);
    return true;
}

}  // namespace

// The identity has 0 in element 11, so a new camera counts as orthographic and RebuildView keeps
// it so until a perspective projection is set.
CCamera::CCamera() : beginScript(-1.0), endScript(-1.0), updateScript(-1.0)
{
    for (float* m : {projection, view, viewProjection, inverseProjection, inverseView, inverseViewProjection})
        Matrix_Identity(m);
}

CCamera::~CCamera()
{
    Release(beginScript);
    Release(endScript);
    Release(updateScript);
}

void CCamera::ComputeProducts()
{
    // View comes first because positions are row vectors here: room to view, then view to
    // projection.
    Matrix_Multiply(viewProjection, view, projection);
    if (!Invert(inverseViewProjection, viewProjection))
        Matrix_Identity(inverseViewProjection);
    const float* p = projection;
    plain2D = p[1] == 0 && p[2] == 0 && p[4] == 0 && p[6] == 0 && p[8] == 0 && p[9] == 0 && p[11] == 0 && view[2] == 0
        && view[6] == 0;
}

void CCamera::SetViewMat(const float m[16])
{
    std::memcpy(view, m, sizeof(view));
    if (!Invert(inverseView, view))
        Matrix_Identity(inverseView);
    ComputeProducts();
}

void CCamera::SetProjMat(const float m[16])
{
    std::memcpy(projection, m, sizeof(projection));
    if (!Invert(inverseProjection, projection))
        Matrix_Identity(inverseProjection);
    ComputeProducts();
}

// The view rectangle's size goes into the projection and its centre into the view matrix, so both
// are rebuilt together before the dirty mark is cleared.
void CCamera::BuildOrtho(float cx, float cy)
{
    float m[16];
    LookAt(m, cx, cy, -EYE_DISTANCE, angle);
    SetViewMat(m);
    Matrix_BuildOrtho(m, viewWidth, viewHeight, 0.0f, FAR_PLANE);
    SetProjMat(m);
    viewDirty = false;
}

void CCamera::BuildPerspective(float cx, float cy)
{
    float m[16];
    // The eye's distance from the plane z = 0 is the view width, so a wider view stands further
    // back.
    LookAt(m, cx, cy, -viewWidth, angle);
    SetViewMat(m);
    Matrix_BuildPerspective(m, 1.0f, -viewHeight / viewWidth, 1.0f, FAR_PLANE);
    SetProjMat(m);
    viewDirty = false;
}

void CCamera::RebuildView()
{
    const float cx = viewX + viewWidth * 0.5f, cy = viewY + viewHeight * 0.5f;
    if (IsOrthographic())
        BuildOrtho(cx, cy);
    else
        BuildPerspective(cx, cy);
}

void CCamera::RebuildIfDirty()
{
    if (viewDirty)
        RebuildView();
}

// Rebuilds first, because the area below is read from the inverse matrices. They also reflect
// matrices set directly, which the view rectangle does not.
void CCamera::Apply()
{
    RebuildIfDirty();
    float area[5] = {0, 0, 1, 1, 0};
    if (IsOrthographic()) {
        // The room-space images of the screen's axes give the shown size and turn.
        const float* f = inverseViewProjection;
        // The screen runs from -1 to 1, two units, hence the factor 2. An unturned 640 x 480 view
        // gives axes of length 640 and 480.
        const float xAxis[3] = {2 * f[0], 2 * f[1], 2 * f[2]};
        const float yAxis[3] = {2 * f[4], 2 * f[5], 2 * f[6]};
        const float width = std::sqrt(xAxis[0] * xAxis[0] + xAxis[1] * xAxis[1] + xAxis[2] * xAxis[2]);
        const float height = std::sqrt(yAxis[0] * yAxis[0] + yAxis[1] * yAxis[1] + yAxis[2] * yAxis[2]);
        float turn = 0;
        if (height > 0) {
            // The clamp keeps rounding from pushing the argument outside what acos accepts. acos
            // covers only half a turn, so the sign of x picks the other half: a y axis along (-1,
            // 0) gives 90, then 360 - 90 = 270 degrees.
            turn = std::acos(std::clamp(yAxis[1] / height, -1.0f, 1.0f));
            if (yAxis[0] / height < 0)
                turn = 2 * std::numbers::pi_v<float> - turn;
        }
        // The inverse view holds the centre, so half the size is taken off to reach the corner.
        area[0] = inverseView[12] - width / 2;
        area[1] = inverseView[13] - height / 2;
        area[2] = width;
        area[3] = height;
        area[4] = turn / (2 * std::numbers::pi_v<float>)*360;
    } else if (g_RunRoom != nullptr) {
        area[2] = static_cast<float>(g_RunRoom->width);
        area[3] = static_cast<float>(g_RunRoom->height);
    }
    ViewState& state = Graphics_ViewState();
    std::memcpy(state.area, area, sizeof(area));
    GR_D3D_ComputeViewBounds(area[0], area[1], area[2], area[3], area[4]);
    float mirrored[16];
    std::memcpy(mirrored, projection, sizeof(mirrored));
    // The y column is negated in a copy, so the camera's own projection and its inverses stay
    // unmirrored.
    for (int i : {1, 5, 9, 13})
        mirrored[i] = -mirrored[i];
    Graphics::SetMatrices(nullptr, view, mirrored);
}

// A set update script replaces following and the rebuild here; a view it leaves dirty is rebuilt
// by the next Apply or matrix getter.
void CCamera::Update()
{
    if (RunScript(updateScript))
        return;
    if (target >= 0) {
        if (CInstance* instance = FollowedInstance(target)) {
            // Whole positions keep the view from taking on the fractions of the instance's place.
            const float tx = std::floor(instance->x), ty = std::floor(instance->y);
            const bool hasRoom = g_RunRoom != nullptr;
            const float roomWidth = hasRoom ? static_cast<float>(g_RunRoom->width) : 0;
            const float roomHeight = hasRoom ? static_cast<float>(g_RunRoom->height) : 0;
            viewX = Follow(viewX, viewWidth, borderX, speedX, tx, roomWidth, hasRoom);
            viewY = Follow(viewY, viewHeight, borderY, speedY, ty, roomHeight, hasRoom);
            RebuildView();
        }
    }
    RebuildIfDirty();
}

bool CCamera::RunBeginScript() { return RunScript(beginScript); }
bool CCamera::RunEndScript() { return RunScript(endScript); }

void Camera_SetScript(RValue& slot, const RValue& value, const char* builtinName)
{
    const uint32_t kind = value.Kind();
    const bool number = kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
    const bool method = kind == VALUE_OBJECT && value.pObj != nullptr && value.pObj->objectKind == OBJECT_KIND_METHOD;
    RValue kept = value;
    // The new hold is taken before the old one is released, so storing the method a slot already
    // has never leaves it unheld. The copy is needed because Release overwrites the slot, which
    // value may refer to.
    Hold(kept);
    Release(slot);
    slot = kept;
    if (builtinName != nullptr && !number && !method)
        Error_Raise("%s :: invalid script reference", builtinName);
}
