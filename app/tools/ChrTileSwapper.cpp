// The CHR tile drag: the block picked up on the CHR view follows the mouse and, released over the
// view, trades places with the tiles it lands on (qor::tools::ChrSwapPlan); the nametables and the
// sprites are remapped so that screens keep their look. A release off the page cancels.

#include <cmath>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "chr/kernels/Arrangement.h"
#include "chr/kernels/PageConvert.h"
#include "base/Commands.h"
#include "base/Selections.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/DragImage.h"
#include "document/Tools.h"
#include "tools/kernels/SwapperModel.h"

namespace {

// Creation lists the tiles to drag and cuts their picture into a sprite, each step passes the
// movement to StepDrag with Drop as its callback, and drawing shows the sprite or its outline. The
// create event leaves the tile list in chrtilestoswapA, and Drop reads it back together with the
// selection's bounds, so these globals have to keep their values while the drag lasts. Drop makes
// one swap plan and applies it to the page's pixels, the nametables and the sprites, which keeps
// the three in agreement.
#define QOR_CHR_TILE_SWAPPER_VARIABLES(X) X(x, Real) X(y, Real) X(offx, Real) X(offy, Real) X(spr, Int)
KRL_INSTANCE(ChrTileSwapper, QOR_CHR_TILE_SWAPPER_VARIABLES)

constexpr int T = qor::nes::TILE_SIZE;
// The modules whose drag image shows in a sprite sub-palette.
constexpr int SPRITE_MODULES[] = {2, 7, 8, 9};

bool Pairs() { return krl::CallScript(Get8x16CHR).Truthy(); }

std::vector<int> Ints(const krl::Value& array)
{
    std::vector<int> ints;
    for (int at = 0; at < array.ArrayLength(); ++at)
        ints.push_back(array[at].Int());
    return ints;
}

qor::tools::DragArea ChrArea() { return {g.chr_area_x(), g.chr_area_y(), g.chr_area_w(), g.chr_area_h()}; }

// The surface the view shows the active page from.
krl::Value PageSurface(int page)
{
    krl::CallScript(SurfacesUpdater);
    const qor::ChrPageForms& forms = qor::ChrForms(page);
    return g.get(Pairs() ? forms.arranged : forms.flat);
}

// Each nametable is remapped on its own, and only its tile bytes are passed on, so the bytes that
// follow them keep their values.
void RemapNametables(const qor::tools::ChrSwap& swap, bool pairs)
{
    const std::span<uint8_t> all = qor::NametableBytes();
    for (int n = 0; n < qor::nes::NAMETABLES; ++n) {
        // Stops at the first table the buffer does not hold whole, since a subspan past the end is
        // undefined. With room for two tables, 0 and 1 are remapped and the rest skipped.
        if (all.size() < static_cast<size_t>((n + 1) * qor::nes::NAMETABLE_BYTES))
            return;
        const std::span<uint8_t> tiles = all.subspan(
            static_cast<size_t>(n * qor::nes::NAMETABLE_BYTES), static_cast<size_t>(qor::nes::NAMETABLE_TILES));
        if (pairs)
            qor::tools::RemapPairTiles(tiles, swap.from, swap.to);
        else
            qor::tools::RemapFirstMatch(tiles, swap.from, swap.to);
    }
}

// A sprite takes four bytes with its tile number at offset 1, so 256 bytes give 64 tiles. They are
// packed into a list for the remap and then written back in the same order: entry 2 returns to
// byte 9.
void RemapSprites(const qor::tools::ChrSwap& swap)
{
    const std::span<uint8_t> oam = krl::bytes(g.buffer_oam_nes()).Span(0, 256);
    if (oam.empty())
        return;
    std::vector<uint8_t> tiles;
    for (size_t s = 1; s < oam.size(); s += 4)
        tiles.push_back(oam[s]);
    qor::tools::RemapFirstMatch(tiles, swap.from, swap.to);
    for (size_t k = 0; k < tiles.size(); ++k)
        oam[k * 4 + 1] = tiles[k];
}

// The drop, as the controller. In 8x16 order a nametable byte names an 8x8 tile, so both tiles of a
// moved pair follow it; the sprites' own bit 0 names their page, so they follow while the edited
// page is one of the two sprite pages.
void Drop()
{
    const int tile = g.chrtile();
    const int page = qor::ChrPageIndex(g.active_chr());
    // The span refers to the page's working bytes in place, so writing through it edits the page
    // itself. Without an active page it is empty, and the check below leaves before anything has
    // changed.
    const std::span<uint8_t> copy = page < 0
        ? std::span<uint8_t>()
        : krl::bytes(g.get(qor::ChrForms(page).copy)).Span(0, qor::chr::WORKING_PAGE_BYTES);
    if (tile < 0 || tile >= qor::nes::PAGE_TILES || copy.empty())
        return;
    const bool pairs = Pairs();
    const qor::tools::ChrCell anchor = pairs
        ? qor::tools::ChrCell{krl::CallScript(Chr8x16GetTileX, tile).Int(),
            krl::CallScript(Chr8x16GetTileY, tile).Int()}
        : qor::tools::ChrCell{krl::CallScript(Chr8x8GetTileX, tile).Int(), krl::CallScript(Chr8x8GetTileY, tile).Int()};
    const qor::tools::ChrCell source{g.chrsell(), g.chrselu()};
    const qor::tools::ChrCell size{g.chrselw(), g.chrselh()};
    // The plan takes the dragged tiles from chrtilestoswapA, so it has to be made before that list
    // is overwritten with the plan's own.
    const qor::tools::ChrSwap swap
        = qor::tools::ChrSwapPlan(Ints(g.chrtilestoswapA()), anchor, size, {pairs, page > 0});
    g.set_chrtilestoswapA(qor::TableOf(swap.a));
    g.set_chrtilestoswapB(qor::TableOf(swap.b));

    // The swap is worked out on a separate image in the order the view shows, because the source
    // and anchor cells are view positions. In 8x16 order the result is turned back into the page's
    // stored order as it is written.
    std::vector<uint8_t> view(copy.begin(), copy.end());
    if (pairs)
        qor::chr::Arrange8x16Image(copy, view);
    const std::vector<uint8_t> after = qor::tools::ChrSwapPixels(view, source, size, anchor, swap, pairs);
    if (pairs)
        qor::chr::Unarrange8x16Image(after, copy);
    else
        std::copy(after.begin(), after.end(), copy.begin());

    // Background screens draw from one bank, so a swap on another page must leave their tile
    // numbers alone.
    if (g.active_chr() == g.bgbank())
        RemapNametables(swap, pairs);
    // In 8x8 mode all sprites share one bank, so they are remapped only when it is the edited one.
    if (pairs ? (page == 0 || page == 1) : g.active_chr() == g.sprbank())
        RemapSprites(swap);

    // The plan's selection is stored before the selection scripts run, so they no longer see the
    // one the drag began with.
    g.set_chrtileselection(qor::TableOf(std::vector<int>{swap.selection[0], swap.selection[1]}));
    krl::CallScript(GetAllSelectedChrTiles);
    krl::CallScript(SelectionChangedTrue);
    krl::CallScript(ChrChanged, g.active_chr());
    g.set_lastcontextselection(qor::context::CHR);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
}

}  // namespace

