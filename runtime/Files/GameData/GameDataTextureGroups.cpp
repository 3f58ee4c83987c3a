// "TGIN": u32 version (above 1 refuses the chunk), u32 count, count offsets of group records {name,
// folder, file suffix (text offsets); u32 load type; offsets of four lists: pages, sprites, fonts,
// tilesets}, each list {u32 count, count u32 numbers}.
// "EMBI": u32 version (anything but 1 refuses the chunk), u32 count, count pairs {offset of the
// name, offset of a texture-page entry}.

#include "Files/GameData/GameDataChunks.h"

namespace {

constexpr uint32_t PAGE_ENTRY_SIZE = 22;

// A list {count, count u32}: checked to lie in the file; 0 stands for none.
bool CheckList(const GameDataView& file, uint32_t at, const char* what)
{
    uint32_t count = 0;
    return at == 0 || (file.U32(at, &count, what) && file.Require(uint64_t{at} + 4, uint64_t{count} * 4, what));
}

bool ReadGroup(const GameDataView& file, uint32_t at, GameDataTextureGroup& group)
{
    uint32_t texts[3] = {};
    uint32_t lists[4] = {};
    for (int i = 0; i < 3; ++i) {
        if (!file.U32(uint64_t{at} + 4 * i, &texts[i], "texture group"))
            return false;
    }
    if (!file.U32(uint64_t{at} + 12, &group.loadType, "texture group"))
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!file.U32(uint64_t{at} + 16 + 4 * i, &lists[i], "texture group")
            || !CheckList(file, lists[i], "texture group list"))
            return false;
    }
    const char** fields[3] = {&group.name, &group.folder, &group.suffix};
    for (int i = 0; i < 3; ++i) {
        if (!file.Text(texts[i], fields[i], "texture group"))
            return false;
        if (*fields[i] == nullptr)
            *fields[i] = "";
    }
    uint32_t pageCount = 0;
    if (lists[0] != 0)
        file.U32(lists[0], &pageCount, "texture group pages");
    group.pages.resize(pageCount);
    for (uint32_t i = 0; i < pageCount; ++i) {
        uint32_t page = 0;
        file.U32(uint64_t{lists[0]} + 4 + 4 * uint64_t{i}, &page, "texture group pages");
        group.pages[i] = static_cast<int32_t>(page);
    }
    group.sprites = lists[1], group.fonts = lists[2], group.tilesets = lists[3];
    return true;
}

}  // namespace

bool GameData_ReadTextureGroups(const GameDataView& file, const GameDataChunk& chunk)
{
    uint32_t version = 0;
    if (!file.U32(chunk.body, &version, "texture groups"))
        return false;
    if (version > 1)
        return GameData_Refuse("texture groups of version %u", version);
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, uint64_t{chunk.body} + 4, &count, "texture groups"))
        return false;
    std::vector<GameDataTextureGroup> groups(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = 0;
        if (!file.U32(uint64_t{chunk.body} + 8 + 4 * uint64_t{i}, &at, "texture groups")
            || !ReadGroup(file, at, groups[i]))
            return false;
    }
    GameData_State().textureGroups = std::move(groups);
    return true;
}

bool GameData_ReadEmbeddedImages(const GameDataView& file, const GameDataChunk& chunk)
{
    uint32_t version = 0;
    if (!file.U32(chunk.body, &version, "embedded images"))
        return false;
    if (version != 1)
        return GameData_Refuse("embedded images of version %u", version);
    uint32_t count = 0;
    if (!file.U32(uint64_t{chunk.body} + 4, &count, "embedded images")
        || !file.Require(uint64_t{chunk.body} + 8, uint64_t{count} * 8, "embedded images"))
        return false;
    std::vector<GameDataEmbeddedImage> images(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t name = 0;
        const uint64_t at = uint64_t{chunk.body} + 8 + 8 * uint64_t{i};
        if (!file.U32(at, &name, "embedded image") || !file.U32(at + 4, &images[i].entry, "embedded image")
            || !file.Text(name, &images[i].name, "embedded image")
            || !file.Require(images[i].entry, PAGE_ENTRY_SIZE, "embedded image entry"))
            return false;
        if (images[i].name == nullptr)
            images[i].name = "";
    }
    GameData_State().embeddedImages = std::move(images);
    return true;
}
