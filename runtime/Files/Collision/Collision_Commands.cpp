/*
 * Applies changes, destruction and (de)activation to instances picked by where they are. The point
 * commands walk the room's active list and use the precise point test. The region commands store
 * their rectangle in s_region, and the shared test IsOutside then decides for each instance,
 * whether reached through the deactivated cache or through the room's lists. The region is shared
 * state, so it must be set before either walk starts.
 */
#include "Files/Collision/Collision_Commands.h"

#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Instance/Instance_Commands.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Services/AssetServices.h"
#include "Files/Value/Error.h"

namespace {
// The region of the (de)activation in progress: the deactivated cache's visitor takes no context.
struct Region {
    float left, top, right, bottom;
    bool inside;
};
Region s_region;

bool IsOutside(CInstance* instance, const Region& region)
{
    // Only when neither sprite nor mask exists is there no box to test, and the position stands in
    // for it.
    if (!g_AssetServices.spriteExists(instance->sprite_index) && !g_AssetServices.spriteExists(instance->mask_index)) {
        return instance->y > region.bottom || region.top > instance->y || instance->x > region.right
            || instance->x < region.left;
    }
    // The stored box may be older than the instance's present position, so it is brought up to
    // date before the comparison.
    Instance_RefreshBoundingBox(instance);
    // Strict comparisons keep touching edges inside: with a right edge of 30, a box starting at 30
    // is in and one starting at 31 is outside.
    return instance->bbox_top > region.bottom || region.top > instance->bbox_bottom
        || instance->bbox_left > region.right || region.left > instance->bbox_right;
}

void ActivateIfInRegion(CInstance* instance)
{
    // The inequality serves both modes: with inside true it holds for instances that are not
    // outside, with inside false for those that are.
    if (IsOutside(instance, s_region) != s_region.inside && !instance->IsGone())
        instance->Activate();
}

void DeactivateInRegion(CInstance* first)
{
    for (CInstance* instance = first; instance != nullptr;) {
        // Read before the call below, which may change the instance's list links.
        CInstance* next = instance->roomNext;
        if (instance->IsLive() && IsOutside(instance, s_region) != s_region.inside)
            instance->Deactivate();
        instance = next;
    }
}
}  // namespace

void Instance_ChangeAtPosition(float x, float y, int32_t objectIndex, bool performEvents)
{
    if (!Object_Exists(objectIndex)) {
        Error_Raise("Asking to change into non-existing object: %d", objectIndex);
        return;
    }
    if (g_RunRoom == nullptr)
        return;
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr;) {
        CInstance* next = instance->roomNext;
        if (Instance_CollisionPoint(instance, x, y, true))
            instance->ChangeInstance(objectIndex, performEvents);
        instance = next;
    }
}

void Instance_DestroyAtPosition(float x, float y)
{
    if (g_RunRoom == nullptr)
        return;
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr;) {
        // The successor is taken first because Destroy may run events and alter this instance's
        // links.
        CInstance* next = instance->roomNext;
        if (Instance_CollisionPoint(instance, x, y, true))
            instance->Destroy();
        instance = next;
    }
}

void Instance_ActivateRegion(float left, float top, float width, float height, bool inside)
{
    // Width and height become edges here: left 10 with width 20 gives a right edge of 30.
    s_region = {left, top, left + width, top + height, inside};
    Instance_DeactivatedCache(ActivateIfInRegion);
}

void Instance_DeactivateRegion(
    CInstance* caller, float left, float top, float width, float height, bool inside, bool notMe)
{
    if (g_RunRoom == nullptr)
        return;
    s_region = {left, top, left + width, top + height, inside};
    DeactivateInRegion(g_RunRoom->active.first);
    // While activation changes are pending, the deactivated list is walked too; IsLive still
    // decides which of its instances are taken.
    if (!g_Instances.activationChanges.IsEmpty())
        DeactivateInRegion(g_RunRoom->deactivated.first);
    // The caller is swept along with the rest and brought back afterwards, unless it is gone or
    // was not deactivated.
    if (notMe && caller != nullptr && !caller->IsGone() && (caller->flags & INSTANCE_FLAG_DEACTIVATED) != 0)
        caller->Activate();
}
