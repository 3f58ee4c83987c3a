// The tiles the nametables and the visible sprites use (qor::chr's TileUsage), for the clean-ups.

#include "chr/kernels/TileUsage.h"
#include "chr/TileAnalysis.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"

// The active nametable's tiles, or all four nametables' with cleanproj; pairs with clean8x16.
KRL_SCRIPT(GetUsedBgTiles)
{
    result = qor::FlagTable(
        qor::chr::BackgroundUsage(qor::NametableBytes(), g.active_nam(), g.cleanproj(), g.clean8x16()));
}

// (page): the visible sprites' tiles; with clean8x16 the pairs of that page (0 or 1).
KRL_SCRIPT(GetUsedSprTiles)
{
    const krl::Value page = arg(0);
    const int of = krl::is_undefined(page).Truthy() ? -1 : page.Int();
    result = qor::FlagTable(qor::chr::SpriteUsage(qor::BufferSpan(g.buffer_oam_nes()), g.clean8x16(), of));
}

// The visible sprites' raw tile bytes.
KRL_SCRIPT(GetUsedSprIDs) { result = qor::FlagTable(qor::chr::SpriteTileBytes(qor::BufferSpan(g.buffer_oam_nes()))); }
