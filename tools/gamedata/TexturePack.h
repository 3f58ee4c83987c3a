#pragma once
// Images laid on texture pages, group by group, and the page chunks written for them: "TXTR" (each
// page in the chosen format, with its flags and mip limit, or left to a page file of its own),
// "TPAG" (an entry per frame, keeping where the trimmed part sat in the whole frame), "TGIN" (the
// groups, when any are declared) and "EMBI" (named images, when any are given).
//
// Images in no group and the embedded images share the first pages, which belong to no group and
// are always in the game data; each group then gets pages of its own. A group kept outside the game
// data has its pages written as page files named as the runtime looks for them: "folder/name_N
// suffix", or "name_N suffix" without a folder.

#include "PageEncode.h"
#include "SpritePack.h"

#include <string>

namespace gamedata {

struct TextureGroupSource {
    std::string name;
    std::string folder;
    std::string suffix;
    bool external = false;           // pages in files of their own, loaded when asked for
    std::vector<uint32_t> sprites;   // sprite indexes
    std::vector<uint32_t> tilesets;  // tileset indexes
};

struct EmbeddedImageSource {
    std::string name;
    std::string file;  // relative to the manifest's folder
    SpriteImage image;
};

struct TextureSettings {
    PageFormat format = PageFormat::Raw;
    bool scaled = false;  // the page may be decoded at a reduced scale (a PNG page, by the global texture scale)
    uint32_t mipLimit = 0;
    std::vector<TextureGroupSource> groups;
    std::vector<EmbeddedImageSource> embedded;
};

struct PageFile {
    std::string name;  // relative to the game data's folder
    std::vector<uint8_t> bytes;
};

struct PackedTextures {
    std::vector<std::vector<RecordHandle>> entries;  // by image, then frame
    std::vector<PageFile> files;
};

// The images are the sprites (the first spriteCount), then the tilesets, then any others (font sheets,
// in no group), with their frames; none (with the message) when they cannot be laid out or a page
// cannot be encoded.
std::optional<PackedTextures> AddTexturePages(GameDataWriter& writer, std::span<const SpriteSource> images,
    size_t spriteCount, int pageSize, const TextureSettings& settings, std::string& error);

}  // namespace gamedata
