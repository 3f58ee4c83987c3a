// The stamp pasted back into the document: tile ids and attributes into the active nametable with
// the tile tool, else its pixels into the CHR tiles, on the page directly or through the tiles the
// nametable's cells show. The blocks are GPU draws onto the page's surface, read back once.

#include "chr/Chr.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/SurfaceNumbers.h"
#include "document/Tools.h"
#include "tools/kernels/StampModel.h"
#include "tools/kernels/ToolTable.h"

namespace {

using namespace qor::tools;

constexpr int TILE = qor::nes::TILE_SIZE;
constexpr int WHITE = 16777215;

bool Pairs() { return krl::CallScript(Get8x16CHR).Truthy(); }

PagePoint PairOrigin(int tile)
{
    return {TILE * krl::CallScript(Chr8x16GetTileX, tile).Int(), TILE * krl::CallScript(Chr8x16GetTileY, tile).Int()};
}

PagePoint TileOriginShown(int tile)
{
    if (Pairs())
        return PairOrigin(tile);
    return {TILE * (tile % qor::nes::PAGE_COLUMNS), TILE * (tile / qor::nes::PAGE_COLUMNS)};
}

PagePoint PointedTileShown(PagePoint pixel)
{
    if (Pairs())
        return PairOrigin(krl::CallScript(GetChrTileFromCoord, pixel.x / TILE, pixel.y / TILE).Int());
    return {TILE * (pixel.x / TILE), TILE * (pixel.y / TILE)};
}

bool TileTool() { return g.activetool() == qor::tool::TILE; }

PasteSource CurrentSource(bool atSelection)
{
    PasteSource s;
    s.atSelection = atSelection;
    s.drawwhere = g.drawwhere();
    s.tileTool = TileTool();
    s.namPixel = {g.nampixelx(), g.nampixely()};
    s.chrPixel = {g.chrpixelx(), g.chrpixely()};
    s.chrPixelSelection = {g.chrpixelselection(0).Int(), g.chrpixelselection(1).Int()};
    s.chrTileSelection = {g.chrtileselection(0).Int(), g.chrtileselection(1).Int()};
    return s;
}

int CopyWidth() { return g.stampCopyW(); }
int CopyHeight() { return g.stampCopyH(); }

// The paste point on its canvas with the super-tiling grid; a negative point is logged and clipped.
std::optional<PastePlace> PlaceOfPaste(bool atSelection)
{
    PastePlace place = RawPastePoint(CurrentSource(atSelection), TileOriginShown, PointedTileShown);
    if (place.target == PasteTarget::None)
        return std::nullopt;
    if (g.supertiling()) {
        const GridSnap grid{{krl::ToInt(g.lastmousepressedx()), krl::ToInt(g.lastmousepressedy())},
            CopyWidth(), CopyHeight(), TileTool(), Pairs()};
        place.point = SnapToGrid(place.point, grid);
        if (place.point.x < 0 || place.point.y < 0)
            krl::CallScript(log, "oopsies");
    }
    return place;
}

std::vector<int> Numbers(const krl::Value& list)
{
    std::vector<int> numbers;
    if (!krl::is_array(list).Truthy())
        return numbers;
    for (int i = 0; i < list.ArrayLength(); ++i)
        numbers.push_back(list[i].Int());
    return numbers;
}

// The copied tile ids and attributes written row by row over the source selection's size.
void PasteTiles(PagePoint point)
{
    const std::vector<int> tiles = Numbers(g.stamptiles()), attrs = Numbers(g.namattrselection());
    if (tiles.empty())
        return;
    const bool fromChr = g.lastcontextselection() == qor::context::CHR;
    TilePasteSource source{krl::Value(fromChr ? g.chrselw() : g.namselw()).Int(),
        krl::Value(fromChr ? g.chrselh() : g.namselh()).Int(), {point.x / TILE, point.y / TILE}, tiles, attrs,
        g.drawpixeltoggle(), g.drawattrtoggle(), fromChr, qor::nes::SubpaletteInHalf(g.activecolindex())};
    const TilePaste plan = TilePastePlan(source);
    for (const TileWrite& write : plan.tiles)
        krl::CallScript(NamSetTile, write.column, write.row, write.tile);
    for (const AttrWrite& write : plan.attrs)
        krl::CallScript(NamSetAttr, g.active_nam(), write.cell, write.palette);
    g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
    g.set_namschanged(true);
}

std::span<const uint8_t> ActiveNametable()
{
    const std::span<const uint8_t> all = qor::NametableBytes();
    const int nametable = g.active_nam();
    const size_t start = static_cast<size_t>(nametable) * qor::nes::NAMETABLE_BYTES;
    if (nametable < 0 || start + qor::nes::NAMETABLE_BYTES > all.size())
        return {};
    return all.subspan(start, qor::nes::NAMETABLE_BYTES);
}

// The scratch surface at the extent's size, cleared and made the target.
void TargetScratch(const PasteExtent& extent)
{
    if (krl::surface_exists(g.stampCopyTempSurf()).Truthy())
        krl::surface_resize(g.stampCopyTempSurf(), extent.ew, extent.eh);
    else
        g.set_stampCopyTempSurf(krl::CallScript(SurfaceCreate, extent.ew, extent.eh).Int());
    krl::surface_set_target(g.stampCopyTempSurf());
    krl::draw_clear_alpha(0, 0);
}

// The scratch surface's 8x8 blocks drawn onto the CHR page's surface (the toggles apply through the
// nametable only), then the page read back once.
void WriteBlocks(const PasteExtent& extent, bool throughNametable)
{
    krl::CallScript(ChrChanged, krl::CallScript(SetCHRSurf));
    const int sub = qor::nes::SubpaletteOf(g.activecolindex());
    for (const PasteBlock& block : PixelPasteCells(extent, throughNametable, ActiveNametable())) {
        if (!throughNametable || g.drawpixeltoggle())
            krl::draw_surface_part(g.stampCopyTempSurf(), block.fromX, block.fromY, TILE, TILE, block.toX, block.toY);
        if (throughNametable && g.drawattrtoggle())
            krl::CallScript(NamSetAttr, g.active_nam(), block.cell, sub);
    }
    krl::surface_reset_target();
}

void Finish()
{
    krl::CallScript(ChrSurfToBuffer);
    krl::CallScript(SurfUpdateAll);
}

bool Given(const krl::Value& argument, bool missing)
{
    return krl::is_undefined(argument).Truthy() ? missing : argument.Truthy();
}

}  // namespace