KRL_EVENT(obj_tileswapper, Create_0)
{
    ChrTileSwapper self(krl::Self());
    // The press's offset inside its tile: with 8-pixel tiles, page pixel 21 gives 5.
    self.set_offx(std::fmod(g.chrpixelx(), T));
    self.set_offy(std::fmod(g.chrpixely(), T));
    const double left = g.chrsell() * T, up = g.chrselu() * T, right = g.chrselr() * T, down = g.chrseld() * T;
    const double px = g.chrpixelx(), py = g.chrpixely();
    std::vector<int> dragged;
    const krl::Value first = g.chrtileselection(0), second = g.chrtileselection(1);
    // The whole selection is dragged only if its two tiles are set and differ and the press lies
    // within its bounds, edges included. Otherwise the pressed tile becomes the selection and is
    // dragged alone.
    if (first != -1 && second != -1 && first != second && left <= px && px <= right && up <= py && py <= down) {
        // In 8x16 order every second row is listed, one entry for a pair: a selection 3 wide and 4
        // high gives 6 entries instead of 12.
        const int step = Pairs() ? 2 : 1;
        for (int r = 0; r < g.chrselh(); r += step)
            for (int c = 0; c < g.chrselw(); ++c)
                dragged.push_back(krl::CallScript(GetChrTileFromCoord, g.chrsell() + c, g.chrselu() + r).Int());
    } else {
        krl::CallScript(DestroySelections, false, false, true);
        const int tile = g.chrtile();
        g.set_chrtileselection(qor::TableOf(std::vector<int>{tile, tile}));
        krl::CallScript(GetAllSelectedChrTiles);
        dragged.push_back(tile);
    }
    g.set_chrtilestoswapA(qor::TableOf(dragged));
    g.set_chrtilestoswapB(krl::Value::Array());
    const int page = qor::ChrPageIndex(g.active_chr());
    // The image is cut after the selection is settled, from the bounds as they stand then. With no
    // active page the sprite is -1 and Draw_64 draws nothing.
    self.set_spr(page < 0 ? -1
                          : qor::tools::CutDragImage(
                              PageSurface(page), g.chrsell() * T, g.chrselu() * T, g.chrselw() * T, g.chrselh() * T)
                                .Int());
}

KRL_EVENT(obj_tileswapper, Step_0)
{
    ChrTileSwapper self(krl::Self());
    // Drop takes no arguments and reads the globals when it is called, so the target is the tile
    // in chrtile at that moment, not the one pressed.
    qor::tools::StepDrag(self, ChrArea(), g.viewchrpixelx(), g.viewchrpixely(), g.viewchrz(), Drop);
}

KRL_EVENT(obj_tileswapper, Draw_64)
{
    const ChrTileSwapper self(krl::Self());
    if (!krl::sprite_exists(self.spr()).Truthy())
        return;
    if (g.mousecontext() != qor::context::CHR) {
        qor::tools::DrawDragOutline(self.spr(), g.viewchrz());
        return;
    }
    const int module = g.currentmodule();
    const bool sprites
        = std::find(std::begin(SPRITE_MODULES), std::end(SPRITE_MODULES), module) != std::end(SPRITE_MODULES);
    // Sprite sub-palettes come after the background ones, so in a sprite module sub-palette 1 of
    // the half becomes 5, with four background sub-palettes before it.
    const int subPalette
        = qor::nes::SubpaletteInHalf(g.activecolindex()) + (sprites ? qor::nes::BACKGROUND_SUBPALETTES : 0);
    qor::tools::DrawDragImage(self.spr(), self.x(), self.y(), g.viewchrz(), ChrArea(), subPalette);
}
