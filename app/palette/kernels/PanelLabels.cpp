/*
 * Lays out a sheet holding one label box for each system colour, and stamps a panel's labels by
 * copying boxes out of such a sheet. LabelSheetCells only describes the layout; the sheet pixels
 * handed to StampLabels must be drawn to it, because both find a colour's box from its number with
 * the same remainder and division. Stamping overwrites the image in place, background included, so
 * the fills have to be there first.
 */
#include "palette/kernels/PanelLabels.h"

#include <algorithm>

#include "palette/kernels/PaletteModel.h"

namespace qor::palette {

namespace {

// Inset 4 plus box 11 is the cell width 15, and 4 plus 12 is the row height 16; a larger box would
// copy over the neighbouring cell.
static_assert(LABEL_BOX_WIDTH == PanelMetrics{}.cellWidth - LABEL_INSET);
static_assert(LABEL_BOX_HEIGHT == PanelMetrics{}.rowHeight - LABEL_INSET);
static_assert(nes::SYSTEM_COLOURS % LABEL_SHEET_COLUMNS == 0);

constexpr int BYTES_PER_PIXEL = 4;

}  // namespace

PanelImage LabelSheetCells()
{
    PanelImage sheet;
    for (int colour = 0; colour < nes::SYSTEM_COLOURS; ++colour) {
        const int left = colour % LABEL_SHEET_COLUMNS * LABEL_BOX_WIDTH;
        const int top = colour / LABEL_SHEET_COLUMNS * LABEL_BOX_HEIGHT;
        sheet.fills.push_back({colour, left, top, left + LABEL_BOX_WIDTH, top + LABEL_BOX_HEIGHT});
        sheet.labels.push_back({colour, left, top});
    }
    return sheet;
}

void StampLabels(std::span<uint8_t> image, const std::vector<CellLabel>& labels, const std::vector<int>& colours,
    std::span<const uint8_t> sheet)
{
    // Both sizes are checked before the first write, so a short buffer leaves the image unchanged
    // rather than half stamped.
    if (image.size() < static_cast<size_t>(PANEL_IMAGE_WIDTH * PANEL_IMAGE_HEIGHT * BYTES_PER_PIXEL)
        || sheet.size() < static_cast<size_t>(LABEL_SHEET_WIDTH * LABEL_SHEET_HEIGHT * BYTES_PER_PIXEL))
        return;
    for (size_t at = 0; at < labels.size() && at < colours.size(); ++at) {
        const int colour = colours[at];
        if (colour < 0 || colour >= nes::SYSTEM_COLOURS)
            continue;
        const CellLabel& label = labels[at];
        const int sheetLeft = colour % LABEL_SHEET_COLUMNS * LABEL_BOX_WIDTH;
        const int sheetTop = colour / LABEL_SHEET_COLUMNS * LABEL_BOX_HEIGHT;
        const int left = std::max(label.x, 0);
        const int right = std::min(label.x + LABEL_BOX_WIDTH, PANEL_IMAGE_WIDTH);
        if (left >= right)
            continue;
        for (int y = std::max(label.y, 0); y < std::min(label.y + LABEL_BOX_HEIGHT, PANEL_IMAGE_HEIGHT); ++y) {
            // Adding left - label.x skips the columns clipped at the left: a label at x = -3
            // starts at box column 3 and copies 8 pixels.
            const size_t from = static_cast<size_t>(
                ((sheetTop + y - label.y) * LABEL_SHEET_WIDTH + sheetLeft + left - label.x) * BYTES_PER_PIXEL);
            const size_t to = static_cast<size_t>((y * PANEL_IMAGE_WIDTH + left) * BYTES_PER_PIXEL);
            std::copy_n(sheet.begin() + static_cast<ptrdiff_t>(from), (right - left) * BYTES_PER_PIXEL,
                image.begin() + static_cast<ptrdiff_t>(to));
        }
    }
}

}  // namespace qor::palette
