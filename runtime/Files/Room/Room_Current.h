#pragma once
// The room the game runs in, and the room change a script asked for (applied after the frame).

#include <cstdint>
#include <vector>

class CInstance;
class CRoom;

// -1 none; -100 and -400 end the game; -200 restart; -300 load; 0 or more go to that room.
constexpr int32_t ROOM_CHANGE_NONE = -1;

extern CRoom* g_RunRoom;
extern int32_t g_RoomChangeCode;

void Run_SetCurrentRoom(CRoom* room);
inline bool Run_RoomChangePending() { return g_RoomChangeCode != ROOM_CHANGE_NONE; }

// The persistent instances a room change carries over from the previous room, until the next room
// takes them in. Records of their ids create nothing.
extern std::vector<CInstance*> g_RoomCarriedInstances;
bool Room_IsCarriedInstance(int32_t id);

// Frame numbers and the rollback session's answers that instance destruction and creation read.
struct RunFrames {
    // Frames run so far.
    int64_t frame = 0;
    // The rollback session's current frame.
    int64_t rollbackFrame = 0;
    // Positive during draw and destroy events before the rollback start event.
    int32_t managedLockCount = 0;
    // The rollback session defers destroys of managed instances.
    bool defersDestroys = false;
};
extern RunFrames g_RunFrames;
