#pragma once
// Registers the layer family: the layer property, structure and background built-ins, the tile word
// and tile drawing built-ins, the tilemap and tilemap cell built-ins and the tileset built-ins.

void Layer_RegisterFunctions();
