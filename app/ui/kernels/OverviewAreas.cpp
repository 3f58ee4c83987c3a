/*
 * Works out the named rectangles that cover the parts of the main window, from the title row down
 * to the status bar. The layout is computed once from the inputs, and the edges are derived from
 * its metrics, so the areas move with the layout. Each entry gives left, top, right and bottom in
 * whole pixels.
 */
#include "ui/kernels/OverviewAreas.h"

namespace qor::ui {

namespace {

// The nametable the workspace shows is the NES screen's height; the status bar's style is 13 pixels
// high and starts one row above the last 13.
constexpr double CANVAS_HEIGHT = 240;
constexpr double STATUS_HEIGHT = 14;
constexpr double SYSTEM_PALETTE_COLUMNS = 16;
constexpr double SYSTEM_PALETTE_ROWS = 4;

// Drops the fraction. Sums are formed in double and converted once, so the fractions of their
// parts are not lost separately.
int Pixel(double metric) { return static_cast<int>(metric); }

}  // namespace

std::vector<OverviewArea> OverviewAreas(const shell::LayoutInputs& in)
{
    const shell::Layout m = shell::ComputeLayout(in);
    // Right and bottom edges are the last pixel inside the area, hence the - 1 after a position
    // plus a size: a width of 640 gives 639.
    const int right = Pixel(in.idewidth) - 1, bottom = Pixel(in.ideheight) - 1;
    const int menuTop = Pixel(m.handle_height), statusTop = Pixel(in.ideheight - STATUS_HEIGHT);
    // The palette is two rows of `palette_h` high. Areas that end at paletteTop - 2 leave one
    // pixel row free above it.
    const int paletteTop = Pixel(m.palette_y), paletteBottom = Pixel(m.palette_y + 2 * m.palette_h) - 1;
    // The palette's right edge is the last entry of `palsL` plus one `palette_w`, so `palsL` must
    // not be empty.
    return {
        {"Title and window buttons", 0, 0, right, menuTop - 1, 0x3c3c5c},
        {"Menu bar", 0, menuTop, right, menuTop + Pixel(m.topbar_height) - 1, 0x2c4c6c},
        // The tab row with the gap below it, which its name needs.
        {"Module tabs", Pixel(m.workspace_x), Pixel(m.coord_tab_y), Pixel(m.middle_area_r), Pixel(m.workspace_y) - 1,
            0x4c3c6c},
        {"Tools", Pixel(m.margin), Pixel(m.workspace_y), Pixel(m.margin + m.toolbar_wid) - 1,
            Pixel(m.workspace_y + in.toolbarHeight) - 1, 0x6c4c2c},
        {"Tool options", Pixel(m.margin), Pixel(m.tooloptions_y), Pixel(m.margin + m.tooloptions_btn_w) - 1,
            paletteTop - 2, 0x5c5c2c},
        {"Nametable view", Pixel(m.workspace_x), Pixel(m.workspace_y), Pixel(m.workspace_x + in.canvaswid) - 1,
            Pixel(m.workspace_y + CANVAS_HEIGHT) - 1, 0x2c5c3c},
        {"CHR pages", Pixel(m.viz_chr0_L), Pixel(m.viz_chr0_U), Pixel(m.viz_chr1_R), Pixel(m.viz_chr1_D), 0x2c5c5c},
        {"Module options", Pixel(m.right_area_x), Pixel(m.workspace_y), right - Pixel(m.margin), paletteTop - 2,
            0x5c2c4c},
        {"Palette", Pixel(m.palette_x), paletteTop, Pixel(m.palette_x + m.palsL.back() + m.palette_w) - 1,
            paletteBottom, 0x6c2c2c},
        {"System palette", Pixel(m.nespal_x), paletteTop, Pixel(m.nespal_x + SYSTEM_PALETTE_COLUMNS * m.nespal_w) - 1,
            Pixel(m.palette_y + SYSTEM_PALETTE_ROWS * m.nespal_w) - 1, 0x2c3c6c},
        {"Status bar", 0, statusTop, right, bottom, 0x3c3c3c},
    };
}

}  // namespace qor::ui
