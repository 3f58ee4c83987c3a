#pragma once
// A room's layers in a saved game: their count, then each layer as Layer_SaveLayer writes it. Reading
// builds the layers into a room that belongs to nothing yet, checking every count against the bytes
// left; the layers read before a damaged one are cleared with the rest of their staged room.

#include "Files/Buffer/Buffer_CheckedReader.h"
#include "Files/Layer/Layer_Room.h"

void Layer_WriteState(const RoomLayers* room, IBuffer* buffer);
// False (the reader's ok cleared) when a layer runs past the buffer or two layers share an id.
bool Layer_ReadState(BufferCheckedReader& read, RoomLayers* room);
