#pragma once
// One time line: its moments as two parallel arrays, the steps in ascending order and the entries.
// An entry is either an event read from the game data (owned) or a script added at run time, told
// apart by bit 0: a script is stored as (script index x 2) + 1; 0 is a cleared moment.

#include <cstdint>
#include <vector>

#include "Files/GameData/GameDataView.h"

class CEvent;

using TimeLineEntry = uintptr_t;

inline bool TimeLine_IsScriptEntry(TimeLineEntry entry) { return (entry & 1) != 0; }
inline int32_t TimeLine_ScriptOfEntry(TimeLineEntry entry)
{
    return static_cast<int32_t>(static_cast<int64_t>(entry) >> 1);
}
inline TimeLineEntry TimeLine_ScriptEntry(int32_t script)
{
    return static_cast<TimeLineEntry>(int64_t{script} * 2 + 1);
}

class CTimeLine {
public:
    CTimeLine() = default;
    ~CTimeLine() { Clear(); }
    CTimeLine(const CTimeLine&) = delete;
    CTimeLine& operator=(const CTimeLine&) = delete;

    // Reads a TMLN record {u32 name, s32 count, count x {s32 step, u32 action list}}; every offset
    // and count is checked against the file. False (the time line left empty) when the record is damaged.
    bool Load(const GameDataView& data, uint32_t record);
    void Clear();

    int Count() const { return static_cast<int>(m_steps.size()); }
    // The entry as stored; 0 outside the moments.
    TimeLineEntry GetMomentEvent(int moment) const;
    // The step of the moment; 0 outside the moments.
    int32_t GetMomentTime(int moment) const;
    // The moment of exactly that step, or -1.
    int FindMoment(int32_t step) const;
    // The first moment at or after the position; the count when none is.
    int FirstMomentFrom(double position) const;
    // The last moment at or before the position; -1 when none is.
    int LastMomentUpTo(double position) const;

    // Inserts a script moment in step order; at a step that has a moment already nothing changes (the
    // script is not added to it). Either way the answer is the moment's index.
    int InsertScriptMoment(int32_t step, int32_t script);
    // Removes the entry of the moment at exactly that step: later entries and steps move down one
    // place and the count stays, the last moment keeping the old last step without an entry.
    void ClearMoment(int32_t step);

private:
    static void Release(TimeLineEntry entry);

    std::vector<TimeLineEntry> m_entries;
    std::vector<int32_t> m_steps;
};

// Sets the event type 100000 and each moment's step as the event number; nothing to compile.
bool TimeLine_PrepareMoments(const CTimeLine& timeLine);
