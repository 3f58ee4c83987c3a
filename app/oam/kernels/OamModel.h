#pragma once
// The OAM table as plain bytes: 64 entries of Y, tile, attributes and X (document/Nes.h), and the
// operations on the whole table that the sprite commands, the pencil and the flicker share.
//
// Attribute bits: 0-1 the sprite sub-palette, 5 behind the background, 6 mirrored, 7 flipped; bits
// 2-4 are kept as they are. A sprite is on screen while its Y is below 240 and covers columns X to
// X + 7 and lines Y + 1 to Y + height. A selection lists entry indices in the order they were
// selected; an index outside 0-63 is skipped wherever a selection is read.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "document/Nes.h"

namespace qor::oam {

using Oam = std::span<uint8_t, nes::OAM_BYTES>;
using ConstOam = std::span<const uint8_t, nes::OAM_BYTES>;
using Selection = std::vector<int>;

inline constexpr uint8_t PALETTE_BITS = 0x03;
inline constexpr uint8_t BEHIND_BIT = 0x20;
inline constexpr uint8_t MIRROR_BIT = 0x40;
inline constexpr uint8_t FLIP_BIT = 0x80;
inline constexpr int SPRITE_WIDTH = nes::TILE_SIZE;

// The shell's image rebuild flags (`surfneedsupdate` slots) that the sprite images and the
// four-nametables image answer to.

// ---- Entries ----
struct Entry {
    uint8_t y, tile, attributes, x;
};

constexpr bool IsEntry(int index) { return index >= 0 && index < nes::OAM_ENTRIES; }
constexpr int FieldOffset(int entry, int field) { return entry * nes::OAM_ENTRY_BYTES + field; }
constexpr bool OnScreen(uint8_t y) { return y < nes::OAM_HIDDEN_Y; }
inline Entry EntryAt(ConstOam oam, int entry)
{
    const int at = FieldOffset(entry, 0);
    return {oam[at + nes::OAM_Y], oam[at + nes::OAM_TILE], oam[at + nes::OAM_ATTRIBUTES], oam[at + nes::OAM_X]};
}

// ---- Parking and blank sprites ----
// The selected entries move off screen (Y 240), or all 64 when nothing is selected and `all` holds.
void Park(Oam oam, std::span<const int> selection, bool all);

// The CHR page (0 or 1) and the upper tile a sprite's tile byte names: in 8x16 mode bit 0 picks the
// page and the pair starts at the even tile; in 8x8 mode the sprites' bank picks the page.
struct SpriteSource {
    int page;
    int tile;
};
SpriteSource SourceOf(uint8_t tileByte, bool tall, bool upperBank);

// Whether every pixel of the tile (and of the tile right of it when tall) in an RGBA working copy
// of a page is colour 0, stored as (0, 0, 0, 255). A page too short to hold the tile is not blank.
bool BlankSprite(std::span<const uint8_t> page, int tile, bool tall);

// Parks every blank sprite and drops it from the selection (the others keep their order); `used`
// is 1 for a sprite that is not blank and on screen, else 0.
struct BlankSweep {
    std::array<int, nes::OAM_ENTRIES> used;
    Selection selection;
    bool anyBlank;
};
BlankSweep ParkBlankSprites(Oam oam, std::span<const uint8_t> page0, std::span<const uint8_t> page1, bool tall,
    bool upperBank, std::span<const int> selection);

// ---- Selections ----
// `start` and every sprite joined to it by a chain of touching or overlapping sprites (X within 8,
// Y within the height), in the order the passes over the table add them; parked sprites join too.
Selection SpriteGroup(ConstOam oam, int start, int height);
// The sprites on screen, by index.
Selection Visible(ConstOam oam);
// The sprites on screen whose sub-palette is that of palette-memory entry `colourEntry` (0-31).
Selection SamePalette(ConstOam oam, int colourEntry);
// Whether `after` differs from `before` as a set: another length, or an element of `before` gone.
bool SelectionChanged(std::span<const int> before, std::span<const int> after);

// ---- Flips ----
// The attribute bit (MIRROR_BIT or FLIP_BIT) toggles for every selected sprite.
void FlipEach(Oam oam, std::span<const int> selection, uint8_t bit);
// The same, and the coordinate (nes::OAM_X or nes::OAM_Y) c becomes min + max - c over the selection.
void FlipGroup(Oam oam, std::span<const int> selection, uint8_t bit, int field);

// ---- Priority and order ----
void SetPriority(Oam oam, std::span<const int> selection, bool behind);
// Up trades each movable selected entry with the one before it, down with the one after it; the
// selection is sorted first and then follows its sprites. True when any entry moved.
enum class Direction { Up = -1, Down = 1 };
bool MoveOrder(Oam oam, Selection& selection, Direction direction);

// ---- The pencil's sprite grid and the used sprites ----
// The on-screen sprites whose whole attribute byte is `palette` - 4 (sprite palettes are 4-7), as
// cells [X / 8][Y / step] in table order (a later entry of one cell replaces an earlier); stops at
// the first such sprite off the 8 x `step` grid, which makes the grid misaligned.
struct GridCell {
    int column, row, entry;
    uint8_t tile, attributes;
};
struct SpriteGridCells {
    std::vector<GridCell> cells;
    bool misaligned;
};
SpriteGridCells SpritesGrid(ConstOam oam, int palette, int step);

std::array<bool, nes::OAM_ENTRIES> Used(ConstOam oam);

// ---- Flicker ----
// Each flicker step turns the order the sprites are drawn in by 14 entries; after 32 steps it is
// back where it began, so the phase counts 0-31. The document's table never turns.
inline constexpr int FLICKER_TURN = 14;
inline constexpr int FLICKER_PHASES = 32;
static_assert(FLICKER_TURN * FLICKER_PHASES % nes::OAM_ENTRIES == 0);

constexpr int NextFlickerPhase(int phase) { return (phase + 1) % FLICKER_PHASES; }
// For each drawn entry d, the document entry it shows: (d - 14 phase) mod 64.
std::array<int, nes::OAM_ENTRIES> DisplayOrder(int phase);
// The table in that order, as the sprite images draw it.
std::array<uint8_t, nes::OAM_BYTES> InDisplayOrder(ConstOam oam, int phase);

}  // namespace qor::oam
