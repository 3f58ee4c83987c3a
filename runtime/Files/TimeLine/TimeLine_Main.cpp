#include "Files/TimeLine/TimeLine_Main.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "Files/Code/ArgArray.h"
#include "Files/Script/Script.h"

namespace {

struct Slot {
    std::unique_ptr<CTimeLine> timeLine;
    std::string name;
};

std::vector<Slot> s_slots;

}  // namespace

TimeLineMoment* CTimeLine::FindMoment(float step)
{
    for (TimeLineMoment& moment : moments) {
        if (moment.step == step)
            return &moment;
    }
    return nullptr;
}

void CTimeLine::AddScript(float step, int32_t script)
{
    if (TimeLineMoment* moment = FindMoment(step)) {
        moment->scripts.push_back(script);
        return;
    }
    const auto at = std::find_if(
        moments.begin(), moments.end(), [step](const TimeLineMoment& moment) { return moment.step > step; });
    moments.insert(at, TimeLineMoment{step, {script}});
}

void CTimeLine::RemoveMoment(float step)
{
    std::erase_if(moments, [step](const TimeLineMoment& moment) { return moment.step == step; });
}

float CTimeLine::GetMomentTime(int moment) const
{
    return moment >= 0 && static_cast<size_t>(moment) < moments.size() ? moments[static_cast<size_t>(moment)].step
                                                                       : 0.0f;
}

void TimeLine_Init() { s_slots.clear(); }

CTimeLine* TimeLine_Get(int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < s_slots.size()
        ? s_slots[static_cast<size_t>(index)].timeLine.get()
        : nullptr;
}

bool TimeLine_Exists(int32_t index) { return TimeLine_Get(index) != nullptr; }

const char* TimeLine_GetName(int32_t index)
{
    return TimeLine_Exists(index) ? s_slots[static_cast<size_t>(index)].name.c_str() : "<undefined>";
}

int32_t TimeLine_FindByName(const char* name)
{
    for (size_t index = 0; name != nullptr && index < s_slots.size(); ++index) {
        if (s_slots[index].timeLine && s_slots[index].name == name)
            return static_cast<int32_t>(index);
    }
    return -1;
}

int32_t TimeLine_Count() { return static_cast<int32_t>(s_slots.size()); }

int32_t TimeLine_Add()
{
    const auto index = static_cast<int32_t>(s_slots.size());
    char name[64];
    std::snprintf(name, sizeof name, "__newtimeline%d", index);
    s_slots.push_back({std::make_unique<CTimeLine>(), name});
    return index;
}

bool TimeLine_Delete(int32_t index)
{
    if (!TimeLine_Exists(index))
        return false;
    // Later time lines move down one index; the table keeps its length.
    std::move(s_slots.begin() + index + 1, s_slots.end(), s_slots.begin() + index);
    s_slots.back() = Slot{};
    return true;
}

void TimeLine_PerformMoment(CInstance* instance, int32_t index, int moment)
{
    const CTimeLine* timeLine = TimeLine_Get(index);
    if (timeLine == nullptr || moment < 0 || static_cast<size_t>(moment) >= timeLine->moments.size())
        return;
    // A copy: a script may change the time line it runs from.
    const std::vector<int32_t> scripts = timeLine->moments[static_cast<size_t>(moment)].scripts;
    for (const int32_t script : scripts) {
        RValue result = 0.0;
        Script_Call(script, instance, instance, 0, &result, nullptr);
    }
}
