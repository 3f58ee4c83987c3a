// A saved game's reader (Game_LoadFromBuffer, then Game_ApplyQueuedLoad) over the bytes as a buffer.
// A save that fails must leave the running game as it was (its live rooms and current room); one that
// loads must save again into a save that loads too. The game has no objects, so a save that holds
// instances always fails: the rest of its reading is what this reaches.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/GameSave/GameSave.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Room.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"

namespace {

bool LoadBytes(const void* data, size_t size)
{
    const int index = Buffer_Create(static_cast<int>(size), buffer_grow, 1);
    std::memcpy(Buffer_Get(index)->data, data, size);
    FuzzCheck(Game_LoadFromBuffer(index));
    const bool loaded = Game_ApplyQueuedLoad();
    Buffer_Free(index);
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    FuzzQuiet_Start();
    const int32_t rooms = Run_LiveRoomCount();
    CRoom* current = g_RunRoom;
    if (!LoadBytes(data, size)) {
        FuzzCheck(Run_LiveRoomCount() == rooms && g_RunRoom == current);
    } else {
        const int index = Buffer_Create(64, buffer_grow, 1);
        FuzzCheck(Game_SaveToBuffer(index));
        IBuffer* saved = Buffer_Get(index);
        const std::vector<uint8_t> bytes(saved->data, saved->data + saved->position);
        Buffer_Free(index);
        FuzzCheck(LoadBytes(bytes.data(), bytes.size()));
    }
    Run_FreeRooms();
    CameraManager_FreeAll();
    Buffer_FreeAll();
    return 0;
}
