#pragma once
// The operations that read and change a room's layers. Every one accepts null rooms, layers and
// elements and then does nothing (or returns -1 / null); ids that name nothing are ignored.

#include <cstdint>

#include "Files/Layer/Layer_Room.h"

// ---- Lookups ----
CLayer* Layer_FindByID(RoomLayers* room, int32_t id);
// The first layer in depth order whose name matches, ignoring case.
CLayer* Layer_FindByName(RoomLayers* room, const char* name);
// Through the one-entry cache; on a hit the owner goes to *layer when layer is given.
CLayerElement* Layer_FindElement(RoomLayers* room, int32_t elementId, CLayer** layer);
int32_t Layer_GetInstanceLayerID(RoomLayers* room, int32_t instanceId);

// ---- Layers ----
// Linked behind every layer of equal depth; with a null room the layer is returned unlinked.
CLayer* Layer_Create(RoomLayers* room, int32_t depth, const char* name);
CLayer* Layer_CreateDynamic(RoomLayers* room, int32_t depth);
// Links a layer behind every layer of equal depth and files it under its id.
void Layer_LinkLayer(RoomLayers* room, CLayer* layer);
// Frees every element (destroying its instances) and returns the layer to the pool.
void Layer_Destroy(RoomLayers* room, int32_t layerId);
// Moves a layer in the depth order; a dynamic layer meeting a dynamic one of the new depth merges
// into it when mergeDynamic is set.
void Layer_SetDepth(RoomLayers* room, CLayer* layer, int32_t depth, bool mergeDynamic);

// ---- Elements ----
void Layer_LinkElement(RoomLayers* room, CLayer* layer, CLayerElement* element, bool atTail);
// Gives the element the next element id and links it; returns that id, -1 when nothing is linked.
int32_t Layer_AddElement(RoomLayers* room, CLayer* layer, CLayerElement* element);
// As Layer_AddElement on the first layer of that depth (the first dynamic one with dynamicLayer,
// making one when there is none).
int32_t Layer_AddElementAtDepth(RoomLayers* room, int32_t depth, CLayerElement* element, bool dynamicLayer);
void Layer_FreeElement(RoomLayers* room, CLayer* layer, CLayerElement* element, bool destroyInstance);
void Layer_DeleteElement(RoomLayers* room, int32_t elementId, bool dropEmptyDynamicLayer, bool destroyInstance);

// Returns every layer of the room and its elements to the pools; the instances stay alive.
void Layer_ClearRoom(RoomLayers* room);
