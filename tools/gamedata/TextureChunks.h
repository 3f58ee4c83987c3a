#pragma once
// Texture pages and their placement.
// "TXTR": u32 count, count offsets of 28-byte page records {flags, mip limit, data size, width,
// height, page number in its group, offset of the page data (0: the page lives in its own file)};
// the page data follows the records in the same chunk.
// "TPAG": u32 count, count offsets of 22-byte entries of eleven int16 fields.
// "TGIN": u32 version, u32 count, count offsets of group records {name, folder, file suffix, u32
// load type, offsets of the lists of pages, sprites, fonts and tilesets ({u32 count, u32 each})}.
// "EMBI": u32 version, u32 count, count pairs {name, offset of a "TPAG" entry}.

#include "Writer.h"

namespace gamedata {

struct TexturePage {
    uint32_t flags = 0;
    uint32_t mipLimit = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pageInGroup = 0;
    std::optional<std::vector<uint8_t>> data;
};

struct TexturePageEntry {
    int16_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    int16_t targetX = 0, targetY = 0, targetWidth = 0, targetHeight = 0;
    int16_t boundingWidth = 0, boundingHeight = 0;
    int16_t texture = 0;  // page number in "TXTR"
};

struct TextureGroup {
    std::string name;
    std::string folder;
    std::string suffix;
    uint32_t loadType = 0;  // 0: pages inside the game data; 1: pages in files of their own
    std::vector<uint32_t> pages, sprites, fonts, tilesets;
};

struct EmbeddedImage {
    std::string name;
    RecordHandle entry;  // a "TPAG" entry
};

void AddTexturePageChunk(GameDataWriter& writer, std::span<const TexturePage> pages);
// Returns the entries' handles, for the records that point at them.
std::vector<RecordHandle> AddTexturePageEntryChunk(GameDataWriter& writer, std::span<const TexturePageEntry> entries);

void AddTextureGroupChunk(GameDataWriter& writer, uint32_t version, std::span<const TextureGroup> groups);
void AddEmbeddedImageChunk(GameDataWriter& writer, uint32_t version, std::span<const EmbeddedImage> images);

}  // namespace gamedata