// (atSelection, importClipboard, fitImport): true, false, false when missing or undefined. Nothing
// happens without a clipboard picture when importing, else without a stamp, or a canvas to paste on.
KRL_SCRIPT(StampPaste)
{
    const bool atSelection = Given(arg(0), true), importing = Given(arg(1), false);
    // The import makes its own stamp, so it needs no earlier copy.
    if (!importing && (CopyWidth() == 0 || CopyHeight() == 0))
        return;
    PasteExtent extent;
    bool throughNametable = false;
    PagePoint point;
    if (importing) {
        if (!krl::CallExtension<"clipboard_has_imgdata">().Truthy())
            return;
        // Nothing fetched: the stamp held before is no import, so nothing is pasted.
        const krl::Value fetched = krl::CallScript(StampPasteExternal, true, Given(arg(2), false));
        if (!krl::is_array(fetched).Truthy())
            return;
        extent = PasteExtentOf({fetched[2].Int(), fetched[3].Int()}, fetched[0].Int(), fetched[1].Int(), false);
    } else {
        const std::optional<PastePlace> place = PlaceOfPaste(atSelection);
        if (!place)
            return;
        point = place->point;
        throughNametable = place->target == PasteTarget::Nametable;
        extent = PasteExtentOf(point, CopyWidth(), CopyHeight(), true);
    }
    if (!krl::surface_exists(g.stampBitmapSurf()).Truthy())
        return;
    const int context = g.lastcontextselection();
    if (throughNametable && TileTool() && (context == qor::context::CHR || context == qor::context::NAMETABLE)) {
        if (Numbers(g.stamptiles()).empty())
            return;
        PasteTiles(point);
        Finish();
        return;
    }
    if (extent.ew <= 0 || extent.eh <= 0)
        return;
    TargetScratch(extent);
    krl::draw_surface(g.stampBitmapSurf(), extent.ox, extent.oy);
    krl::surface_reset_target();
    WriteBlocks(extent, throughNametable);
    Finish();
}

// (x, y, srcLeft, srcTop, srcWidth, srcHeight, offX, offY, xscale, yscale, angle): one rectangle of
// the stamp, mirrored or turned, drawn at (x, y) + (offX, offY) on the canvas the pointer works on.
KRL_SCRIPT(StampPastePart)
{
    const int where = g.drawwhere();
    if (where != qor::drawn::NAMETABLE && where != qor::drawn::CHR)
        return;
    if (!krl::surface_exists(g.stampBitmapSurf()).Truthy())
        return;
    const PasteExtent extent = PasteExtentOf({arg(0).Int(), arg(1).Int()}, CopyWidth(), CopyHeight(), true);
    if (extent.ew <= 0 || extent.eh <= 0)
        return;
    TargetScratch(extent);
    const PagePoint to = PartDestination(
        {extent.ox + arg(6).Int(), extent.oy + arg(7).Int()}, arg(4).Int(), arg(5).Int(), arg(8).Real(), arg(9).Real());
    krl::draw_surface_general(g.stampBitmapSurf(), arg(2), arg(3), arg(4), arg(5), to.x, to.y, arg(8), arg(9), arg(10),
        WHITE, WHITE, WHITE, WHITE, 1);
    krl::surface_reset_target();
    WriteBlocks(extent, where == qor::drawn::NAMETABLE);
    Finish();
}
