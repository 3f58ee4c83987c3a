#pragma once
// The stamp surface made ready (created or resized, cleared, the target) and the stamp variables
// filled from a stamp, or from a preview: its stamp, its graphic's edges and its surface's size.

#include "tools/kernels/BrushModel.h"
#include "tools/kernels/BrushRaster.h"

namespace qor::tools {

void PrepareStampSurface(int width, int height);
// How many times the stamp surface was made ready: a drawing it held is gone once this count moves.
int StampPreparations();
void StoreStamp(const Stamp& stamp);
void StorePreview(const Preview& preview);
// The pencil's stamps made from the pointer's segment (the sprite screen's with its rows aligned one
// pixel down when `offset`), rasterised on the CPU and given to the stamp surface; that picture.
BrushPicture DrawSpriteStamp(bool offset);
BrushPicture DrawNamStamp();

}  // namespace qor::tools
