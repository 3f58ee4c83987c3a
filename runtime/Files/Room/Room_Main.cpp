// The table of stored rooms read from the "ROOM" chunk: one template room per room index.

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Room/Room.h"
#include "Files/Variable/BuiltIn_State.h"

namespace {
// Positions are room indexes. A slot may be null where the chunk has offset 0, so later rooms keep
// their index.
std::vector<std::unique_ptr<CRoom>> s_rooms;

bool LoadRoomChunk(const GameDataView& file, const GameDataChunk& chunk) { return Room_LoadAll(file, chunk.body); }
}  // namespace

bool Room_LoadAll(const GameDataView& data, uint32_t chunk)
{
    uint32_t count = 0;
    // The count and the offset table are checked before the old rooms are freed, so a chunk that
    // fails here leaves the present table as it was.
    if (!data.U32(chunk, &count, "ROOM count")
        || !data.Require(uint64_t(chunk) + 4, uint64_t(count) * 4, "ROOM offsets"))
        return false;
    // Must come before usesLayers is set, because it turns that off.
    Room_FreeAll();
    // Only second-generation game data has room layers; instances go onto layers only then.
    Layer_Globals().usesLayers = GameData_State().currentGeneration;
    // New instances continue above every id the rooms use.
    g_Instances.nextId = GameData_State().lastInstanceId;
    s_rooms.resize(count);
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t record = 0;
        data.U32(uint64_t(chunk) + 4 + 4 * index, &record, "ROOM offset");
        if (record == 0)
            continue;
        s_rooms[index] = std::make_unique<CRoom>();
        // Loading stops at the first bad record; the rooms read so far stay in the table.
        if (!s_rooms[index]->LoadFromChunk(data, record))
            return false;
    }
    return true;
}

CRoom* Room_Get(int32_t index)
{
    // Null covers both an index out of range and an empty slot.
    return index >= 0 && static_cast<size_t>(index) < s_rooms.size() ? s_rooms[static_cast<size_t>(index)].get()
                                                                     : nullptr;
}

int32_t Room_Count() { return static_cast<int32_t>(s_rooms.size()); }

void Room_FreeAll()
{
    s_rooms.clear();
    Layer_Globals().usesLayers = false;
    g_BuiltInGlobals.cursorFrame = 0;
}

bool Room_Exists(int32_t index) { return Room_Get(index) != nullptr; }

const char* Room_GetName(int32_t index)
{
    // The returned text belongs to the room and lasts only while the room and its name do.
    const CRoom* room = Room_Get(index);
    return room != nullptr ? room->name.c_str() : "<undefined>";
}

int32_t Room_Find(const char* name)
{
    if (name == nullptr)
        return -1;
    for (size_t index = 0; index < s_rooms.size(); ++index) {
        // The match is exact, including case, and the lowest index wins when names repeat.
        if (s_rooms[index] && s_rooms[index]->name == name)
            return static_cast<int32_t>(index);
    }
    return -1;
}

namespace {
// Appends a new room named after its index.
CRoom* AppendRoom()
{
    char name[128];
    // The size before the append is the new room's index: with 12 rooms the new one is
    // "__newroom12".
    std::snprintf(name, sizeof name, "__newroom%d", static_cast<int>(s_rooms.size()));
    s_rooms.push_back(std::make_unique<CRoom>());
    s_rooms.back()->name = name;
    s_rooms.back()->madeAtRunTime = true;
    return s_rooms.back().get();
}
}  // namespace

int32_t Room_Add()
{
    AppendRoom();
    return Room_Count() - 1;
}

int32_t Room_Duplicate(int32_t source)
{
    const CRoom* original = Room_Get(source);
    if (original == nullptr)
        return -1;
    // Growing the table moves only the owning pointers, not the rooms, so original stays valid
    // across the append.
    CRoom* copy = AppendRoom();
    const std::string name = copy->name;
    copy->Instantiate(original, false, false);
    copy->name = name;
    return Room_Count() - 1;
}

bool Room_Assign(int32_t index, int32_t source)
{
    const CRoom* original = Room_Get(source);
    if (original == nullptr || Room_Get(index) == nullptr)
        return false;
    // The new room is filled completely before it replaces the old one, so assigning a room to
    // itself works.
    auto fresh = std::make_unique<CRoom>();
    // A stored room holds records, not instances: they are made when the room is entered.
    fresh->Instantiate(original, false, false);
    fresh->name = s_rooms[static_cast<size_t>(index)]->name;
    // Destroys the old room, so pointers to it from an earlier Room_Get are no longer valid.
    s_rooms[static_cast<size_t>(index)] = std::move(fresh);
    return true;
}

bool Room_RegisterChunkLoader() { return GameData_RegisterChunkLoader("ROOM", LoadRoomChunk); }
