#pragma once
// Palette memory as the editor keeps it: 32 entries of NES colour numbers, the shared background
// colour written into all eight sub-palettes at once, the half of the palette that each module
// edits, the palette panel's cells and the colour table of the palette-swap shaders.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "document/Nes.h"

namespace qor::palette {

using PaletteMemory = std::span<uint8_t, nes::PALETTE_BYTES>;
using ConstPaletteMemory = std::span<const uint8_t, nes::PALETTE_BYTES>;

inline constexpr int HIGHEST_COLOUR = nes::SYSTEM_COLOURS - 1;

// ---- Entries ----
constexpr bool IsEntry(int entry) { return entry >= 0 && entry < nes::PALETTE_BYTES; }
// The colour number of an entry; a byte above 63 (a damaged or foreign file) reads as 63.
int IndexedColour(ConstPaletteMemory memory, int entry);
// Stores a colour number. An entry that opens a sub-palette (a multiple of 4) is the shared
// background colour: all eight are written and the new shared colour is returned.
std::optional<int> SetIndexedColour(PaletteMemory memory, int entry, int colour);

// ---- The half a module edits ----
enum class Side { Background, Sprites, Both };
Side ModuleSide(int module);
// The active entry moved into the side's half, keeping its place within the half.
int EntryForSide(int entry, Side side);
// Whether selection flag `index` of `count` survives a module of that side: the background side
// drops the flags above half the count, the sprite side those at or below it (so entry 16 too).
bool SelectionKept(int index, int count, Side side);

// ---- The palette panel's cells ----
struct PanelMetrics {
    int cellWidth = 15;  // one colour
    int rowHeight = 16;  // one half
    int gap = 7;         // between sub-palettes
};
// Panel layouts: both halves with the background row on top, the sprite half alone, the
// background half alone (any other value).
inline constexpr int LAYOUT_BOTH = 0;
inline constexpr int LAYOUT_SPRITES = 1;
inline constexpr int PANEL_CELLS = 13;
// The left edges of the shared cell and the twelve own colours.
std::array<int, PANEL_CELLS> PanelCellLefts(const PanelMetrics& metrics);
// The entry under a point relative to the panel's corner, or -1; the shared cell names the
// selected sub-palette's colour 0. Edges count as inside, compared in single precision; of two
// cells sharing a border column the left one wins.
int PanelEntryAt(double x, double y, int layout, int subpal, const PanelMetrics& metrics);

// ---- The shaders' colour table ----
inline constexpr int COLOUR_TABLE_SIZE = 4 * nes::PALETTE_BYTES;
// Red, green, blue (0-1) and alpha 1 of every entry in order, from the system palette in use
// (colours 0xBBGGRR).
std::array<double, COLOUR_TABLE_SIZE> SubpalColours(
    ConstPaletteMemory memory, std::span<const int, nes::SYSTEM_COLOURS> system);
// Whether two tables colour the sprites alike: the sprite sub-palettes' values 1-3 (value 0 draws
// nothing), so an edit of the background half or of the shared colour redraws no sprite.
bool SameSpriteColours(
    const std::array<double, COLOUR_TABLE_SIZE>& before, const std::array<double, COLOUR_TABLE_SIZE>& after);

// ---- The base nametable switch ----
struct NametableBits {
    bool low;
    bool high;
};
// One step of the two-bit counter high, low: 0, 1, 2, 3, 0.
NametableBits NextNametableAddress(NametableBits bits);

}  // namespace qor::palette
