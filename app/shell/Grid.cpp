// The view grids, over the surface already shown in the window, in window pixels so that a line is
// one window pixel wide at every zoom. Each grid inverts what it covers and is then partly covered
// again by the picture beneath at alpha 0.6, so a line shows at 40 % of its inversion. The picture
// beneath is the drawing surface itself, drawn again over its part: the window is drawn from it and it
// does not change while the grids are drawn, so no copy of it is needed.

#include <vector>

#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/Grid.h"
#include "shell/kernels/ModuleNumbers.h"
#include "shell/kernels/MouseContexts.h"

namespace {

using qor::shell::GridShade;
using qor::shell::LineSpan;

constexpr double WHITE = 16777215;
constexpr double COPY_ALPHA = 0.6;
constexpr int INVERSE_DESTINATION_COLOUR = 10;
constexpr int INVERSE_SOURCE_COLOUR = 4;
constexpr int NORMAL_BLENDING = 0;
constexpr double TILE = 8;
constexpr double ATTRIBUTE = 16;
constexpr double PICKER_WIDTH = 256;
constexpr double PICKER_CELL = 8;

// One view as the grid procedure sees it, in interface pixels, and the part of the picture beneath
// that covers its lines.
struct View {
    double scrollX, scrollY, zoom;
    double left, top;
    double width, height;
    double limitX, limitY;
    double coverWidth, coverHeight;
};

double ShadeColour(GridShade shade)
{
    switch (shade) {
    case GridShade::Far:
        return g.c_qorfarbg();
    case GridShade::Mid:
        return g.c_qormidbg();
    default:
        return g.c_qorclosebg();
    }
}

// The part (x, y, width, height) of the picture beneath, in interface pixels, laid over the window
// where it is shown.
void CoverWithPicture(double x, double y, double width, double height)
{
    const double z = g.zoom();
    krl::draw_surface_part_ext(g.virtualappsurf(), x, y, width, height, x * z, y * z, z, z, WHITE, COPY_ALPHA);
}

// The lines of one set, in window pixels: across first, then down; with `alternate` every other
// tile boundary only.
void DrawLineSet(const View& view, double step, double colour, bool alternate)
{
    const double z = g.zoom();
    const double left = view.left * z;
    const double top = view.top * z;
    const double right = (view.left + view.width) * z;
    const double bottom = (view.top + view.height) * z;
    const LineSpan across{top, view.scrollY * z, step, (view.top + view.limitY) * z};
    const LineSpan down{left, view.scrollX * z, step, (view.left + view.limitX) * z};
    krl::draw_set_colour(colour);
    const std::vector<double> rows
        = alternate ? AlternateLinePositions(across, view.scrollY / view.zoom) : LinePositions(across);
    for (const double y : rows)
        krl::draw_line_width(left, y, right, y, 1);
    const std::vector<double> columns
        = alternate ? AlternateLinePositions(down, view.scrollX / view.zoom) : LinePositions(down);
    for (const double x : columns)
        krl::draw_line_width(x, top, x, bottom, 1);
}

void DrawViewGrid(const View& view)
{
    if (!(g.showgrid() > 0))
        return;
    const double pixel = g.zoom() * view.zoom;
    krl::gpu_set_blendmode_ext(INVERSE_DESTINATION_COLOUR, INVERSE_SOURCE_COLOUR);
    if (g.showgrid() == 1) {
        const GridShade pixels = qor::shell::PixelGridShade(view.zoom);
        if (pixels != GridShade::None)
            DrawLineSet(view, pixel, ShadeColour(pixels), false);
        DrawLineSet(view, TILE * pixel, ShadeColour(qor::shell::TileGridShade(view.zoom)), true);
    }
    DrawLineSet(view, ATTRIBUTE * pixel, g.c_brightesttext(), false);
    krl::gpu_set_blendmode(NORMAL_BLENDING);
    CoverWithPicture(view.left, view.top, view.coverWidth, view.coverHeight);
}

// 32 columns by two rows of sprites, in the colour and blending the grids before it left.
void DrawPickerGrid()
{
    const double z = g.zoom();
    const double rowHeight = g.spr8x16mode() ? 2 * PICKER_CELL : PICKER_CELL;
    const double x0 = g.oamp_x() * z;
    const double y0 = g.palette_y() * z;
    const double width = PICKER_WIDTH * z;
    const double x1 = x0 + width;
    const double middle = y0 + rowHeight * z;
    const double y1 = y0 + 2 * rowHeight * z;
    krl::draw_rectangle(x0, y0, x1 - 1, y1 - 1, true);
    krl::draw_line(x0, middle, x1 - 1, middle);
    for (double x = 0; x < width - 1; x += PICKER_CELL * z)
        krl::draw_line(x0 + x, y0, x0 + x, y1);
    CoverWithPicture(g.oamp_x(), g.palette_y(), PICKER_WIDTH, 2 * rowHeight);
}

bool ModuleIsOneOf(std::initializer_list<int> modules)
{
    for (const int module : modules) {
        if (g.currentmodule() == module)
            return true;
    }
    return false;
}

}  // namespace

// The grids lie over the window's picture, so over whatever covers their views too. A popup window
// dims the whole interface or hides it (a warning, a help screen), so none is drawn while one is
// open. The view grids belong to the main layer, so an open menu hides them; the sprite memory grid
// stays, below the reach of every menu's column.
KRL_SCRIPT(DrawGrid)
{
    if (g.mousecontext() == qor::context::TOOLBAR || g.resizing() || g.popup())
        return;
    const bool mainLayer = g.contextlayer() == 0;
    if (mainLayer && ModuleIsOneOf({qor::module::NAMETABLE, qor::module::OAM, qor::module::PREVIEW})) {
        DrawViewGrid({g.viewx(), g.viewy(), g.viewz(), g.workspace_x(), g.workspace_y(), g.nam_area_w(), g.nam_area_h(),
            256, 240, double(g.screenwid()), double(g.screenhei())});
    }
    // The library panel takes the CHR view's place, and its buttons the room beside it.
    if (mainLayer && ModuleIsOneOf({qor::module::NAMETABLE, qor::module::OAM, qor::module::CHR, qor::module::METATILES})
        && !g.librariestoggle()) {
        DrawViewGrid({g.viewchrx(), g.viewchry(), g.viewchrz(), g.middle_area_x(), g.workspace_y(), g.chr_area_w(),
            g.chr_area_h(), 256, 256, g.chr_area_w(), g.chr_area_h()});
    }
    if (g.currentmodule() == qor::module::OAM && g.showgrid() > 0)
        DrawPickerGrid();
}
