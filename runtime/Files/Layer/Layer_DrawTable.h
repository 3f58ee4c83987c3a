#pragma once
// How the draw pass's layer walk draws each kind of element: one entry per element kind 1-8. The
// entries are filled once at start-up by the parts that draw those kinds (backgrounds and sprites by
// the draw pass, tilemaps and tiles by their own drawing code); an empty entry draws nothing.
// Instance elements are not drawn through the table: the walk runs their Draw events itself.

#include "Files/Layer/Layer_Types.h"

// clip: the view bounds left, top, right, bottom of the target being drawn.
using LayerElementDraw = void (*)(const float clip[4], CLayer* layer, CLayerElement* element);

// The entry of a kind; null outside 1-8 and for a kind nothing draws.
LayerElementDraw Layer_GetElementDraw(int32_t kind);
void Layer_SetElementDraw(int32_t kind, LayerElementDraw draw);
