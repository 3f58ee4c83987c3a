#pragma once
// Drawing tilemaps and single tiles of a tileset. A tileset whose image lies untrimmed on its page is
// drawn as textured quads written straight into the vertex batch, only for the cells inside the clip
// rectangle; a trimmed or offset image falls back to one region draw per tile. Missing tilesets,
// pages that cannot be had, empty cells and frame-table zeros draw nothing. Main thread only.

#include <cstdint>

#include "Files/Layer/Layer_Types.h"

struct CBackground;

// clip: left, top, right, bottom. With a layer the map sits at its own position plus the layer's
// offsets and x, y are not used; without one it sits at x, y.
void Layer_DrawTilemap(
    const float clip[4], const CLayer* layer, const CLayerTilemapElement& tilemap, float x, float y, float depth);
// The map's cells drawn with that tileset, its top-left corner at x, y.
void Tilemap_Draw(const float clip[4], const CLayerTilemapElement& tilemap, const CBackground& tileset, float x,
    float y, float depth);
// The word's index through the frame table at that frame, in the current draw colour and alpha.
void Tileset_DrawTile(const CBackground& tileset, uint32_t word, int32_t frame, float x, float y, float depth);

// The room draw's entry for a tilemap element: drawn on its layer, clipped to the current view bounds.
void Layer_DrawTilemapElement(CLayer* layer, CLayerElement* element, float depth);
