#pragma once
// The room's per-step layer update: layers scroll by their speeds, backgrounds and sprite elements
// animate by their image speeds, tilemaps by their tilesets' frame lengths.

#include "Files/Layer/Layer_Room.h"

// framesPerSecond: the game's speed, for image speeds that count frames per second.
void Layer_UpdateLayers(RoomLayers* room, float framesPerSecond);
