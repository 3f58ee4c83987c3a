// The selection copied into the stamp (qor::tools::CopyRect): its pixels as the source canvas holds
// them, its rectangle, the attributes of the nametable cells under it; optionally handed to the system
// clipboard as a coloured picture, and optionally cut.

#include <string>

#include "GameNames.h"
#include "chr/Chr.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/DrawTargets.h"
#include "tools/ClipboardExport.h"
#include "document/Tools.h"
#include "tools/kernels/StampModel.h"
#include "tools/kernels/ToolTable.h"

KRL_DECLARE_SCRIPT(NamDeleteTiles);
KRL_DECLARE_SCRIPT(NamDeletePixels);

namespace {

using namespace qor::tools;

constexpr const char* TEMPORARY_FILE = "_qor_tempclipboarddata.png";
constexpr int FOUR_NAMETABLES_WIDTH = 2 * qor::nes::SCREEN_WIDTH;
constexpr int FOUR_NAMETABLES_HEIGHT = 2 * qor::nes::SCREEN_HEIGHT;

int At(const krl::Value& value) { return value.Int(); }

CopySelections CurrentSelections()
{
    CopySelections s;
    s.context = g.lastcontextselection();
    s.tool = g.activetool();
    s.chrTiles = {At(g.chrtileselection(0)), At(g.chrtileselection(1))};
    for (int i = 0; i < 4; ++i) {
        s.chrPixels[static_cast<size_t>(i)] = At(g.chrpixelselection(i));
        s.namTiles[static_cast<size_t>(i)] = At(g.namtileselection(i));
        s.namPixels[static_cast<size_t>(i)] = At(g.nampixelselection(i));
    }
    s.chrBounds = {g.chrsell(), g.chrselu(), g.chrselr(), g.chrseld()};
    s.namBounds = {g.namsell(), g.namselu(), g.namselr(), g.namseld()};
    return s;
}

// Where the active nametable starts on the four-nametable picture.
PagePoint NametableOrigin()
{
    const int nametable = g.active_nam();
    return {(nametable & 1) * qor::nes::SCREEN_WIDTH, (nametable / 2) * qor::nes::SCREEN_HEIGHT};
}

// The picture a copy reads, with its origin: the CHR page as shown, or the active nametable.
struct Source {
    int surface;
    PagePoint origin;
};
Source SourceOf(const CopyArea& area)
{
    if (area.nametable)
        return {g.fournamssurf(), NametableOrigin()};
    const bool page0 = g.active_chr() == 0;
    if (krl::CallScript(Get8x16CHR).Truthy())
        return {page0 ? g.chr08x16surf() : g.chr18x16surf(), {0, 0}};
    return {page0 ? g.chr0surf() : g.chr1surf(), {0, 0}};
}

void Record(const CopyArea& area)
{
    g.set_stampCopyGraphicL(area.rect.left);
    g.set_stampCopyGraphicU(area.rect.up);
    g.set_stampCopyGraphicR(area.rect.right);
    g.set_stampCopyGraphicD(area.rect.down);
    g.set_stampCopyW(area.width);
    g.set_stampCopyH(area.height);
    if (area.pixels)
        g.set_stamptiles(krl::Value::Array());
}

// A picture not made yet (before the views' first draw) leaves the stamp clear.
void DrawSourcePart(int surface, const CopyArea& area, PagePoint origin)
{
    if (!krl::surface_exists(surface).Truthy())
        return;
    krl::draw_surface_part(surface, area.rect.left + origin.x, area.rect.up + origin.y, area.width, area.height, 0, 0);
}

void CopyPixels(const CopyArea& area)
{
    if (krl::surface_exists(g.stampBitmapSurf()).Truthy())
        krl::surface_resize(g.stampBitmapSurf(), area.width, area.height);
    else
        g.set_stampBitmapSurf(krl::CallScript(SurfaceCreate, area.width, area.height).Int());
    krl::surface_set_target(g.stampBitmapSurf());
    krl::draw_clear_alpha(0, 0);
    krl::draw_set_colour(g.truecolor());
    const Source source = SourceOf(area);
    DrawSourcePart(source.surface, area, source.origin);
    krl::surface_reset_target();
}

// One value per cell the copy touches, from the list's start; older entries past them stay.
void CopyAttributes(const CopyArea& area)
{
    krl::Value list = g.namattrselection();
    if (!krl::is_array(list).Truthy())
        list = krl::Value::Array();
    int i = 0;
    for (const PagePoint& cell : AttrCells(area.rect))
        list.SetAt(i++, krl::CallScript(NamGetAttr, g.active_nam(), cell.x, cell.y));
    g.set_namattrselection(list);
}

// The copied area in the colours it shows: the CHR page in the active sub-palette, the nametable in
// each cell's own.
int ColouredPicture(const CopyArea& area)
{
    const int width = area.width, height = area.height;
    const int picture = krl::CallScript(SurfaceCreate, width, height).Int();
    if (!area.nametable) {
        krl::surface_set_target(picture);
        krl::draw_clear_alpha(0, 1);
        krl::CallScript(DrawBGColorRect, 0, 0, width, height);
        krl::CallScript(pal_swap_set, g.bothpalsrgba(), qor::nes::SubpaletteOf(g.activecolindex()));
        krl::draw_surface(g.stampBitmapSurf(), 0, 0);
        krl::CallScript(pal_swap_reset);
        krl::surface_reset_target();
        return picture;
    }
    const int full = krl::CallScript(SurfaceCreate, FOUR_NAMETABLES_WIDTH, FOUR_NAMETABLES_HEIGHT).Int();
    krl::surface_set_target(full);
    krl::draw_clear_alpha(0, 1);
    krl::CallScript(pal_swap_set_nam, g.bothpalsrgba());
    krl::draw_surface(g.fournamssurf(), 0, 0);
    krl::CallScript(pal_swap_reset_nam);
    krl::surface_reset_target();
    krl::surface_set_target(picture);
    DrawSourcePart(full, area, NametableOrigin());
    krl::surface_reset_target();
    krl::CallScript(SurfaceFree, full);
    return picture;
}

// The picture handed to a new clipboard instance, which exports it in its next draw.
void HandOver(const CopyArea& area)
{
    const std::string path = krl::SaveArea() + TEMPORARY_FILE;
    krl::CallScript(log, path);
    if (krl::file_exists(path).Truthy())
        krl::CallScript(FileDelete, path);
    ClipboardExport instance(krl::instance_create_depth(0, 0, 0, qor::object::obj_clipboard));
    instance.set_filename(path);
    instance.set_mysurf(ColouredPicture(area));
    instance.set_initialized(true);
}

}  // namespace

