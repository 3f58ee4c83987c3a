#pragma once
// The stamp surface made ready (created or resized, cleared, the target) and the stamp variables
// filled from a stamp, or from a preview: its stamp, its graphic's edges and its surface's size.

#include "tools/kernels/BrushModel.h"

namespace qor::tools {

void PrepareStampSurface(int width, int height);
void StoreStamp(const Stamp& stamp);
void StorePreview(const Preview& preview);

}  // namespace qor::tools
