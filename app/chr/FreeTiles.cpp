// The free and blank tiles of the CHR pages (qor::chr::FindFreeTiles), the first free tile for the
// pencils, and the marks of the free tiles on the CHR view.

#include <array>

#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/Pointer.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"

namespace {

using List = QorController::Handle<krl::kind::Array>;
using Var = QorController::Var;

struct PageLists {
    List free, blank;
};
constexpr std::array<PageLists, 3> PAGE_LISTS = {{{Var::chr0freetiles, Var::chr0emptytiles},
    {Var::chr1freetiles, Var::chr1emptytiles}, {Var::chr2freetiles, Var::chr2emptytiles}}};

bool HasLists(int page) { return page >= 0 && page < static_cast<int>(PAGE_LISTS.size()); }

bool Sprites8x16() { return g.spr8x16mode(); }

}  // namespace

krl::Value qor::FlagTable(const chr::TileFlags& flags)
{
    return TableOf(nes::PAGE_TILES, [&](int tile) { return flags[static_cast<size_t>(tile)]; });
}

qor::chr::TileFlags qor::FlagsOf(const krl::Value& table)
{
    chr::TileFlags flags{};
    for (int tile = 0; tile < std::min(nes::PAGE_TILES, table.ArrayLength()); ++tile)
        flags[static_cast<size_t>(tile)] = table[tile].Truthy() ? 1 : 0;
    return flags;
}

qor::chr::FreeTileSearch qor::FreeTileSearchOf(int page, bool tileByTile)
{
    return {NametableBytes(), BufferSpan(g.buffer_oam_nes()), BufferSpan(ChrWorkingCopy(page)), page,
        nametable::BankPage(g.bgbank()), nametable::BankPage(g.sprbank()), Sprites8x16(), tileByTile};
}

qor::chr::TileFlags qor::StoredFreeTiles(int page) { return FlagsOf(g.get(PAGE_LISTS[page == 0 ? 0 : 1].free)); }

void qor::StoreTileLists(int page, const chr::TileLists& lists)
{
    if (!HasLists(page))
        return;
    g.set(PAGE_LISTS[static_cast<size_t>(page)].free, FlagTable(lists.free));
    g.set(PAGE_LISTS[static_cast<size_t>(page)].blank, FlagTable(lists.blank));
}

// (page, [tile by tile]): replaces the free and blank lists of page 0, 1 or 2.
KRL_SCRIPT(GetFreeCHRTiles)
{
    const int page = arg(0).Int();
    if (HasLists(page))
        qor::StoreTileLists(page, qor::chr::FindFreeTiles(qor::FreeTileSearchOf(page, arg(1).Truthy())));
}

// ([pair search]) -> the first free tile of the page being edited, 256 for none. The pair search
// (8x16 sprites, the flag true or missing) looks at pages 0 and 1 only.
KRL_SCRIPT(GetFreeCHRTile)
{
    const krl::Value flag = arg(0);
    const bool pairs = Sprites8x16() && (krl::is_undefined(flag).Truthy() || flag.Truthy());
    const int page = g.active_chr();
    if (!pairs && page != 0 && page != 1) {
        result = qor::nes::PAGE_TILES;
        return;
    }
    result = qor::chr::FirstFreeTile(qor::StoredFreeTiles(page), pairs);
}

// Rebuilds the lists of the page on show (pages 0 and 1 always) and covers its free tiles with
// translucent cells of the cycling highlight colour, on the CHR view's zoom-2 grid.
KRL_SCRIPT(DrawCHRFreeTiles)
{
    krl::CallScript(GetFreeCHRTiles, 0);
    krl::CallScript(GetFreeCHRTiles, 1);
    const int page = g.active_chr();
    if (page == 2)
        krl::CallScript(GetFreeCHRTiles, 2);
    if (!HasLists(page))
        return;
    const qor::chr::TileFlags free = qor::FlagsOf(g.get(PAGE_LISTS[static_cast<size_t>(page)].free));
    const bool order8x16 = krl::CallScript(Get8x16CHR).Truthy();
    constexpr int CELL = 2 * qor::nes::TILE_SIZE;
    krl::CallScript(CycleColor, 24);
    krl::draw_set_alpha(0.5);
    for (int tile = 0; tile < qor::nes::PAGE_TILES; ++tile) {
        if (free[static_cast<size_t>(tile)] == 0)
            continue;
        const qor::chr::CellOffset cell = qor::chr::FreeTileCell(tile, order8x16);
        const double x = g.middle_area_x() + cell.x;
        const double y = g.workspace_y() + cell.y;
        krl::draw_rectangle(x, y, x + CELL - 1, y + CELL - 1, false);
    }
    krl::draw_set_alpha(1);
}
