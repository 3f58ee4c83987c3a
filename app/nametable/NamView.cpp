// The nametable module's drawing: the background colour, the sprites behind, the active
// nametable through the palette shader, the sprites in front, the selection frames, the status
// line and the preview's mini-map. Draw calls only; the numbers come from the kernels.

#include <array>
#include <optional>
#include <string>

#include "GameNames.h"
#include "chr/Chr.h"
#include "chr/kernels/ChrOverlays.h"
#include "nametable/Nametable.h"
#include "nametable/Status.h"
#include "nametable/kernels/NamMap.h"
#include "nametable/kernels/NamOverlays.h"
#include "nametable/kernels/NamStatus.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/kernels/Remembered.h"
#include "shell/kernels/SurfaceNumbers.h"
#include "tools/kernels/ToolTable.h"

namespace {

using Var = QorController::Var;

constexpr double WHITE = 0xFFFFFF;
constexpr double RED = 0x0000FF;
constexpr double MAP_W = 256, MAP_H = 240;
constexpr double MAP_SCALE = 0.5;
// The quadrant centres of the map, raised by 8; the numbers hang centred from them.
constexpr std::array<std::array<double, 2>, 4> MAP_LABELS{{{64, 52}, {192, 52}, {64, 172}, {192, 172}}};

// The part of `surface` the view shows, from (offsetX, offsetY) of the surface on.
void PartDraw(int surface, double offsetX, double offsetY, double x, double y)
{
    const double z = g.viewz();
    krl::draw_surface_part_ext(surface, g.viewx() / z + offsetX, g.viewy() / z + offsetY, g.canvaswid() / z,
        g.canvashei() / z, x, y, z, z, WHITE, 1);
}

// A sprite layer (0 behind, 1 in front), re-rendered instead of drawn when it is lost.
void SpriteLayer(QorController::Handle<krl::kind::Int> surface, int layer, double x, double y)
{
    if (qor::SurfaceExists(g.get(surface)))
        PartDraw(g.get(surface), 0, 0, x, y);
    else
        krl::CallScript(PrerenderOAM, layer);
}

std::optional<std::array<double, 2>> NametableOffset()
{
    const double active = g.active_nam();
    for (int n = 0; n < 4; ++n) {
        if (active == n)
            return std::array<double, 2>{256.0 * (n % 2), 240.0 * (n / 2)};
    }
    return std::nullopt;
}

qor::chr::ChrView View()
{
    return {g.nam_area_x(), g.nam_area_y(), g.nam_area_w(), g.nam_area_h(), g.viewz(), g.viewx(), g.viewy()};
}
qor::chr::ViewBounds Bounds() { return {g.nam_area_x(), g.nam_area_r(), g.workspace_y(), g.workspace_d()}; }

void DrawFrame(const qor::chr::Frame& f) { krl::CallScript(DrawSelRect, f.x1, f.x2, f.y1, f.y2); }

std::array<double, 4> Corners(const krl::Value& a) { return {a[0].Real(), a[1].Real(), a[2].Real(), a[3].Real()}; }
std::array<double, 2> Pair(const krl::Value& a) { return {a[0].Real(), a[1].Real()}; }

// What the status line shows: the pixel's nametable, tile, place and sub-palette.
struct StatusInputs {
    int nametable, tile, x, y, attribute;
    bool operator==(const StatusInputs&) const = default;
};
using NamStatus = std::array<qor::nametable::NamStatusField, qor::nametable::STATUS_FIELDS>;
NamStatus MakeStatus(const StatusInputs& in)
{
    return qor::nametable::NamStatusFields(in.nametable, in.tile, in.x, in.y, in.attribute);
}

}  // namespace

