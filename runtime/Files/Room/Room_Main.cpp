// The table of stored rooms read from the "ROOM" chunk: one template room per room index.

#include <memory>
#include <vector>

#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Room/Room.h"

namespace {
std::vector<std::unique_ptr<CRoom>> s_rooms;

bool LoadRoomChunk(const GameDataView& file, const GameDataChunk& chunk) { return Room_LoadAll(file, chunk.body); }
}  // namespace

bool Room_LoadAll(const GameDataView& data, uint32_t chunk)
{
    uint32_t count = 0;
    if (!data.U32(chunk, &count, "ROOM count")
        || !data.Require(uint64_t(chunk) + 4, uint64_t(count) * 4, "ROOM offsets"))
        return false;
    Room_FreeAll();
    // New instances continue above every id the rooms use.
    g_Instances.nextId = GameData_State().lastInstanceId;
    s_rooms.resize(count);
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t record = 0;
        data.U32(uint64_t(chunk) + 4 + 4 * index, &record, "ROOM offset");
        if (record == 0)
            continue;
        s_rooms[index] = std::make_unique<CRoom>();
        if (!s_rooms[index]->LoadFromChunk(data, record))
            return false;
    }
    return true;
}

CRoom* Room_Get(int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < s_rooms.size() ? s_rooms[static_cast<size_t>(index)].get()
                                                                     : nullptr;
}

int32_t Room_Count() { return static_cast<int32_t>(s_rooms.size()); }

void Room_FreeAll() { s_rooms.clear(); }

bool Room_RegisterChunkLoader() { return GameData_RegisterChunkLoader("ROOM", LoadRoomChunk); }
