// The object, room and time-line built-ins of the resource family: reading and changing object
// definitions, the rooms of the room list and time lines.

#include "Files/AssetFunction/Function_Resource.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/Value/Error.h"
#include "Files/WorldFunction/Function_Method.h"

namespace {

// The bound for both sides of the view check in ViewOf, giving the legal indices 0..7.
constexpr int VIEW_COUNT = 8;

// A field of the object's definition, or the fallback for none.
template <typename Field>
double ObjectQuery(RValue* args, double fallback, Field field)
{
    // The lookup is the single test for a missing object, so `field` may dereference its argument
    // freely. The cast to double turns a bool answer into 1.0 or 0.0 and an index into the same
    // whole number.
    const CObject* object = Object_GetDefinition(WZGI32(args, 0));
    return object != nullptr ? static_cast<double>(field(*object)) : fallback;
}

// Sets or clears one bit of the definition's flags by the truth of args[1] and leaves the other
// bits as they are. An index without a definition changes nothing and raises no error.
void SetFlag(RValue* args, int32_t flag)
{
    if (CObject* object = Object_GetDefinition(WZGI32(args, 0)))
        object->flags = WZGB(args, 1) ? object->flags | flag : object->flags & ~flag;
}

// The view record of a room, or null for a missing room or a view outside 0..7.
RoomView* ViewOf(RValue* args)
{
    CRoom* room = Room_Get(WZGI32(args, 0));
    const int view = WZGI32(args, 1);
    // The cast to unsigned lets one comparison reject both ends: -1 becomes 4294967295 and fails
    // just as 8 does. The room is tested first, so `views` is not touched through a null pointer.
    return room != nullptr && static_cast<unsigned>(view) < VIEW_COUNT ? &room->views[view] : nullptr;
}

}  // namespace

// ---- Objects ----

void F_Object_Exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Object_Exists(WZGI32(args, 0)) ? 1.0 : 0.0;
}

// Object_GetName is asked only for an index that exists; any other index answers with the fixed
// text "<undefined>".
void F_Object_Get_Name(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int index = WZGI32(args, 0);
    RValue::SetString(&result, Object_Exists(index) ? Object_GetName(index) : "<undefined>");
}

// Queries that return an index fall back to -1 rather than 0, because 0 is a valid index. The flag
// queries below fall back to 0, which reads as false.
void F_Object_Get_Sprite(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = ObjectQuery(args, -1, [](const CObject& object) { return object.spriteIndex; });
}

// Comparing the masked bits with 0 gives the script 1 or 0, whatever the bit's position in
// `flags`.
void F_Object_Get_Solid(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = ObjectQuery(args, 0, [](const CObject& object) { return (object.flags & OBJECT_FLAG_SOLID) != 0; });
}

void F_Object_Get_Visible(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = ObjectQuery(args, 0, [](const CObject& object) { return (object.flags & OBJECT_FLAG_VISIBLE) != 0; });
}

void F_Object_Get_Persistent(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = ObjectQuery(args, 0, [](const CObject& object) { return (object.flags & OBJECT_FLAG_PERSISTENT) != 0; });
}

void F_Object_Get_Mask(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = ObjectQuery(args, -1, [](const CObject& object) { return object.maskIndex; });
}

// -1 has two meanings here: the object does not exist, or it has no parent, since
// F_Object_Set_Parent stores -1 for that.
void F_Object_Get_Parent(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = ObjectQuery(args, -1, [](const CObject& object) { return object.parentIndex; });
}

void F_Object_Get_Physics(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = ObjectQuery(args, 0, [](const CObject& object) { return object.usesPhysics; });
}

// Walks the parent chain from the object's parent; a missing definition ends it.
void F_Object_Is_Ancestor(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t ancestor = WZGI32(args, 1);
    const CObject* object = Object_GetDefinition(WZGI32(args, 0));
    // A chain longer than the table has come back to itself.
    for (int32_t steps = 0; object != nullptr && steps <= g_Objects.count; ++steps) {
        // The number is compared before the parent's definition is looked up. The object itself is
        // not compared, so with a chain a, b, c the call for (a, a) gives 0 and the call for (a,
        // c) gives 1 on the second step.
        if (object->parentIndex == ancestor) {
            result = 1.0;
            return;
        }
        object = Object_GetDefinition(object->parentIndex);
    }
    result = 0.0;
}

// The sprite number is stored unchecked; nothing here asks whether such a sprite exists.
// F_Object_Set_Mask does the same.
void F_Object_Set_Sprite(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CObject* object = Object_GetDefinition(WZGI32(args, 0)))
        object->spriteIndex = WZGI32(args, 1);
}

