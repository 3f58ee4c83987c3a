// Tile addressing in 8x8 and 8x16 order. 8x16 sprites pair the tiles only in the modules that show
// sprites. The scripts that take a tile or code keep the language's arithmetic (a remainder keeps
// fractions, a quotient truncates), as their callers may pass any number; the cell look-ups go
// through the kernels (qor::chr::ViewCellTile).

#include "chr/Chr.h"
#include "chr/kernels/ViewOrder.h"
#include "document/Nes.h"
#include "base/Shell.h"

namespace {

constexpr int COLUMNS = qor::nes::PAGE_COLUMNS;

// The pair of an 8x16 code: the code with its page bit cleared, halved.
krl::Value PairOf(const krl::Value& code) { return (code - krl::Mod(code, 2)) / 2; }

}  // namespace

KRL_SCRIPT(Get8x16CHR) { result = g.spr8x16mode() && krl::CallScript(SprModule).Truthy(); }

// (tile): its column in 8x8 order.
KRL_SCRIPT(Chr8x8GetTileX) { result = krl::Mod(arg(0), COLUMNS); }

// (tile): its row in 8x8 order.
KRL_SCRIPT(Chr8x8GetTileY) { result = krl::Div(arg(0), COLUMNS); }

// (code): the column of the pair in 8x16 order.
KRL_SCRIPT(Chr8x16GetTileX) { result = krl::CallScript(Chr8x8GetTileX, PairOf(arg(0))); }

// (code): the row of the pair's top cell in 8x16 order.
KRL_SCRIPT(Chr8x16GetTileY) { result = krl::CallScript(Chr8x8GetTileY, PairOf(arg(0))) * 2; }

// (column, row): the tile there in 8x8 order.
KRL_SCRIPT(Get8x8Tile) { result = arg(0) + arg(1) * COLUMNS; }

// (cell): the tile cell `cell` shows in 8x16 order.
KRL_SCRIPT(Chr8x16GetTile) { result = g.chr8x16tiles()[arg(0)]; }

// (page, column, row): the 8x16 code of the pair whose top cell is (column, row), on the page.
KRL_SCRIPT(Get8x16Tile) { result = g.chr8x16tiles()[arg(1) + arg(2) * COLUMNS] + krl::Value(arg(0) > 0 ? 1 : 0); }

// (column, row): the tile at a view cell, -1 off the page.
KRL_SCRIPT(GetChrTileFromCoord)
{
    result
        = qor::chr::ViewCellTile(arg(0).Int(), arg(1).Int(), krl::CallScript(Get8x16CHR).Truthy(), g.active_chr() > 0);
}

// ([x, y]): one key per pixel of a page.
KRL_SCRIPT(PosCellChr)
{
    const krl::Value point = arg(0);
    result = point[0] * qor::nes::PAGE_SIZE + point[1];
}
