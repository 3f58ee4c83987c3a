/*
 * Works out where the panel's markers, frames and hover text go, and which system colour lies
 * under the mouse. It draws nothing itself: each function computes coordinates, a colour number or
 * text from its arguments. Marks on the palette cells get their horizontal place from
 * PanelCellLefts through Column, so they share the cells' layout. Marks on the colour grid and
 * HoveredColour use the same 16-column arithmetic in opposite directions.
 */
#include "palette/kernels/PanelDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace qor::palette {

namespace {

constexpr int GRID_COLUMNS = 16;

// Gives the panel cell of an own colour: colour 1 of sub-palette 1 is 3 + 1 = cell 4. A multiple
// of 4 has no cell of its own here, so callers handle or shift it first.
int Column(int entry) { return 3 * nes::SubpaletteInHalf(entry) + entry % nes::SUBPALETTE_COLOURS; }

}  // namespace

Point SubpaletteMarker(int active, int type, const PanelPlace& place, const PanelMetrics& metrics)
{
    const int opened = active % nes::SUBPALETTE_COLOURS == 0 ? active + 1 : active;
    // Any entry of a sub-palette leads to its colour 1: 20, 21 and 23 all give 21.
    const int firstOwn = opened - opened % nes::SUBPALETTE_COLOURS + 1;
    const int left = PanelCellLefts(metrics)[static_cast<size_t>(Column(firstOwn))];
    const bool lowerRow = type == LAYOUT_BOTH && active >= nes::SPRITE_PALETTE_OFFSET;
    return {left, place.y + (lowerRow ? metrics.rowHeight : 0)};
}

Corners SelectionFrame(int entry, int type, const PanelPlace& place, const PanelMetrics& metrics)
{
    // The shared colour belongs to both halves, so its frame spans two cell widths and both rows
    // whatever the layout.
    if (entry % nes::SUBPALETTE_COLOURS == 0)
        return {place.x, place.y, place.x + 2 * metrics.cellWidth, place.y + 2 * metrics.rowHeight};
    const int x1 = place.x + PanelCellLefts(metrics)[static_cast<size_t>(Column(entry))] - 1;
    const bool oneHalf = type != LAYOUT_BOTH;
    const int y1 = oneHalf ? place.y : place.y + entry / nes::SPRITE_PALETTE_OFFSET * metrics.rowHeight;
    // A half shown alone is two rows high, so with 16-pixel rows the frame ends at y1 + 31 instead
    // of y1 + 15.
    const int y2 = y1 + metrics.rowHeight - 1 + (oneHalf ? metrics.rowHeight : 0);
    return {x1, y1, x1 + metrics.cellWidth + 1, y2};
}

int HoveredColour(double mouseX, double mouseY, const PanelPlace& place)
{
    const int column = static_cast<int>(std::trunc(mouseX - place.gridX)) / place.gridCell;
    const int row = static_cast<int>(std::trunc(mouseY - place.y)) / place.gridCell;
    // The limit applies to the finished number, so a point above or below the grid still yields a
    // colour from 0 to 63.
    return std::clamp(GRID_COLUMNS * row + column, 0, nes::SYSTEM_COLOURS - 1);
}

std::string HoverText(int colour)
{
    // Room for two digits and the terminator; the mask on the colour keeps the text from growing
    // longer.
    std::array<char, 4> digits{};
    std::snprintf(digits.data(), digits.size(), "%02X", colour & 0xFF);
    std::string text = "$" + std::string(digits.data());
    if (colour == 0x0D)
        text += "\u00BB$0F";
    return text;
}

Corners HoverFrame(int colour, const PanelPlace& place)
{
    const int x = place.gridX + colour % GRID_COLUMNS * place.gridCell;
    const int y = place.y + colour / GRID_COLUMNS * place.gridCell;
    return {x - 1, y - 1, x + place.gridCell, y + place.gridCell};
}

// Snaps to a multiple of the cell side, less one pixel: 50 with a side of 16 gives 3 * 16 - 1 =
// 47.
int HoverTextX(double mouseX, int cellSide) { return static_cast<int>(std::floor(mouseX / cellSide)) * cellSide - 1; }

Corners SelectedColourBox(int colour, const PanelPlace& place)
{
    const int q = place.gridX + colour % GRID_COLUMNS * place.gridCell;
    const int v = place.y + colour / GRID_COLUMNS * place.gridCell - 2;
    // The box has a fixed size of 11 by 11, from 2 pixels above and left of the cell's corner, and
    // does not grow with the grid cell.
    return {q - 2, v, q + 9, v + 11};
}

}  // namespace qor::palette
