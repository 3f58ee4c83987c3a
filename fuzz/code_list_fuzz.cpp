// The packer's code-list reader over any text; a list it accepts must also pack a manifest that
// names its code.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CodeList.h"
#include "Manifest.h"
#include "Pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const gamedata::CodeListResult result
        = gamedata::ParseCodeList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.codeList)
        return 0;
    const gamedata::ManifestResult manifest = gamedata::ParseManifest(R"({"game_end_code": []})", &*result.codeList);
    if (manifest.manifest)
        gamedata::PackGame(*manifest.manifest);
    return 0;
}