void F_Object_Set_Solid(RValue&, CInstance*, CInstance*, int, RValue* args) { SetFlag(args, OBJECT_FLAG_SOLID); }
void F_Object_Set_Visible(RValue&, CInstance*, CInstance*, int, RValue* args) { SetFlag(args, OBJECT_FLAG_VISIBLE); }
void F_Object_Set_Persistent(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    SetFlag(args, OBJECT_FLAG_PERSISTENT);
}

void F_Object_Set_Mask(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CObject* object = Object_GetDefinition(WZGI32(args, 0)))
        object->maskIndex = WZGI32(args, 1);
}

// The parent is checked before it is stored; whatever happens, the object takes what its chain gives it
// again, so a refused change leaves it as it was.
void F_Object_Set_Parent(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = WZGI32(args, 0), parent = WZGI32(args, 1);
    CObject* object = Object_GetDefinition(index);
    // Naming the object as its own parent is ignored without an error, and before the detach, so
    // its links and the event lists are not touched.
    if (index == parent || object == nullptr)
        return;
    // From here on the object is out of its old parent, so no branch below may return early: each
    // must reach RefreshInherited, which restores the inherited part after a refusal too.
    object->DetachFromParent();
    // Any negative number means "no parent" and is stored as -1, the value the getter reports.
    if (parent < 0) {
        object->parentIndex = -1;
    } else if (const CObject* definition = Object_GetDefinition(parent); definition == nullptr) {
        Error_Raise("Setting a non-existing parent.");
    } else if (definition->HasAncestor(index)) {
        // With b already under c and a under b, putting c under a is refused, because a has c
        // among its ancestors.
        Error_Raise("Creating a cycle in the parent relation.");
    } else {
        object->parentIndex = parent;
    }
    // This has to follow the choice of parentIndex. In the refused branches parentIndex still
    // holds the old number, so the refresh rebuilds the old relation.
    object->RefreshInherited();
    // A new chain can bring or take away inherited events, so the lists of which objects have
    // which events are rebuilt.
    ObjectLists_Build();
}

void F_Object_Add(RValue& result, CInstance*, CInstance*, int, RValue*) { result = static_cast<double>(Object_Add()); }

// The error is raised just for an index that does not exist. If Object_Delete itself returns
// false, the script gets 0 without a message.
void F_Object_Delete(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = WZGI32(args, 0);
    if (!Object_Exists(index)) {
        Error_Raise("Trying to delete non-existing object.");
        result = 0.0;
        return;
    }
    result = Object_Delete(index) ? 1.0 : 0.0;
}

// The event itself stays in the map; only the lists that say which objects have which events change.
void F_Object_Event_Clear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const CObject* object = Object_GetDefinition(WZGI32(args, 0));
    // An event the object merely inherits does not count: GetOwnEvent returns null for it, and the
    // lists are not rebuilt.
    if (object != nullptr && object->GetOwnEvent(WZGI32(args, 1), WZGI32(args, 2)) != nullptr)
        ObjectLists_Build();
}

void F_Object_Event_Add(RValue&, CInstance*, CInstance*, int, RValue*)
{
    DebugConsole->Output("object_event_add :: deprecated function\n");
}

// ---- Rooms ----

void F_Room_Set_Width(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CRoom* room = Room_Get(WZGI32(args, 0)))
        room->width = WZGI32(args, 1);
}

void F_Room_Set_Height(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CRoom* room = Room_Get(WZGI32(args, 0)))
        room->height = WZGI32(args, 1);
}

void F_Room_Set_Caption(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CRoom* room = Room_Get(WZGI32(args, 0))) {
        room->caption = WZGS(args, 1);
        // Set whatever the text is, so an empty caption also counts as one that was given.
        room->hasCaption = true;
    }
}

void F_Room_Set_Persistent(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CRoom* room = Room_Get(WZGI32(args, 0)))
        room->persistent = WZGB(args, 1);
}

// The colour is stored even when args[2] is false, so hiding it does not lose the number.
void F_Room_Set_Background_Colour(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CRoom* room = Room_Get(WZGI32(args, 0))) {
        room->colour = WZGI32(args, 1);
        room->showColour = WZGB(args, 2);
    }
}

void F_Room_Set_View_Enabled(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CRoom* room = Room_Get(WZGI32(args, 0)))
        room->viewsEnabled = WZGB(args, 1);
}

// An instance reference to the new record's id; with no room the id is -1 (the payload all ones).
void F_Room_Instance_Add(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CRoom* room = Room_Get(WZGI32(args, 0));
    const int32_t id
        = room != nullptr ? room->AddInstanceRecord(WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3)) : -1;
    // The result may still own an earlier value, which has to be released before the payload is
    // overwritten.
    result.FreeOwned();
    // The id is widened with its sign and then combined with the high bits: id 5 gives
    // 0x7FF8000000000005, while -1 is all ones already and stays -1.
    result.v64 = static_cast<int64_t>(id) | static_cast<int64_t>(0x7FF8000000000000);
    result.flags = 0;
    result.kind = VALUE_REF;
}

