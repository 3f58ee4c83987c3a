#pragma once
// Drawing a sequence element of a layer: its instance is brought up to date for the draw (a script's
// change is evaluated once), then its evaluated node tree is drawn under the element's transform,
// each node's matrix on top of its parent's: graphic tracks draw the sprite of their key with the
// node's colour, particle tracks make and draw the system of their key's asset, sequence tracks draw
// their nested sequence, instance tracks draw the active key's instances that are left to them (their
// Draw event or sprite, where the evaluation placed them), text tracks draw their key's text in its
// frame, and clip masks draw their subject only where their mask covers, through the stencil buffer.

#include "Files/Layer/Layer_Types.h"

void Layer_DrawSequence(const float clip[4], CLayer* layer, CLayerElement* element);
