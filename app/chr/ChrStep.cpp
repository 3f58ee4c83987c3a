// The CHR view's per-step scripts: the page pixel and tile under the mouse, the selection carried
// between the view orders, the view actor's step that claims the mouse context, and the module's
// step with the page previews' click test.

#include <array>

#include "GameNames.h"
#include "chr/Chr.h"
#include "chr/kernels/ChrOverlays.h"
#include "chr/kernels/ChrPicking.h"
#include "base/Commands.h"
#include "libraries/Libraries.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/MouseContexts.h"

namespace {

bool Pairs() { return krl::CallScript(Get8x16CHR).Truthy(); }

std::array<double, 4> Rectangle(const krl::Value& r) { return {r[0].Real(), r[1].Real(), r[2].Real(), r[3].Real()}; }

constexpr std::array<ScriptFunction, 3> EDIT_PAGE = {BtScrEditChr0, BtScrEditChr1, BtScrEditChr2};

}  // namespace

qor::chr::ChrView qor::ControllerChrView()
{
    return {g.chr_area_x(), g.chr_area_y(), g.chr_area_w(), g.chr_area_h(), g.viewchrz(), g.viewchrx(), g.viewchry()};
}

// (x, y, from mouse) -> the tile at page pixel (x, y), or with the mouse flag the tile under the
// mouse when (x, y) lies over the view, recording the pixel, its cell and a left press; -1 for none.
KRL_SCRIPT(GetChrTile)
{
    if (!arg(2).Truthy()) {
        result = qor::chr::PagePixelTile(arg(0).Real(), arg(1).Real(), Pairs());
        return;
    }
    const qor::chr::ChrPick pick = qor::chr::PickChr(qor::ControllerChrView(), arg(0).Real(), arg(1).Real(),
        krl::device_mouse_x(0).Real(), krl::device_mouse_y(0).Real(), Pairs(), g.active_chr() > 0);
    if (!pick.inside) {
        g.set_chrtile(-1);
        g.set_chrpixelx(-1);
        g.set_chrpixely(-1);
        result = -1;
        return;
    }
    g.set_viewchrpixelx(pick.viewPixelX);
    g.set_viewchrpixely(pick.viewPixelY);
    g.set_chrpixelx(pick.pixelX);
    g.set_chrpixely(pick.pixelY);
    if (krl::Global<"MouseCheckPressL">().Truthy()) {
        g.set_lastmousepressedx(pick.pixelX);
        g.set_lastmousepressedy(pick.pixelY);
    }
    result = pick.tile;
}

// (): the tile selection's corners re-expressed in the order now shown, keeping its cells.
KRL_SCRIPT(UpdateChrSelection)
{
    const krl::Value corners = g.chrtileselection();
    if (corners[0].Real() == -1 || corners[1].Real() == -1)
        return;
    const qor::chr::SelectionCells cells{g.chrsell(), g.chrselu(), g.chrselr(), g.chrseld()};
    const std::array<int, 2> updated = qor::chr::SelectionCorners(cells, Pairs());
    g.set_chrtileselection(0, updated[0]);
    g.set_chrtileselection(1, updated[1]);
    krl::CallScript(GetAllSelectedChrTiles);
}

// (): the tile under the mouse; over a tile the mouse context is the CHR view's.
KRL_SCRIPT(ChrGetContext)
{
    g.set_chrtile(krl::CallScript(GetChrTile, krl::device_mouse_x(0), krl::device_mouse_y(0), 1).Int());
    if (g.chrtile() >= 0)
        g.set_mousecontext(qor::context::CHR);
}

KRL_SCRIPT(ModuleChrGetContext) { }

// (): the pan modifier, the CHR hotkeys and, on a left press, the page previews; the library panel's
// input instead while it is shown; nothing while a popup is open.
KRL_SCRIPT(ModuleChrStep)
{
    const bool pressed = krl::Global<"MouseCheckPressL">().Truthy();
    if (g.contextlayer() != 0)
        return;
    if (g.librariestoggle()) {
        krl::CallScript(LibraryStep);
        return;
    }
    krl::CallScript(HKPanModifier);
    krl::CallScript(HKCHR);
    if (!pressed)
        return;
    const int page = qor::chr::PreviewAt({Rectangle(g.chr_chr0()), Rectangle(g.chr_chr1()), Rectangle(g.chr_chr2())},
        g.mmc5mode(), krl::device_mouse_x(0).Real(), krl::device_mouse_y(0).Real());
    if (page >= 0)
        krl::CallScript(EDIT_PAGE[static_cast<size_t>(page)]);
}

// The view actor's step runs before the controller's step (it is a begin step, and the controller's
// own begin step, which clears the mouse context, comes first as object 0), so the tools see the
// context it sets in the same frame.
KRL_EVENT(obj_chr, Step_1)
{
    krl::With(qor::object::g, [] {
        krl::CallScript(ChrGetContext);
        krl::CallScript(HKCHRZoom);
        krl::CallScript(ClampCHRView);
    });
}
