// The 8x16 arrangement surfaces: each page's tiles moved on the GPU into the order of 8x16 sprites
// (qor::chr::Cell8x16) and back, 256 part draws each way. Each conversion sets its own target and
// resets it, so it may run while a tool's target is set. A source surface that was lost is rebuilt
// from the working copy first, so no page is ever drawn from a missing surface.

#include "chr/Chr.h"
#include "chr/kernels/TileOrder.h"
#include "document/Nes.h"
#include "base/Shell.h"

namespace {

constexpr int TILE = qor::nes::TILE_SIZE;

}  // namespace

// (page): the page's 8x16 surface replaced by a new one drawn from its 8x8 surface.
KRL_SCRIPT(Render8x16Chr)
{
    const int page = qor::ChrPageIndex(arg(0));
    if (page < 0)
        return;
    const qor::ChrPageForms& forms = qor::ChrForms(page);
    qor::EnsureChrSurface(page);
    if (qor::SurfaceExists(g.get(forms.arranged)))
        krl::CallScript(SurfaceFree, g.get(forms.arranged));
    g.set(forms.arranged, krl::CallScript(SurfaceCreate, qor::nes::PAGE_SIZE, qor::nes::PAGE_SIZE).Int());
    const int source = g.get(forms.flat);
    krl::surface_set_target(g.get(forms.arranged));
    for (int tile = 0; tile < qor::nes::PAGE_TILES; ++tile) {
        const int cell = qor::chr::Cell8x16(tile);
        krl::draw_surface_part(source, qor::nes::TileColumn(tile) * TILE, qor::nes::TileRow(tile) * TILE, TILE, TILE,
            qor::nes::TileColumn(cell) * TILE, qor::nes::TileRow(cell) * TILE);
    }
    krl::surface_reset_target();
}

// (page): the page's 8x16 surface drawn back into its 8x8 surface (created when missing, never
// cleared: every part is opaque and covers its cell), then the 8x8 surface into the working copy.
KRL_SCRIPT(DeRender8x16Chr)
{
    const int page = qor::ChrPageIndex(arg(0));
    if (page < 0)
        return;
    const qor::ChrPageForms& forms = qor::ChrForms(page);
    if (!qor::SurfaceExists(g.get(forms.arranged))) {
        qor::RefillChrSurface(page);
        krl::CallScript(Render8x16Chr, page);
    }
    if (!qor::SurfaceExists(g.get(forms.flat)))
        g.set(forms.flat, krl::CallScript(SurfaceCreate, qor::nes::PAGE_SIZE, qor::nes::PAGE_SIZE).Int());
    const int source = g.get(forms.arranged);
    krl::surface_set_target(g.get(forms.flat));
    for (int cell = 0; cell < qor::nes::PAGE_TILES; ++cell) {
        const int tile = qor::chr::CellTile8x16(cell);
        krl::draw_surface_part(source, qor::nes::TileColumn(cell) * TILE, qor::nes::TileRow(cell) * TILE, TILE, TILE,
            qor::nes::TileColumn(tile) * TILE, qor::nes::TileRow(tile) * TILE);
    }
    krl::surface_reset_target();
    krl::buffer_get_surface(g.get(forms.copy), g.get(forms.flat), 0);
}

namespace {

// An argument that is absent or undefined reads as 0.
krl::Value CellArgument(const krl::Value& argument)
{
    return krl::is_undefined(argument).Truthy() ? krl::Value(0) : argument;
}

}  // namespace

// (x, y): the 8x8 column of the tile at cell (x, y) of the arrangement.
KRL_SCRIPT(Chr8x16ConvertTileX)
{
    const krl::Value x = CellArgument(arg(0));
    const krl::Value y = CellArgument(arg(1));
    result = krl::Mod(x * 2, 16) + krl::Mod(y, 2);
}

// (x, y): the 8x8 row of the tile at cell (x, y) of the arrangement.
KRL_SCRIPT(Chr8x16ConvertTileY)
{
    const krl::Value x = CellArgument(arg(0));
    const krl::Value y = CellArgument(arg(1));
    const bool rightHalf = krl::Mod(x, 16) >= 8;
    if (krl::Mod(y, 2) == 0)
        result = rightHalf ? y + 1 : y;
    else
        result = rightHalf ? y : y - 1;
}
