/*
 * Turns dropped tiles into sprites, moves groups of sprites, and answers the hit test, drag image
 * and palette questions of the sprite placer, all on OAM bytes handed in by the caller. A move
 * takes two calls: Carry copies the sprites and their offsets from a common corner, and
 * PlaceCarried later writes those copies back at a new corner. Both writers go through Write,
 * where positions wrap to a byte. Nothing is kept between calls.
 */
#include "oam/kernels/PlacerModel.h"

#include <algorithm>

namespace qor::oam {

namespace {

constexpr int POSITIONS = 256;
constexpr int SPRITE_PALETTE = nes::SPRITE_PALETTE_OFFSET;

// The mask works because POSITIONS is a power of two, and it wraps negative values too: 258
// becomes 2 and -6 becomes 250.
uint8_t Byte(int value) { return static_cast<uint8_t>(value & (POSITIONS - 1)); }

void Write(Oam oam, int entry, int y, uint8_t tile, uint8_t attributes, int x)
{
    oam[FieldOffset(entry, nes::OAM_Y)] = Byte(y);
    oam[FieldOffset(entry, nes::OAM_TILE)] = tile;
    oam[FieldOffset(entry, nes::OAM_ATTRIBUTES)] = attributes;
    oam[FieldOffset(entry, nes::OAM_X)] = Byte(x);
}

}  // namespace

Selection FreeEntries(ConstOam oam, int n)
{
    Selection free;
    for (int entry = 0; entry < nes::OAM_ENTRIES && static_cast<int>(free.size()) < n; ++entry)
        if (!OnScreen(EntryAt(oam, entry).y))
            free.push_back(entry);
    return free;
}

Selection PlaceTiles(Oam oam, std::span<const int> tiles, int width, int bx, int by, bool tall, int subpal)
{
    const int n = std::min(static_cast<int>(tiles.size()), nes::OAM_ENTRIES);
    const Selection used = FreeEntries(oam, n);
    // Keeps the division below valid for a width of zero or less, which then gives a single
    // column.
    const int across = std::max(width, 1);
    const int rowHeight = tall ? 2 * nes::TILE_SIZE : nes::TILE_SIZE;
    // Runs over the free entries found, not the tiles: there are never more of them than tiles,
    // and tiles left without an entry are dropped.
    for (size_t j = 0; j < used.size(); ++j) {
        const int column = static_cast<int>(j) % across, row = static_cast<int>(j) / across;
        Write(oam, used[j], by + row * rowHeight, static_cast<uint8_t>(tiles[j]),
            static_cast<uint8_t>(subpal & PALETTE_BITS), bx + column * SPRITE_WIDTH);
    }
    return used;
}

Carried Carry(ConstOam oam, std::span<const int> selection)
{
    Carried carried{POSITIONS, nes::OAM_HIDDEN_Y, {}};
    for (const int entry : selection)
        if (IsEntry(entry)) {
            carried.minx = std::min<int>(carried.minx, EntryAt(oam, entry).x);
            carried.miny = std::min<int>(carried.miny, EntryAt(oam, entry).y);
        }
    // A second pass, because offsets need the final corner. The corner's y starts at 240, so a
    // sprite at Y 245 gets dy 5 even when it is alone.
    for (const int entry : selection)
        if (IsEntry(entry)) {
            const Entry e = EntryAt(oam, entry);
            carried.sprites.push_back({entry, e.x - carried.minx, e.y - carried.miny, e.tile, e.attributes});
        }
    return carried;
}

void PlaceCarried(Oam oam, std::span<const CarriedSprite> carried, int bx, int by)
{
    for (const CarriedSprite& sprite : carried)
        if (IsEntry(sprite.entry))
            Write(oam, sprite.entry, by + sprite.dy, sprite.tile, sprite.attributes, bx + sprite.dx);
}

std::optional<SpriteGroupBox> CarriedBox(ConstOam oam, std::span<const int> selection, bool tall)
{
    const int height = tall ? 2 * nes::TILE_SIZE : nes::TILE_SIZE;
    std::optional<SpriteGroupBox> box;
    int right = 0, bottom = 0;
    for (const int entry : selection) {
        if (!IsEntry(entry))
            continue;
        const Entry e = EntryAt(oam, entry);
        if (!box) {
            // Width and height stay zero until the loop ends; right and bottom are tracked as
            // unwrapped ints, so X 250 reaches 258.
            box = SpriteGroupBox{e.x, e.y, 0, 0};
            right = e.x + SPRITE_WIDTH;
            bottom = e.y + height;
        }
        box->left = std::min<int>(box->left, e.x);
        box->top = std::min<int>(box->top, e.y);
        right = std::max(right, e.x + SPRITE_WIDTH);
        bottom = std::max(bottom, e.y + height);
    }
    if (box) {
        box->width = right - box->left;
        box->height = bottom - box->top;
    }
    return box;
}

std::optional<Clip> ClipToView(double x, double y, double w, double h, double z, Area area)
{
    const double left = std::max(x, area.left), top = std::max(y, area.top);
    const double right = std::min(x + w * z, area.right), bottom = std::min(y + h * z, area.bottom);
    // Must precede the divisions by z. An image that merely touches an edge has no extent left and
    // counts as outside.
    if (!(right > left && bottom > top) || z <= 0)
        return std::nullopt;
    return Clip{(left - x) / z, (top - y) / z, (right - left) / z, (bottom - top) / z, left, top};
}

int SpriteAt(ConstOam oam, int px, int py, bool tall)
{
    const int extra = tall ? nes::TILE_SIZE : 0;
    for (int entry = 0; entry < nes::OAM_ENTRIES; ++entry) {
        const Entry e = EntryAt(oam, entry);
        // Both edges count, so a sprite at X 100 answers for 100 to 108. The upward scan gives
        // overlaps to the lower index.
        if (px >= e.x && px <= e.x + SPRITE_WIDTH && py >= e.y && py <= e.y + SPRITE_WIDTH + extra)
            return entry;
    }
    return -1;
}

int ColourOneEntry(int attributes)
{
    // Flip and priority bits are masked off: 0x23 keeps 3, giving 16 + 3 * 4 + 1 = 29.
    return std::clamp(
        SPRITE_PALETTE + (attributes & PALETTE_BITS) * nes::SUBPALETTE_COLOURS + 1, 0, nes::PALETTE_BYTES - 1);
}

}  // namespace qor::oam
