// Outside room, boundary, outside view and view boundary events.

#include "Files/Instance/Instance_Collision.h"
#include "Files/Object/Event.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Run_Events_Views.h"
#include "Files/Services/AssetServices.h"

namespace {
// Either one is enough: an instance with a mask but no sprite is still tested by its box.
bool HasShape(const CInstance* instance)
{
    return g_AssetServices.spriteExists(instance->sprite_index) || g_AssetServices.spriteExists(instance->mask_index);
}

ViewBox BoundingBox(CInstance* instance)
{
    // The box fields are brought up to date before they are read, as the instance may have moved
    // since they were last computed.
    Instance_RefreshBoundingBox(instance);
    return {instance->bbox_left, instance->bbox_top, instance->bbox_right, instance->bbox_bottom};
}

// Without sprite and mask an instance is its position.
ViewBox ShapeOf(CInstance* instance)
{
    return HasShape(instance) ? BoundingBox(instance) : ViewBox{instance->x, instance->y, instance->x, instance->y};
}

// The borders belong to the room: in a room 640 wide, x = 640 is inside and 640.5 is not.
bool PositionInRoom(const CInstance* instance, const CRoom& room)
{
    return instance->x >= 0 && instance->x <= room.width && instance->y >= 0 && instance->y <= room.height;
}

void Perform(CInstance* instance, int subtype) { Event_Perform(instance, instance, EVENT_OTHER, subtype); }

void OutsideRoom(const CRoom& room)
{
    Event_PassForObjects(EVENT_OTHER, OTHER_OUTSIDE_ROOM, [&room](CInstance* instance) {
        bool inside;
        if (HasShape(instance)) {
            const ViewBox box = BoundingBox(instance);
            // Inside while any part of the box touches the room: with a width of 640, a left side
            // at 640 still counts and one at 641 does not.
            inside = box.right >= 0 && box.left <= room.width && box.bottom >= 0 && box.top <= room.height;
        } else {
            inside = PositionInRoom(instance, room);
        }
        if (inside) {
            instance->flags &= ~INSTANCE_FLAG_OUTSIDE_ROOM;
        } else if ((instance->flags & INSTANCE_FLAG_OUTSIDE_ROOM) == 0) {
            // Once on leaving: the flag holds it back until the instance has been inside again.
            instance->flags |= INSTANCE_FLAG_OUTSIDE_ROOM;
            Perform(instance, OTHER_OUTSIDE_ROOM);
        }
    });
}

// No flag holds this event back, so it comes in each pass while the box reaches over a border,
// also when it lies wholly outside. A left side at 0 is within, one at -1 is not.
void IntersectBoundary(const CRoom& room)
{
    Event_PassForObjects(EVENT_OTHER, OTHER_INTERSECT_BOUNDARY, [&room](CInstance* instance) {
        bool within;
        if (HasShape(instance)) {
            const ViewBox box = BoundingBox(instance);
            within = box.left >= 0 && box.right <= room.width && box.top >= 0 && box.bottom <= room.height;
        } else {
            within = PositionInRoom(instance, room);
        }
        if (!within)
            Perform(instance, OTHER_INTERSECT_BOUNDARY);
    });
}

void Views(const CRoom& room)
{
    if (!room.viewsEnabled)
        return;
    // Regions are computed once, before the events run, so an event that moves a view does not
    // change what later instances are tested against in this call.
    ViewRegion regions[ROOM_VIEW_COUNT];
    for (int view = 0; view < ROOM_VIEW_COUNT; ++view) {
        if (room.views[view].visible)
            regions[view] = View_ComputeRegion(room, view);
    }
    for (int view = 0; view < ROOM_VIEW_COUNT; ++view) {
        if (!room.views[view].visible)
            continue;
        // The view number is added to the subtype: view 2 performs 42 here and 52 in the loop
        // below. All outside events come before the first boundary event.
        Event_PassForObjects(EVENT_OTHER, OTHER_OUTSIDE_VIEW + view, [&](CInstance* instance) {
            if (View_IsOutside(regions[view], ShapeOf(instance)))
                Perform(instance, OTHER_OUTSIDE_VIEW + view);
        });
    }
    for (int view = 0; view < ROOM_VIEW_COUNT; ++view) {
        if (!room.views[view].visible)
            continue;
        Event_PassForObjects(EVENT_OTHER, OTHER_INTERSECT_VIEW + view, [&](CInstance* instance) {
            // An instance without a shape has no boundary to cross and is skipped, while the
            // outside test above treats it as a point.
            if (HasShape(instance) && View_IntersectsBoundary(regions[view], BoundingBox(instance)))
                Perform(instance, OTHER_INTERSECT_VIEW + view);
        });
    }
}
}  // namespace

void HandleOther()
{
    // Without a current room there are no borders or views to test, and no pass is made.
    if (g_RunRoom == nullptr)
        return;
    const CRoom& room = *g_RunRoom;
    OutsideRoom(room);
    IntersectBoundary(room);
    Views(room);
}
