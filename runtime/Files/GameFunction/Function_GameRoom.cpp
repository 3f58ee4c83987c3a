// Room changes: each only stores the room-change code that the frame applies after presenting.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/GameData/GameData.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Room.h"
#include "Files/Value/Error.h"

namespace {

// The position of the room in the room order, or -1 when it is no existing room of the order.
int PositionInOrder(int32_t room)
{
    if (Room_Get(room) == nullptr)
        return -1;
    const std::vector<int32_t>& order = GameData_State().roomOrder;
    const auto found = std::find(order.begin(), order.end(), room);
    return found != order.end() ? static_cast<int>(found - order.begin()) : -1;
}

// The end of the game is asked for before the error is raised: a raised error leaves the built-in.
void EndAfterError(const char* message)
{
    g_RoomChangeCode = ROOM_CHANGE_END_AFTER_ERROR;
    Error_Raise("%s", message);
}

// The neighbour in the room order, or the end of the game with the message when there is none (-1).
void GotoNeighbour(int32_t neighbour, const char* noNeighbour)
{
    if (neighbour < 0)
        EndAfterError(noNeighbour);
    else
        Room_Goto(neighbour);
}

}  // namespace

bool Game_EndRequested()
{
    return g_RoomChangeCode == ROOM_CHANGE_END || g_RoomChangeCode == ROOM_CHANGE_END_AFTER_ERROR;
}

void Room_Goto(int32_t room)
{
    if (Game_EndRequested()) {
        Runner_DebugOutput("Unable to change room when exiting the game\n");
        return;
    }
    if (Room_Get(room) == nullptr) {
        char message[48];
        std::snprintf(message, sizeof message, "Unexisting room number: %d", room);
        EndAfterError(message);
        return;
    }
    g_RoomChangeCode = room;
}

int32_t Room_Next(int32_t room)
{
    const int position = PositionInOrder(room);
    const std::vector<int32_t>& order = GameData_State().roomOrder;
    return position >= 0 && static_cast<size_t>(position) + 1 < order.size() ? order[static_cast<size_t>(position) + 1]
                                                                             : -1;
}

int32_t Room_Previous(int32_t room)
{
    const int position = PositionInOrder(room);
    return position > 0 ? GameData_State().roomOrder[static_cast<size_t>(position) - 1] : -1;
}

void F_Room_Goto(RValue&, CInstance*, CInstance*, int, RValue* args) { Room_Goto(WZGI32(args, 0)); }

void F_Room_GotoNext(RValue&, CInstance*, CInstance*, int, RValue*)
{
    GotoNeighbour(Room_Next(Run_CurrentRoomIndex()), "Moving to next room after the last room.");
}

void F_Room_GotoPrevious(RValue&, CInstance*, CInstance*, int, RValue*)
{
    GotoNeighbour(Room_Previous(Run_CurrentRoomIndex()), "Moving to previous room before the first room.");
}

void F_Room_Next(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(Room_Next(WZGI32(args, 0)));
}

void F_Room_Previous(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(Room_Previous(WZGI32(args, 0)));
}

void F_Room_Restart(RValue&, CInstance*, CInstance*, int, RValue*) { Room_Goto(Run_CurrentRoomIndex()); }