KRL_SCRIPT(ModuleNamDraw)
{
    const double x = g.workspace_x(), y = g.workspace_y();
    krl::CallScript(PaletteDraw);
    krl::CallScript(DrawBGColorRect, x, y, x + g.canvaswid() - 1, y + g.canvashei() - 1);
    const bool sprites = g.drawsprites();
    if (sprites)
        SpriteLayer(Var::backsurf, 0, x, y);
    if (qor::SurfaceExists(g.fournamssurf())) {
        krl::CallScript(pal_swap_set_nam, g.bothpalsrgba());
        if (const auto offset = NametableOffset())
            PartDraw(g.fournamssurf(), (*offset)[0], (*offset)[1], x, y);
        krl::CallScript(pal_swap_reset_nam);
    } else {
        g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
    }
    if (sprites)
        SpriteLayer(Var::frontsurf, 1, x, y);
    krl::CallScript(DrawNamSelectedTile);
    krl::CallScript(DrawNamSelectedPixels);
    krl::CallScript(DrawNamStats);
}

KRL_SCRIPT(DrawNamStats)
{
    const int tile = g.namtile();
    if (tile < 0)
        return;
    const int nametable = g.active_nam();
    const int px = g.nampixelx(), py = g.nampixely();
    const int attribute = krl::CallScript(NamGetAttr, nametable, px, py).Int();
    static qor::Remembered<StatusInputs, NamStatus> status;
    krl::CallScript(DrawStatInit);
    qor::StatusLine line;
    for (const qor::nametable::NamStatusField& field : status.Get({nametable, tile, px, py, attribute}, MakeStatus))
        line.Draw(field.text, field.colour);
    if (g.activetool() != qor::tool::TILE)
        return;
    const qor::nametable::NamView view{
        g.nam_area_x(), g.nam_area_y(), g.nam_area_w(), g.nam_area_h(), g.viewx(), g.viewy(), g.viewz()};
    for (const qor::nametable::NamCornerMark& mark : qor::nametable::NamTileCornerMarks(view, px, py))
        krl::draw_sprite(qor::sprite::spr_tilecorners, mark.frame, mark.x, mark.y);
}

KRL_SCRIPT(DrawNamSelectedTile)
{
    qor::nametable::CellSelections s;
    s.tileSelection = Corners(g.namtileselection());
    s.left = g.namsell();
    s.top = g.namselu();
    s.writeCursor = Pair(g.namwritecursor());
    s.placerCell = Pair(g.autotileplacercoords());
    for (const qor::chr::Frame& frame : qor::nametable::CellFrames(View(), Bounds(), s, g.activetool(), g.temptool()))
        DrawFrame(frame);
}

// (): the pixel selection's frame and, while a button is held, its size in nametable pixels.
KRL_SCRIPT(DrawNamSelectedPixels)
{
    const bool held = krl::Global<"MouseCheckL">().Truthy() || krl::Global<"MouseCheckR">().Truthy();
    const qor::chr::PixelSelectionMarks marks
        = qor::chr::PixelSelectionOverlay(View(), Bounds(), Corners(g.nampixelselection()), held);
    qor::DrawPixelSelectionMarks(marks);
}

// (): the four nametables at half size, the preview's part outlined, their numbers under the pointer.
KRL_SCRIPT(DrawNamMap)
{
    const double x0 = g.middle_area_x(), y0 = g.workspace_y();
    krl::CallScript(DrawBGColorRect, x0, y0, x0 + MAP_W - 1, y0 + MAP_H - 1);
    if (qor::SurfaceExists(g.fournamssurf()))
        krl::draw_surface_ext(g.fournamssurf(), x0, y0, MAP_SCALE, MAP_SCALE, 0, WHITE, 1);
    krl::draw_set_colour(RED);
    const qor::nametable::MapOutline o = qor::nametable::OutlineOf(g.nammap_x(), g.nammap_y(), g.viewz());
    krl::draw_rectangle(x0 + o.x1, y0 + o.y1, x0 + o.x2, y0 + o.y2, true);
    qor::nametable::MapInput pointer;
    pointer.mouseX = krl::device_mouse_x(0).Real() - x0;
    pointer.mouseY = krl::device_mouse_y(0).Real() - y0;
    pointer.areaW = g.nam_area_w();
    pointer.areaH = g.nam_area_h();
    if (!qor::nametable::InsideMap(pointer))
        return;
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_set_halign(1);
    krl::draw_set_valign(0);
    for (int n = 0; n < 4; ++n)
        krl::draw_text(x0 + MAP_LABELS[n][0], y0 + MAP_LABELS[n][1], std::to_string(n));
}
