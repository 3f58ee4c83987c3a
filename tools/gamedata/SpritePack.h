#pragma once
// Sprites packed from their frame images: each frame is trimmed to its opaque pixels (alpha above 0),
// the trimmed rectangles are laid on square pages by shelves, tallest first, 2 pixels apart, and
// the pages ("RAW " 32-bit images), their page entries ("TPAG") and the sprites ("SPRT") are added to
// the file. A frame's entry keeps where the trimmed part sat inside the whole frame, so it draws at
// the same place as the untrimmed image. A frame with the pixels of an earlier frame of its sprite
// shares that frame's place.

#include "BackgroundChunk.h"
#include "SpriteChunk.h"
#include "TextureChunks.h"

#include <string>

namespace gamedata {

struct TextureSettings;
struct PageFile;

// An image's pixels as red, green, blue, alpha bytes, rows top first.
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// A sprite's fields (its frames and masks are made here) and its frame images, all of one size, with
// the files they come from when they were read from files. Untrimmed frames go on the page whole.
struct SpriteSource {
    SpriteEntry fields;
    std::vector<SpriteImage> frames;
    std::vector<std::string> frameFiles;
    bool trim = true;
    // A skeleton sprite's JSON and atlas files and, once read, their texts; its frames are the atlas's
    // page images, untrimmed, all of one size.
    struct Skeleton {
        std::string jsonFile, atlasFile;
        std::string json, atlas;
    };
    std::optional<Skeleton> skeleton;
};

// A tileset's fields (its page entry is made here) and its image, with the file it comes from. The
// image goes on the page whole, so its tiles are drawn straight from the page.
struct TilesetSource {
    BackgroundEntry fields;
    SpriteImage image;
    std::string imageFile;
};

// The rectangles of the frames on the pages, in frame order; none (with the message) when a frame is
// larger than a page, the frames of a sprite differ in size, or an image's pixels do not match its size.
struct SpriteLayout {
    std::vector<std::vector<TexturePageEntry>> entries;  // by sprite, then frame
    std::vector<TexturePage> pages;
};
std::optional<SpriteLayout> LayOutSprites(std::span<const SpriteSource> sprites, int pageSize, std::string& error);

// The collision mask of a frame: a bit for each pixel whose alpha is above 0, rows of (width + 7) / 8
// bytes, the leftmost pixel in the most significant bit.
std::vector<uint8_t> SpriteMask(const SpriteImage& image);

// Adds the page chunks for the sprites, the tilesets and other images (TexturePack.h: by default every
// image on shared "RAW " pages, else as the texture settings say, with the files of pages kept outside
// the game data put into pageFiles), then "SPRT" (precise sprites with one stored mask per frame), and
// "BGND" when there are tilesets; false with the message when they cannot be laid out. Other images
// (font sheets, each one untrimmed frame) go on the pages of no group; their page entries are appended
// to otherEntries.
bool AddPackedSprites(GameDataWriter& writer, std::span<const SpriteSource> sprites, int pageSize,
    bool secondGeneration, std::string& error, std::span<const TilesetSource> tilesets = {},
    std::span<const SpriteSource> otherImages = {}, std::vector<RecordHandle>* otherEntries = nullptr,
    const TextureSettings* textures = nullptr, std::vector<PageFile>* pageFiles = nullptr);

}  // namespace gamedata
