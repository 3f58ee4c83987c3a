#pragma once
// The playing room's layers: a copy of its stored room's layers, the runtime parts of their
// elements (the instance an instance element holds, a sequence element's playing instance), built at
// room start and released at room end.

#include "Files/Layer/Layer_Room.h"

// Replaces the live room's layers with copies of the stored room's, keeping every layer and element
// id, so a room starts with the same ids every time.
void Layer_CopyRoomLayers(RoomLayers* live, const RoomLayers* stored);
// Creates the element's runtime part once; an instance element takes its instance off any other
// element of the room that holds it.
void Layer_BuildElement(RoomLayers* room, CLayer* layer, CLayerElement* element);
// Builds every element, places the instances that are on no layer and moves the elements of
// deactivated instances to the tails of their layers. Only when the game uses layers.
void Layer_PrepareRoomStart(RoomLayers* room);
// An instance element lets its instance go and waits, linked and filed, for an instance of its id; a
// sequence element leaves the room's sequence pass and its playing instance goes ("event_clean_up"
// first), so that building it again makes one afresh.
void Layer_ReleaseElement(RoomLayers* room, CLayerElement* element);
// Releases every element's runtime part and drops the layer script instance.
void Layer_ReleaseRoom(RoomLayers* room);
