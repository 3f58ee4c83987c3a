#pragma once
// The stamp surface made ready (created or resized, cleared, the target) and the stamp variables
// filled from a stamp.

#include "tools/kernels/BrushModel.h"

namespace qor::tools {

void PrepareStampSurface(int width, int height);
void StoreStamp(const Stamp& stamp);

}  // namespace qor::tools
