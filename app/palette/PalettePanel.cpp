// The palette panel's three pre-rendered images (both halves, sprite half, background half), the
// 16 x 4 image of the system palette and the shaders' colour table, rebuilt together whenever the
// palettes may have changed. The panel images are made on the CPU into surfaces kept between
// rebuilds; only their labels come from the GPU, through a sheet of every colour's label.

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "AppLayer/SurfaceUpload.h"
#include "formats/Formats.h"
#include "palette/Palette.h"
#include "palette/kernels/PaletteModel.h"
#include "palette/kernels/PanelLabels.h"
#include "palette/kernels/PanelModel.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/SurfacePixels.h"
#include "shell/kernels/RestoredSurfaces.h"
#include "shell/kernels/TextAlignment.h"

namespace {

namespace palette = qor::palette;
using Var = QorController::Var;
using Image = QorController::Handle<krl::kind::Int>;

constexpr int IMAGE_WIDTH = palette::PANEL_IMAGE_WIDTH;
constexpr int IMAGE_HEIGHT = palette::PANEL_IMAGE_HEIGHT;
constexpr int GRID_COLUMNS = 16;
constexpr int GRID_ROWS = 4;

double LabelTextColour(int colour) { return palette::LabelDark(colour) ? g.c_darkesttext() : g.c_brightesttext(); }

double EntryRgb(int entry)
{
    const int colour = krl::CallScript(GetIndexedColor, entry).Int();
    return g.nespalette(colour).Real();
}

// What one type's image shows: each fill's colour, and each label's colour index and text colour.
// The image is made again only when these change, so an undo or a file read that leaves the panel's
// entries as they were uploads nothing.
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
        look.texts.push_back(LabelTextColour(colour));
    }
    look.font = krl::Global<"hexfont">().Real();
    return look;
}

std::vector<int> ColourWords(std::span<const double> colours)
{
    std::vector<int> words;
    for (const double rgb : colours)
        words.push_back(krl::Value(rgb).Int());
    return words;
}

// Gives the surface the part `box` of its whole image's RGBA pixels at once (a rectangle drawn on its
// own was a draw call of its own).
void Upload(const std::vector<uint8_t>& pixels, int surface, const qor::shell::PixelBox& box)
{
    const int size = static_cast<int>(pixels.size());
    const krl::Value staging = krl::CallScript(BufferCreate, size, buffer_fixed, 1);
    const std::span<uint8_t> bytes = krl::bytes(staging.Int()).Span(0, size);
    std::copy_n(pixels.begin(), bytes.size(), bytes.begin());
    krl::SetSurfaceRect(staging.Int(), surface, box.left, box.top, box.right - box.left, box.bottom - box.top);
    krl::CallScript(BufferDelete, staging);
}

using SystemColours = std::array<double, GRID_COLUMNS * GRID_ROWS>;

SystemColours CurrentSystemColours()
{
    SystemColours colours{};
    for (int colour = 0; colour < GRID_COLUMNS * GRID_ROWS; ++colour)
        colours[static_cast<size_t>(colour)] = g.nespalette(colour).Real();
    return colours;
}

// What the label sheet was drawn from; it is drawn (and read back) again only when this changes,
// which a palette edit or its undo never does.
struct SheetLook {
    SystemColours fills{};
    double dark = -1, bright = -1, font = -1;
    bool operator==(const SheetLook&) const = default;
};

SheetLook CurrentSheetLook()
{
    return {CurrentSystemColours(), g.c_darkesttext(), g.c_brightesttext(), krl::Global<"hexfont">().Real()};
}

struct LabelSheet {
    std::optional<SheetLook> look;
    std::vector<uint8_t> pixels;
};
LabelSheet labelSheet;

// The one place labels are drawn: every colour's label on its own fill, on the GPU, read back once.
const std::vector<uint8_t>& CurrentLabelSheet()
{
    SheetLook look = CurrentSheetLook();
    if (labelSheet.look == look)
        return labelSheet.pixels;
    const palette::PanelImage cells = palette::LabelSheetCells();
    const std::vector<int> colours = ColourWords(look.fills);
    const krl::Value surface
        = krl::CallScript(SurfaceCreate, palette::LABEL_SHEET_WIDTH, palette::LABEL_SHEET_HEIGHT);
    Upload(palette::FillCells(cells.fills, colours, palette::LABEL_SHEET_WIDTH, palette::LABEL_SHEET_HEIGHT),
        surface.Int(), {0, 0, palette::LABEL_SHEET_WIDTH, palette::LABEL_SHEET_HEIGHT});
    krl::surface_set_target(surface);
    krl::draw_set_font(krl::Global<"hexfont">());
    krl::draw_set_halign(qor::align::LEFT);
    for (const palette::CellLabel& label : cells.labels) {
        krl::draw_set_colour(LabelTextColour(label.entry));
        krl::draw_text(label.x, label.y, g.dectohexstr(label.entry));
    }
    krl::surface_reset_target();
    labelSheet.pixels = qor::ReadSurface(surface, palette::LABEL_SHEET_WIDTH, palette::LABEL_SHEET_HEIGHT);
    krl::CallScript(SurfaceFree, surface);
    labelSheet.look = std::move(look);
    return labelSheet.pixels;
}

