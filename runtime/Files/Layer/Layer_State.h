#pragma once
// A room's layers in a saved game: each layer's settings and its background, tilemap, sprite and tile
// elements (instance elements are made again as the room's instances are placed; other kinds are not
// kept). Reading builds the layers into a room that belongs to nothing yet, checking every count
// against the bytes left; a room read in part is cleared with the rest of its staged room.

#include "Files/Buffer/Buffer_CheckedReader.h"
#include "Files/Layer/Layer_Room.h"

void Layer_WriteState(const RoomLayers* room, IBuffer* buffer);
// False (the reader's ok cleared) when a layer runs past the buffer or two layers share an id.
bool Layer_ReadState(BufferCheckedReader& read, RoomLayers* room);
