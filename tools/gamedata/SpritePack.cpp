/*
 * Packs frame images onto texture pages and writes the sprites and tilesets that refer to them.
 * LayOutSprites checks the images, crops them, drops repeats and fills pages shelf by shelf.
 * AddPackedSprites joins sprites, tilesets and other images into one list, has the page chunks
 * written from it, and then hands out the resulting page entries in that same order. The pages
 * must come first, because sprite and tileset records hold handles to their entries.
 */
#include "SpritePack.h"

#include "TexturePack.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace gamedata {

namespace {

// The collision kind whose sprites store a mask per frame.
constexpr int32_t PRECISE_COLLISION = 1;

constexpr int PADDING = 2;
// The tag, the width, the height and four bytes left at zero, with the pixels straight after.
constexpr int RAW_HEADER = 16;

struct Crop {
    int left = 0, top = 0, width = 1, height = 1;
};

// The smallest rectangle holding every pixel whose alpha is above 0; a fully clear image keeps its
// top-left pixel, so every frame has an entry to draw.
Crop OpaqueBounds(const SpriteImage& image)
{
    // The bounds start inside out, so the first opaque pixel sets all four. A right edge still at
    // -1 means no such pixel was found.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// One rectangle still to be placed, with the indices that lead back to its image.
struct Placement {
    size_t sprite, frame;
    Crop crop;
};

// The earlier frame of the same sprite with the same pixels, or the frame itself. An animation that
// holds a picture for several frames lists it again and again: one place on the page serves them all,
// so the held frames draw alike to the byte and a frame that repeats the one before can be left out.
size_t FirstAlike(const SpriteSource& sprite, size_t frame)
{
    // Comparing pixels alone is enough, since LayOutSprites has by then checked that these frames
    // share one size.
    for (size_t earlier = 0; earlier < frame; ++earlier)
        if (sprite.frames[earlier].pixels == sprite.frames[frame].pixels)
            return earlier;
    return frame;
}

void PutWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

std::vector<uint8_t> NewPage(int size)
{
    std::vector<uint8_t> page(RAW_HEADER + static_cast<size_t>(size) * size * 4, 0);
    std::memcpy(page.data(), "RAW ", 4);
    PutWord(page, 4, static_cast<uint32_t>(size));
    PutWord(page, 8, static_cast<uint32_t>(size));
    return page;
}

}  // namespace

std::optional<SpriteLayout> LayOutSprites(std::span<const SpriteSource> sprites, int pageSize, std::string& error)
{
    std::vector<Placement> placements;
    for (size_t s = 0; s < sprites.size(); ++s) {
        const SpriteSource& sprite = sprites[s];
        for (size_t f = 0; f < sprite.frames.size(); ++f) {
            const SpriteImage& image = sprite.frames[f];
            // The copy further down trusts this check: a pixel buffer shorter than its size claims
            // would be read past its end.
            if (image.width <= 0 || image.height <= 0
                || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
                error = sprite.fields.name + ": frame " + std::to_string(f) + " has no image of its size";
                return std::nullopt;
            }
            if (image.width != sprite.frames[0].width || image.height != sprite.frames[0].height) {
                error = sprite.fields.name + ": frame " + std::to_string(f) + " differs in size from frame 0";
                return std::nullopt;
            }
            const Crop crop = sprite.trim ? OpaqueBounds(image) : Crop{0, 0, image.width, image.height};
            // Only the cropped part has to fit, so a trimmed frame may be larger than the page as
            // long as its opaque part is not. The shelf loop relies on this to find room on a
            // fresh page.
            if (crop.width > pageSize || crop.height > pageSize) {
                error = sprite.fields.name + ": frame " + std::to_string(f) + " does not fit on a page";
                return std::nullopt;
            }
            // A repeated frame gets no place of its own; its entry is filled in after the packing.
            if (FirstAlike(sprite, f) == f)
                placements.push_back({s, f, crop});
        }
    }
    // Tallest first, so each shelf wastes little height.
    std::vector<size_t> order(placements.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so crops of equal height keep their sprite and frame order and the same
    // input gives the same pages.
    std::stable_sort(order.begin(), order.end(),
        [&](size_t a, size_t b) { return placements[a].crop.height > placements[b].crop.height; });

    SpriteLayout layout;
    layout.entries.resize(sprites.size());
    for (size_t s = 0; s < sprites.size(); ++s)
        layout.entries[s].resize(sprites[s].frames.size());
    std::vector<std::vector<uint8_t>> pages;
    int x = 0, y = 0, shelfHeight = 0;
    for (const size_t index : order) {
        const Placement& placement = placements[index];
        const Crop& crop = placement.crop;
        // The gap after a crop does not count against the page edge. On a page of 64, a crop 30
        // wide moves x to 32, so another 32 wide still fits, while one of 33 starts a new shelf.
        if (x + crop.width > pageSize) {
            x = 0;
            y += shelfHeight + PADDING;
            shelfHeight = 0;
        }
        // This runs after the shelf change, because only then is y the row the crop would really
        // take. Heights never grow in this order, so a crop that joins a started shelf fits below
        // its top edge too.
        if (pages.empty() || y + crop.height > pageSize) {
            pages.push_back(NewPage(pageSize));
            x = y = shelfHeight = 0;
        }
        const SpriteImage& image = sprites[placement.sprite].frames[placement.frame];
        std::vector<uint8_t>& page = pages.back();
        for (int row = 0; row < crop.height; ++row)
            std::memcpy(page.data() + RAW_HEADER + (static_cast<size_t>(y + row) * pageSize + x) * 4,
                image.pixels.data() + (static_cast<size_t>(crop.top + row) * image.width + crop.left) * 4,
                static_cast<size_t>(crop.width) * 4);
        // Place and size on the page, then place and size within the frame, the whole frame's size
        // and the page index. A 32 x 32 frame with its opaque 10 x 12 part at (5, 6), put at (40,
        // 0) on the first page, gives 40, 0, 10, 12, 5, 6, 10, 12, 32, 32, 0.
        layout.entries[placement.sprite][placement.frame]
            = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(crop.width),
                static_cast<int16_t>(crop.height), static_cast<int16_t>(crop.left), static_cast<int16_t>(crop.top),
                static_cast<int16_t>(crop.width), static_cast<int16_t>(crop.height), static_cast<int16_t>(image.width),
                static_cast<int16_t>(image.height), static_cast<int16_t>(pages.size() - 1)};
        x += crop.width + PADDING;
        shelfHeight = std::max(shelfHeight, crop.height);
    }
    // The first frame of each set of equals was placed above, so its entry is complete and can be
    // copied to the repeats; for that first frame itself this changes nothing.
    for (size_t s = 0; s < sprites.size(); ++s)
        for (size_t f = 0; f < sprites[s].frames.size(); ++f)
            layout.entries[s][f] = layout.entries[s][FirstAlike(sprites[s], f)];
    for (std::vector<uint8_t>& page : pages) {
        TexturePage record;
        record.width = record.height = static_cast<uint32_t>(pageSize);
        record.data = std::move(page);
        layout.pages.push_back(std::move(record));
    }
    return layout;
}

std::vector<uint8_t> SpriteMask(const SpriteImage& image)
{
    // Rows start on whole bytes. At width 10 a row takes 2 bytes, and the pixel at x = 9 sets bit
    // 0x40 of the second.
    const size_t stride = (static_cast<size_t>(image.width) + 7) / 8;
    std::vector<uint8_t> mask(stride * static_cast<size_t>(image.height), 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3] != 0)
                mask[static_cast<size_t>(y) * stride + static_cast<size_t>(x >> 3)]
                    |= static_cast<uint8_t>(0x80 >> (x & 7));
        }
    }
    return mask;
}