// (cut, toclipboard): both false when missing or undefined. Nothing happens without a selection of
// the kind the active tool makes on the view of the last selection.
KRL_SCRIPT(StampCopy)
{
    const std::optional<CopyArea> area = CopyRect(CurrentSelections());
    if (!area)
        return;
    Record(*area);
    CopyPixels(*area);
    if (area->nametable)
        CopyAttributes(*area);
    if (arg(1).Truthy())
        HandOver(*area);
    if (arg(0).Truthy())
        krl::CallScript(StampCut);
}

// (toclipboard): a copy, then a cut.
KRL_SCRIPT(StampCopyCut) { krl::CallScript(StampCopy, true, arg(0).Truthy()); }

// (): clears what the copy before it took, in the view it took it from: a nametable tile copy becomes
// the empty tile, anything else pixel value 0. The deletions act on the view the pointer works on, so
// that view is the copy's for the call; each takes the undo snapshot after its change.
KRL_SCRIPT(StampCut)
{
    const bool nametable = g.lastcontextselection() == qor::context::NAMETABLE;
    const bool tiles = g.activetool() == qor::tool::TILE;
    const int pointerView = g.drawwhere();
    g.set_drawwhere(nametable ? qor::drawn::NAMETABLE : qor::drawn::CHR);
    if (!(nametable && tiles && krl::CallScript(NamDeleteTiles).Truthy()))
        krl::CallScript(NamDeletePixels);
    g.set_drawwhere(pointerView);
}
