/*
 * Clears or repacks the tiles of the two CHR page pictures and redirects the nametable and OAM
 * bytes that name a moved or merged tile. The document is a set of views on the caller's buffers,
 * so each operation edits them in place, after Whole has confirmed their sizes. The two clearing
 * operations blank tiles directly in the page. The two sorting ones first record usage and
 * references, then pack tiles into blank canvases, rewrite the tile bytes through slot tables, and
 * copy the canvases over the pages last.
 */
#include "chr/kernels/CleanUp.h"

#include <array>
#include <cstring>

#include "chr/kernels/FreeTiles.h"
#include "chr/kernels/TileCompare.h"
#include "chr/kernels/TileUsage.h"
#include "document/Nes.h"

namespace qor::chr {
namespace {

constexpr int TILES = nes::PAGE_TILES;
// A page picture has four bytes a pixel; Whole checks for this size and WriteBack copies exactly
// this much.
constexpr size_t PAGE_COPY_BYTES = static_cast<size_t>(nes::PAGE_SIZE) * nes::PAGE_SIZE * 4;
constexpr int ROW_BYTES = nes::PAGE_SIZE * 4;

using Page = std::span<uint8_t>;
using Slots = std::array<int, 256>;

// `pages` is 0 or 1 for a single page, 2 for both.
bool Treats(int pages, int page) { return pages == page || pages == 2; }

Page PageOf(const CleanDocument& doc, int page) { return page == 0 ? doc.page0 : doc.page1; }

// The byte offset of the tile's top left pixel. Tile 17 is row 1, column 1, so with 8-pixel tiles
// and 512-byte rows it starts at 8 * 512 + 8 * 4 = 4128.
size_t TileStart(int tile)
{
    return static_cast<size_t>(
        nes::TileRow(tile) * nes::TILE_SIZE * ROW_BYTES + nes::TileColumn(tile) * nes::TILE_SIZE * 4);
}

// A tile's rows are not contiguous in the picture, so each is copied on its own, one picture row
// apart. The two tiles must not overlap in memory, which holds here because callers copy from a
// page to a canvas.
void CopyTile(std::span<const uint8_t> from, int fromTile, Page to, int toTile)
{
    for (int y = 0; y < nes::TILE_SIZE; ++y) {
        std::memcpy(&to[TileStart(toTile) + static_cast<size_t>(y * ROW_BYTES)],
            &from[TileStart(fromTile) + static_cast<size_t>(y * ROW_BYTES)], nes::TILE_SIZE * 4);
    }
}

// The colour's low byte goes first and the pixel is opaque: 0x123456 becomes 0x56, 0x34, 0x12,
// 255.
std::array<uint8_t, 4> BlankPixel(int colour)
{
    return {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
        static_cast<uint8_t>((colour >> 16) & 0xFF), 255};
}

void BlankTile(Page page, int tile, int colour)
{
    const std::array<uint8_t, 4> pixel = BlankPixel(colour);
    for (int y = 0; y < nes::TILE_SIZE; ++y) {
        for (int x = 0; x < nes::TILE_SIZE; ++x)
            std::memcpy(&page[TileStart(tile) + static_cast<size_t>(y * ROW_BYTES + x * 4)], pixel.data(), 4);
    }
}

std::vector<uint8_t> BlankCanvas(int colour)
{
    std::vector<uint8_t> canvas(PAGE_COPY_BYTES);
    const std::array<uint8_t, 4> pixel = BlankPixel(colour);
    for (size_t at = 0; at < canvas.size(); at += 4)
        std::memcpy(&canvas[at], pixel.data(), 4);
    return canvas;
}

// The helpers index without bounds checks, so every operation must pass this test before it
// touches a buffer.
bool Whole(const CleanDocument& doc)
{
    return doc.page0.size() >= PAGE_COPY_BYTES && doc.page1.size() >= PAGE_COPY_BYTES
        && doc.nametables.size() >= static_cast<size_t>(nes::NAMETABLES_BYTES)
        && doc.oam.size() >= static_cast<size_t>(nes::OAM_BYTES);
}

std::vector<int> NametablesInScope(const CleanSettings& settings)
{
    if (settings.allNametables)
        return {0, 1, 2, 3};
    // An active nametable out of range gives an empty scope, so no cell is listed or rewritten.
    if (settings.activeNametable < 0 || settings.activeNametable >= nes::NAMETABLES)
        return {};
    return {settings.activeNametable};
}

// The document is const, but the bytes its views refer to are not: assigning through this
// reference changes the caller's nametable.
uint8_t& TileByte(const CleanDocument& doc, int nametable, int cell)
{
    return doc.nametables[static_cast<size_t>(nametable * nes::NAMETABLE_BYTES + cell)];
}

uint8_t& SpriteTile(const CleanDocument& doc, int sprite)
{
    return doc.oam[static_cast<size_t>(sprite * nes::OAM_ENTRY_BYTES + nes::OAM_TILE)];
}

bool Visible(const CleanDocument& doc, int sprite)
{
    return doc.oam[static_cast<size_t>(sprite * nes::OAM_ENTRY_BYTES + nes::OAM_Y)] < nes::OAM_HIDDEN_Y;
}

// Where every tile byte stands: per nametable in scope the cells of each byte, and the sprites of
// each byte, made before any rewriting so that each reference moves at most once.
struct References {
    std::vector<std::pair<int, std::array<std::vector<int>, 256>>> cells;
    std::array<std::vector<int>, 256> sprites;
};

// `hiddenSprites` decides whether sprites at or below the hidden Y are listed too. A sprite left
// out keeps its old tile byte whatever happens to the tile.
References ListReferences(const CleanDocument& doc, const CleanSettings& settings, bool hiddenSprites)
{
    References refs;
    for (int nametable : NametablesInScope(settings)) {
        auto& entry = refs.cells.emplace_back();
        entry.first = nametable;
        for (int cell = 0; cell < nes::NAMETABLE_TILES; ++cell)
            entry.second[TileByte(doc, nametable, cell)].push_back(cell);
    }
    for (int sprite = 0; sprite < nes::OAM_ENTRIES; ++sprite) {
        if (hiddenSprites || Visible(doc, sprite))
            refs.sprites[SpriteTile(doc, sprite)].push_back(sprite);
    }
    return refs;
}

// Goes by the recorded lists and not by the current bytes, so a cell that has just been given the
// value `from` is not moved again.
void MoveCells(const CleanDocument& doc, const References& refs, int from, int to)
{
    for (const auto& [nametable, lists] : refs.cells) {
        for (int cell : lists[static_cast<size_t>(from)])
            TileByte(doc, nametable, cell) = static_cast<uint8_t>(to);
    }
}

void MoveSprites(const CleanDocument& doc, const References& refs, int from, int to)
{
    for (int sprite : refs.sprites[static_cast<size_t>(from)])
        SpriteTile(doc, sprite) = static_cast<uint8_t>(to);
}

TileFlags Or(TileFlags a, const TileFlags& b)
{
    for (size_t t = 0; t < a.size(); ++t)
        a[t] = static_cast<uint8_t>(a[t] | b[t]);
    return a;
}

// The view cell of tile t in the order the selection was made in.
bool InSelection(const CleanSettings& s, int tile)
{
    // In 8x16 order 32 codes cover two rows, and the odd code is the lower tile: tile 37 stands at
    // column 5 / 2 = 2, row 1 * 2 + 1 = 3.
    const int column = s.selectionIn8x16 ? (tile % (2 * nes::PAGE_COLUMNS)) / 2 : nes::TileColumn(tile);
    const int row = s.selectionIn8x16 ? (tile / (2 * nes::PAGE_COLUMNS)) * 2 + tile % 2 : nes::TileRow(tile);
    return column >= s.selLeft && column < s.selRight && row >= s.selUp && row < s.selDown;
}

// Only the kinds switched on in the settings count, so a tile used solely by a kind that is off is
// reported as unused. The background counts on its own page only, while 8x16 sprites are looked up
// for both.
TileFlags CountedUse(const CleanDocument& doc, const CleanSettings& s, int page)
{
    TileFlags used{};
    if (s.background && s.backgroundPage == page)
        used = BackgroundUsage(doc.nametables, s.activeNametable, s.allNametables, s.pairs);
    if (s.sprites && (s.spritePage == page || s.pairs))
        used = Or(used, SpriteUsage(doc.oam, s.pairs, page));
    return used;
}

// Copies the canvas over the page.
void WriteBack(Page page, const std::vector<uint8_t>& canvas)
{
    std::memcpy(page.data(), canvas.data(), PAGE_COPY_BYTES);
}

}  // namespace

void ClearUnusedTiles(const CleanDocument& doc, const CleanSettings& s)
{
    if (!Whole(doc))
        return;
    // The limit needs both the option and an actual selection; with the option alone the whole
    // page is treated.
    const bool limited = s.selectedOnly && s.selection;
    for (int page = 0; page < nes::PATTERN_TABLES; ++page) {
        if (!Treats(s.pages, page) || (limited && s.selectionPage != page))
            continue;
        const TileFlags used = CountedUse(doc, s, page);
        for (int tile = 0; tile < TILES; ++tile) {
            // Tiles are blanked where they stand and nothing moves, so no nametable or OAM byte
            // has to change.
            if (used[static_cast<size_t>(tile)] == 0 && (!limited || InSelection(s, tile)))
                BlankTile(PageOf(doc, page), tile, s.blankColour);
        }
    }
}

// Packs the used tiles of each treated page at its start in ascending order and points the tile
// bytes at the new places. Unused tiles go to the end, or are dropped and leave blank colour.
void SortUsedTiles(const CleanDocument& doc, const CleanSettings& s)
{
    if (!Whole(doc))
        return;
    std::array<TileFlags, 2> usage{};
    const TileFlags background = BackgroundUsage(doc.nametables, s.activeNametable, s.allNametables, s.pairs);
    const int bgPage = s.backgroundPage == 0 ? 0 : 1;
    const int sprPage = s.spritePage == 0 ? 0 : 1;
    usage[static_cast<size_t>(bgPage)] = background;
    const TileFlags sprites = SpriteTileBytes(doc.oam);
    if (s.pairs) {
        for (int t = 0; t < TILES; ++t) {
            if (sprites[static_cast<size_t>(t)] == 0)
                continue;
            // In 8x16 mode the low bit of a sprite's byte selects the page and the rest its pair:
            // byte 37 marks tiles 36 and 37 on page 1. Both halves are marked so that packing
            // keeps the pair together.
            TileFlags& page = usage[static_cast<size_t>(t % 2)];
            const int top = t - t % 2;
            page[static_cast<size_t>(top)] = page[static_cast<size_t>(top + 1)] = 1;
        }
    } else if (bgPage != sprPage) {
        usage[static_cast<size_t>(sprPage)] = sprites;
    } else {
        // Both kinds share this page, so the flags are merged; a plain assignment would lose the
        // background's tiles.
        usage[static_cast<size_t>(bgPage)] = Or(background, sprites);
    }
    // Has to come before any tile byte is rewritten, since the lists describe the old numbering.
    const References refs = ListReferences(doc, s, false);

    std::array<Slots, 2> slot{};
    std::array<std::vector<uint8_t>, 2> canvas = {BlankCanvas(s.blankColour), BlankCanvas(s.blankColour)};
    for (int page = 0; page < nes::PATTERN_TABLES; ++page) {
        if (!Treats(s.pages, page))
            continue;
        int next = 0;
        const TileFlags& used = usage[static_cast<size_t>(page)];
        for (int t = 0; t < TILES; ++t) {
            if (used[static_cast<size_t>(t)] != 0) {
                CopyTile(PageOf(doc, page), t, canvas[static_cast<size_t>(page)], next);
                // Records where tile t went. If tiles 3, 7 and 9 are used, they get slots 0, 1 and
                // 2. Entries of unused tiles stay 0 and mean nothing, so the flags must be tested
                // before a slot is read.
                slot[static_cast<size_t>(page)][static_cast<size_t>(t)] = next++;
            }
        }
        if (!s.dropUnused) {
            // Walking down from the last tile keeps the unused ones in their order. Used and
            // unused tiles together make exactly one page, so the two ends meet without
            // overlapping.
            int last = TILES - 1;
            for (int t = TILES - 1; t >= 0; --t) {
                if (used[static_cast<size_t>(t)] == 0)
                    CopyTile(PageOf(doc, page), t, canvas[static_cast<size_t>(page)], last--);
            }
        }
    }

    // A page that wasn't treated has no slots filled in, and moving its references would send them
    // all to tile 0.
    const bool bgSorted = Treats(s.pages, bgPage);
    const bool sprSorted = Treats(s.pages, sprPage);
    if (!s.pairs) {
        for (int t = 0; t < TILES; ++t) {
            if (s.background && bgSorted && background[static_cast<size_t>(t)] != 0)
                MoveCells(doc, refs, t, slot[static_cast<size_t>(bgPage)][static_cast<size_t>(t)]);
            if (s.sprites && sprSorted && sprites[static_cast<size_t>(t)] != 0)
                MoveSprites(doc, refs, t, slot[static_cast<size_t>(sprPage)][static_cast<size_t>(t)]);
        }
    } else {
        // One step handles a whole pair. Pairs pack from an even slot, so `to` is the top tile and
        // `to` + 1 its lower half, which nametable cells name separately.
        for (int t = 0; t < TILES; t += 2) {
            if (s.background && bgSorted && background[static_cast<size_t>(t)] != 0) {
                const int to = slot[static_cast<size_t>(bgPage)][static_cast<size_t>(t)];
                MoveCells(doc, refs, t, to);
                MoveCells(doc, refs, t + 1, to + 1);
            }
            if (!s.sprites)
                continue;
            if (Treats(s.pages, 0) && sprites[static_cast<size_t>(t)] != 0)
                MoveSprites(doc, refs, t, slot[0][static_cast<size_t>(t)]);
            // An odd sprite byte means page 1, and the added 1 keeps that page bit: if pair 36
            // moved to slot 4 there, byte 37 becomes 5.
            if (Treats(s.pages, 1) && sprites[static_cast<size_t>(t + 1)] != 0)
                MoveSprites(doc, refs, t + 1, slot[1][static_cast<size_t>(t)] + 1);
        }
    }
    for (int page = 0; page < nes::PATTERN_TABLES; ++page) {
        // An untreated page must be skipped, because its canvas is still blank.
        if (Treats(s.pages, page))
            WriteBack(PageOf(doc, page), canvas[static_cast<size_t>(page)]);
    }
}

// Blanks each tile that has an earlier equal and points its users at that one. In 8x16 mode it
// compares pairs across both pages, and the index is then a sprite code whose low bit is the page.
void ClearDupliTiles(const CleanDocument& doc, const CleanSettings& s)
{
    if (!Whole(doc))
        return;
    const std::vector<int> scope = NametablesInScope(s);
    for (int page = 0; page < nes::PATTERN_TABLES; ++page) {
        if (!Treats(s.pages, page))
            continue;
        const Uniqueness first = s.pairs ? UniquePairs(doc.page0, doc.page1) : UniqueTiles(PageOf(doc, page));
        const bool background = s.background && s.backgroundPage == page;
        for (int i = 0; i < TILES; ++i) {
            const int to = first[static_cast<size_t>(i)];
            // A negative entry means there is nothing to merge into. In 8x16 mode the codes of
            // both pages are in one table, so those of the other page are left to its own turn.
            if (to < 0 || (s.pairs && i % 2 != page))
                continue;
            // Without the page bit the code is the pair's top tile: code 37 on page 1 is top tile
            // 36.
            const int top = s.pairs ? i - page : i;
            const bool targetHere = !s.pairs || to % 2 == page;
            if (s.pairs && background && !targetHere) {
                // The background reads only this page: a pair it shows stays, since its first copy
                // lies where the background cannot reach it.
                bool shown = false;
                for (int nametable : scope) {
                    // Once a use is found, the condition also ends the scan of the nametables that
                    // follow at their first cell.
                    for (int cell = 0; cell < nes::NAMETABLE_TILES && !shown; ++cell) {
                        const int b = TileByte(doc, nametable, cell);
                        shown = b == top || b == top + 1;
                    }
                }
                if (shown)
                    continue;
            }
            BlankTile(PageOf(doc, page), top, s.blankColour);
            if (s.pairs)
                BlankTile(PageOf(doc, page), top + 1, s.blankColour);
            // Background bytes hold no page bit, so they can follow only to a target on this page.
            // With code 37 merged into 5 on page 1, bytes 36 and 37 become 4 and 5.
            if (background && targetHere) {
                const int toTop = s.pairs ? to - page : to;
                for (int nametable : scope) {
                    for (int cell = 0; cell < nes::NAMETABLE_TILES; ++cell) {
                        uint8_t& b = TileByte(doc, nametable, cell);
                        // Bytes are rewritten in place without a list made beforehand. This relies
                        // on a target not being a duplicate itself, or a changed byte would match
                        // again at a later index.
                        if (b == top)
                            b = static_cast<uint8_t>(toTop);
                        else if (s.pairs && b == top + 1)
                            b = static_cast<uint8_t>(toTop + 1);
                    }
                }
            }
            if (s.sprites && (s.spritePage == page || s.pairs)) {
                for (int sprite = 0; sprite < nes::OAM_ENTRIES; ++sprite) {
                    // Sprites compare with the full code, not the top tile, and take the target's
                    // page bit with it: 37 merged into 4 makes the sprite read page 0.
                    if (SpriteTile(doc, sprite) == i)
                        SpriteTile(doc, sprite) = static_cast<uint8_t>(to);
                }
            }
        }
    }
}

// Repacks each treated page so that background and sprites have their own copies: a tile used by
// both appears twice. Returns a note for each page it had to leave as it was; in 8x16 mode it
// changes nothing and returns a single note.
std::vector<std::string> SortDupliTiles(const CleanDocument& doc, const CleanSettings& s)
{
    std::vector<std::string> notes;
    if (!Whole(doc))
        return notes;
    if (s.pairs) {
        notes.emplace_back("Sorting duplicates: 8x16 sprites, no page changed");
        return notes;
    }
    const int bgPage = s.backgroundPage == 0 ? 0 : 1;
    const int sprPage = s.spritePage == 0 ? 0 : 1;
    const TileFlags background = BackgroundUsage(doc.nametables, s.activeNametable, s.allNametables, false);
    const TileFlags sprites = SpriteTileBytes(doc.oam);
    // Hidden sprites are listed here too, so their bytes follow the tiles. The list also matters
    // for order, because slots can lie above the old number: if both kinds use tiles 0 and 1,
    // sprite byte 0 becomes 1 and byte 1 becomes 3, and a fresh scan would move the first sprite
    // twice.
    const References refs = ListReferences(doc, s, true);

    std::array<bool, 2> sorted{};
    // One table per kind is enough, since each kind reads a single page.
    Slots bgSlot{}, sprSlot{};
    std::array<std::vector<uint8_t>, 2> canvas = {BlankCanvas(s.blankColour), BlankCanvas(s.blankColour)};
    for (int page = 0; page < nes::PATTERN_TABLES; ++page) {
        if (!Treats(s.pages, page))
            continue;
        const bool bgHere = s.background && bgPage == page;
        const bool sprHere = s.sprites && sprPage == page;
        // Counted before any copy so that `next` can't run past the page. A tile used by both
        // kinds counts twice: 200 background and 100 sprite tiles need 300 places, more than the
        // 256 there are, so the page is skipped.
        int copies = 0;
        for (int t = 0; t < TILES; ++t)
            copies += (bgHere && background[static_cast<size_t>(t)] != 0)
                + (sprHere && sprites[static_cast<size_t>(t)] != 0);
        if (copies > TILES) {
            notes.push_back("Sorting duplicates: page " + std::to_string(page) + " needs " + std::to_string(copies)
                + " tiles, left unchanged");
            continue;
        }
        sorted[static_cast<size_t>(page)] = true;
        std::vector<uint8_t>& to = canvas[static_cast<size_t>(page)];
        TileFlags copied{};
        int next = 0;
        for (int t = 0; t < TILES; ++t) {
            // The background's copy comes first, so a shared tile takes two neighbouring slots.
            if (bgHere && background[static_cast<size_t>(t)] != 0) {
                CopyTile(PageOf(doc, page), t, to, next);
                bgSlot[static_cast<size_t>(t)] = next++;
                copied[static_cast<size_t>(t)] = 1;
            }
            if (sprHere && sprites[static_cast<size_t>(t)] != 0) {
                CopyTile(PageOf(doc, page), t, to, next);
                sprSlot[static_cast<size_t>(t)] = next++;
                copied[static_cast<size_t>(t)] = 1;
            }
        }
        if (!s.dropUnused) {
            // The tiles without a copy fill the end as far as room is left: they give way first.
            int last = TILES - 1;
            // Stopping at `next` protects the packed copies. If 10 tiles were copied twice, 20
            // slots are taken and 236 remain for 246 other tiles, so the 10 lowest numbered of
            // those are lost.
            for (int t = TILES - 1; t >= 0 && last >= next; --t) {
                if (copied[static_cast<size_t>(t)] == 0)
                    CopyTile(PageOf(doc, page), t, to, last--);
            }
        }
    }
    for (int t = 0; t < TILES; ++t) {
        // `sorted` keeps the references of skipped pages unchanged, as their tiles did not move
        // and their slots were never set.
        if (s.background && sorted[static_cast<size_t>(bgPage)] && background[static_cast<size_t>(t)] != 0)
            MoveCells(doc, refs, t, bgSlot[static_cast<size_t>(t)]);
        if (s.sprites && sorted[static_cast<size_t>(sprPage)] && sprites[static_cast<size_t>(t)] != 0)
            MoveSprites(doc, refs, t, sprSlot[static_cast<size_t>(t)]);
    }
    for (int page = 0; page < nes::PATTERN_TABLES; ++page) {
        // Only sorted pages are overwritten; a page that needed too many tiles keeps its picture.
        if (sorted[static_cast<size_t>(page)])
            WriteBack(PageOf(doc, page), canvas[static_cast<size_t>(page)]);
    }
    return notes;
}

}  // namespace qor::chr
