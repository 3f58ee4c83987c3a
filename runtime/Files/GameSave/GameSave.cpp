#include "Files/GameSave/GameSave.h"

#include <unordered_set>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Buffer/Buffer_CheckedReader.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/Buffer_TypedWriter.h"
#include "Files/Collision/Collision.h"
#include "Files/Debug/Console.h"
#include "Files/Debugger/Debugger_Link.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/GameData/GameData.h"
#include "Files/GameSave/GameSave_Header.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/IO/Sandbox.h"
#include "Files/Input/Input_VirtualKeys.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Current.h"
#include "Files/Room/Room_State.h"
#include "Files/Run/Run_Room.h"
#include "Files/Value/Error.h"
#include "Files/Variable/VariableAccess.h"

namespace {

constexpr int SAVE_BUFFER_BYTES = 0x20000;

// A physics world's bodies and joints are no part of a save.
constexpr const char* PHYSICS_ROOM_ERROR = "ERROR: game_save unavailable for rooms using physics";

// The queued load: the index of the buffer to read (-1 none) and whether the runtime made it for a
// file, to free once applied. An index, not the buffer itself: a script may free its buffer first.
struct PendingLoad {
    int32_t buffer = -1;
    bool ownsBuffer = false;
};
PendingLoad s_pending;

// Everything a save holds besides the sections that their owners read.
struct StagedGame {
    GameSaveHeader header;
    int32_t nextInstanceId = 0;
    int32_t nextTileId = 0;
    std::vector<RoomState> rooms;  // a slot without a room has no staged room
};

// The globals' section, read without a change: the count must be the running game's.
bool CheckGlobals(BufferCheckedReader& read)
{
    WZObjectBase* global = GC_GetGlobalObject();
    const int32_t current = global != nullptr ? static_cast<int32_t>(global->slotCount) : 0;
    const int32_t count = read.S32();
    if (read.ok && count != current) {
        DebugConsole->Output("Game load failed: the save has %d globals, the game %d\n", count, current);
        read.ok = false;
    }
    RValue scratch;
    for (int32_t slot = 0; slot < count && read.ok; ++slot)
        read.Value(&scratch);
    const int32_t flags = read.Count(4);
    for (int32_t flag = 0; flag < flags; ++flag)
        read.S32();
    return read.ok;
}

// Every instance of every room has an id of its own: the id hash and the layers file them by it.
bool IdsAreUnique(const std::vector<RoomState>& rooms)
{
    std::unordered_set<int32_t> ids;
    for (const RoomState& room : rooms) {
        for (const std::vector<InstanceState>* list : {&room.active, &room.deactivated}) {
            for (const InstanceState& instance : *list) {
                if (!ids.insert(instance.id).second)
                    return false;
            }
        }
    }
    return true;
}

bool ReadRooms(BufferCheckedReader& read, StagedGame* staged)
{
    const int32_t slots = read.Count(4);
    staged->nextInstanceId = read.S32();
    staged->nextTileId = read.S32();
    staged->rooms.resize(static_cast<size_t>(slots));
    for (RoomState& room : staged->rooms) {
        if (read.Bool() && !RoomState_Read(read, &room))
            return false;
    }
    return read.ok && IdsAreUnique(staged->rooms);
}

// The old game's instances go: the current room's lists, every object's lists, then the id hash.
void DestroyInstances()
{
    if (g_RunRoom != nullptr) {
        g_RunRoom->ClearActive();
        g_RunRoom->ClearDeactivated();
    }
    Object_ClearAllInstanceLists();
    Instance_DeleteAll();
}

void Apply(StagedGame&& staged, IBuffer* buffer, int globalsAt)
{
    GameSaveHeader_Apply(staged.header);
    // Checked to read whole and to match the running game's count.
    buffer->Seek(buffer_seek_start, globalsAt);
    Variable_Global_Load(buffer);
    DestroyInstances();
    g_Instances.nextId = staged.nextInstanceId;
    GameData_State().lastTileId = staged.nextTileId;
    std::vector<std::unique_ptr<CRoom>> rooms(staged.rooms.size());
    for (size_t slot = 0; slot < rooms.size(); ++slot) {
        if (staged.rooms[slot].room != nullptr)
            rooms[slot] = Room_ApplyState(
                std::move(staged.rooms[slot]), static_cast<int32_t>(slot) == staged.header.currentRoom);
    }
    Run_ReplaceLiveRooms(std::move(rooms), staged.header.currentRoom);
    GR_Window_Fit_Room();
    Collision_RebuildTree(true);
}

// Reads the whole save; applies it only when every section read. The camera table is the one section
// read in place (its reader replaces the table): it is put back when a later section fails.
bool LoadFrom(IBuffer* buffer)
{
    if (buffer->position != 0)
        buffer->Seek(buffer_seek_start, 0);
    BufferCheckedReader read{buffer};
    StagedGame staged;
    if (!GameSaveHeader_Read(read, &staged.header))
        return false;
    const int globalsAt = buffer->position;
    if (!CheckGlobals(read))
        return false;
    IBuffer cameras;
    CameraManager_WriteState(&cameras);
    cameras.Seek(buffer_seek_start, 0);
    // The virtual keys' reader changes nothing unless its whole section reads.
    if (!CameraManager_ReadState(buffer) || !ReadRooms(read, &staged) || !IO_LoadVirtualKeys(buffer)) {
        CameraManager_ReadState(&cameras);
        return false;
    }
    Apply(std::move(staged), buffer, globalsAt);
    return true;
}

void Queue(int32_t index, bool owns)
{
    s_pending.buffer = index;
    s_pending.ownsBuffer = owns;
    Debug_AddGameNote(2, "Load game");
}

}  // namespace

