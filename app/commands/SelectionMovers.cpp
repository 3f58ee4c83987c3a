// Moving the selection rectangles (not what they hold) by whole pixels or tiles, kept inside their
// view; and an arrow-key handler over them that no key runs, the arrows belonging to the shift
// commands.

#include "base/Commands.h"
#include "base/Controller.h"
#include "chr/Chr.h"
#include "document/Tools.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/kernels/SelectionModel.h"
#include "tools/kernels/ToolTable.h"

namespace {

constexpr int PAGE_COLUMNS = 16;

// One axis of a selection: `low` and `high` are its two ends and `limit` is the view's size, all
// three in the same unit.
struct Edges {
    int low, high, limit;
};

int Int(double value) { return krl::Value(value).Int(); }

// The nametable's or the CHR selection's edges on `axis` and the view's size there, in pixels or tiles.
Edges EdgesOf(bool nam, bool pixels, int axis)
{
    // The same edge fields serve both units and only the limit follows `pixels`, so the caller
    // must name the unit the edges are kept in: the nametable is 256 by 240 pixels, or 32 by 30
    // tiles.
    if (nam) {
        const int limit = axis == 0 ? (pixels ? 256 : 32) : (pixels ? 240 : 30);
        return axis == 0 ? Edges{Int(g.namsell()), Int(g.namselr()), limit}
                         : Edges{Int(g.namselu()), Int(g.namseld()), limit};
    }
    const int limit = pixels ? 128 : 16;
    return axis == 0 ? Edges{Int(g.chrsell()), Int(g.chrselr()), limit}
                     : Edges{Int(g.chrselu()), Int(g.chrseld()), limit};
}

int Clamped(bool nam, bool pixels, int axis, double amount)
{
    // The edges come from g, not from the corners about to be moved, so they have to describe the
    // same selection when this runs.
    const Edges e = EdgesOf(nam, pixels, axis);
    return qor::tools::ClampMove(krl::Value(amount).Int(), e.low, e.high, e.limit);
}

krl::Value Moved(krl::Value corners, int axis, int by)
{
    // Corners lie as left, top, right, bottom, so `axis` and `axis + 2` are the two ends on one
    // axis. Both get the same shift, which keeps the size: {0, 16, 7, 23} moved by 8 on axis 1
    // becomes {0, 24, 7, 31}.
    corners.SetAt(axis, corners[axis].Int() + by);
    corners.SetAt(axis + 2, corners[axis + 2].Int() + by);
    return corners;
}

}  // namespace

// (axis, amount)
KRL_SCRIPT(MoveNamPixelSelection)
{
    g.set_nampixelselection(
        Moved(g.nampixelselection(), arg(0).Int(), Clamped(true, true, arg(0).Int(), arg(1).Real())));
    krl::CallScript(GetSelectedPixelStats);
}

KRL_SCRIPT(MoveChrPixelSelection)
{
    g.set_chrpixelselection(
        Moved(g.chrpixelselection(), arg(0).Int(), Clamped(false, true, arg(0).Int(), arg(1).Real())));
    krl::CallScript(GetSelectedPixelStats);
}

KRL_SCRIPT(MoveNamTileSelection)
{
    g.set_namtileselection(
        Moved(g.namtileselection(), arg(0).Int(), Clamped(true, false, arg(0).Int(), arg(1).Real())));
    krl::CallScript(GetAllSelectedNamTiles);
}

// Tiles are numbered in rows of 16, so a row down is 16 tiles on.
KRL_SCRIPT(MoveChrTileSelection)
{
    const int axis = arg(0).Int();
    // The clamp counts columns or rows, so it comes before the factor: one row down takes the tile
    // pair 17 and 34 to 33 and 50.
    const int by = Clamped(false, false, axis, arg(1).Real()) * (axis == 0 ? 1 : PAGE_COLUMNS);
    g.set_chrtileselection(krl::Value::Array({g.chrtileselection(0).Int() + by, g.chrtileselection(1).Int() + by}));
    krl::CallScript(GetAllSelectedChrTiles);
}

KRL_SCRIPT(HKMoveSelections)
{
    const int tool = g.activetool();
    if (tool != qor::tool::SELECT && tool != qor::tool::TILE)
        return;
    const bool pixels = tool == qor::tool::SELECT;
    // Any last context other than the nametable counts as the CHR view.
    const bool nam = g.lastcontextselection() == qor::context::NAMETABLE;
    const int step = krl::keyboard_check(qor::key::SHIFT).Truthy() ? 8 : 1;
    const auto move = [&](int axis, int by) {
        if (pixels)
            krl::CallScript(nam ? MoveNamPixelSelection : MoveChrPixelSelection, axis, by);
        else
            krl::CallScript(nam ? MoveNamTileSelection : MoveChrTileSelection, axis, by);
    };
    const auto pressed = [](int code) { return krl::keyboard_check_pressed(code).Truthy(); };
    bool moved = false;
    // The axes are handled apart, so Left and Up in one frame both act, while Left wins over Right
    // and Up over Down.
    for (const int axis : {0, 1}) {
        const Edges e = EdgesOf(nam, pixels, axis);
        if (pressed(axis == 0 ? qor::key::LEFT : qor::key::UP)) {
            moved = true;
            // Only a selection already at the edge is stopped here. With Shift and `low` at 3 the
            // full -8 is passed on, and Clamped has to shorten it.
            if (e.low > 0)
                move(axis, -step);
        } else if (pressed(axis == 0 ? qor::key::RIGHT : qor::key::DOWN)) {
            moved = true;
            if (e.high < e.limit)
                move(axis, step);
        }
    }
    // Set by the key press, not by a real move, so an arrow pressed at the edge drops the stamp
    // images too.
    if (moved)
        krl::CallScript(DestroyStampSurfs);
}
