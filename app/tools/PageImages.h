#pragma once
// The images a pencil stroke on one CHR page can change, rebuilt from the new bytes: the page's own
// surfaces, the four nametables when the background shows the page, the sprite images when sprites
// do. The other images are left as they are, which is what saves the stroke frame its time.

namespace qor::tools {

void RebuildImagesOfPage(int page);

}  // namespace qor::tools
