// Parking sprites off screen, the blank-sprite sweep and the used sprites.

#include <algorithm>

#include "oam/kernels/OamModel.h"

namespace qor::oam {

namespace {

constexpr int RGBA_BYTES = 4;
constexpr int ROW_BYTES = nes::PAGE_SIZE * RGBA_BYTES;
constexpr int TILE_ROW_BYTES = nes::TILE_SIZE * RGBA_BYTES;
constexpr int PAGE_RGBA_BYTES = ROW_BYTES * nes::PAGE_SIZE;
constexpr uint8_t OPAQUE = 255;

bool Selected(std::span<const int> selection, int entry)
{
    return std::find(selection.begin(), selection.end(), entry) != selection.end();
}

void ParkEntry(Oam oam, int entry) { oam[FieldOffset(entry, nes::OAM_Y)] = nes::OAM_HIDDEN_Y; }

// The first byte of the tile in a page's working copy.
int TileStart(int tile)
{
    // Tile 17 of a page 16 tiles wide starts at column 1, row 1: 32 + 8 * 512 = 4128 bytes in.
    return nes::TileColumn(tile) * TILE_ROW_BYTES + nes::TileRow(tile) * nes::TILE_SIZE * ROW_BYTES;
}

bool BlankTile(std::span<const uint8_t> page, int tile)
{
    // The page size and tile number must be checked beforehand, as BlankSprite does, since the
    // pixels are read through a raw pointer.
    const int start = TileStart(tile);
    for (int row = 0; row < nes::TILE_SIZE; ++row) {
        const uint8_t* pixel = page.data() + start + row * ROW_BYTES;
        for (int column = 0; column < nes::TILE_SIZE; ++column, pixel += RGBA_BYTES)
            if (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0 || pixel[3] != OPAQUE)
                return false;
    }
    return true;
}

}  // namespace

void Park(Oam oam, std::span<const int> selection, bool all)
{
    // Walking the table and not the selection means that an index such as 64 or -1 matches nothing
    // and a duplicate has no effect.
    for (int entry = 0; entry < nes::OAM_ENTRIES; ++entry)
        if (selection.empty() ? all : Selected(selection, entry))
            ParkEntry(oam, entry);
}

SpriteSource SourceOf(uint8_t tileByte, bool tall, bool upperBank)
{
    // Byte 0x03 gives page 1 and tile 2, byte 0xFF page 1 and tile 254; upperBank plays no part
    // here.
    if (tall)
        return {tileByte & 1, tileByte & ~1};
    return {upperBank ? 1 : 0, tileByte};
}

bool BlankSprite(std::span<const uint8_t> page, int tile, bool tall)
{
    // A tall sprite needs tile + 1 on the page too, so 255 is refused. Answering false keeps the
    // sweep from parking a sprite whose pixels can't be read.
    if (page.size() < static_cast<size_t>(PAGE_RGBA_BYTES) || tile < 0 || tile + (tall ? 1 : 0) >= nes::PAGE_TILES)
        return false;
    return BlankTile(page, tile) && (!tall || BlankTile(page, tile + 1));
}

BlankSweep ParkBlankSprites(Oam oam, std::span<const uint8_t> page0, std::span<const uint8_t> page1, bool tall,
    bool upperBank, std::span<const int> selection)
{
    BlankSweep sweep{{}, Selection(selection.begin(), selection.end()), false};
    for (int entry = 0; entry < nes::OAM_ENTRIES; ++entry) {
        const Entry sprite = EntryAt(oam, entry);
        const SpriteSource source = SourceOf(sprite.tile, tall, upperBank);
        if (BlankSprite(source.page == 0 ? page0 : page1, source.tile, tall)) {
            sweep.used[entry] = 0;
            // Removes the entry from the sweep's own copy; the caller's selection is left alone.
            std::erase(sweep.selection, entry);
            ParkEntry(oam, entry);
            // Set even when the sprite was already off screen: a blank one at Y 250 is still
            // rewritten to 240.
            sweep.anyBlank = true;
        } else {
            sweep.used[entry] = OnScreen(sprite.y) ? 1 : 0;
        }
    }
    return sweep;
}

std::array<bool, nes::OAM_ENTRIES> Used(ConstOam oam)
{
    std::array<bool, nes::OAM_ENTRIES> used{};
    for (int entry = 0; entry < nes::OAM_ENTRIES; ++entry)
        used[entry] = OnScreen(oam[FieldOffset(entry, nes::OAM_Y)]);
    return used;
}

}  // namespace qor::oam
