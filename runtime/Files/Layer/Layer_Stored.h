#pragma once
// A stored room's layers, built from the layer list of its room record in the game data.

#include <cstdint>

#include "Files/GameData/GameDataView.h"
#include "Files/Layer/Layer_Room.h"

// Builds the layers of the list at listOffset (0: none) in list order. False, with the damage
// recorded on data, when a record does not lie inside the data; the layers read before it stay.
bool Layer_LoadRoomLayers(RoomLayers* room, const GameDataView& data, uint32_t listOffset);
void Layer_SetHighestID(int32_t id);
