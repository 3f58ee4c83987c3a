#pragma once
// Registers the layer family: the layer property and structure built-ins; the background, sprite,
// tile and tilemap element built-ins; the tile word, tilemap cell and tile drawing built-ins; and the
// tileset built-ins.

void Layer_RegisterFunctions();
