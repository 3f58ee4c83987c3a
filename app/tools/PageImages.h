#pragma once
// The images a pencil stroke on one CHR page can change, rebuilt from the new bytes: the page's own
// surfaces, the four nametables when the background shows the page, the sprite images when sprites
// do. The other images are left as they are, which is what saves the stroke frame its time. A page
// surface in step with its working copy is given only the rows the stroke wrote.

#include "tools/kernels/BrushModel.h"

namespace qor::tools {

void RebuildImagesOfPage(int page, WrittenRows written);
// Whether page 0 or 1 has its surface; a missing one is marked to be made, and the stroke waits.
bool PageSurfaceReady(int page);

}  // namespace qor::tools
