// The OAM module's drawing: the screen view from the three prepared layers, the sprite memory view
// from the picker image's strips, the hovered sprite's status line and the selection markers.
// Draw calls only; the numbers come from the view kernel.

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/kernels/Remembered.h"
#include "nametable/Status.h"
#include "oam/Oam.h"
#include "oam/kernels/OamViewModel.h"
#include "palette/Palette.h"
#include "shell/kernels/MouseContexts.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace {

constexpr double WHITE = 0xFFFFFF;
constexpr double YELLOW = 0x00FFFF;
constexpr double CAPTION_GAP = 2;

bool Tall() { return g.spr8x16mode(); }

// What the status line shows: the hovered sprite's number and its four bytes.
struct StatusInputs {
    int sprite;
    uint8_t y, tile, attributes, x;
    bool operator==(const StatusInputs&) const = default;
};
using OamStatus = std::array<qor::oam::StatusField, qor::oam::STATUS_FIELDS>;
OamStatus MakeStatus(const StatusInputs& in)
{
    return qor::oam::StatusFields(in.sprite, {in.y, in.tile, in.attributes, in.x});
}
bool Exists(int surface) { return krl::surface_exists(surface).Truthy(); }

qor::oam::Point View() { return {g.viewx(), g.viewy()}; }
qor::oam::Point Canvas() { return {double(g.canvaswid()), double(g.canvashei())}; }

void DrawLayerPart(int surface, int nametable)
{
    const double zoom = g.viewz();
    if (const std::optional<qor::oam::Rect> part = qor::oam::LayerPart(View(), Canvas(), zoom, nametable))
        krl::draw_surface_part_ext(
            surface, part->x, part->y, part->w, part->h, g.workspace_x(), g.workspace_y(), zoom, zoom, WHITE, 1);
}

// A lost sprite layer is rendered again at once and shown from the next frame.
void DrawSpriteLayer(int surface, int layer)
{
    if (Exists(surface))
        DrawLayerPart(surface, 0);
    else
        krl::CallScript(PrerenderOAM, layer);
}

void DrawNametable()
{
    if (!g.drawbg())
        return;
    if (!Exists(g.fournamssurf())) {
        g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
        return;
    }
    krl::CallScript(pal_swap_set_nam, g.bothpalsrgba());
    DrawLayerPart(g.fournamssurf(), g.active_nam());
    krl::CallScript(pal_swap_reset_nam);
}

// Backdrop, the eight strips, and in 8x8 mode the caption; the draw colour is still the backdrop's.
void DrawMemoryView()
{
    if (!Exists(g.oamsurf())) {
        g.set_surfneedsupdate(qor::surface::SPRITE_PICKER, true);
        return;
    }
    const double x = g.oamp_x(), y = g.palette_y();
    const bool tall = Tall();
    const int h = qor::oam::RowHeight(tall);
    krl::draw_rectangle(x, y, x + qor::oam::MEMORY_WIDTH - 1, y + 2 * h - 1, false);
    for (int k = 0; k < qor::oam::STRIP_COUNT; ++k) {
        const qor::oam::Strip s = qor::oam::StripPart(k, h);
        krl::draw_surface_part(g.oamsurf(), s.sourceX, s.sourceY, s.width, s.height, x + s.x, y + s.y);
    }
    if (tall)
        return;
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_set_halign(1);
    krl::draw_set_valign(0);
    krl::draw_text(x + (qor::oam::MEMORY_WIDTH - 1) / 2, y + 2 * h - 1 + CAPTION_GAP, "Sprite Memory View");
}

void DrawOutline(const qor::oam::Box& box) { krl::draw_rectangle(box.x1, box.y1, box.x2, box.y2, true); }

}  // namespace

KRL_SCRIPT(ModuleOamDraw)
{
    krl::CallScript(PaletteDraw);
    const double x = g.workspace_x(), y = g.workspace_y();
    krl::CallScript(DrawBGColorRect, x, y, x + g.canvaswid() - 1, y + g.canvashei() - 1, krl::Value());
    DrawSpriteLayer(g.backsurf(), 0);
    DrawNametable();
    DrawSpriteLayer(g.frontsurf(), 1);
    DrawMemoryView();
    krl::draw_set_halign(1);
    krl::draw_set_valign(0);
    krl::draw_set_font(krl::Global<"hexfont">());
    krl::draw_set_colour(g.c_brightesttext());
    krl::CallScript(DrawOampStats);
    krl::CallScript(DrawOampSelectedTile);
}

// The hovered sprite's bytes on the status line and the corners of its cell.
KRL_SCRIPT(DrawOampStats)
{
    if (g.contextlayer() != 0 || g.mousecontext() != qor::context::SPRITE_MEMORY)
        return;
    static qor::Remembered<StatusInputs, OamStatus> status;
    const StatusInputs shown{g.sprtile(), static_cast<uint8_t>(g.sprtiley()), static_cast<uint8_t>(g.sprtileid()),
        static_cast<uint8_t>(g.sprtileattr()), static_cast<uint8_t>(g.sprtilex())};
    krl::CallScript(DrawStatInit);
    qor::StatusLine line;
    for (const qor::oam::StatusField& field : status.Get(shown, MakeStatus))
        line.Draw(field.text, static_cast<int>(field.colour));
    for (const qor::oam::CornerMark& mark : qor::oam::HoverCorners(g.sprpixelx(), g.sprpixely(), Tall()))
        krl::draw_sprite(qor::sprite::spr_cellcorners, mark.frame, g.oamp_x() + mark.x, g.palette_y() + mark.y);
}

// A yellow box one pixel inside each selected sprite, in the memory view and on the screen view.
KRL_SCRIPT(DrawOampSelectedTile)
{
    const qor::oam::Selection selection = qor::SelectedSprites();
    if (selection.empty())
        return;
    krl::draw_set_colour(YELLOW);
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    const bool tall = Tall();
    const qor::oam::Rect area{g.nam_area_x(), g.nam_area_y(), g.nam_area_w(), g.nam_area_h()};
    for (const int sprite : selection) {
        if (!qor::oam::IsEntry(sprite))
            continue;
        DrawOutline(qor::oam::MemoryMarker(sprite, {g.oamp_x(), g.palette_y()}, tall));
        if (!table)
            continue;
        const qor::oam::Entry entry = qor::oam::EntryAt(*table, sprite);
        if (const std::optional<qor::oam::Box> box
            = qor::oam::ScreenMarker(entry.x, entry.y, g.viewz(), View(), area, tall))
            DrawOutline(*box);
    }
}
