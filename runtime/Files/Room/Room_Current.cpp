/*
 * Holds the shared state of the running room: the current room, the requested room change, the
 * instances carried between rooms and the frame counters.
 */
#include "Files/Room/Room_Current.h"

#include <algorithm>

#include "Files/Instance/Instance.h"

CRoom* g_RunRoom = nullptr;
int32_t g_RoomChangeCode = ROOM_CHANGE_NONE;
std::vector<CInstance*> g_RoomCarriedInstances;
RunFrames g_RunFrames;

void Run_SetCurrentRoom(CRoom* room) { g_RunRoom = room; }

bool Room_IsCarriedInstance(int32_t id)
{
    return std::any_of(g_RoomCarriedInstances.begin(), g_RoomCarriedInstances.end(),
        [id](const CInstance* instance) { return instance->id == id; });
}