bool AddPackedSprites(GameDataWriter& writer, std::span<const SpriteSource> sprites, int pageSize,
    bool secondGeneration, std::string& error, std::span<const TilesetSource> tilesets,
    std::span<const SpriteSource> otherImages, std::vector<RecordHandle>* otherEntries, const TextureSettings* textures,
    std::vector<PageFile>* pageFiles)
{
    // A tileset's image is laid out as one untrimmed frame after the sprites.
    std::vector<SpriteSource> images(sprites.begin(), sprites.end());
    for (const TilesetSource& tileset : tilesets) {
        SpriteSource image;
        image.fields.name = tileset.fields.name;
        image.frames = {tileset.image};
        image.trim = false;
        images.push_back(std::move(image));
    }
    // The order sprites, tilesets, others is what the single running index below depends on. The
    // sprite count passed along tells where the sprites end.
    images.insert(images.end(), otherImages.begin(), otherImages.end());
    static const TextureSettings shared;
    std::optional<PackedTextures> packed
        = AddTexturePages(writer, images, sprites.size(), pageSize, textures != nullptr ? *textures : shared, error);
    // On failure it returns before any sprite or tileset chunk is added.
    if (!packed)
        return false;
    if (pageFiles != nullptr)
        *pageFiles = std::move(packed->files);
    std::vector<RecordHandle> handles;
    for (const std::vector<RecordHandle>& frames : packed->entries)
        handles.insert(handles.end(), frames.begin(), frames.end());
    std::vector<std::optional<SpriteEntry>> entries;
    // Runs through the flat handle list, one handle per image. With sprites of 3 and 1 frames, one
    // tileset and two fonts, the sprites take 0 to 2 and 3, the tileset 4 and the fonts 5 and 6.
    size_t next = 0;
    for (const SpriteSource& sprite : sprites) {
        SpriteEntry entry = sprite.fields;
        // The size comes from the first frame; a sprite without frames keeps the size in its
        // fields.
        if (!sprite.frames.empty()) {
            entry.width = sprite.frames[0].width;
            entry.height = sprite.frames[0].height;
        }
        entry.frames.assign(handles.begin() + static_cast<std::ptrdiff_t>(next),
            handles.begin() + static_cast<std::ptrdiff_t>(next + sprite.frames.size()));
        next += sprite.frames.size();
        // Masks are made from the whole frames, not the trimmed parts, and replace those in the
        // fields. Sprites of other collision kinds keep the masks they came with.
        if (entry.collisionKind == PRECISE_COLLISION) {
            entry.masks.clear();
            for (const SpriteImage& frame : sprite.frames)
                entry.masks.push_back(SpriteMask(frame));
        }
        entries.push_back(std::move(entry));
    }
    AddSpriteChunk(writer, entries, secondGeneration);
    if (!tilesets.empty()) {
        std::vector<std::optional<BackgroundEntry>> backgrounds;
        for (const TilesetSource& tileset : tilesets) {
            BackgroundEntry entry = tileset.fields;
            entry.page = handles[next++];
            backgrounds.push_back(std::move(entry));
        }
        AddBackgroundChunk(writer, backgrounds);
    }
    // By now the index has passed every sprite frame and tileset, so what remains belongs to the
    // other images.
    if (otherEntries != nullptr)
        otherEntries->insert(otherEntries->end(), handles.begin() + static_cast<std::ptrdiff_t>(next), handles.end());
    return true;
}

}  // namespace gamedata
