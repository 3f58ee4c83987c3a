/*
 * Answers with a pointer to the entry in place, not a copy, so it lasts only while the game data's
 * byte buffer stays put; with no data loaded it is null.
 */
#include "Files/Graphics/Graphics_TextureArgument.h"

#include <vector>

#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

const TPAGEntry* Texture_PageEntryOf(int64_t value)
{
    const std::vector<uint8_t>& bytes = GameData_State().bytes;
    const auto address = static_cast<uint64_t>(value);
    const auto begin = reinterpret_cast<uint64_t>(bytes.data());
    if (bytes.empty() || address < begin || address + sizeof(TPAGEntry) > begin + bytes.size())
        return nullptr;
    return reinterpret_cast<const TPAGEntry*>(address);
}
