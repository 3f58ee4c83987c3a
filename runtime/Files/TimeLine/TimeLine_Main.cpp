/*
 * Holds the global table of time lines, where a time line's index is its slot position and a null
 * pointer marks an empty slot. The chunk loader fills the table at load time; scripts then add,
 * look up and delete through the functions here. TimeLine_PerformMoment is where a stored entry
 * becomes a call, with the global event context set around it.
 */
#include "Files/TimeLine/TimeLine_Main.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Files/GameData/GameDataChunks.h"
#include "Files/Object/Event.h"
#include "Files/Room/Room_Current.h"
#include "Files/Script/Script.h"

namespace {

struct Slot {
    std::unique_ptr<CTimeLine> timeLine;
    std::string name;
};

std::vector<Slot> s_slots;

// The chunk: a count, then that many record offsets (0: an empty slot).
bool LoadChunk(const GameDataView& file, const GameDataChunk& chunk)
{
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, chunk.body, &count, "TMLN offsets"))
        return false;
    // The old table is dropped only once the new offset table has been read. The resize makes
    // every slot empty, so a record offset of 0 just skips its slot and the later indices stay as
    // the file numbers them.
    s_slots.clear();
    s_slots.resize(count);
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t record = 0, nameOffset = 0;
        const char* name = nullptr;
        file.U32(uint64_t{chunk.body} + 4 + 4 * uint64_t{index}, &record, "TMLN offset");
        if (record == 0)
            continue;
        auto timeLine = std::make_unique<CTimeLine>();
        if (!file.U32(record, &nameOffset, "time-line name") || !file.Text(nameOffset, &name, "time-line name")
            || !timeLine->Load(file, record))
            return false;
        // The slot is filled only after name and moments have both loaded; on failure the
        // unique_ptr frees the partial time line.
        s_slots[index] = Slot{std::move(timeLine), name != nullptr ? name : ""};
    }
    return true;
}

}  // namespace

void TimeLine_Init() { s_slots.clear(); }

// Swapping with a temporary gives the storage back, which clear() would not do.
void TimeLine_Free() { std::vector<Slot>().swap(s_slots); }

void TimeLine_Shutdown() { TimeLine_Free(); }

// The table keeps ownership. Growing it moves the unique_ptr and not the time line, so a pointer
// from here survives TimeLine_Add but not the deletion of its time line.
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
        // Empty slots are skipped, so searching for "" does not match their blank names.
        if (s_slots[index].timeLine && s_slots[index].name == name)
            return static_cast<int32_t>(index);
    }
    return -1;
}

int32_t TimeLine_Count() { return static_cast<int32_t>(s_slots.size()); }

int32_t TimeLine_CountExisting()
{
    return static_cast<int32_t>(
        std::count_if(s_slots.begin(), s_slots.end(), [](const Slot& slot) { return slot.timeLine != nullptr; }));
}

int32_t TimeLine_Add()
{
    // Deleted slots still count: after one deletion in a table of three, the next time line is
    // "__newtimeline3" at index 3.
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
    // Deleting 0 from {A, B, C} has moved B and C down, and the move assignment onto slot 0 freed
    // A. The reset clears the name left in the last slot; when the last index is deleted nothing
    // moves, and this line frees the time line.
    s_slots.back() = Slot{};
    return true;
}

bool TimeLine_RegisterChunkLoader() { return GameData_RegisterChunkLoader("TMLN", LoadChunk); }

bool TimeLine_PrepareAll()
{
    for (const Slot& slot : s_slots) {
        if (slot.timeLine && !TimeLine_PrepareMoments(*slot.timeLine))
            return false;
    }
    return true;
}

void TimeLine_PerformMoment(CInstance* self, CInstance* other, int32_t index, int moment)
{
    const CTimeLine* timeLine = TimeLine_Get(index);
    if (Run_RoomChangePending() || timeLine == nullptr)
        return;
    // The answer is 0 for a cleared moment and for an index outside the moments, so one test
    // covers both.
    const TimeLineEntry entry = timeLine->GetMomentEvent(moment);
    if (entry == 0)
        return;
    // Moments run in the middle of other events, so the caller's context is copied before the
    // overwrite. Object and number are set before the call, and the time line is not read again
    // after it.
    const EventContext saved = g_EventContext;
    g_EventContext.type = EVENT_TYPE_TIME_LINE;
    g_EventContext.object = index;
    g_EventContext.number = timeLine->GetMomentTime(moment);
    if (TimeLine_IsScriptEntry(entry)) {
        RValue result;
        Script_Call(TimeLine_ScriptOfEntry(entry), self, other, 0, &result, nullptr);
    } else {
        reinterpret_cast<CEvent*>(entry)->Execute(self, other);
    }
    g_EventContext.type = saved.type;
    g_EventContext.object = saved.object;
    g_EventContext.number = saved.number;
}
