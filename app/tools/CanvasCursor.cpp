// The canvas cursor, drawn at the canvases' resolution at the end of every frame: what the active
// tool would put under the pointer (the brush or shape being dragged, or the copied stamp a click
// pastes, framed by corner marks), drawn into one reused off-screen surface and copied to the screen
// cut to the canvas it belongs to, so it never spills over the panels around it.

#include <vector>

#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Nes.h"
#include "document/Tools.h"
#include "palette/Palette.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/MouseContexts.h"
#include "shell/kernels/TextAlignment.h"
#include "tools/BrushStamps.h"
#include "tools/ToolGestures.h"
#include "tools/kernels/CursorModel.h"
#include "tools/kernels/PreviewLook.h"
#include "tools/kernels/ToolTable.h"

namespace {

using qor::tools::Held;
using qor::tools::Mouse;
using qor::tools::PreviewBounds;

constexpr double WHITE = 16777215;
constexpr double BLACK = 0;
constexpr const char* CORNER = "spr_selection_corner";

double MouseX() { return krl::device_mouse_x(0).Real(); }
double MouseY() { return krl::device_mouse_y(0).Real(); }

PreviewBounds NamArea()
{
    return qor::tools::PreviewArea(g.workspace_x(), g.workspace_y(), g.nam_area_w(), g.nam_area_h());
}
PreviewBounds ChrArea()
{
    return qor::tools::PreviewArea(g.middle_area_x(), g.workspace_y(), g.chr_area_w(), g.chr_area_h());
}

// The resting brush last drawn into the preview surface, while nothing else was drawn there since.
qor::tools::DrawnLook<qor::tools::CursorLook> drawnBrush;
bool previewHoldsBrush = false;

bool PreviewSurfaceFits(const PreviewBounds& area)
{
    const int surface = g.stampVirtSurf();
    return krl::surface_exists(surface).Truthy() && krl::surface_get_width(surface).Real() == area.SurfaceWidth()
        && krl::surface_get_height(surface).Real() == area.SurfaceHeight();
}

std::vector<double> Colours(const krl::Value& table)
{
    std::vector<double> colours(static_cast<size_t>(table.ArrayLength()));
    for (size_t at = 0; at < colours.size(); ++at)
        colours[at] = table[static_cast<int>(at)].Real();
    return colours;
}

// The preview surface, sized for `area`, cleared and made the target, with the stamp's grey levels
// shown in the active sub-palette.
void BeginPreview(const PreviewBounds& area)
{
    previewHoldsBrush = false;
    int surface = g.stampVirtSurf();
    const double w = area.SurfaceWidth(), h = area.SurfaceHeight();
    if (!krl::surface_exists(surface).Truthy()) {
        surface = krl::CallScript(SurfaceCreate, w, h).Int();
        g.set_stampVirtSurf(surface);
    } else if (krl::surface_get_width(surface).Real() != w || krl::surface_get_height(surface).Real() != h) {
        krl::surface_resize(surface, w, h);
    }
    krl::surface_set_target(surface);
    krl::draw_clear_alpha(BLACK, 0);
    krl::CallScript(pal_swap_set_stamp, g.bothpalsrgba(), qor::nes::SubpaletteOf(g.activecolindex()));
}

void EndPreview()
{
    krl::CallScript(pal_swap_reset_stamp);
    krl::surface_reset_target();
}

void CopyPreview(const PreviewBounds& area)
{
    krl::draw_surface_part(g.stampVirtSurf(), area.x, area.y, area.w, area.h, area.x, area.y);
}

void SwapHint()
{
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_set_halign(qor::align::CENTRE);
    krl::draw_text(MouseX() + 25, MouseY() + 15, "Swap");
    krl::draw_text(MouseX() + 25, MouseY() + 25, "Tiles");
    krl::draw_set_halign(qor::align::LEFT);
}

// The brush or shape of the frame, which the pencil hides while it paints.
void DrawProcedural(int tool, int context)
{
    const int stamp = g.stampProceduralSurf();
    if (!krl::surface_exists(stamp).Truthy())
        return;
    const bool chr = context == qor::context::CHR;
    const double x = chr ? g.stampL() * g.viewchrz() - g.viewchrx() + g.chr_area_x()
                         : g.stampL() * g.viewz() - g.viewx() + g.nam_area_x();
    const double y = chr ? g.stampU() * g.viewchrz() - g.viewchry() + g.chr_area_y()
                         : g.stampU() * g.viewz() - g.viewy() + g.nam_area_y();
    const PreviewBounds area = chr ? ChrArea() : NamArea();
    const bool hidden = tool == qor::tool::PENCIL && (Mouse<"MouseCheckL">() || Mouse<"MouseCheckReleaseL">());
    // A resting brush is drawn into the preview surface again only when what it shows changed; the
    // debug read-out is drawn every frame, and so is a dragged shape, even at a frame it rests: each
    // frame drawing what the one before drew, the next move is redrawn only where the shape changed.
    qor::tools::CursorLook look{g.stampVirtSurf(), stamp, qor::tools::StampPreparations(), area.SurfaceWidth(),
        area.SurfaceHeight(), x, y, g.stampZ(), qor::nes::SubpaletteOf(g.activecolindex()), hidden,
        Colours(g.bothpalsrgba())};
    const bool holds
        = previewHoldsBrush && g.stampholdspreview() && !g.stampdragging() && !g.debug() && PreviewSurfaceFits(area);
    if (!drawnBrush.Stale(look, holds)) {
        CopyPreview(area);
        return;
    }
    BeginPreview(area);
    if (g.debug()) {
        const double w = chr ? g.stampW() : krl::surface_get_width(stamp).Real();
        const double h = chr ? g.stampH() : krl::surface_get_height(stamp).Real();
        krl::draw_set_alpha(0.5);
        krl::draw_rectangle_color(
            x, y, x + w * g.stampZ(), y + h * g.stampZ(), g.c_jello(), g.c_jello(), g.c_jello(), g.c_jello(), false);
        krl::draw_set_alpha(1);
        krl::draw_set_halign(qor::align::LEFT);
        krl::draw_text(MouseX() + 20, MouseY() + 40,
            krl::CallScript(StringConcat, g.stampL(), g.stampR(), g.stampU(), g.stampD(), g.stampW(), g.stampH()));
    }
    if (!hidden)
        krl::draw_surface_ext(stamp, x, y, g.stampZ(), g.stampZ(), 0, WHITE, 1);
    EndPreview();
    look.target = g.stampVirtSurf();
    drawnBrush.Drawn(look);
    previewHoldsBrush = !g.debug();
    CopyPreview(area);
}

// The copied stamp at (x, y), w x h on the screen, its corner marks uncut on the screen, then the
// preview copied: see-through while Alt is held (unless it is hidden), shown at all with Alt or
// when the setting asks for it.
void DrawCopied(const PreviewBounds& area, double x, double y, double w, double h)
{
    BeginPreview(area);
    const int bitmap = g.stampBitmapSurf();
    krl::draw_surface_ext(bitmap, x, y, g.stampZ(), g.stampZ(), 0, WHITE, 1);
    EndPreview();
    // Only the stamp's box of the preview holds anything, so only that much is copied to the screen.
    const PreviewBounds shown = area.Within(x, y, krl::surface_get_width(bitmap).Real() * g.stampZ(),
        krl::surface_get_height(bitmap).Real() * g.stampZ());
    const krl::Value corner = krl::asset_get_index(CORNER);
    krl::draw_sprite_ext(corner, 0, x, y, 1, 1, 0, WHITE, 1);
    krl::draw_sprite_ext(corner, 0, x + w, y, -1, 1, 0, WHITE, 1);
    krl::draw_sprite_ext(corner, 0, x, y + h, 1, -1, 0, WHITE, 1);
    krl::draw_sprite_ext(corner, 0, x + w, y + h, -1, -1, 0, WHITE, 1);
    if (Held(qor::key::ALT) && !Held(qor::key::CTRL)) {
        if (g.drawstamppreview())
            krl::draw_set_alpha(0.5);
        CopyPreview(shown);
        krl::draw_set_alpha(1);
    } else if (g.drawstamppreview()) {
        CopyPreview(shown);
    }
}

void DrawCopiedOnNam(int tool)
{
    const bool tile = tool == qor::tool::TILE;
    const double x
        = tile ? g.workspace_x() + qor::tools::SnapToCell(g.nampixelx(), g.viewz(), g.viewx(), false) : g.viewpixelx();
    const double y
        = tile ? g.workspace_y() + qor::tools::SnapToCell(g.nampixely(), g.viewz(), g.viewy(), false) : g.viewpixely();
    if (tile && Held(qor::key::CTRL)) {
        SwapHint();
        return;
    }
    if (!krl::surface_exists(g.stampBitmapSurf()).Truthy())
        return;
    g.set_stampZ(g.viewz());
    DrawCopied(NamArea(), x, y, g.stampCopyW() * g.viewz(), g.stampCopyH() * g.viewz());
}

void DrawCopiedOnChr(int tool)
{
    const bool tile = tool == qor::tool::TILE;
    const bool bitmap = krl::surface_exists(g.stampBitmapSurf()).Truthy();
    double x = g.viewchrpixelx(), y = g.viewchrpixely();
    if (tile && bitmap) {
        x = g.chr_area_x() + qor::tools::SnapToCell(g.chrpixelx(), g.viewchrz(), g.viewchrx(), false);
        y = g.chr_area_y()
            + qor::tools::SnapToCell(g.chrpixely(), g.viewchrz(), g.viewchry(), krl::CallScript(Get8x16CHR).Truthy());
    }
    if (Held(qor::key::CTRL)) {
        if (tile)
            SwapHint();
        return;
    }
    g.set_stampZ(g.viewchrz());
    if (bitmap)
        DrawCopied(ChrArea(), x, y, g.stampCopyW() * g.viewchrz(), g.stampCopyH() * g.viewchrz());
}

}  // namespace

KRL_SCRIPT(DrawMouseCursorLowRes)
{
    krl::draw_set_colour(g.c_brightesttext());
    if (g.contextlayer() != 0)
        return;
    const int tool = g.activetool();
    if (!krl::CallScript(ToolGetModule, tool).Truthy())
        return;
    const int context = g.mousecontext();
    if (tool == qor::tool::PENCIL || tool == qor::tool::LINE || tool == qor::tool::RECTANGLE
        || tool == qor::tool::ELLIPSE) {
        if (context == qor::context::NAMETABLE || context == qor::context::SCREEN || context == qor::context::CHR)
            DrawProcedural(tool, context);
        return;
    }
    if ((tool != qor::tool::SELECT && tool != qor::tool::TILE) || Mouse<"MouseCheckL">() || Mouse<"MouseCheckR">())
        return;
    if (context == qor::context::NAMETABLE)
        DrawCopiedOnNam(tool);
    else if (context == qor::context::CHR)
        DrawCopiedOnChr(tool);
}
