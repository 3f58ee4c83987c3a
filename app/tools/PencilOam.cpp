// The pencil on the sprite screen: the stamp drawn with its CPU copy, which is copied into the tiles of the
// grid-aligned 8x8 sprites of the active sub-palette under it, new sprites with free tiles placed
// where the brush paints and none is, blank sprites hidden. Only cells on the screen take part,
// and one page throughout: the sprite page's tiles are read, taken and written.

#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "document/Nes.h"
#include "oam/Oam.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/PageImages.h"
#include "tools/PageTiles.h"
#include "tools/BrushStamps.h"
#include "tools/Pencil.h"
#include "tools/kernels/BrushModel.h"

#include "GameNames.h"

namespace {

using qor::nes::OAM_ENTRIES;
constexpr int NO_TILE = 256;

int FreeSprite()
{
    const krl::Value used = g.usedsprites();
    for (int n = 0; n < OAM_ENTRIES; ++n)
        if (!used[n].Truthy())
            return n;
    return OAM_ENTRIES;
}

// Every pixel value 0: the working copy's grey 0.
bool Blank(const qor::tools::TilePixels& pixels)
{
    for (size_t at = 0; at < pixels.size(); at += 4)
        if (pixels[at] != 0 || pixels[at + 1] != 0 || pixels[at + 2] != 0)
            return false;
    return true;
}

void Remember(int n, int column, int row, int tile, int palette)
{
    krl::Value used = g.usedsprites();
    used.SetAt(n, true);
    g.set_usedsprites(used);
    krl::Value grid = g.spritesgrid();
    krl::Value cells = grid[column];
    cells.SetAt(row, krl::Value::Array({n, tile, palette}));
    grid.SetAt(column, cells);
    g.set_spritesgrid(grid);
    // Counted among the rebuild's own cells (column x 240 + row), so that the next rebuild clears it: a sprite moved,
    // hidden or of another sub-palette by then leaves no entry that would pull it back here.
    krl::Value written = g.spritesgridcells();
    written.SetAt(written.ArrayLength(), column * qor::nes::SCREEN_HEIGHT + row);
    g.set_spritesgridcells(written);
}

}  // namespace

KRL_SCRIPT(DrawPenOnOam)
{
    if (g.spr8x16mode()) {
        krl::CallScript(CreatePopup, qor::object::obj_not8x8mode);
        return;
    }
    krl::CallScript(UpdateUsedSprites);
    if (!g.showfreechrtiles()) {
        krl::CallScript(GetFreeCHRTiles, 0, krl::Value());
        krl::CallScript(GetFreeCHRTiles, 1, krl::Value());
    }
    for (int page = 0; page < 2; ++page)
        if (!krl::surface_exists(page == 1 ? g.chr1surf() : g.chr0surf()).Truthy()) {
            g.set_surfneedsupdate(page, true);
            return;
        }
    const qor::tools::BrushPicture stamp = qor::tools::DrawSpriteStamp(true);
    const int palette = g.activecolindex() / 4;
    if (krl::CallScript(UpdateSpritesGrid, palette, 8).Truthy()) {
        krl::CallScript(CreatePopup, qor::object::obj_misalignedsprite);
        return;
    }
    const int page = g.sprbank() != 0 ? 1 : 0;
    krl::BufferBytes pageBytes(page == 1 ? g.buffer_chr1_rgba() : g.buffer_chr0_rgba());
    krl::BufferBytes oam(g.buffer_oam_nes());
    const int activePage = g.active_chr();
    g.set_active_chr(page);
    const qor::tools::Stamp rect{g.stampL(), g.stampU(), g.stampR(), g.stampD()};
    qor::tools::WrittenRows written;
    for (const qor::tools::Cell& cell :
        qor::tools::Cells(rect, 8, qor::nes::NAMETABLE_COLUMNS, qor::nes::NAMETABLE_ROWS)) {
        const krl::Value found = g.spritesgrid()[cell.column][cell.row];
        int n = OAM_ENTRIES, tile = NO_TILE;
        if (found.ArrayLength() >= 2) {
            n = found[0].Int();
            tile = found[1].Int();
        } else {
            n = FreeSprite();
            if (n < OAM_ENTRIES)
                tile = krl::CallScript(GetFreeCHRTile, krl::Value()).Int();
        }
        if (n >= OAM_ENTRIES || tile >= NO_TILE)
            continue;
        qor::tools::TilePixels pixels = qor::tools::ReadTile(pageBytes, tile);
        const bool changed = qor::tools::CompositeCell(pixels, stamp.pixels, stamp.width, stamp.height, 8 * cell.i, 8 * cell.j + 1);
        const bool placed = found.ArrayLength() < 2;
        // A new sprite the brush leaves blank would be hidden again at once: none is placed.
        if (placed && !changed)
            continue;
        const int at = qor::nes::OAM_ENTRY_BYTES * n;
        oam[at + qor::nes::OAM_Y] = static_cast<uint8_t>(cell.row * 8);
        oam[at + qor::nes::OAM_TILE] = static_cast<uint8_t>(tile);
        oam[at + qor::nes::OAM_ATTRIBUTES] = static_cast<uint8_t>(palette % 4);
        oam[at + qor::nes::OAM_X] = static_cast<uint8_t>(cell.column * 8);
        qor::tools::WriteTile(pageBytes, tile, pixels);
        written.Add(tile);
        Remember(n, cell.column, cell.row, tile, palette);
        if (placed)
            krl::CallScript(GetFreeCHRTiles, page, krl::Value());
        if (Blank(pixels))
            krl::CallScript(DeleteBlankSprites);
    }
    g.set_active_chr(activePage);
    qor::tools::RebuildImagesOfPage(page, written);
    krl::CallScript(DeleteBlankSprites);
    krl::CallScript(ChrChanged, page);
}
