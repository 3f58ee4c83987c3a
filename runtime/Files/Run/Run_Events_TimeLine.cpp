// Time-line moments: each step runs the moments the position passes over, then moves the position
// by the speed unless a moment's code moved it.

#include "Files/Object/Event.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Events.h"
#include "Files/Services/AnimationServices.h"

namespace {
int MomentCount(int32_t timeline) { return g_AnimationServices.timelineMomentCount(timeline); }

float MomentTime(int32_t timeline, int moment) { return g_AnimationServices.timelineMomentTime(timeline, moment); }

// The first moment at or after the time; the count when none is.
int FirstAtOrAfter(int32_t timeline, float time)
{
    const int count = MomentCount(timeline);
    int moment = 0;
    while (moment < count && MomentTime(timeline, moment) < time)
        ++moment;
    return moment;
}

// The last moment at or before the time; -1 when none is.
int LastAtOrBefore(int32_t timeline, float time)
{
    int moment = MomentCount(timeline) - 1;
    while (moment >= 0 && MomentTime(timeline, moment) > time)
        --moment;
    return moment;
}

void Perform(CInstance* instance, int32_t timeline, int moment)
{
    g_AnimationServices.timelinePerformMoment(instance, timeline, moment);
}

// Moments first .. end - 1, in increasing order. The count is re-read, as a moment may change the time line.
void RunForward(CInstance* instance, int32_t timeline, int first, int end)
{
    for (int moment = first; moment < end && moment < MomentCount(timeline); ++moment)
        Perform(instance, timeline, moment);
}

void LoopForward(CInstance* instance, int32_t timeline)
{
    PathTimelineState& state = *instance->pathState;
    const int count = MomentCount(timeline);
    if ((instance->flags & INSTANCE_FLAG_TIMELINE_LOOP) != 0 && count > 0
        && state.timeline_position > MomentTime(timeline, count - 1))
        state.timeline_position = 0;
}

void AdvanceTimeline(CInstance* instance, int32_t timeline)
{
    PathTimelineState& state = *instance->pathState;
    const float position = state.timeline_position;
    const float speed = state.timeline_speed;
    if (speed > 0) {
        RunForward(instance, timeline, FirstAtOrAfter(timeline, position), FirstAtOrAfter(timeline, position + speed));
        if (state.timeline_position == position)
            state.timeline_position = position + speed;
        state.timelinePositionPrevious = position;
        LoopForward(instance, timeline);
    } else if (speed < 0) {
        // The moments in (p + s, p]: a moment lying between p + s and the next one down still runs.
        const int stop = LastAtOrBefore(timeline, position + speed);
        for (int moment = LastAtOrBefore(timeline, position); moment > stop; --moment) {
            if (moment < MomentCount(timeline))
                Perform(instance, timeline, moment);
        }
        if (state.timeline_position == position)
            state.timeline_position = position + speed;
        state.timelinePositionPrevious = position;
        const int count = MomentCount(timeline);
        if ((instance->flags & INSTANCE_FLAG_TIMELINE_LOOP) != 0 && count > 0 && state.timeline_position < 0)
            state.timeline_position = MomentTime(timeline, count - 1);
    } else {
        // A still time line runs the moments its position jumped over since the last step.
        RunForward(instance, timeline, FirstAtOrAfter(timeline, state.timelinePositionPrevious),
            FirstAtOrAfter(timeline, position));
        state.timelinePositionPrevious = position;
        LoopForward(instance, timeline);
    }
}
}  // namespace

void Run_TimeLines()
{
    if (g_RunRoom == nullptr)
        return;
    const int64_t pass = Run_TakePassNumber();
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr;) {
        CInstance* next = instance->roomNext;
        if (Run_ReceivesPass(instance, pass) && (instance->flags & INSTANCE_FLAG_TIMELINE_RUNNING) != 0
            && instance->pathState != nullptr && instance->pathState->timeline_index >= 0
            && MomentCount(instance->pathState->timeline_index) > 0)
            AdvanceTimeline(instance, instance->pathState->timeline_index);
        instance = next;
    }
}
