/*
 * Holds the panel's and the colour grid's geometry and selection rules as plain functions. The
 * module number decides the panel type, which in turn decides the cells, the labels and the height
 * of the hit band; FillCells turns the cell list into pixels. PanelInput is the one exported
 * function that changes its caller's state: it is called once per step, updates the selection and
 * reports what should follow from it. The bar functions convert both ways between pointer rows and
 * values from 0 to 255.
 */
#include "palette/kernels/PanelModel.h"

#include <algorithm>
#include <cmath>

#include "palette/kernels/PaletteModel.h"
#include "shell/kernels/ModuleNumbers.h"

namespace qor::palette {

int PanelType(int module)
{
    switch (ModuleSide(module)) {
    case Side::Sprites:
        return 1;
    case Side::Background:
        return 2;
    case Side::Both:
        break;
    }
    return 0;
}

PanelImage PanelImageCells(int type)
{
    const PanelMetrics metrics;
    const int row = metrics.rowHeight;
    const std::array<int, PANEL_CELLS> lefts = PanelCellLefts(metrics);
    PanelImage image;
    // The shared colour takes a double cell, 30 x 32 with the default metrics, and its label's
    // corner lands at (12, 12).
    image.fills.push_back({0, 0, 0, 2 * metrics.cellWidth, 2 * row});
    image.labels.push_back({0, 3 * LABEL_INSET, row - LABEL_INSET});
    // One half alone fills the own cells the full height; both halves put the sprite half below.
    const int shownOffset = type == 1 ? nes::SPRITE_PALETTE_OFFSET : 0;
    for (int entry = 1; entry < nes::SPRITE_PALETTE_OFFSET; ++entry) {
        // Entries 4, 8 and 12 get no cell of their own, which leaves three own cells per
        // sub-palette.
        if (entry % nes::SUBPALETTE_COLOURS == 0)
            continue;
        // Cell numbers skip the shared entries: entry 5 is 3 * 1 + 1 = cell 4. Own cells start at
        // 1, so lefts[0] is not read here.
        const int cell = 3 * nes::SubpaletteOf(entry) + entry % nes::SUBPALETTE_COLOURS;
        const int left = lefts[static_cast<size_t>(cell)];
        const int right = left + metrics.cellWidth;
        if (type == 0) {
            image.fills.push_back({entry, left, 0, right, row});
            image.fills.push_back({entry + nes::SPRITE_PALETTE_OFFSET, left, row, right, 2 * row});
            image.labels.push_back({entry, left + LABEL_INSET, LABEL_INSET});
            image.labels.push_back({entry + nes::SPRITE_PALETTE_OFFSET, left + LABEL_INSET, row + LABEL_INSET});
        } else {
            image.fills.push_back({entry + shownOffset, left, 0, right, 2 * row});
            image.labels.push_back({entry + shownOffset, left + LABEL_INSET, row - LABEL_INSET});
        }
    }
    return image;
}

bool InPanelBand(double px, double py, int type, int rowHeight)
{
    const int row = type == 0 ? rowHeight : 2 * rowHeight;
    return px >= 0 && px < PANEL_WIDTH && py >= 0 && py < 2 * row;
}

std::optional<int> GridColourAt(double gx, double gy, int cellSide)
{
    constexpr int COLUMNS = 16;
    constexpr int ROWS = nes::SYSTEM_COLOURS / COLUMNS;
    // The bounds are tested on the unrounded offsets, because the casts below truncate towards
    // zero and would turn -0.5 into column 0. A cell side of zero is refused before it can divide.
    if (cellSide <= 0 || gx < 0 || gy < 0 || gx >= COLUMNS * cellSide || gy >= ROWS * cellSide)
        return std::nullopt;
    const int colour = COLUMNS * (static_cast<int>(gy) / cellSide) + static_cast<int>(gx) / cellSide;
    return std::clamp(colour, 0, nes::SYSTEM_COLOURS - 1);
}

namespace {

// Clearing a flag moves the active entry to the lowest one left even when another entry was
// active; setting a flag leaves it alone. The selection never ends up empty, since entry 0 is
// selected as a last resort.
void ToggleEntry(PanelSelection& selection, int entry)
{
    auto& flag = selection.selected[static_cast<size_t>(entry)];
    flag = !flag;
    if (flag)
        return;
    const auto lowest = std::find(selection.selected.begin(), selection.selected.end(), true);
    if (lowest == selection.selected.end()) {
        selection.active = 0;
        selection.selected[0] = true;
        return;
    }
    selection.active = static_cast<int>(lowest - selection.selected.begin());
}

}  // namespace

PanelOutcome PanelInput(PanelSelection& selection, int entry, PanelButtons buttons, int module)
{
    PanelOutcome outcome;
    if (!IsEntry(entry))
        return outcome;
    // The press is applied before the outcome is filled in, so subpal describes the entry that has
    // just become active.
    if (buttons.pressed) {
        if (buttons.ctrl) {
            ToggleEntry(selection, entry);
        } else {
            selection.active = entry;
            selection.selected.fill(false);
            selection.selected[static_cast<size_t>(entry)] = true;
        }
    }
    if (!buttons.held)
        return outcome;
    // Without the Ctrl test, an entry toggled off by this very press would be selected again at
    // once.
    if (!buttons.ctrl)
        selection.selected[static_cast<size_t>(entry)] = true;
    outcome.copy = buttons.shift;
    outcome.subpal = nes::SubpaletteInHalf(selection.active);
    outcome.spritesFollow = module == qor::module::OAM;
    return outcome;
}

int BarAt(double x, double y, const BarGeometry& bars)
{
    if (y < bars.top - BAR_GRACE || y > bars.top + bars.height + BAR_GRACE)
        return -1;
    // Both edges count, so where two bars touch the one with the lower index wins.
    for (int bar = 0; bar < BARS; ++bar) {
        const double left = bars.lefts[static_cast<size_t>(bar)];
        if (x >= left && x <= left + bars.width)
            return bar;
    }
    return -1;
}

double BarValue(double mouseY, double top)
{
    // With top 40, row 168 gives 255 - 128 = 127; rows in the grace band clamp to 255 or 0.
    return std::clamp(BAR_TOP_VALUE - (mouseY - top), 0.0, static_cast<double>(BAR_TOP_VALUE));
}

double HsvMarker(double fraction) { return std::floor(BAR_TOP_VALUE * std::clamp(fraction, 0.0, 1.0)); }

double MarkerY(double marker, double top) { return top + BAR_TOP_VALUE - marker; }

BarRows HueSegment(int k, double top, double height)
{
    const double step = height / HUE_SEGMENTS;
    // Each bottom equals the next segment's top. For top 40 and height 256, segment 0 starts at 39
    // and segment 5 ends at 295, the same last row as BarSpan.
    return {top + k * step - 1, top + (k + 1) * step - 1};
}

BarRows BarSpan(double top, double height) { return {top, top + height - 1}; }

std::vector<uint8_t> FillCells(
    const std::vector<CellFill>& fills, const std::vector<int>& colours, int width, int height)
{
    // A negative size counts as zero and yields an empty vector; the clipping below then skips
    // every fill.
    std::vector<uint8_t> pixels(static_cast<size_t>(std::max(width, 0) * std::max(height, 0) * 4), 0);
    for (size_t at = 0; at < fills.size() && at < colours.size(); ++at) {
        const CellFill& fill = fills[at];
        const int colour = colours[at];
        const uint8_t rgba[4] = {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
            static_cast<uint8_t>((colour >> 16) & 0xFF), 255};
        // The fill's first row, pixel by pixel, then copied to the rows below it.
        const int left = std::max(fill.left, 0), right = std::min(fill.right, width);
        const int top = std::max(fill.top, 0), bottom = std::min(fill.bottom, height);
        // An empty or wholly clipped fill must be skipped before rowStart is used, as its first
        // row may lie outside the buffer.
        if (left >= right || top >= bottom)
            continue;
        const auto rowStart = [&](int y) { return pixels.begin() + 4 * (static_cast<ptrdiff_t>(y) * width + left); };
        for (int x = 0; x < right - left; ++x)
            std::copy(rgba, rgba + 4, rowStart(top) + 4 * x);
        for (int y = top + 1; y < bottom; ++y)
            std::copy_n(rowStart(top), 4 * (right - left), rowStart(y));
    }
    return pixels;
}

}  // namespace qor::palette
