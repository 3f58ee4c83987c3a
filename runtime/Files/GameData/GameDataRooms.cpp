// The room order against the room table. The header's order is read before the rooms, so the two are
// compared only once both are loaded: an index outside the table would otherwise reach the room start,
// which grows its table to the index (gigabytes for a large one) or runs an empty room that never ends.

#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataChunks.h"

int32_t GameData_FirstRoom()
{
    const std::vector<int32_t>& order = GameData_State().roomOrder;
    return order.empty() ? 0 : order.front();
}

bool GameData_CheckRooms(bool (*roomExists)(int32_t index))
{
    const std::vector<int32_t>& order = GameData_State().roomOrder;
    for (size_t position = 0; position < order.size(); ++position) {
        if (!roomExists(order[position]))
            return GameData_Refuse("room order entry %zu is room %d, which the game does not have", position,
                static_cast<int>(order[position]));
    }
    if (!roomExists(GameData_FirstRoom()))
        return GameData_Refuse("the room order is empty and the game has no room 0 to start in");
    return true;
}
