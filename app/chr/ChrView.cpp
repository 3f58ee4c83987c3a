// The CHR view's drawing: the edited page magnified through the palette shader, its status fields,
// the selection frames, and the column of page previews. Draw calls only; the numbers come from the
// kernels.

#include <array>
#include <string>

#include "GameNames.h"
#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "chr/kernels/ChrOverlays.h"
#include "chr/kernels/SurfaceFlags.h"
#include "libraries/Libraries.h"
#include "nametable/Status.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/kernels/Remembered.h"
#include "tools/kernels/ToolTable.h"
#include "ui/kernels/MarkedText.h"

namespace {

constexpr double WHITE = 0xFFFFFF;
constexpr double FADED = 0.1;
constexpr double PREVIEW_SCALE = 0.25;
constexpr double PAGE_PICTURE = 256;
constexpr std::array<const char*, 3> PREVIEW_LABELS = {"CHR 0", "CHR 1", "CHR 2\r\n\t(MMC5)"};

bool Pairs() { return krl::CallScript(Get8x16CHR).Truthy(); }

// What the status line shows: the page, tile and pixel under the mouse, none under a popup.
struct StatusInputs {
    bool popupOpen;
    int page;
    int tile, x, y;
    bool operator==(const StatusInputs&) const = default;
};
std::vector<qor::chr::StatusField> MakeStatus(const StatusInputs& in)
{
    return qor::chr::StatusFields(in.popupOpen, in.page, in.tile, in.x, in.y);
}

// The palette shader on with the drawing colour's sub-palette, in the half the colour lies in.
void SetViewShader()
{
    krl::CallScript(pal_swap_set, g.bothpalsrgba(), qor::chr::ViewSubpalette(g.activecolindex(), g.subpal()));
}

// Page 0-2's surface in the order shown; -1, with its rebuild flags raised, when it is lost.
int PageSurface(int page)
{
    const bool pairs = Pairs();
    const int surface = g.get(pairs ? qor::ChrForms(page).arranged : qor::ChrForms(page).flat);
    if (qor::SurfaceExists(surface))
        return surface;
    const qor::chr::PageFlags flags = *qor::chr::FlagsOfPage(page);
    g.set_surfneedsupdate(flags.flat, true);
    if (pairs)
        g.set_surfneedsupdate(flags.arranged, true);
    return -1;
}

qor::chr::ViewBounds Bounds() { return {g.middle_area_x(), g.middle_area_r(), g.workspace_y(), g.workspace_d()}; }

}  // namespace

KRL_SCRIPT(DrawBigChr) { krl::CallScript(DrawContentChr); }

// (): the view square in the backdrop colour, then the shown part of the edited page over it.
KRL_SCRIPT(DrawContentChr)
{
    if (g.librariestoggle())
        return;
    const double x = g.middle_area_x(), y = g.workspace_y(), side = g.canvaswid(), z = g.viewchrz();
    krl::CallScript(DrawBGColorRect, x, y, x + side - 1, y + side - 1, krl::Value());
    SetViewShader();
    const int surface = PageSurface(qor::chr::ShownPage(g.active_chr()));
    if (surface >= 0) {
        const qor::chr::SourceRect part = qor::chr::ViewSource(qor::ControllerChrView(), side);
        krl::draw_surface_part_ext(surface, part.x, part.y, part.w, part.h, x, y, z, z, WHITE, 1);
    }
    krl::CallScript(pal_swap_reset);
}

// (page, x, y, scale): the whole page at 256 x scale a side over its backdrop.
KRL_SCRIPT(DrawChrViz)
{
    const double x = arg(1).Real(), y = arg(2).Real(), side = PAGE_PICTURE * arg(3).Real();
    krl::CallScript(DrawBGColorRect, x, y, x + side - 1, y + side - 1, krl::Value());
    SetViewShader();
    const int page = qor::ChrPageIndex(arg(0));
    const int surface = page < 0 ? -1 : PageSurface(page);
    if (surface >= 0)
        krl::draw_surface_stretched(surface, x, y, side, side);
    krl::CallScript(pal_swap_reset);
}

// (): the palette panel and the previews: the edited page opaque, the others faded, the labels under
// them not; the library panel in the previews' place while it is shown.
KRL_SCRIPT(ModuleChrDraw)
{
    krl::CallScript(PaletteDraw);
    if (g.librariestoggle()) {
        krl::CallScript(LibraryDraw);
        return;
    }
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_set_halign(1);
    // The palette panel leaves bottom alignment, which would lift each label into its own image,
    // hidden under the edited page and showing through the faded ones; the labels hang below.
    krl::draw_set_valign(0);
    const double size = PAGE_PICTURE * PREVIEW_SCALE;
    const std::array<krl::Value, 3> rectangles = {g.chr_chr0(), g.chr_chr1(), g.chr_chr2()};
    const int pages = g.mmc5mode() ? 3 : 2;
    for (int page = 0; page < pages; ++page) {
        const krl::Value& r = rectangles[static_cast<size_t>(page)];
        const double x1 = r[0].Real(), y1 = r[1].Real(), x2 = r[2].Real() - 1, y2 = r[3].Real() - 1;
        krl::draw_set_colour(WHITE);
        krl::draw_text(x1 + size / 2, y2, PREVIEW_LABELS[static_cast<size_t>(page)]);
        if (g.active_chr() != page)
            krl::draw_set_alpha(FADED);
        krl::CallScript(DrawBGColorRect, x1, y1, x2, y2, krl::Value());
        krl::CallScript(DrawChrViz, page, x1, y1, PREVIEW_SCALE);
        krl::draw_set_alpha(1);
    }
}

