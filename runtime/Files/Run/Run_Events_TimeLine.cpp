// Time-line moments: each step runs the moments the position passes over, then moves the position
// by the speed unless a moment's code moved it.

#include "Files/Object/Event.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Events.h"
#include "Files/TimeLine/TimeLine_Main.h"

namespace {
// Re-read after every moment, as a moment's code may change or delete the time line it runs from.
int MomentCount(int32_t timeline)
{
    const CTimeLine* line = TimeLine_Get(timeline);
    return line != nullptr ? line->Count() : 0;
}

void Perform(CInstance* instance, int32_t timeline, int moment)
{
    TimeLine_PerformMoment(instance, instance, timeline, moment);
}

// Moments first .. end - 1, in increasing order.
void RunForward(CInstance* instance, int32_t timeline, int first, int end)
{
    for (int moment = first; moment < end && moment < MomentCount(timeline); ++moment)
        Perform(instance, timeline, moment);
}

void LoopForward(CInstance* instance, int32_t timeline)
{
    PathTimelineState& state = *instance->pathState;
    const CTimeLine* line = TimeLine_Get(timeline);
    if ((instance->flags & INSTANCE_FLAG_TIMELINE_LOOP) != 0 && line != nullptr && line->Count() > 0
        && state.timeline_position > static_cast<float>(line->GetMomentTime(line->Count() - 1)))
        state.timeline_position = 0;
}

void AdvanceTimeline(CInstance* instance, int32_t timeline, const CTimeLine& line)
{
    PathTimelineState& state = *instance->pathState;
    const float position = state.timeline_position;
    const float speed = state.timeline_speed;
    if (speed > 0) {
        RunForward(instance, timeline, line.FirstMomentFrom(position), line.FirstMomentFrom(position + speed));
        if (state.timeline_position == position)
            state.timeline_position = position + speed;
        state.timelinePositionPrevious = position;
        LoopForward(instance, timeline);
    } else if (speed < 0) {
        // The moments in (p + s, p]: a moment lying between p + s and the next one down still runs.
        const int stop = line.LastMomentUpTo(position + speed);
        for (int moment = line.LastMomentUpTo(position); moment > stop; --moment) {
            if (moment < MomentCount(timeline))
                Perform(instance, timeline, moment);
        }
        if (state.timeline_position == position)
            state.timeline_position = position + speed;
        state.timelinePositionPrevious = position;
        const CTimeLine* after = TimeLine_Get(timeline);
        if ((instance->flags & INSTANCE_FLAG_TIMELINE_LOOP) != 0 && after != nullptr && after->Count() > 0
            && state.timeline_position < 0)
            state.timeline_position = static_cast<float>(after->GetMomentTime(after->Count() - 1));
    } else {
        // A still time line runs the moments its position jumped over since the last step.
        RunForward(
            instance, timeline, line.FirstMomentFrom(state.timelinePositionPrevious), line.FirstMomentFrom(position));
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
            && instance->pathState != nullptr) {
            const int32_t timeline = instance->pathState->timeline_index;
            const CTimeLine* line = TimeLine_Get(timeline);
            if (line != nullptr && line->Count() > 0)
                AdvanceTimeline(instance, timeline, *line);
        }
        instance = next;
    }
}
