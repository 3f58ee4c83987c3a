// The sprite images the views draw whole: the picker (every sprite in its cell, coloured by its
// sub-palette), its attribute image, and the screen layers behind and in front of the background,
// drawn from the picker row runs at a time (qor::oam::LayerDraws) in the flicker's order.

#include <optional>

#include "chr/Chr.h"
#include "oam/Oam.h"
#include "oam/kernels/SpriteImagesModel.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using qor::nes::OAM_ENTRIES;
using Surface = QorController::Handle<krl::kind::Int>;
using Var = QorController::Var;

constexpr int UNTINTED = 0xFFFFFF;
constexpr int PICKER_WIDTH = 64;
constexpr int PICKER_HEIGHT = 128;
constexpr double PARKED_ALPHA = 0.8;

// The surface, made at its size first when it is missing.
int Ensure(Surface surface, int width, int height)
{
    if (!krl::surface_exists(g.get(surface)).Truthy())
        g.set(surface, krl::CallScript(SurfaceCreate, width, height).Int());
    return g.get(surface);
}

// Rows [row, row + rows) of the picker cell of document entry `sprite`, at (x, y + 1 + row).
void DrawCellRows(int sprite, int x, int y, int row, int rows)
{
    const qor::oam::Cell cell = qor::oam::PickerCell(sprite, qor::SpriteHeight());
    krl::draw_surface_part_ext(
        g.oamsurf(), cell.left, cell.top + row, qor::oam::SPRITE_WIDTH, rows, x, y + 1 + row, 1, 1, UNTINTED, 1);
}

// The picker is coloured once the start-up has set up the palette swap; before that it stays in
// grey levels rather than fail.
bool CanColour() { return krl::is_numeric(krl::Global<"Attr_Shader_Oam">()).Truthy(); }

}  // namespace

// (index, x, y, row = -1): the sprite's cell, or one row of it, with its top at line y + 1.
KRL_SCRIPT(Draw_sprite)
{
    if (!krl::surface_exists(g.oamsurf()).Truthy())
        return;
    const krl::Value row = arg(3);
    const bool whole = krl::is_undefined(row).Truthy() || row.Real() == -1;
    DrawCellRows(krl::Value(arg(0)).Int(), krl::Value(arg(1)).Int(), krl::Value(arg(2)).Int(), whole ? 0 : row.Int(),
        whole ? qor::SpriteHeight() : 1);
}

// One pixel a sprite, in the raw attribute grey of its sub-palette.
KRL_SCRIPT(MakeAttrSurfOam)
{
    const int surface = Ensure(Var::oamattrsurf, qor::oam::PICKER_COLUMNS, OAM_ENTRIES / qor::oam::PICKER_COLUMNS);
    const std::optional<qor::oam::Oam> oam = qor::DocumentOam();
    krl::surface_set_target(surface);
    // Cleared first, although the points cover it: a surface made again alike in every frame tells
    // the partial redraw which of its pixels changed, so the views it colours are not redrawn whole.
    if (oam)
        krl::draw_clear_alpha(0, 0);
    for (int sprite = 0; sprite < OAM_ENTRIES && oam; ++sprite) {
        const int palette = qor::oam::EntryAt(*oam, sprite).attributes & qor::oam::PALETTE_BITS;
        krl::draw_point_colour(
            sprite % qor::oam::PICKER_COLUMNS, sprite / qor::oam::PICKER_COLUMNS, g.rawattrcolors(palette));
    }
    krl::surface_reset_target();
}

KRL_SCRIPT(PrerenderOAMPicker)
{
    krl::CallScript(MakeAttrSurfOam);
    const bool tall = g.spr8x16mode();
    const int height = qor::SpriteHeight();
    const krl::Value scratch
        = krl::CallScript(SurfaceCreate, PICKER_WIDTH, OAM_ENTRIES / qor::oam::PICKER_COLUMNS * height);
    krl::surface_set_target(scratch);
    krl::draw_clear_alpha(0, 0);
    if (const std::optional<qor::oam::Oam> oam = qor::DocumentOam()) {
        for (int sprite = OAM_ENTRIES - 1; sprite >= 0; --sprite) {
            const qor::oam::Entry entry = qor::oam::EntryAt(*oam, sprite);
            const qor::oam::Cell cell = qor::oam::PickerCell(sprite, height);
            const double alpha = qor::oam::OnScreen(entry.y) ? 1 : PARKED_ALPHA;
            if (tall)
                krl::CallScript(Draw_tile_pixels_8x16, entry.tile, cell.left, cell.top, entry.attributes, 0, alpha);
            else
                krl::CallScript(
                    Draw_tile_pixels, g.sprbank(), entry.tile, cell.left, cell.top, entry.attributes, 0, alpha);
        }
    }
    krl::surface_reset_target();

    krl::surface_set_target(Ensure(Var::oamsurf, PICKER_WIDTH, PICKER_HEIGHT));
    krl::draw_clear_alpha(0, 0);
    const bool colour = CanColour();
    if (colour)
        krl::CallScript(pal_swap_set_oam, g.bothpalsrgba());
    krl::draw_surface(scratch, 0, 0);
    if (colour)
        krl::shader_reset(krl::Value());
    krl::CallScript(SurfaceFree, scratch);
    krl::surface_reset_target();
}

// (layer): 0 the sprites behind the background into `backsurf`, 1 those in front into `frontsurf`.
KRL_SCRIPT(PrerenderOAM)
{
    const int layer = krl::Value(arg(0)).Int();
    const Surface target = layer == qor::oam::LAYER_BEHIND ? Var::backsurf : Var::frontsurf;
    krl::surface_set_target(Ensure(target, qor::nes::SCREEN_WIDTH, qor::nes::SCREEN_HEIGHT));
    krl::draw_clear_alpha(0, 0);
    if (krl::surface_exists(g.oamsurf()).Truthy() && qor::DocumentOam()) {
        const std::array<uint8_t, qor::nes::OAM_BYTES> shown = qor::DisplayedOam();
        const std::array<int, OAM_ENTRIES> order = qor::oam::DisplayOrder(g.flickerphase());
        for (const qor::oam::SpriteDraw& draw : qor::oam::LayerDraws(shown, g.spr8x16mode(), g.spritelimit(), layer))
            DrawCellRows(order[static_cast<size_t>(draw.sprite)], draw.x, draw.y, draw.row, draw.rows);
    }
    krl::surface_reset_target();
}

KRL_SCRIPT(ReRenderOAM)
{
    krl::CallScript(PrerenderOAM, qor::oam::LAYER_BEHIND);
    krl::CallScript(PrerenderOAM, qor::oam::LAYER_FRONT);
    krl::CallScript(PrerenderOAMPicker);
}
