/*
 * Runs the code unit that an object definition holds for an event type and subtype.
 * Event_PerformAll and Event_Perform go through PerformEvent, which checks the instance and
 * applies the room-change filter, while Event_PerformUnfiltered goes straight to Dispatch.
 * Dispatch looks the event up, sets g_EventContext around its code and puts the caller's values
 * back afterwards. Events must have been loaded into their object's table before a dispatch can
 * find them.
 */
#include "Files/Object/Event.h"

#include "Files/Code/Exception.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Script/Code.h"
#include "Files/Value/Error.h"

// At rest the type is 0, the same value as EVENT_CREATE, so only a depth above 0 shows that an
// object event is running.
EventContext g_EventContext;

// ---- Events ----

CEvent::~CEvent() { delete code; }

bool CEvent::Load(const GameDataView& data, uint32_t actionList)
{
    // Only the first action is read, whatever the count: its offset lies at actionList + 4 and its
    // code index 32 bytes into the action.
    uint32_t actionCount = 0, action = 0;
    int32_t codeIndex = -1;
    if (!data.U32(actionList, &actionCount, "event actions"))
        return false;
    // An event without actions still loads successfully and keeps a null code.
    if (actionCount == 0)
        return true;
    if (!data.U32(actionList + 4, &action, "event action")
        || !data.S32(uint64_t(action) + 32, &codeIndex, "event code"))
        return false;
    code = new CCode(codeIndex, 0);
    return true;
}

bool CEvent::Execute(CInstance* self, CInstance* other)
{
    RValue result;
    return Code_ExecuteChecked(self, other, code, &result, 1);
}

// ---- Dispatch ----

namespace {
// While a room change is pending only these event types run, and only for persistent instances or in
// a persistent room.
bool RunsDuringRoomChange(int type)
{
    return type == EVENT_CREATE || type == EVENT_DESTROY || type == EVENT_ALARM || type == EVENT_OTHER
        || type == EVENT_PRE_CREATE;
}

bool PassesFilter(const CInstance* instance, int type)
{
    // Clean-up is decided before the room-change test, so it runs during a pending change too, but
    // not once an error has happened.
    if (type == EVENT_CLEAN_UP)
        return !g_ErrorHappened;
    if (!Run_RoomChangePending())
        return true;
    // A struct self (reported before the filter) has no flag word: only the room's persistence counts.
    const bool persistentInstance
        = instance->objectKind == OBJECT_KIND_INSTANCE && (instance->flags & INSTANCE_FLAG_PERSISTENT) != 0;
    // g_RunRoom is read without a null test here; PerformEvent has returned by then if there is no
    // room.
    const bool persistent = persistentInstance || g_RunRoom->persistent;
    return persistent && RunsDuringRoomChange(type);
}

void Dispatch(CInstance* instance, CInstance* other, int32_t objectIndex, int type, int subtype)
{
    const CObject* object = Object_GetDefinition(objectIndex);
    if (object == nullptr)
        return;
    CEvent* event = object->GetEvent(type, subtype);
    if (event == nullptr)
        return;
    // From depth 0, 32 nested dispatches run and the 33rd is refused.
    if (++g_EventContext.depth > EVENT_MAX_DEPTH) {
        Error_Raise("PerformEvent recursion depth failure - check for infinite loops, check objects for parenting");
        --g_EventContext.depth;
        return;
    }
    // Restores the caller's context and depth on every way out, a script exception included.
    struct ContextGuard {
        EventContext saved = g_EventContext;
        ~ContextGuard()
        {
            // The copy was taken after the increment, so the depth still has to drop by one: a
            // nested dispatch saves 2, restores 2 and leaves 1.
            g_EventContext = saved;
            --g_EventContext.depth;
        }
    } guard;
    // The owner is the object that loaded the event, which need not be the objectIndex asked for.
    g_EventContext.object = event->owner;
    g_EventContext.type = type;
    g_EventContext.number = subtype;
    event->Execute(instance, other);
}
}  // namespace

void PerformEvent(CInstance* instance, CInstance* other, int32_t objectIndex, int type, int subtype)
{
    if (instance == nullptr || instance->objectKind != OBJECT_KIND_INSTANCE)
        Error_Raise("Attempt to dispatch event on non-instance object");
    if (g_RunRoom == nullptr || instance == nullptr)
        return;
    if (!PassesFilter(instance, type))
        return;
    Dispatch(instance, other, objectIndex, type, subtype);
}

void Event_PerformUnfiltered(CInstance* self, CInstance* other, int32_t objectIndex, int type, int subtype)
{
    // Skips the instance check, the room test and the filter; the depth limit and the context
    // handling still apply.
    Dispatch(self, other, objectIndex, type, subtype);
}

void Event_Perform(CInstance* instance, CInstance* other, int type, int subtype)
{
    if (instance == nullptr)
        return;
    // A struct self has no object: the dispatch reports it and finds no event to run.
    const int32_t objectIndex = instance->objectKind == OBJECT_KIND_INSTANCE ? instance->object_index : -1;
    try {
        PerformEvent(instance, other, objectIndex, type, subtype);
    } catch (const WZKRLException& exception) {
        Exception_HandleUnhandled(exception.value);
    }
}

void Event_PerformAll(int type, int subtype)
{
    if (Run_RoomChangePending() || g_RunRoom == nullptr)
        return;
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr;) {
        // The link is read before the event runs, because its code may take the instance out of
        // the list.
        CInstance* next = instance->roomNext;
        if (instance->IsLive())
            PerformEvent(instance, instance, instance->object_index, type, subtype);
        instance = next;
    }
}
