// The texture atlas reader over any text, with a page callback that sizes pages that give no size.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Files/Animation/Skeleton_Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto atlas = skeleton::Atlas::Read(std::string_view(reinterpret_cast<const char*>(data), size),
        [](skeleton::AtlasPage& page, std::string&) {
            if (page.width == 0 && page.height == 0)
                page.width = page.height = 256;
            return true;
        },
        error);
    if (atlas != nullptr)
        for (const auto& region : atlas->Regions())
            (void)atlas->FindRegion(region->name);
    return 0;
}
