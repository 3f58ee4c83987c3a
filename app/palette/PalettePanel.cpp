// The palette panel's three pre-rendered images (both halves, sprite half, background half), the
// 16 x 4 image of the system palette and the shaders' colour table, rebuilt together whenever the
// palettes may have changed.

#include <array>

#include "formats/Formats.h"
#include "palette/Palette.h"
#include "palette/kernels/PaletteModel.h"
#include "palette/kernels/PanelModel.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/TextAlignment.h"

namespace {

namespace palette = qor::palette;
using Var = QorController::Var;
using Image = QorController::Handle<krl::kind::Real>;

constexpr int IMAGE_WIDTH = 240;
constexpr int IMAGE_HEIGHT = 32;
constexpr int GRID_COLUMNS = 16;
constexpr int GRID_ROWS = 4;

double EntryRgb(int entry)
{
    const int colour = krl::CallScript(GetIndexedColor, entry).Int();
    return g.nespalette(colour).Real();
}

// Draws one type's image on a fresh surface, cleared so gaps and the right columns show nothing.
krl::Value DrawPanelImage(int type)
{
    const krl::Value surface = krl::CallScript(SurfaceCreate, IMAGE_WIDTH, IMAGE_HEIGHT);
    krl::surface_set_target(surface);
    krl::draw_clear_alpha(0, 0);
    const palette::PanelImage image = palette::PanelImageCells(type);
    for (const palette::CellFill& fill : image.fills) {
        const double rgb = EntryRgb(fill.entry);
        // The far corner is inclusive in the engine: stop one pixel short of the next cell.
        krl::draw_rectangle_colour(fill.left, fill.top, fill.right - 1, fill.bottom - 1, rgb, rgb, rgb, rgb, false);
    }
    krl::draw_set_font(krl::Global<"hexfont">());
    krl::draw_set_halign(qor::align::LEFT);
    for (const palette::CellLabel& label : image.labels) {
        const int colour = krl::CallScript(GetIndexedColor, label.entry).Int();
        krl::draw_set_colour(palette::LabelDark(colour) ? g.c_darkesttext() : g.c_brightesttext());
        krl::draw_text(label.x, label.y, g.dectohexstr(colour));
    }
    krl::surface_reset_target();
    return surface;
}

// The old image goes only once the new one exists.
void ReplaceImage(Image image, const krl::Value& surface, int width, int height)
{
    if (krl::sprite_exists(g.get(image)).Truthy())
        krl::sprite_delete(g.get(image));
    g.set(image, krl::sprite_create_from_surface(surface, 0, 0, width, height, false, false, 0, 0).Real());
    krl::CallScript(SurfaceFree, surface);
}

using SystemColours = std::array<double, GRID_COLUMNS * GRID_ROWS>;

SystemColours CurrentSystemColours()
{
    SystemColours colours{};
    for (int colour = 0; colour < GRID_COLUMNS * GRID_ROWS; ++colour)
        colours[static_cast<size_t>(colour)] = g.nespalette(colour).Real();
    return colours;
}

// The system palette image's sprite and the colours it was drawn with: a palette edit or its undo
// leaves the system palette as it is, and the image is not drawn (and read back) again.
struct ShownGrid {
    double sprite = -1;
    SystemColours colours{};
};
ShownGrid shownGrid;

bool GridShows(const SystemColours& colours)
{
    return shownGrid.sprite == g.nespalsprite() && krl::sprite_exists(g.nespalsprite()).Truthy()
        && shownGrid.colours == colours;
}

}  // namespace

KRL_SCRIPT(GetPalHeightType) { result = palette::PanelType(g.currentmodule()); }

KRL_SCRIPT(PalInit)
{
    krl::CallScript(CreateEmphasisPalette);
    const krl::Value both = DrawPanelImage(0);
    const krl::Value background = DrawPanelImage(2);
    const krl::Value sprites = DrawPanelImage(1);
    ReplaceImage(Var::palspriteboth, both, IMAGE_WIDTH, IMAGE_HEIGHT);
    ReplaceImage(Var::palspritebg, background, IMAGE_WIDTH, IMAGE_HEIGHT);
    ReplaceImage(Var::palspritesp, sprites, IMAGE_WIDTH, IMAGE_HEIGHT);

    const SystemColours colours = CurrentSystemColours();
    if (!GridShows(colours)) {
        const krl::Value grid = krl::CallScript(SurfaceCreate, GRID_COLUMNS, GRID_ROWS);
        krl::surface_set_target(grid);
        krl::draw_clear_alpha(0, 0);
        for (int colour = 0; colour < GRID_COLUMNS * GRID_ROWS; ++colour)
            krl::draw_point_colour(colour % GRID_COLUMNS, colour / GRID_COLUMNS, colours[static_cast<size_t>(colour)]);
        krl::surface_reset_target();
        ReplaceImage(Var::nespalsprite, grid, GRID_COLUMNS, GRID_ROWS);
        shownGrid = {g.nespalsprite(), colours};
    }

    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
}
