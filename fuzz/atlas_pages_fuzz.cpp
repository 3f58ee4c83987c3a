// The packer's reading of the page names of a skeleton atlas, over any text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "ManifestSprites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view atlas(reinterpret_cast<const char*>(data), size);
    for (const std::string& page : gamedata::AtlasPageNames(atlas))
        FuzzCheck(!page.empty() && page.size() <= size);
    return 0;
}
