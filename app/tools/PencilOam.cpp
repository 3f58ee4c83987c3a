// The pencil on the sprite screen: the stamp drawn with its CPU copy, which is copied into the tiles of the
// grid-aligned 8x8 sprites of the active sub-palette under it, new sprites with free tiles placed
// where the brush paints and none is, blank sprites hidden (qor::tools::PaintSpriteCells). Only cells
// on the screen take part, and one page throughout: the sprite page's tiles are read, taken and written.

#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "document/Nes.h"
#include "oam/Oam.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"
#include "tools/PageImages.h"
#include "tools/BrushStamps.h"
#include "tools/Pencil.h"
#include "tools/kernels/BrushModel.h"
#include "tools/kernels/PencilCells.h"

#include "GameNames.h"

namespace {

using qor::nes::OAM_ENTRIES;
using qor::tools::Cell;

std::array<bool, OAM_ENTRIES> UsedSprites()
{
    const krl::Value used = g.usedsprites();
    std::array<bool, OAM_ENTRIES> entries{};
    for (int n = 0; n < OAM_ENTRIES; ++n)
        entries[static_cast<size_t>(n)] = used[n].Truthy();
    return entries;
}

// The grid's sprite in each cell ([entry, tile, attributes] where there is one).
std::vector<std::optional<qor::tools::GridSprite>> GridSprites(const std::vector<Cell>& cells)
{
    const krl::Value grid = g.spritesgrid();
    std::vector<std::optional<qor::tools::GridSprite>> sprites;
    for (const Cell& cell : cells) {
        const krl::Value found = grid[cell.column][cell.row];
        sprites.push_back(found.ArrayLength() >= 2
                ? std::optional<qor::tools::GridSprite>({found[0].Int(), found[1].Int()})
                : std::nullopt);
    }
    return sprites;
}

qor::tools::SpriteCanvas SpriteCanvasOf(int page, int palette, const std::vector<Cell>& cells)
{
    return {qor::WritableBufferSpan(g.buffer_oam_nes()),
        {qor::WritableBufferSpan(qor::ChrWorkingCopy(0)), qor::WritableBufferSpan(qor::ChrWorkingCopy(1))}, page,
        g.sprbank() != 0, {qor::StoredFreeTiles(page), qor::FreeTileSearchOf(page, false)}, UsedSprites(),
        qor::SelectedSprites(), GridSprites(cells), palette};
}

void Remember(const qor::tools::PaintedSprite& sprite, int palette)
{
    krl::Value grid = g.spritesgrid();
    krl::Value cells = grid[sprite.column];
    cells.SetAt(sprite.row, krl::Value::Array({sprite.entry, sprite.tile, palette}));
    grid.SetAt(sprite.column, cells);
    g.set_spritesgrid(grid);
    // Counted among the rebuild's own cells (column x 240 + row), so that the next rebuild clears it: a sprite moved,
    // hidden or of another sub-palette by then leaves no entry that would pull it back here.
    krl::Value written = g.spritesgridcells();
    written.SetAt(written.ArrayLength(), sprite.column * qor::nes::SCREEN_HEIGHT + sprite.row);
    g.set_spritesgridcells(written);
}

void StoreSprites(int page, const qor::tools::SpriteCanvas& canvas, const qor::tools::SpriteWrites& writes)
{
    if (writes.page.lists)
        qor::StoreTileLists(page, *writes.page.lists);
    for (const qor::tools::PaintedSprite& sprite : writes.painted)
        Remember(sprite, canvas.palette);
    g.set_usedsprites(qor::RefilledTable(
        g.usedsprites(), OAM_ENTRIES, [&](int n) { return canvas.used[static_cast<size_t>(n)]; }));
    if (writes.selectionChanged)
        g.set_selectedsprites(qor::TableOf(canvas.selection));
}

// 8x8 sprites, the used entries and free tiles up to date, both pages' surfaces there.
bool SpritesReady()
{
    if (g.spr8x16mode()) {
        krl::CallScript(CreatePopup, qor::object::obj_not8x8mode);
        return false;
    }
    krl::CallScript(UpdateUsedSprites);
    if (!g.showfreechrtiles()) {
        krl::CallScript(GetFreeCHRTiles, 0, krl::Value());
        krl::CallScript(GetFreeCHRTiles, 1, krl::Value());
    }
    return qor::tools::PageSurfaceReady(0) && qor::tools::PageSurfaceReady(1);
}

}  // namespace

KRL_SCRIPT(DrawPenOnOam)
{
    if (!SpritesReady())
        return;
    const qor::tools::BrushPicture stamp = qor::tools::DrawSpriteStamp(true);
    const int palette = qor::nes::SubpaletteOf(g.activecolindex());
    if (krl::CallScript(UpdateSpritesGrid, palette, 8).Truthy()) {
        krl::CallScript(CreatePopup, qor::object::obj_misalignedsprite);
        return;
    }
    const int page = g.sprbank() != 0 ? 1 : 0;
    const std::vector<Cell> cells = qor::tools::Cells(qor::tools::Stamp{g.stampL(), g.stampU(), g.stampR(), g.stampD()},
        8, qor::nes::NAMETABLE_COLUMNS, qor::nes::NAMETABLE_ROWS);
    qor::tools::SpriteCanvas canvas = SpriteCanvasOf(page, palette, cells);
    const qor::tools::SpriteWrites writes = qor::tools::PaintSpriteCells(canvas, cells, stamp);
    StoreSprites(page, canvas, writes);
    qor::tools::RebuildImagesOfPage(page, writes.page.written);
    krl::CallScript(DeleteBlankSprites);
    krl::CallScript(ChrChanged, page);
}
