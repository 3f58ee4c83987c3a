// Clearing, deleting, filling and random content on the nametable and the CHR page
// (qor::nametable's NamEdits), and the commands behind the panels' buttons.

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/NamEdits.h"
#include "nametable/kernels/NametableModel.h"
#include "base/Shell.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace {

constexpr int PAGE_COPY_BYTES = qor::nes::PAGE_SIZE * qor::nes::PAGE_SIZE * 4;

int ActiveNametable() { return g.active_nam(); }
int Palette() { return qor::nes::SubpaletteOf(g.activecolindex()); }
bool None(const krl::Value& element) { return element == -1; }

qor::nametable::RandomRange RuntimeRandom()
{
    return [](int lo, int hi) { return krl::irandom_range(lo, hi).Int(); };
}

// The edit pattern of the panels' commands: the undo and unsaved flags, the edit, the nametable
// picture rendered again.
template <typename Edit>
void EditCommand(Edit edit)
{
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
    edit();
    g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
}

// The pixel area to delete: the selection of the view the pointer works on, none without one.
struct Area {
    int left, up, right, down;
};
std::optional<Area> SelectedArea(int where)
{
    if (where == qor::drawn::NAMETABLE && !None(g.nampixelselection(0))) {
        return Area{g.namsell(), g.namselu(), g.namselr(), g.namseld()};
    }
    if (where != qor::drawn::CHR)
        return std::nullopt;
    const int scale = !None(g.chrpixelselection(0)) ? 1 : !None(g.chrtileselection(0)) ? qor::nes::TILE_SIZE : 0;
    if (scale == 0)
        return std::nullopt;
    return Area{g.chrsell() * scale, g.chrselu() * scale, g.chrselr() * scale, g.chrseld() * scale};
}

}  // namespace

// The whole active nametable, attribute bytes too, becomes the empty tile.
KRL_SCRIPT(ClearNAM) { qor::nametable::ClearNametable(qor::NametableBytes(), ActiveNametable(), g.emptytilenam()); }

// -> true when the nametable tile selection was replaced with the empty tile.
KRL_SCRIPT(NamDeleteTiles)
{
    result = false;
    if (g.drawwhere() != qor::drawn::NAMETABLE)
        return;
    for (int corner = 0; corner < 4; ++corner) {
        if (None(g.namtileselection(corner)))
            return;
    }
    qor::nametable::DeleteCells(qor::NametableBytes(), ActiveNametable(),
        {g.namsell(), g.namselu(), g.namselr(), g.namseld()}, g.emptytilenam(), g.drawattrtoggle(), Palette());
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
    result = true;
}

// The pixels of the selection become pixel value 0 in the tiles under them: on the nametable the
// tiles its cells show, on the CHR view the tiles its cells show in the order shown. Nothing happens
// without a selection of some size on the view the pointer works on.
KRL_SCRIPT(NamDeletePixels)
{
    const int where = g.drawwhere();
    const std::optional<Area> area = SelectedArea(where);
    if (!area)
        return;
    const bool onNametable = where == qor::drawn::NAMETABLE;
    const auto box = qor::nametable::PlanDeletion(area->left, area->up, area->right, area->down, onNametable);
    const int page = qor::ChrPageIndex(g.active_chr());
    if (!box || page < 0)
        return;
    const std::span<uint8_t> nametables = qor::NametableBytes();
    const int start = ActiveNametable() * qor::nes::NAMETABLE_BYTES;
    const std::span<const uint8_t> nametable
        = nametables.size() >= static_cast<size_t>(start + qor::nes::NAMETABLE_BYTES) && start >= 0
        ? nametables.subspan(static_cast<size_t>(start), qor::nes::NAMETABLE_BYTES)
        : std::span<const uint8_t>{};
    const std::span<uint8_t> copy = krl::bytes(qor::ChrWorkingCopy(page)).Span(0, PAGE_COPY_BYTES);
    const bool view8x16 = krl::CallScript(Get8x16CHR).Truthy();
    for (const auto& block : qor::nametable::DeletionBlocks(*box, nametable, onNametable, view8x16)) {
        if (!onNametable || g.drawpixeltoggle())
            qor::nametable::DeleteBlockPixels(copy, *box, block, g.rawattrcolors(0).Int());
        if (onNametable && g.drawattrtoggle())
            qor::nametable::SetAttribute(nametables, ActiveNametable(), block.cell, Palette());
    }
    krl::CallScript(ChrChanged, page);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
}

