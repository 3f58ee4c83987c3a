// The palette panel's three pre-rendered images (both halves, sprite half, background half), the
// 16 x 4 image of the system palette and the shaders' colour table, rebuilt together whenever the
// palettes may have changed.

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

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

constexpr int IMAGE_WIDTH = palette::PANEL_IMAGE_WIDTH;
constexpr int IMAGE_HEIGHT = palette::PANEL_IMAGE_HEIGHT;
constexpr int GRID_COLUMNS = 16;
constexpr int GRID_ROWS = 4;

double EntryRgb(int entry)
{
    const int colour = krl::CallScript(GetIndexedColor, entry).Int();
    return g.nespalette(colour).Real();
}

// What one type's image shows: each fill's colour, and each label's colour index and text colour.
// The image is drawn again only when these change, so an undo or a file read that leaves the panel's
// entries as they were draws and reads back nothing.
struct PanelLook {
    std::vector<double> fills;
    std::vector<int> labels;
    std::vector<double> texts;
    double font = -1;
    bool operator==(const PanelLook&) const = default;
};

PanelLook LookOf(const palette::PanelImage& image)
{
    PanelLook look;
    for (const palette::CellFill& fill : image.fills)
        look.fills.push_back(EntryRgb(fill.entry));
    for (const palette::CellLabel& label : image.labels) {
        const int colour = krl::CallScript(GetIndexedColor, label.entry).Int();
        look.labels.push_back(colour);
        look.texts.push_back(palette::LabelDark(colour) ? g.c_darkesttext() : g.c_brightesttext());
    }
    look.font = krl::Global<"hexfont">().Real();
    return look;
}

// Draws one type's image on a fresh surface: the fills made on the CPU and given to the surface at
// once (a rectangle drawn on its own was a draw call of its own), gaps and the right columns
// transparent; then the labels over them.
krl::Value DrawPanelImage(const palette::PanelImage& image, const PanelLook& look)
{
    const krl::Value surface = krl::CallScript(SurfaceCreate, IMAGE_WIDTH, IMAGE_HEIGHT);
    std::vector<int> colours;
    for (const double rgb : look.fills)
        colours.push_back(krl::Value(rgb).Int());
    const std::vector<uint8_t> fills = palette::FillPanelImage(image.fills, colours);
    const int size = static_cast<int>(fills.size());
    const krl::Value staging = krl::CallScript(BufferCreate, size, buffer_fixed, 1);
    const std::span<uint8_t> pixels = krl::bytes(staging.Int()).Span(0, size);
    std::copy(fills.begin(), fills.begin() + static_cast<ptrdiff_t>(pixels.size()), pixels.begin());
    krl::buffer_set_surface(staging, surface, 0);
    krl::CallScript(BufferDelete, staging);
    krl::surface_set_target(surface);
    krl::draw_set_font(krl::Global<"hexfont">());
    krl::draw_set_halign(qor::align::LEFT);
    for (size_t at = 0; at < image.labels.size(); ++at) {
        const palette::CellLabel& label = image.labels[at];
        krl::draw_set_colour(look.texts[at]);
        krl::draw_text(label.x, label.y, g.dectohexstr(look.labels[at]));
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

// A panel image's sprite and the look it was drawn with.
struct PanelShown {
    double sprite = -1;
    PanelLook look;
    bool Shows(double current, const PanelLook& wanted) const
    {
        return sprite == current && krl::sprite_exists(current).Truthy() && look == wanted;
    }
};
PanelShown shownBoth, shownBackground, shownSprites;

struct PanelImageSprite {
    int type;
    Image sprite;
};
constexpr std::array<PanelImageSprite, 3> PANEL_IMAGES{{
    {0, Var::palspriteboth},
    {2, Var::palspritebg},
    {1, Var::palspritesp},
}};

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
    // Both halves, the background half, the sprite half: drawn in that order, replaced in that order.
    const std::array<PanelShown*, 3> shown{&shownBoth, &shownBackground, &shownSprites};
    std::array<std::optional<krl::Value>, 3> drawn;
    for (size_t at = 0; at < PANEL_IMAGES.size(); ++at) {
        const palette::PanelImage image = palette::PanelImageCells(PANEL_IMAGES[at].type);
        PanelLook look = LookOf(image);
        if (!shown[at]->Shows(g.get(PANEL_IMAGES[at].sprite), look)) {
            drawn[at] = DrawPanelImage(image, look);
            shown[at]->look = std::move(look);
        }
        // The drawing state as a drawing of this image leaves it.
        krl::draw_set_font(krl::Global<"hexfont">());
        krl::draw_set_halign(qor::align::LEFT);
        if (!shown[at]->look.texts.empty())
            krl::draw_set_colour(shown[at]->look.texts.back());
    }
    for (size_t at = 0; at < PANEL_IMAGES.size(); ++at) {
        if (!drawn[at])
            continue;
        ReplaceImage(PANEL_IMAGES[at].sprite, *drawn[at], IMAGE_WIDTH, IMAGE_HEIGHT);
        shown[at]->sprite = g.get(PANEL_IMAGES[at].sprite);
    }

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
