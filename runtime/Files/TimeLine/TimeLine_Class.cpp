/*
 * Keeps the moments of one time line in two vectors that are edited together, so one index means
 * the same moment in both. Loading fills them from a game-data record, and later edits find their
 * place with the position searches, which rely on ascending steps. Event entries are heap objects
 * that go through Release when a moment is cleared or the line is emptied.
 */
#include "Files/TimeLine/TimeLine_Class.h"

#include <algorithm>

#include "Files/Object/Event.h"

namespace {
// A moment is two words: its step and the offset of its action list.
constexpr uint64_t MOMENT_BYTES = 8;
}  // namespace

// A CEvent pointer is even, so bit 0 alone decides. An entry of 0 reaches delete as a null
// pointer, which does nothing.
void CTimeLine::Release(TimeLineEntry entry)
{
    if (!TimeLine_IsScriptEntry(entry))
        delete reinterpret_cast<CEvent*>(entry);
}

void CTimeLine::Clear()
{
    for (const TimeLineEntry entry : m_entries)
        Release(entry);
    m_entries.clear();
    m_steps.clear();
}

bool CTimeLine::Load(const GameDataView& data, uint32_t record)
{
    Clear();
    int32_t count = 0;
    if (!data.S32(uint64_t{record} + 4, &count, "time-line moment count"))
        return false;
    // The sign is tested before the cast and the product is formed in 64 bits, so neither -1 nor a
    // huge count wraps to a small size. The loop's step and action reads stay inside this range.
    if (count < 0 || !data.Require(uint64_t{record} + 8, uint64_t(count) * MOMENT_BYTES, "time-line moments"))
        return false;
    m_steps.resize(static_cast<size_t>(count));
    m_entries.resize(static_cast<size_t>(count), 0);
    for (size_t moment = 0; moment < m_steps.size(); ++moment) {
        const uint64_t at = uint64_t{record} + 8 + moment * MOMENT_BYTES;
        uint32_t actions = 0;
        data.S32(at, &m_steps[moment], "time-line step");
        data.U32(at + 4, &actions, "time-line actions");
        auto* event = new CEvent();
        // Stored before its Load, so that Clear deletes this event too when the load fails; the
        // entries after it are still 0.
        m_entries[moment] = reinterpret_cast<TimeLineEntry>(event);
        if (!event->Load(data, actions)) {
            Clear();
            return false;
        }
    }
    return true;
}

TimeLineEntry CTimeLine::GetMomentEvent(int moment) const
{
    return moment >= 0 && moment < Count() ? m_entries[static_cast<size_t>(moment)] : 0;
}

int32_t CTimeLine::GetMomentTime(int moment) const
{
    return moment >= 0 && moment < Count() ? m_steps[static_cast<size_t>(moment)] : 0;
}

int CTimeLine::FindMoment(int32_t step) const
{
    for (int moment = 0; moment < Count(); ++moment) {
        if (m_steps[static_cast<size_t>(moment)] == step)
            return moment;
    }
    return -1;
}

int CTimeLine::FirstMomentFrom(double position) const
{
    int moment = 0;
    while (moment < Count() && m_steps[static_cast<size_t>(moment)] < position)
        ++moment;
    return moment;
}

int CTimeLine::LastMomentUpTo(double position) const
{
    int moment = Count() - 1;
    while (moment >= 0 && m_steps[static_cast<size_t>(moment)] > position)
        --moment;
    return moment;
}

int CTimeLine::InsertScriptMoment(int32_t step, int32_t script)
{
    const int last = LastMomentUpTo(step);
    if (last >= 0 && m_steps[static_cast<size_t>(last)] == step)
        return last;
    // With no moment at or before the step, last is -1 and the new one goes to index 0.
    const int at = last + 1;
    m_steps.insert(m_steps.begin() + at, step);
    m_entries.insert(m_entries.begin() + at, TimeLine_ScriptEntry(script));
    return at;
}

void CTimeLine::ClearMoment(int32_t step)
{
    if (m_steps.empty())
        return;
    // A step past the end gives Count(), cut here to the last index, which the comparison below
    // then rejects.
    const int found = std::min(FirstMomentFrom(step), Count() - 1);
    if (m_steps[static_cast<size_t>(found)] != step)
        return;
    Release(m_entries[static_cast<size_t>(found)]);
    m_entries.erase(m_entries.begin() + found);
    m_entries.push_back(0);
    // Read before the erase, which empties the vector when there is a single moment.
    const int32_t lastStep = m_steps.back();
    m_steps.erase(m_steps.begin() + found);
    m_steps.push_back(lastStep);
}

bool TimeLine_PrepareMoments(const CTimeLine& timeLine)
{
    g_EventContext.type = EVENT_TYPE_TIME_LINE;
    for (int moment = 0; moment < timeLine.Count(); ++moment)
        g_EventContext.number = timeLine.GetMomentTime(moment);
    return true;
}