bool Game_WriteState(IBuffer* buffer)
{
    bool physics = false;
    GameSaveHeader_Write(buffer);
    Variable_Global_Save(buffer);
    CameraManager_WriteState(buffer);
    BufferTypedWriter write{buffer};
    const int32_t slots = Run_LiveRoomCount();
    write.S32(slots);
    write.S32(g_Instances.nextId);
    write.S32(GameData_State().lastTileId);
    for (int32_t slot = 0; slot < slots; ++slot) {
        CRoom* room = Run_LiveRoom(slot);
        write.Bool(room != nullptr);
        if (room != nullptr) {
            Room_WriteState(room, buffer);
            physics = physics || room->physicsWorld != nullptr;
        }
    }
    IO_SaveVirtualKeys(buffer);
    return physics;
}

void Game_Save(const char* name)
{
    if (name == nullptr)
        return;
    const int32_t index = Buffer_Create(SAVE_BUFFER_BYTES, buffer_grow, 1);
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr)
        return;
    const bool physics = Game_WriteState(buffer);
    Debug_AddGameNote(2, "Save game");
    if (!LoadSave_WriteSaveFile(name, buffer->data, buffer->position))
        DebugConsole->Output("WARNING: Game save failed, %s not written\n", name);
    Buffer_Free(index);
    // Reported once the save is whole: the error may be thrown to a script.
    if (physics)
        Error_Raise("%s", PHYSICS_ROOM_ERROR);
}

bool Game_SaveToBuffer(int32_t index)
{
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr)
        return false;
    const bool physics = Game_WriteState(buffer);
    Debug_AddGameNote(2, "Save game");
    if (physics)
        Error_Raise("%s", PHYSICS_ROOM_ERROR);
    return true;
}

void Game_Load(const char* name)
{
    if (name == nullptr) {
        DebugConsole->Output("WARNING: Game load failed, null filename passed\n");
        return;
    }
    int size = 0;
    char* bytes
        = LoadSave_SaveFileExists(name) ? LoadSave_ReadSaveFile(name, &size) : LoadSave_ReadBundleFile(name, &size);
    if (bytes == nullptr) {
        DebugConsole->Output("WARNING: Game load failed, %s not found\n", name);
        return;
    }
    const int32_t index = Buffer_CreateFromMemory(bytes, size, true, buffer_grow, 1);
    if (s_pending.buffer >= 0) {
        DebugConsole->Output("WARNING: Load game being ignored due to load game already queued\n");
        Buffer_Free(index);
        return;
    }
    if (Buffer_Get(index) == nullptr) {
        DebugConsole->Output("WARNING: No buffer available for %d\n", index);
        return;
    }
    Queue(index, true);
}

bool Game_LoadFromBuffer(int32_t index)
{
    if (s_pending.buffer >= 0) {
        DebugConsole->Output("WARNING: Load game being ignored due to load game already queued\n");
        return false;
    }
    if (Buffer_Get(index) == nullptr) {
        DebugConsole->Output("WARNING: No buffer available for %d\n", index);
        return false;
    }
    Queue(index, false);
    return true;
}

bool Game_ApplyQueuedLoad()
{
    if (s_pending.buffer < 0)
        return false;
    const PendingLoad load = s_pending;
    s_pending = PendingLoad{};
    IBuffer* buffer = Buffer_Get(load.buffer);
    const bool loaded = buffer != nullptr && LoadFrom(buffer);
    if (!loaded)
        DebugConsole->Output("WARNING: Game load failed, the save is damaged or from another game\n");
    if (load.ownsBuffer)
        Buffer_Free(load.buffer);
    return loaded;
}

void Game_ClearQueuedLoad()
{
    if (s_pending.ownsBuffer)
        Buffer_Free(s_pending.buffer);
    s_pending = PendingLoad{};
}
