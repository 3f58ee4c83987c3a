// "TXTR": u32 count, count offsets of 28-byte texture records {flags, mip value, data size, width,
// height, group value, file offset of the image data (0: none)}. "TPAG" entries (eleven int16
// fields) name their texture in the eleventh field; here they are only checked to lie inside the
// file: the texture table rewrites that field (and reports one outside the pages) when it makes
// the textures.

#include "Files/GameData/GameDataChunks.h"

namespace {

constexpr uint32_t TEXTURE_MIPMAPPED = 0x10;
constexpr uint32_t PAGE_ENTRY_TEXTURE_FIELD = 20;

bool ReadTexture(const GameDataView& file, uint32_t at, uint32_t index, GameDataTexture& texture)
{
    uint32_t words[7];
    for (uint32_t i = 0; i < 7; ++i) {
        if (!file.U32(uint64_t{at} + 4 * i, &words[i], "texture record"))
            return false;
    }
    texture = GameDataTexture{
        index, words[0], words[1], words[2], words[3] & 0xFFFF, words[4] & 0xFFFF, words[5], words[6]};
    if (texture.data != 0 && !file.Require(texture.data, texture.dataSize, "texture data"))
        return false;
    if (texture.mip != 0 && texture.data != 0)
        texture.flags |= TEXTURE_MIPMAPPED;
    return true;
}

bool CheckPageEntries(const GameDataView& file, uint32_t pages)
{
    uint32_t count = 0;
    if (!file.U32(pages, &count, "texture page entries"))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t entry = 0;
        if (!file.U32(uint64_t{pages} + 4 + 4 * uint64_t{i}, &entry, "texture page entry")
            || !file.Require(uint64_t{entry} + PAGE_ENTRY_TEXTURE_FIELD, 2, "texture page entry"))
            return false;
    }
    return true;
}

}  // namespace

bool GameData_ReadTextures(const GameDataView& file, const GameDataChunk& chunk)
{
    GameDataState& state = GameData_State();
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, chunk.body, &count, "texture table"))
        return false;
    std::vector<GameDataTexture> textures(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = 0;
        file.U32(uint64_t{chunk.body} + 4 + 4 * uint64_t{i}, &at, "texture table");
        if (!ReadTexture(file, at, i, textures[i]))
            return false;
    }
    state.textures = std::move(textures);
    return state.texturePages == 0 || CheckPageEntries(file, state.texturePages);
}
