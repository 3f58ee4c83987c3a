#pragma once
// What the sprite images draw: the picker's cell of every sprite, and the draws of one screen layer
// (behind or in front of the background) with the NES rule of at most `limit` sprites a scanline.

#include <vector>

#include "oam/kernels/OamModel.h"

namespace qor::oam {

// Picker cells: 8 columns in OAM order, one sprite high each.
inline constexpr int PICKER_COLUMNS = 8;
struct Cell {
    int left;
    int top;
};
Cell PickerCell(int sprite, int height);

// Layers of the screen images.
inline constexpr int LAYER_BEHIND = 0;
inline constexpr int LAYER_FRONT = 1;

// `rows` rows of the sprite's picker cell from `row` down, drawn at (x, y + 1 + row).
struct SpriteDraw {
    int sprite;
    int x;
    int y;
    int row;
    int rows;
};
// The draws of one layer, higher OAM indices first so that a lower index covers them. With a limit
// (0 for none), a scanline shows the first `limit` sprites of the OAM covering it, of either layer;
// a sprite's kept rows that follow each other are one draw.
std::vector<SpriteDraw> LayerDraws(ConstOam oam, bool tall, int limit, int layer);

}  // namespace qor::oam
