#pragma once
// The per-frame event passes of the update. Most walk the per-event object lists: for one event
// (type, subtype), each listed object's own instances, skipping those that do not receive the pass
// (Run_ReceivesPass), and perform the event with self = other = the instance. The next list node is
// read before the event runs, so the event may destroy or create instances.

#include <cstdint>

#include "Files/Instance/Instance.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Step.h"

// Event subtypes of the "other" type used by the passes.
constexpr int OTHER_OUTSIDE_ROOM = 0;
constexpr int OTHER_INTERSECT_BOUNDARY = 1;
constexpr int OTHER_ANIMATION_END = 7;
constexpr int OTHER_END_OF_PATH = 8;
constexpr int OTHER_OUTSIDE_VIEW = 40;
constexpr int OTHER_INTERSECT_VIEW = 50;
constexpr int OTHER_ASYNC_FIRST = 60;
constexpr int OTHER_ASYNC_LAST = 75;
constexpr int OTHER_BROADCAST_MESSAGE = 76;
constexpr int DRAW_RESIZE = 65;

constexpr int STEP_ROW_NORMAL = 0;
constexpr int STEP_ROW_BEGIN = 1;
constexpr int STEP_ROW_END = 2;

// The shared walk with its own pass number; action(instance) runs for every receiving instance.
template <typename Action>
void Event_PassForObjects(int type, int subtype, Action&& action)
{
    const int64_t pass = Run_TakePassNumber();
    for (int position = 0; position < ObjectLists_Count(type, subtype); ++position) {
        const CObject* object = Object_GetDefinition(ObjectLists_Object(type, subtype, position));
        if (object == nullptr)
            continue;
        for (auto* node = object->ownInstances.First(); node != nullptr;) {
            auto* next = node->next;
            if (Run_ReceivesPass(node->item, pass))
                action(node->item);
            node = next;
        }
    }
}

// Step events of row 1 (begin), 0 (normal) or 2 (end).
void HandleStep(int row);
// The twelve alarms: each set alarm counts down and fires when it reaches 0.
void HandleAlarm();
// Time-line moments of the instances with a running time line.
void Run_TimeLines();
// Game time advances by the step; the time-source roots fire their due callbacks.
void Run_TimeSources();
// Queued method calls, then the request list's pass.
void Run_AsyncEvents();
// Performs the asynchronous "other" event of the subtype (60..75 but 65) on its listeners; other
// subtypes do nothing. Answers subtype - 60.
int Run_AsyncDispatch(int subtype);
// Outside room, boundary, outside view and view boundary events.
void HandleOther();
