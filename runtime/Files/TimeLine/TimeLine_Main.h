#pragma once
// The time-line table: every time line by its index, with its name. A time line is a list of moments in
// increasing step order, each holding the scripts that run, in order, when an instance playing the
// time line passes that step. Scripts add time lines ("__newtimeline<index>", always at the end) and
// delete them: a deletion moves every later time line down one index and leaves the last slot empty.
// Main thread only.

#include <cstdint>
#include <vector>

class CInstance;

struct TimeLineMoment {
    float step = 0;
    std::vector<int32_t> scripts;  // script ids (or built-in numbers), run in order
};

class CTimeLine {
public:
    void Clear() { moments.clear(); }
    // The moment at exactly that step, or null.
    TimeLineMoment* FindMoment(float step);
    // Appends the script to the moment at that step, inserting the moment in step order when none is there.
    void AddScript(float step, int32_t script);
    void RemoveMoment(float step);
    // The step of that moment; 0 for a moment outside the list.
    float GetMomentTime(int moment) const;

    std::vector<TimeLineMoment> moments;
};

void TimeLine_Init();
CTimeLine* TimeLine_Get(int32_t index);
bool TimeLine_Exists(int32_t index);
// "<undefined>" for an index without a time line.
const char* TimeLine_GetName(int32_t index);
// The first time line of that exact name; -1 when none.
int32_t TimeLine_FindByName(const char* name);
int32_t TimeLine_Count();
int32_t TimeLine_Add();
bool TimeLine_Delete(int32_t index);
// Runs the moment's scripts with the instance as self and other.
void TimeLine_PerformMoment(CInstance* instance, int32_t index, int moment);
