#pragma once
// A room's part of a saved game: its settings, backgrounds, views and tiles, its layers and the
// records of its active and deactivated instances. Reading fills a staged room that belongs to
// nothing yet; its instances are made only when the whole save has read (Room_ApplyState).

#include <memory>
#include <vector>

#include "Files/Instance/Instance_State.h"
#include "Files/Room/Room.h"

struct RoomState {
    std::unique_ptr<CRoom> room;
    std::vector<InstanceState> active;
    std::vector<InstanceState> deactivated;
};

void Room_WriteState(CRoom* room, IBuffer* buffer);
// False (the reader's ok cleared) when the state runs past the buffer or a count or record is damaged.
bool RoomState_Read(BufferCheckedReader& read, RoomState* state);
// Makes the staged instances in the staged room. The current room's instances also join their
// object lists, enter the id hash, the collision structures and their layers; a stored room keeps
// them out of every table until it is entered again.
std::unique_ptr<CRoom> Room_ApplyState(RoomState&& state, bool current);
