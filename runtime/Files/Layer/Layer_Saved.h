#pragma once
// One layer of a saved room state: the layer, its script and effect values, and its background,
// tilemap, sprite and tile elements (instance elements come back as the room's instances are placed;
// other kinds are not kept). The writer and the reader share one list of each element's fields.

#include "Files/Buffer/Buffer_CheckedReader.h"
#include "Files/Layer/Layer_Room.h"

class IBuffer;

// Writes the layer in the order Layer_ReadLayer reads it. A script or effect held as a method or an
// effect instance cannot be kept in a save and is written as none (-1).
void Layer_SaveLayer(const CLayer* layer, IBuffer* buffer);

// Reads one saved layer into the room; its elements get new element ids and, in the current room,
// their runtime parts. Every count is checked against the bytes left first: false, with nothing
// kept of the layer, when the state is short or damaged or the room already has its id.
bool Layer_ReadLayer(RoomLayers* room, BufferCheckedReader& read, bool currentRoom);
