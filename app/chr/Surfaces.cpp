// The drawing target of a CHR edit and the way back: a tool draws on the active page's surface (in
// the 8x16 arrangement while 8x16 order is shown), the surface is copied into the working copy, and
// every surface that depends on the page is flagged for the surfaces update (qor::chr::ChangedFlags).
// Between edits the working copy is the master of a page's pixels.

#include <optional>

#include "chr/Chr.h"
#include "chr/kernels/SurfaceFlags.h"
#include "base/Shell.h"
#include "shell/kernels/ModuleNumbers.h"

namespace {

constexpr int UPDATE_MODES = 16;

bool PairsShown() { return krl::CallScript(Get8x16CHR).Truthy(); }
bool Raised(int flag) { return g.surfneedsupdate(flag).Truthy(); }
void Raise(int flag) { g.set_surfneedsupdate(flag, true); }

// The module as the flags tell modules apart.
int ModuleOfEdit()
{
    const krl::Value module(g.currentmodule());
    if (module == qor::module::CHR)
        return qor::module::CHR;
    if (module == qor::module::OAM)
        return qor::module::OAM;
    return -1;
}

// The background's page: a bank flag of true is page 1.
int BackgroundPage()
{
    const int page = qor::ChrPageIndex(g.bgbank());
    return page <= 1 ? page : -1;
}

// The page argument of a rebuild: 0-2, or qor::chr::ALL_PAGES; -1 for anything else.
int RebuildPages(const krl::Value& pages)
{
    return pages == qor::chr::ALL_PAGES ? qor::chr::ALL_PAGES : qor::ChrPageIndex(pages);
}

// The 8x8 surface replaced by a new one filled from the working copy, and the arrangement redrawn
// from it while 8x16 sprites are on.
void RebuildFromWorkingCopy(int page)
{
    qor::ReplaceChrSurface(page);
    if (g.spr8x16mode())
        krl::CallScript(Render8x16Chr, page);
}

}  // namespace

// (): the active page's drawing surface made the target; returns the active page.
KRL_SCRIPT(SetCHRSurf)
{
    if (PairsShown())
        krl::CallScript(Set8x16SurfTarget, g.active_chr());
    else
        krl::CallScript(Set8x8SurfTarget, g.active_chr());
    result = g.active_chr();
}

// (page): the page's 8x8 surface refilled from the working copy, which discards anything drawn on it
// and not copied back, and made the target.
KRL_SCRIPT(Set8x8SurfTarget)
{
    const int page = qor::ChrPageIndex(arg(0));
    if (page < 0)
        return;
    qor::RefillChrSurface(page);
    krl::surface_set_target(g.get(qor::ChrForms(page).flat));
}

// (page): the page's 8x16 surface made the target. It is redrawn from the working copy first when
// either surface is missing or a flag of the page says it is stale: an edit made in 8x8 order since
// it was drawn would otherwise be overwritten by the copy back.
KRL_SCRIPT(Set8x16SurfTarget)
{
    const int page = qor::ChrPageIndex(arg(0));
    if (page < 0)
        return;
    const qor::ChrPageForms& forms = qor::ChrForms(page);
    const qor::chr::PageFlags flags = *qor::chr::FlagsOfPage(page);
    const bool stale = !qor::SurfaceExists(g.get(forms.flat)) || !qor::SurfaceExists(g.get(forms.arranged))
        || Raised(flags.flat) || Raised(flags.arranged);
    if (stale) {
        Raise(flags.flat);
        Raise(flags.arranged);
        qor::RefillChrSurface(page);
        krl::CallScript(Render8x16Chr, page);
    }
    krl::surface_set_target(g.get(forms.arranged));
}