void F_Room_Instance_Clear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CRoom* room = Room_Get(WZGI32(args, 0)))
        room->ClearInstanceRecords();
}

// ViewOf consumes args[0] and args[1], so the view's own values begin at args[2].
void F_Room_Set_Viewport(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (RoomView* view = ViewOf(args)) {
        view->visible = WZGB(args, 2);
        view->portX = WZGI32(args, 3);
        view->portY = WZGI32(args, 4);
        view->portWidth = WZGI32(args, 5);
        view->portHeight = WZGI32(args, 6);
    }
}

void F_Room_Get_Viewport(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const RoomView* view = ViewOf(args);
    // A missing room or view still yields five numbers, all zero, so a caller can index the array
    // without checking. A view that exists but is hidden reports its real rectangle behind a
    // leading 0.
    const double values[5] = {view != nullptr && view->visible ? 1.0 : 0.0, view != nullptr ? view->portX : 0.0,
        view != nullptr ? view->portY : 0.0, view != nullptr ? view->portWidth : 0.0,
        view != nullptr ? view->portHeight : 0.0};
    Array_CreateResult(result);
    for (const double value : values)
        Array_Append(result, RValue(value));
}

// -1 stands both for no such view and for a view that has no camera.
void F_Room_Get_Camera(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const RoomView* view = ViewOf(args);
    result = static_cast<double>(view != nullptr ? view->cameraId : -1);
}

void F_Room_Set_Camera(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The camera id is stored as given, without asking whether such a camera exists.
    if (RoomView* view = ViewOf(args))
        view->cameraId = WZGI32(args, 2);
}

// ---- Time lines ----

void F_Timeline_Exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = TimeLine_Exists(WZGI32(args, 0)) ? 1.0 : 0.0;
}

void F_Timeline_Get_Name(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RValue::SetString(&result, TimeLine_GetName(WZGI32(args, 0)));
}

void F_Timeline_Add(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(TimeLine_Add());
}

void F_Timeline_Delete(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Unlike F_Object_Delete, there is no separate existence check; the outcome of TimeLine_Delete
    // decides between 1 and the error.
    if (TimeLine_Delete(WZGI32(args, 0))) {
        result = 1.0;
        return;
    }
    Error_Raise("Trying to delete non-existing timeline.");
    result = 0.0;
}

void F_Timeline_Clear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CTimeLine* timeLine = TimeLine_Get(WZGI32(args, 0)))
        timeLine->Clear();
}

void F_Timeline_Moment_Clear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // args[1] is the step's time, not its position in the list: with moments at 10, 20 and 30,
    // passing 20 clears the second.
    if (CTimeLine* timeLine = TimeLine_Get(WZGI32(args, 0)))
        timeLine->ClearMoment(WZGI32(args, 1));
}

// The script is a method (its script or built-in number) or a number. A step that has a moment
// already keeps it as it is.
void F_Timeline_Moment_Add_Script(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CTimeLine* timeLine = TimeLine_Get(WZGI32(args, 0));
    const int32_t step = WZGI32(args, 1);
    const RValue& script = args[2];
    // The order of the tests matters: `pObj` is meaningful only for an object value, and its kind
    // can be read only once it is known not to be null.
    const bool method
        = script.Kind() == VALUE_OBJECT && script.pObj != nullptr && script.pObj->objectKind == OBJECT_KIND_METHOD;
    // The cast to CScriptRef relies on the method test above. Any other value, a plain object
    // included, goes through the ordinary number conversion.
    const int32_t index = method ? Method_GetIndex(static_cast<CScriptRef*>(script.pObj)) : WZGI32(args, 2);
    if (timeLine != nullptr)
        timeLine->InsertScriptMoment(step, index);
}

void F_Timeline_Moment_Add(RValue&, CInstance*, CInstance*, int, RValue*)
{
    DebugConsole->Output("timeline_moment_add :: deprecated function\n");
}

// An empty time line gives 0, so -1 tells a missing one apart.
void F_Timeline_Size(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CTimeLine* timeLine = TimeLine_Get(WZGI32(args, 0));
    result = timeLine != nullptr ? static_cast<double>(timeLine->Count()) : -1.0;
}

void F_Timeline_Max_Moment(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const CTimeLine* timeLine = TimeLine_Get(WZGI32(args, 0));
    // The last position holds the greatest time because moments are kept in ascending order. For
    // an empty time line the position is -1, and GetMomentTime answers 0 for it.
    result = timeLine != nullptr ? static_cast<double>(timeLine->GetMomentTime(timeLine->Count() - 1)) : -1.0;
}
