// The usage scans, each one pass over the nametable or OAM bytes.

#include "chr/kernels/TileUsage.h"

#include "document/Nes.h"

namespace qor::chr {

namespace {

// Both scans start from an all-zero flag table and set entries by tile byte, so repeated tiles
// change nothing and the order of the bytes does not matter. The sprite scans share one walk that
// drops hidden entries before any tile rule applies.
TileFlags None()
{
    TileFlags flags;
    flags.fill(0);
    return flags;
}

template <typename Mark>
void ForVisibleSprites(std::span<const uint8_t> oam, Mark mark)
{
    // The bound tests the whole entry, so trailing bytes that do not fill one are ignored and an
    // empty span marks nothing.
    for (size_t sprite = 0; sprite + nes::OAM_ENTRY_BYTES <= oam.size(); sprite += nes::OAM_ENTRY_BYTES) {
        if (oam[sprite + nes::OAM_Y] < nes::OAM_HIDDEN_Y)
            mark(oam[sprite + nes::OAM_TILE]);
    }
}

}  // namespace

TileFlags BackgroundUsage(std::span<const uint8_t> nametables, int activeNametable, bool allNametables, bool pairs)
{
    TileFlags used = None();
    const auto scan = [&](int nametable) {
        const bool exists = nametable >= 0 && nametable < nes::NAMETABLES;
        for (int cell = 0; cell < nes::NAMETABLE_TILES; ++cell) {
            // A negative nametable wraps to a huge offset here, so exists has to be tested before
            // the offset is used.
            const size_t at = static_cast<size_t>(nametable) * nes::NAMETABLE_BYTES + static_cast<size_t>(cell);
            const int tile = exists && at < nametables.size() ? nametables[at] : 0;
            used[static_cast<size_t>(tile)] = 1;
            if (pairs)
                used[static_cast<size_t>(tile ^ 1)] = 1;
        }
    };
    if (!allNametables) {
        scan(activeNametable);
        return used;
    }
    for (int nametable = 0; nametable < nes::NAMETABLES; ++nametable)
        scan(nametable);
    return used;
}

TileFlags SpriteUsage(std::span<const uint8_t> oam, bool pairs, int page)
{
    TileFlags used = None();
    ForVisibleSprites(oam, [&](int tile) {
        if (!pairs) {
            used[static_cast<size_t>(tile)] = 1;
        } else if ((page == 0 || page == 1) && tile % 2 == page) {
            // With page 1, tile byte 5 gives top 4 and marks 4 and 5.
            const int top = tile - page;
            used[static_cast<size_t>(top)] = 1;
            used[static_cast<size_t>(top + 1)] = 1;
        }
    });
    return used;
}

// The page argument is a filler, not read without pairs.
TileFlags SpriteTileBytes(std::span<const uint8_t> oam) { return SpriteUsage(oam, false, 0); }

}  // namespace qor::chr
