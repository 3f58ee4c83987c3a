// Whole-page commands of the CHR editor: the selection (or the active page) filled with the drawing
// colour on the page's surface (qor::chr::FillRectangle), and CHR pages 0 and 1 exchanged.

#include <algorithm>
#include <optional>
#include <span>

#include "base/Shell.h"
#include "chr/Chr.h"
#include "chr/kernels/PageFill.h"
#include "document/Document.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace {

bool Selected(const krl::Value& selection) { return selection != -1; }

}  // namespace

// (): the CHR selection, or the whole active page, filled with the drawing colour.
KRL_SCRIPT(FillCHR)
{
    // No page to draw on: nothing is set as the target, so nothing may be reset either.
    if (qor::ChrPageIndex(g.active_chr()) < 0)
        return;
    const qor::chr::FillRect rect = qor::chr::FillRectangle(
        {Selected(g.chrpixelselection(0)), Selected(g.chrtileselection(0)), double(g.chrsell()), double(g.chrselu()),
            double(g.chrselr()), double(g.chrseld())},
        g.chrwid(), g.chrhei());
    const std::optional<int> value = qor::chr::DrawnValue(g.activecolindex());
    if (!value) {
        krl::CallScript(log, "FillCHR: no pixel value for colour index", g.activecolindex());
        return;
    }
    krl::CallScript(ChrChanged, krl::CallScript(SetCHRSurf));
    krl::draw_set_colour(g.rawattrcolors(*value));
    krl::draw_rectangle(rect.left, rect.up, rect.right - 1, rect.down - 1, false);
    krl::surface_reset_target();
    krl::CallScript(ChrSurfToBuffer);
    krl::CallScript(SurfUpdateAll);
}

// The "Color fill" button.
KRL_SCRIPT(BtScrFillCHR)
{
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
    krl::CallScript(FillCHR);
    g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
}

// The "Swap CHRs" button: pages 0 and 1 exchanged in all their forms, page 2 untouched.
KRL_SCRIPT(BtScrCHRSwap)
{
    krl::CallScript(ChrRenderToRaw, 0);
    krl::CallScript(ChrRenderToRaw, 1);
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    const std::span<uint8_t> first = chr.Span(g.ppu_addr_chr0(), g.ppu_size_chr_4K());
    const std::span<uint8_t> second = chr.Span(g.ppu_addr_chr1(), g.ppu_size_chr_4K());
    if (first.empty() || second.empty())
        return;
    std::swap_ranges(first.begin(), first.end(), second.begin());
    krl::CallScript(PrerenderChr, 0);
    krl::CallScript(PrerenderChr, 1);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
}

// (surface index): a page's 8x8 surface made anew from its working copy (0, 1, 6 for pages 0-2); 8
// makes page 0's only when it no longer exists.
KRL_SCRIPT(ChrGenerateSurf)
{
    const krl::Value index = arg(0);
    int page = -1;
    if (index == 0 || index == 1)
        page = qor::ChrPageIndex(index);
    else if (index == 6)
        page = 2;
    else if (index == 8 && !qor::SurfaceExists(g.chr0surf()))
        page = 0;
    if (page < 0)
        return;
    // The surface it replaces is freed, not left in the surface list.
    qor::ReplaceChrSurface(page);
}

// Kept in the CHR family; nothing draws through them.
KRL_SCRIPT(DrawPixelOnChr) { }
KRL_SCRIPT(DrawPixelOnChrBuffer) { }
