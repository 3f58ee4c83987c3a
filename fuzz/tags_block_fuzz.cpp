// The tag block's reader (TagManager_Load) over the bytes as the game data, the body at its start.
// A block that reads gives only non-empty tags, each once per asset, and every asset it names is
// found by its own tags; one that does not leaves no tags.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Files/GameData/GameDataView.h"
#include "Files/Tags/TagManager.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    const bool read = TagManager_Load(GameDataView(bytes.data(), bytes.size()), 0);
    // Every key an asset could have: a few kinds and indexes.
    for (int kind = 0; kind < 16; ++kind) {
        for (int index = 0; index < 64; ++index) {
            const std::vector<std::string> tags = TagManager_GetTags(index, kind);
            FuzzCheck(read || tags.empty());
            for (size_t i = 0; i < tags.size(); ++i) {
                FuzzCheck(!tags[i].empty());
                for (size_t j = 0; j < i; ++j)
                    FuzzCheck(tags[i] != tags[j]);
            }
            if (!tags.empty()) {
                FuzzCheck(TagManager_HasTags(index, kind, tags, true));
                const std::vector<int32_t> keys = TagManager_FindAssets(tags, kind);
                FuzzCheck(!keys.empty());
            }
        }
    }
    TagManager_Clear();
    return 0;
}
