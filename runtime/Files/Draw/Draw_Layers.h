#pragma once
// Drawing the current room once for the view the draw pass has set up: Draw Begin, the layer walk
// with every element and the instances' Draw events, Draw End; and the element kinds the draw pass
// itself draws (backgrounds, sprites and single tiles).

#include "Files/Layer/Layer_Types.h"

void DrawTheRoom(const float clip[4]);
// The walk of the Draw event: each visible layer from the deepest, its elements from the head.
void Draw_LayerElements(const float clip[4]);
// An instance as the walk draws it: its Draw event when its object has one, else its sprite.
void Draw_InstanceItself(CInstance* instance);
// A sprite tiled over the view, or without a sprite a fill of the whole target in its colour.
void Layer_DrawBackground(const float clip[4], CLayer* layer, CLayerElement* element);
void Layer_DrawSprite(const float clip[4], CLayer* layer, CLayerElement* element);
// A single legacy tile: its part of frame 0 of its sprite, culled against the view bounds.
void Layer_DrawTile(const float clip[4], CLayer* layer, CLayerElement* element);
// Fills the layer walk's entries: backgrounds, sprites and tiles drawn here, tilemaps and sequences by
// their drawing.
void Draw_InstallElementDraws();