// The active nametable, or its tile selection of more than one cell, filled with the selected CHR
// tile (else the empty tile) and the drawing colour's sub-palette.
KRL_SCRIPT(FillNam)
{
    const krl::Value chosen = g.chrtileselection(0);
    qor::nametable::FillChoice fill{None(chosen) ? g.emptytilenam() : chosen.Int(), Palette(), g.drawpixeltoggle(),
        g.drawattrtoggle(), std::nullopt};
    bool selected = g.allselectednamtiles().ArrayLength() > 1;
    for (int corner = 0; corner < 4; ++corner)
        selected = selected && !None(g.namtileselection(corner));
    if (selected) {
        fill.selection = qor::nametable::CellRect{g.namtileselection(0).Int(), g.namtileselection(1).Int(),
            g.namtileselection(2).Int(), g.namtileselection(3).Int()};
    }
    qor::nametable::FillNametable(qor::NametableBytes(), ActiveNametable(), fill);
}

// Random tiles up to the last tile of the active page that holds pixels, random attribute bytes.
KRL_SCRIPT(RandomNam)
{
    const int page = qor::ChrPageIndex(g.active_chr());
    krl::CallScript(GetFreeCHRTiles, g.active_chr(), true);
    const krl::Value blank = page == 0 ? g.chr0emptytiles() : page == 1 ? g.chr1emptytiles() : g.chr2emptytiles();
    std::vector<uint8_t> list(static_cast<size_t>(std::max(0, blank.ArrayLength())));
    for (size_t tile = 0; tile < list.size(); ++tile)
        list[tile] = blank[static_cast<int>(tile)].Truthy() ? 1 : 0;
    qor::nametable::RandomNametable(qor::NametableBytes(), ActiveNametable(), qor::nametable::LastDrawnTile(list),
        g.drawpixeltoggle(), g.drawattrtoggle(), RuntimeRandom());
}

// The CHR selection, or the whole active page, in random pixel values; in the 8x16 view the tiles
// the selected cells show.
KRL_SCRIPT(RandomCHR)
{
    const int page = qor::ChrPageIndex(g.active_chr());
    if (page < 0)
        return;
    qor::nametable::PixelRect rect{0, 0, g.chrwid(), g.chrhei()};
    const int scale = !None(g.chrpixelselection(0)) ? 1 : !None(g.chrtileselection(0)) ? qor::nes::TILE_SIZE : 0;
    if (scale != 0) {
        rect = {g.chrsell() * scale, g.chrselu() * scale, g.chrselr() * scale, g.chrseld() * scale};
    }
    std::array<int, 4> greys{};
    for (int value = 0; value < 4; ++value)
        greys[static_cast<size_t>(value)] = g.rawattrs(value).Int();
    qor::nametable::RandomPage(krl::bytes(qor::ChrWorkingCopy(page)).Span(0, PAGE_COPY_BYTES), rect, greys,
        krl::CallScript(Get8x16CHR).Truthy(), RuntimeRandom());
    krl::CallScript(SurfUpdateAll);
}

KRL_SCRIPT(BtScrFillNam)
{
    EditCommand([] { krl::CallScript(FillNam); });
}
KRL_SCRIPT(BtScrClearNam)
{
    EditCommand([] { krl::CallScript(ClearNAM); });
}
KRL_SCRIPT(BtScrRandomNam)
{
    EditCommand([] { krl::CallScript(RandomNam); });
}
KRL_SCRIPT(BtScrRandomCHR)
{
    EditCommand([] { krl::CallScript(RandomCHR); });
}
