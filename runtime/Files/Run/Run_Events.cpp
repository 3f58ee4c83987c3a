// Step events, alarms and the time-source pass.

#include "Files/Run/Run_Events.h"

#include "Files/Object/Event.h"
#include "Files/TimeSource/TimeSource.h"

void HandleStep(int row)
{
    Event_PassForObjects(
        EVENT_STEP, row, [row](CInstance* instance) { Event_Perform(instance, instance, EVENT_STEP, row); });
}

void HandleAlarm()
{
    // One pass number for all twelve alarms: an instance made by any alarm event waits for the next step.
    const int64_t pass = Run_TakePassNumber();
    for (int alarm = 0; alarm < INSTANCE_ALARM_COUNT; ++alarm) {
        for (int position = 0; position < ObjectLists_Count(EVENT_ALARM, alarm); ++position) {
            const CObject* object = Object_GetDefinition(ObjectLists_Object(EVENT_ALARM, alarm, position));
            if (object == nullptr)
                continue;
            for (auto* node = object->ownInstances.First(); node != nullptr;) {
                auto* next = node->next;
                CInstance* instance = node->item;
                if (Run_ReceivesPass(instance, pass) && instance->alarm[alarm] >= 0) {
                    --instance->alarm[alarm];
                    if (instance->alarm[alarm] == 0)
                        Event_Perform(instance, instance, EVENT_ALARM, alarm);
                }
                node = next;
            }
        }
    }
}

void Run_TimeSources() { TimeSources_StepPass(g_Step.stepDelta); }
