#pragma once
// One layer of a saved room state read back: the layer, its script and effect values, and its
// background, tilemap, sprite and tile elements (instances come back with the room's instances).

#include "Files/Layer/Layer_Room.h"

class IBuffer;

// Reads one saved layer into the room; its elements get new element ids and, in the current room,
// their runtime parts. Every count is checked against the bytes left first: false, with nothing
// kept of the layer, when the state is short or damaged.
bool Layer_ReadLayer(RoomLayers* room, IBuffer* buffer, bool currentRoom);
