// The packer's manifest reader over any text; a manifest it accepts must also pack.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Manifest.h"
#include "Pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const gamedata::ManifestResult result
        = gamedata::ParseManifest(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.manifest)
        gamedata::PackGame(*result.manifest);
    return 0;
}
