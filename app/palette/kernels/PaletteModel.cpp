/*
 * Turns palette entries into colour numbers, panel points into entries and palette memory into the
 * colour table that the shaders read. The functions keep no state: memory, metrics and system
 * colours come from the caller, and only SetIndexedColour writes to what it is given.
 * SubpalColours reads through IndexedColour, so a damaged byte cannot index past the system
 * palette, and SameSpriteColours relies on the four-numbers-per-entry layout that it produces.
 * PanelEntryAt takes its cell edges from PanelCellLefts, so a change of metrics moves the hit
 * areas with the cells.
 */
#include "palette/kernels/PaletteModel.h"

#include <algorithm>

namespace qor::palette {

int IndexedColour(ConstPaletteMemory memory, int entry)
{
    // The entry itself is not checked, so callers must pass 0 to 31; only the stored byte is
    // limited.
    return std::min<int>(memory[static_cast<size_t>(entry)], HIGHEST_COLOUR);
}

std::optional<int> SetIndexedColour(PaletteMemory memory, int entry, int colour)
{
    const auto byte = static_cast<uint8_t>(colour);
    // An own colour touches one byte, and the empty result tells the caller that the shared colour
    // has not changed.
    if (entry % nes::SUBPALETTE_COLOURS != 0) {
        memory[static_cast<size_t>(entry)] = byte;
        return std::nullopt;
    }
    for (int shared = 0; shared < nes::PALETTE_BYTES; shared += nes::SUBPALETTE_COLOURS)
        memory[static_cast<size_t>(shared)] = byte;
    return colour;
}

Side ModuleSide(int module)
{
    switch (module) {
    case 1:
    case 5:
    case 6:
        return Side::Background;
    case 2:
    case 7:
    case 9:
        return Side::Sprites;
    default:
        return Side::Both;
    }
}

int EntryForSide(int entry, Side side)
{
    // Taking the remainder first makes the move repeatable: 7 and 23 both give 7, which becomes 7
    // or 23 according to the side.
    const int withinHalf = entry % nes::SPRITE_PALETTE_OFFSET;
    switch (side) {
    case Side::Background:
        return withinHalf;
    case Side::Sprites:
        return withinHalf + nes::SPRITE_PALETTE_OFFSET;
    default:
        return entry;
    }
}

bool SelectionKept(int index, int count, Side side)
{
    const double half = count / 2.0;
    switch (side) {
    case Side::Background:
        return index <= half;
    case Side::Sprites:
        return index > half;
    default:
        return true;
    }
}

std::array<int, PANEL_CELLS> PanelCellLefts(const PanelMetrics& metrics)
{
    std::array<int, PANEL_CELLS> lefts{};
    lefts[1] = metrics.gap + 2 * metrics.cellWidth;
    for (int cell = 2; cell < PANEL_CELLS; ++cell) {
        // Cells 1, 4, 7 and 10 open a sub-palette. Cell 1 got its gap above, so with the default
        // metrics cell 3 stands at 67 and cell 4 at 67 + 15 + 7 = 89.
        const bool opensSubpalette = (cell - 1) % 3 == 0;
        lefts[static_cast<size_t>(cell)]
            = lefts[static_cast<size_t>(cell - 1)] + metrics.cellWidth + (opensSubpalette ? metrics.gap : 0);
    }
    return lefts;
}

int PanelEntryAt(double x, double y, int layout, int subpal, const PanelMetrics& metrics)
{
    // The engine's comparison: greater by more than its tolerance.
    constexpr double TOLERANCE = 0.00001;
    const bool spriteHalf = layout == LAYOUT_SPRITES || (layout == LAYOUT_BOTH && y - metrics.rowHeight > TOLERANCE);
    const int base = spriteHalf ? nes::SPRITE_PALETTE_OFFSET : 0;
    const auto px = static_cast<float>(x);
    const auto py = static_cast<float>(y);
    // The height is two rows in each layout, so a half shown alone answers over the full 32 pixels
    // of the default metrics.
    const auto bottom = static_cast<float>(2 * metrics.rowHeight);
    if (py < 0 || py > bottom)
        return -1;
    const std::array<int, PANEL_CELLS> lefts = PanelCellLefts(metrics);
    for (int cell = 0; cell < PANEL_CELLS; ++cell) {
        const int width = cell == 0 ? 2 * metrics.cellWidth : metrics.cellWidth;
        const auto left = static_cast<float>(lefts[static_cast<size_t>(cell)]);
        // Both edges are inclusive and the first match returns, so the left-to-right order of the
        // loop decides who owns a shared border.
        if (px < left || px > left + static_cast<float>(width))
            continue;
        if (cell == 0)
            return base + nes::PaletteEntry(subpal, 0);
        // Own cells run through colours 1-3 of sub-palettes 0-3.
        return base + nes::PaletteEntry((cell - 1) / 3, (cell - 1) % 3 + 1);
    }
    // Points in a gap between sub-palettes end here, as do those beyond the last cell.
    return -1;
}

std::array<double, COLOUR_TABLE_SIZE> SubpalColours(
    ConstPaletteMemory memory, std::span<const int, nes::SYSTEM_COLOURS> system)
{
    std::array<double, COLOUR_TABLE_SIZE> table{};
    for (int entry = 0; entry < nes::PALETTE_BYTES; ++entry) {
        const int colour = system[static_cast<size_t>(IndexedColour(memory, entry))];
        const auto at = static_cast<size_t>(4 * entry);
        table[at] = (colour & 0xFF) / 255.0;
        table[at + 1] = ((colour >> 8) & 0xFF) / 255.0;
        table[at + 2] = ((colour >> 16) & 0xFF) / 255.0;
        table[at + 3] = 1;
    }
    return table;
}

bool SameSpriteColours(
    const std::array<double, COLOUR_TABLE_SIZE>& before, const std::array<double, COLOUR_TABLE_SIZE>& after)
{
    constexpr int FIRST_SPRITE_ENTRY = nes::PALETTE_BYTES / 2;
    for (int entry = FIRST_SPRITE_ENTRY; entry < nes::PALETTE_BYTES; ++entry) {
        if (entry % 4 == 0)
            continue;
        const auto at = static_cast<size_t>(4 * entry);
        // Exact comparison works because equal colour bytes go through the same division and give
        // identical doubles.
        if (!std::equal(before.begin() + at, before.begin() + at + 4, after.begin() + at))
            return false;
    }
    return true;
}

NametableBits NextNametableAddress(NametableBits bits)
{
    // A set low bit carries: it clears and the high bit flips, so 1 becomes 2, and 3 wraps to 0.
    if (bits.low)
        return {false, !bits.high};
    return {true, bits.high};
}

}  // namespace qor::palette