// (): the page, tile and pixel under the mouse on the status line; with the Tile tool, the marks
// around the tile.
KRL_SCRIPT(DrawChrStats)
{
    static qor::Remembered<StatusInputs, std::vector<qor::chr::StatusField>> status;
    const std::vector<qor::chr::StatusField>& fields
        = status.Get({g.contextlayer() != 0, g.active_chr(), g.chrtile(), g.chrpixelx(), g.chrpixely()}, MakeStatus);
    if (fields.empty())
        return;
    krl::CallScript(DrawStatInit);
    qor::StatusLine line;
    for (const qor::chr::StatusField& field : fields)
        line.Draw(field.text, field.colour);
    if (g.activetool() != qor::tool::TILE)
        return;
    for (const qor::chr::CornerMark& mark :
        qor::chr::TileCornerMarks(qor::ControllerChrView(), g.chrpixelx(), g.chrpixely(), Pairs()))
        krl::draw_sprite(qor::sprite::spr_tilecorners, mark.frame, mark.x, mark.y);
}

KRL_SCRIPT(DrawChrSelectedTile)
{
    if (qor::chr::SelectionsHidden(g.activetool(), g.temptool()))
        return;
    const krl::Value corners = g.chrtileselection();
    int first = corners[0].Int(), second = corners[1].Int();
    const bool pairs = Pairs();
    if (pairs && first != -1 && second != -1) {
        first = g.chr8x16tilesinverse(first).Int();
        second = g.chr8x16tilesinverse(second).Int();
    }
    const std::optional<qor::chr::Frame> frame
        = qor::chr::TileSelectionFrame(qor::ControllerChrView(), Bounds(), first, second, pairs);
    if (frame)
        krl::CallScript(DrawSelRect, frame->x1, frame->x2, frame->y1, frame->y2);
}

// (): the pixel selection's frame and, while a button is held, its size in page pixels.
KRL_SCRIPT(DrawChrSelectedPixels)
{
    if (qor::chr::SelectionsHidden(g.activetool(), g.temptool()))
        return;
    const krl::Value corners = g.chrpixelselection();
    const bool held = krl::Global<"MouseCheckL">().Truthy() || krl::Global<"MouseCheckR">().Truthy();
    const qor::chr::PixelSelectionMarks marks = qor::chr::PixelSelectionOverlay(qor::ControllerChrView(), Bounds(),
        {corners[0].Real(), corners[1].Real(), corners[2].Real(), corners[3].Real()}, held);
    qor::DrawPixelSelectionMarks(marks);
}

void qor::DrawPixelSelectionMarks(const chr::PixelSelectionMarks& marks)
{
    if (marks.frame)
        krl::CallScript(DrawSelRect, marks.frame->x1, marks.frame->x2, marks.frame->y1, marks.frame->y2);
    if (!marks.label)
        return;
    krl::draw_set_font(krl::Global<"segafontcontour">());
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_set_halign(0);
    krl::draw_set_valign(marks.label->topAligned ? 0 : 2);
    krl::draw_text(marks.label->x, marks.label->y, marks.label->text);
}

// (): in key assignment, each mapped character on its cell, a notice when none is, and the frame
// of the tile being assigned.
KRL_SCRIPT(DrawChrMapping)
{
    if (!qor::chr::TblOverlayShown(g.tblmapmode(), g.activetool(), g.temptool()))
        return;
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_set_halign(0);
    krl::draw_set_valign(0);
    const bool pairs = Pairs();
    const int tile = g.tbltile();
    const int cell = tile == -1 ? -1 : pairs ? g.chr8x16tilesinverse(tile).Int() : tile;
    const qor::chr::TblOverlay overlay
        = qor::chr::TblMapping(qor::ControllerChrView(), Bounds(), qor::ui::FromUtf8(g.tblchrs()), cell, pairs);
    for (const qor::chr::TblLabel& label : overlay.labels)
        krl::draw_text(label.x, label.y, label.text);
    krl::draw_set_halign(1);
    if (overlay.nothingMapped) {
        krl::draw_text(g.chr_area_x() + g.chr_area_w() / 2, g.chr_area_y() + g.chr_area_h() / 2,
            "No characters are mapped!\r\n\t\tPlease map some characters here");
    }
    if (overlay.frame)
        krl::CallScript(DrawSelRect, overlay.frame->x1, overlay.frame->x2, overlay.frame->y1, overlay.frame->y2);
}

// The view, its status and overlays; the free tiles only while they are asked for.
KRL_EVENT(obj_chr, Draw_0)
{
    krl::With(qor::object::g, [] {
        krl::CallScript(DrawBigChr);
        krl::CallScript(DrawChrStats);
        krl::CallScript(DrawChrSelectedTile);
        krl::CallScript(DrawChrSelectedPixels);
        krl::CallScript(DrawChrMapping);
        if (g.showfreechrtiles())
            krl::CallScript(DrawCHRFreeTiles);
    });
}
