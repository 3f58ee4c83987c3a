// The colour swap: its row of the tool table and the actors that exchange the clicked and the
// current pixel values inside the fill limits, on the CHR view over the page's own pixels and on the
// nametable view tile part by tile part; and the fill limits every bucket and swap actor takes.

#include <array>
#include <optional>

#include "GameNames.h"
#include "chr/Chr.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/FillActors.h"
#include "tools/ToolBinding.h"

KRL_DECLARE_SCRIPT(SwapOnChr);
KRL_DECLARE_SCRIPT(SwapOnNam);
KRL_DECLARE_SCRIPT(SwapColOnChr);
KRL_DECLARE_SCRIPT(SwapWithoutCutting);
KRL_DECLARE_SCRIPT(SwapByCutting);
KRL_DECLARE_SCRIPT(SwapPart);

QOR_BIND_TOOL(SWAP_COLOURS, RunSwap, GetPixelColor, -1)

namespace {

constexpr int NONE = -1;

// The swap in progress: the active page's view-order values before it and as it goes; every test
// reads `before`, so overlapping parts agree.
struct Swap {
    std::vector<uint8_t> before, after;
};
std::optional<Swap>& Current()
{
    static std::optional<Swap> swap;
    return swap;
}

// The first `count` entries of a selection record when none of them is -1.
std::optional<std::array<int, 4>> Selected(const krl::Value& record, int count)
{
    if (record.ArrayLength() < count)
        return std::nullopt;
    std::array<int, 4> entries{};
    for (int i = 0; i < count; ++i) {
        if (record[i] == NONE)
            return std::nullopt;
        entries[static_cast<size_t>(i)] = record[i].Int();
    }
    return entries;
}

std::array<int, 4> Bounds(double left, double up, double right, double down)
{
    return {krl::Value(left).Int(), krl::Value(up).Int(), krl::Value(right).Int(), krl::Value(down).Int()};
}

// Swaps the rectangle of the page (view coordinates) between the actor's two values.
void SwapRect(const qor::tools::Limits& rect)
{
    FillActor actor(krl::Self());
    if (Current())
        qor::tools::SwapValues(
            Current()->before, Current()->after, qor::nes::PAGE_SIZE, rect, actor.prev_color(), actor.new_color());
}

int Margin(const krl::Value& value) { return krl::is_undefined(value).Truthy() ? 0 : value.Int(); }

void StartSwap(const krl::Value& object)
{
    if (krl::Global<"MouseCheckPressL">().Truthy())
        krl::instance_create_depth(0, 0, 0, object);
}

}  // namespace

// (canvas)
KRL_SCRIPT(RunSwap)
{
    const krl::Value context = arg(0);
    if (context == qor::context::NAMETABLE)
        krl::CallScript(SwapOnNam);
    else if (context != qor::context::SCREEN)
        krl::CallScript(SwapOnChr);
}

KRL_SCRIPT(SwapOnChr) { StartSwap(qor::object::obj_swapchr); }

KRL_SCRIPT(SwapOnNam) { StartSwap(qor::object::obj_swapnam); }

// No swap on the OAM view.
KRL_SCRIPT(SwapOnOam) { }

// (): the limits of the press written on the calling actor; nothing for a press on no view.
KRL_SCRIPT(BucketGetLimits)
{
    const qor::tools::FillSelection chr{Selected(g.chrpixelselection(), 4),
        Selected(g.chrtileselection(), 2) ? std::optional(Bounds(g.chrsell(), g.chrselu(), g.chrselr(), g.chrseld()))
                                          : std::nullopt};
    const qor::tools::FillSelection nam{Selected(g.nampixelselection(), 4),
        Selected(g.namtileselection(), 4) ? std::optional(Bounds(g.namsell(), g.namselu(), g.namselr(), g.namseld()))
                                          : std::nullopt};
    const std::optional<qor::tools::Limits> limits = qor::tools::FillLimits(g.drawwhere(), chr, nam);
    if (!limits)
        return;
    FillActor actor(krl::Self());
    actor.set_L(limits->left);
    actor.set_U(limits->up);
    actor.set_R(limits->right);
    actor.set_D(limits->down);
    actor.set_fromnam(limits->fromNam);
}

KRL_SCRIPT(SwapColOnChr)
{
    const bool pairs = qor::tools::PairsShown();
    std::vector<uint8_t> values = qor::tools::PageValuesOf(qor::ChrPageIndex(g.active_chr()), pairs);
    Current() = Swap{values, values};
    krl::CallScript(BucketGetLimits);
    FillActor actor(krl::Self());
    krl::CallScript(actor.fromnam() ? SwapByCutting : SwapWithoutCutting);
    qor::tools::CommitActivePage(Current()->before, Current()->after, pairs);
    Current().reset();
    g.set_mousecur(0);
}

KRL_SCRIPT(SwapWithoutCutting)
{
    FillActor actor(krl::Self());
    SwapRect(qor::tools::ActorLimits(actor));
}

// Cells past the screen have no tile of their own and are skipped, as are empty parts.
KRL_SCRIPT(SwapByCutting)
{
    FillActor actor(krl::Self());
    for (const qor::tools::CellPart& part : qor::tools::CutParts(qor::tools::ActorLimits(actor))) {
        if (part.Empty() || !part.OnScreen())
            continue;
        const krl::Value tile = krl::CallScript(GetNamTile, part.column * 8, part.row * 8, false);
        krl::CallScript(SwapPart, tile, part.left, part.up, part.right, part.down);
    }
}

// (tile, left, up, right, down): the tile's 8 x 8 block of the page, less the margins.
KRL_SCRIPT(SwapPart)
{
    const int tile = arg(0).Int();
    const int x = qor::nes::TileColumn(tile) * 8, y = qor::nes::TileRow(tile) * 8;
    SwapRect({x + Margin(arg(1)), y + Margin(arg(2)), x + 8 - Margin(arg(3)), y + 8 - Margin(arg(4))});
}

KRL_EVENT(obj_swapchr, Create_0)
{
    FillActor actor(krl::Self());
    const int x = g.chrpixelx(), y = g.chrpixely();
    actor.set_new_color(qor::tools::CurrentValue());
    actor.set_prev_color(krl::CallScript(GetChrTilePixelColor, g.active_chr(), x, y).Int());
    if (x >= 0 && y >= 0 && actor.prev_color() != actor.new_color())
        krl::CallScript(SwapColOnChr);
    krl::instance_destroy();
}

KRL_EVENT(obj_swapnam, Create_0)
{
    FillActor actor(krl::Self());
    if (qor::tools::NamSurfacesReady()) {
        actor.set_new_color(qor::tools::CurrentValue());
        const int x = g.nampixelx(), y = g.nampixely();
        const bool onScreen = x >= 0 && y >= 0 && x < qor::nes::SCREEN_WIDTH && y < qor::nes::SCREEN_HEIGHT;
        actor.set_prev_color(krl::CallScript(GetNamTilePixelColor, g.active_chr(), x, y, g.namtile()).Int()
            % qor::nes::COLOURS_PER_TILE);
        if (onScreen && actor.prev_color() != actor.new_color())
            krl::CallScript(SwapColOnChr);
    }
    krl::instance_destroy();
}
