#pragma once
// The panel images' labels without the engine. A label drawn at whole pixels on a plain fill looks
// the same wherever it sits, and it depends on nothing but its colour number: so each of the 64
// colours' label is drawn once on its own fill into a sheet, and a panel image is its fills with each
// label's box copied from the sheet. A palette change then draws and reads back nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "document/Nes.h"
#include "palette/kernels/PanelModel.h"

namespace qor::palette {

// Every label's pixels lie in this box from its top-left corner, which stays inside its cell: the
// own cells leave the label their width and height less the label's inset.
inline constexpr int LABEL_BOX_WIDTH = 11;
inline constexpr int LABEL_BOX_HEIGHT = 12;

// The sheet: colour c's box at column c mod 8, row c div 8, filled in colour c with its label at the
// box's corner. Fills and labels name the colour number where a panel's name an entry.
inline constexpr int LABEL_SHEET_COLUMNS = 8;
inline constexpr int LABEL_SHEET_WIDTH = LABEL_SHEET_COLUMNS * LABEL_BOX_WIDTH;
inline constexpr int LABEL_SHEET_HEIGHT = nes::SYSTEM_COLOURS / LABEL_SHEET_COLUMNS * LABEL_BOX_HEIGHT;
PanelImage LabelSheetCells();

// Copies each label's box from the sheet (RGBA rows of LABEL_SHEET_WIDTH) into the panel image (RGBA
// rows of PANEL_IMAGE_WIDTH): label i shows colour number colours[i]; a box's part off the image is
// left out.
void StampLabels(std::span<uint8_t> image, const std::vector<CellLabel>& labels, const std::vector<int>& colours,
    std::span<const uint8_t> sheet);

}  // namespace qor::palette
