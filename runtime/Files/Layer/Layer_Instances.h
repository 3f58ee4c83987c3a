#pragma once
// Instances on layers: which layer an instance goes to, and keeping the instance's on-layer flag,
// layer id and depth in step with the instance element that holds it.

#include <string>

#include "Files/Layer/Layer_Room.h"

class CInstance;

// Onto the layer its layer id names, else the first dynamic layer of its truncated depth (made when
// there is none). Only when the game uses layers and the instance is on none.
void Layer_PlaceInstance(RoomLayers* room, CInstance* instance);
// Reuses an element filed under the instance id that waits for its instance.
void Layer_InsertInstance(RoomLayers* room, CLayer* layer, CInstance* instance);
void Layer_RemoveInstance(RoomLayers* room, CInstance* instance);
// Refuses, with a console line, an instance that is really on another layer.
void Layer_RemoveInstanceElement(RoomLayers* room, CLayer* layer, CInstance* instance);
// A lone instance on its dynamic layer near the new depth takes the layer along; otherwise the
// instance moves to a dynamic layer of its new depth.
void Layer_UpdateInstanceDepth(RoomLayers* room, CInstance* instance);
// The name of the layer an instance is on; empty when it is on none or on an unnamed one.
std::string Layer_InstanceLayerName(RoomLayers* room, const CInstance* instance);
// An instance carried into the room goes on the layer of the name it had (made at its depth when the
// room has none), or without a name is placed as any new instance is.
void Layer_PlaceCarriedInstance(RoomLayers* room, CInstance* instance, const std::string& layerName);
// The element holds a deactivated instance: such elements sit at a layer's tail, after the live ones.
bool Layer_IsDeactivatedInstance(const CLayerElement* element);
// An activated instance's element goes to the head of its layer, a deactivated one's to the tail.
void Layer_ReorderInstanceElement(RoomLayers* room, CInstance* instance);