// A panel image's surface, the pixels it shows, and the look it was made with.
struct PanelShown {
    int surface = -1;
    std::vector<uint8_t> pixels;
    PanelLook look;
    bool Shows(int current, const PanelLook& wanted) const
    {
        return surface == current && krl::surface_exists(current).Truthy() && look == wanted;
    }
};
PanelShown shownBoth, shownBackground, shownSprites;

// One type's image, made on the CPU from its fills and the sheet's labels. The surface is kept from
// one rebuild to the next and only the pixels that changed go to the GPU: the whole image given
// again cost more than the rest of an undo.
void ShowPanelImage(Image target, PanelShown& shown, const palette::PanelImage& image, PanelLook look)
{
    bool whole = g.get(target) != shown.surface;
    if (!krl::surface_exists(g.get(target)).Truthy()) {
        g.set(target, krl::CallScript(SurfaceCreate, IMAGE_WIDTH, IMAGE_HEIGHT).Int());
        whole = true;
    }
    std::vector<uint8_t> pixels = palette::FillCells(image.fills, ColourWords(look.fills), IMAGE_WIDTH, IMAGE_HEIGHT);
    palette::StampLabels(pixels, image.labels, look.labels, CurrentLabelSheet());
    const qor::shell::PixelBox box = whole ? qor::shell::PixelBox{0, 0, IMAGE_WIDTH, IMAGE_HEIGHT}
                                           : qor::shell::DifferingBox(shown.pixels, pixels, IMAGE_WIDTH, 4);
    if (box.left < box.right)
        Upload(pixels, g.get(target), box);
    shown.surface = g.get(target);
    shown.pixels = std::move(pixels);
    shown.look = std::move(look);
}

struct PanelImageSurface {
    int type;
    Image surface;
};
constexpr std::array<PanelImageSurface, 3> PANEL_IMAGES{{
    {0, Var::palspriteboth},
    {2, Var::palspritebg},
    {1, Var::palspritesp},
}};

// The old image goes only once the new one exists.
void ReplaceImage(Image image, const krl::Value& surface, int width, int height)
{
    if (krl::sprite_exists(g.get(image)).Truthy())
        krl::sprite_delete(g.get(image));
    g.set(image, krl::sprite_create_from_surface(surface, 0, 0, width, height, false, false, 0, 0).Int());
    krl::CallScript(SurfaceFree, surface);
}

// The system palette image's sprite and the colours it was drawn with: a palette edit or its undo
// leaves the system palette as it is, and the image is not drawn (and read back) again.
struct ShownGrid {
    int sprite = -1;
    SystemColours colours{};
};
ShownGrid shownGrid;

bool GridShows(const SystemColours& colours)
{
    return shownGrid.sprite == g.nespalsprite() && krl::sprite_exists(g.nespalsprite()).Truthy()
        && shownGrid.colours == colours;
}

}  // namespace

void qor::ForgetPanelImages()
{
    labelSheet = {};
    shownBoth = shownBackground = shownSprites = {};
}

KRL_SCRIPT(GetPalHeightType) { result = palette::PanelType(g.currentmodule()); }

KRL_SCRIPT(PalInit)
{
    krl::CallScript(CreateEmphasisPalette);
    const std::array<PanelShown*, 3> shown{&shownBoth, &shownBackground, &shownSprites};
    for (size_t at = 0; at < PANEL_IMAGES.size(); ++at) {
        const Image target = PANEL_IMAGES[at].surface;
        const palette::PanelImage image = palette::PanelImageCells(PANEL_IMAGES[at].type);
        PanelLook look = LookOf(image);
        if (!shown[at]->Shows(g.get(target), look))
            ShowPanelImage(target, *shown[at], image, std::move(look));
        // The drawing state as a drawing of this image's labels leaves it.
        krl::draw_set_font(krl::Global<"hexfont">());
        krl::draw_set_halign(qor::align::LEFT);
        if (!shown[at]->look.texts.empty())
            krl::draw_set_colour(shown[at]->look.texts.back());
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