// (onlyActive): the active page (absent, undefined or true) or all three pages copied from their
// surfaces into their working copies; in 8x16 order through the arrangement.
KRL_SCRIPT(ChrSurfToBuffer)
{
    const bool onlyActive = krl::is_undefined(arg(0)).Truthy() || arg(0).Truthy();
    const bool pairs = PairsShown();
    for (int page = 0; page < qor::chr::CHR_PAGES; ++page) {
        if (onlyActive && qor::ChrPageIndex(g.active_chr()) != page)
            continue;
        const qor::ChrPageForms& forms = qor::ChrForms(page);
        if (pairs)
            krl::CallScript(DeRender8x16Chr, page);
        else if (qor::SurfaceExists(g.get(forms.flat)))
            krl::buffer_get_surface(g.get(forms.copy), g.get(forms.flat), 0);
    }
}

// (): after drawing on the active page: copied back, its dependent surfaces flagged, the page
// recorded as changed (a mark of all pages is kept).
KRL_SCRIPT(ChangedCHR)
{
    krl::CallScript(ChrSurfToBuffer);
    for (const int flag : qor::chr::ChangedFlags(ModuleOfEdit(), qor::ChrPageIndex(g.active_chr()), BackgroundPage()))
        Raise(flag);
    if (g.chrchanged() != qor::chr::ALL_PAGES)
        krl::CallScript(ChrChanged, g.active_chr());
}

// (value): the changed-page mark: -1 none, 0-2 a page, 3 all.
KRL_SCRIPT(ChrChanged) { g.set_value(QorController::Var::chrchanged, arg(0)); }

// (mode 0-15): a rebuild of pages 0-2 (or all, 3) from the raw pages (0-3), the working copies
// (4-7), the 8x8 surfaces (8-11) or the arrangements (12-15).
KRL_SCRIPT(ChrUpdate)
{
    const krl::Value mode = arg(0);
    for (int whole = 0; whole < UPDATE_MODES; ++whole) {
        if (mode != whole)
            continue;
        const qor::chr::Rebuild rebuild = *qor::chr::RebuildOfMode(whole);
        switch (rebuild.source) {
        case qor::chr::RebuildSource::Raw:
            krl::CallScript(ChrUpdateFromRaw, rebuild.pages);
            break;
        case qor::chr::RebuildSource::WorkingCopy:
            krl::CallScript(ChrUpdateFromRgba, rebuild.pages);
            break;
        case qor::chr::RebuildSource::Surface:
            krl::CallScript(ChrUpdateFromSurf, rebuild.pages);
            break;
        case qor::chr::RebuildSource::ArrangedSurface:
            krl::CallScript(ChrUpdateFrom8x16Surf, rebuild.pages);
            break;
        }
        return;
    }
}

// (pages): working copies and surfaces rebuilt from the 2-bitplane pages.
KRL_SCRIPT(ChrUpdateFromRaw)
{
    for (const int page : qor::chr::TreatedPages(RebuildPages(arg(0)))) {
        krl::CallScript(PrerenderChr, page);
        RebuildFromWorkingCopy(page);
    }
}

// (pages): surfaces rebuilt from the working copies.
KRL_SCRIPT(ChrUpdateFromRgba)
{
    for (const int page : qor::chr::TreatedPages(RebuildPages(arg(0))))
        RebuildFromWorkingCopy(page);
}

// (pages): working copies taken from the 8x8 surfaces (a lost one is rebuilt from its working copy
// first), and the arrangements redrawn while 8x16 sprites are on.
KRL_SCRIPT(ChrUpdateFromSurf)
{
    for (const int page : qor::chr::TreatedPages(RebuildPages(arg(0)))) {
        const qor::ChrPageForms& forms = qor::ChrForms(page);
        qor::EnsureChrSurface(page);
        krl::buffer_get_surface(g.get(forms.copy), g.get(forms.flat), 0);
        if (g.spr8x16mode())
            krl::CallScript(Render8x16Chr, page);
    }
}

// (pages): 8x8 surfaces and working copies taken from the arrangements.
KRL_SCRIPT(ChrUpdateFrom8x16Surf)
{
    for (const int page : qor::chr::TreatedPages(RebuildPages(arg(0)))) {
        krl::CallScript(DeRender8x16Chr, page);
        const qor::ChrPageForms& forms = qor::ChrForms(page);
        krl::buffer_get_surface(g.get(forms.copy), g.get(forms.flat), 0);
    }
}
