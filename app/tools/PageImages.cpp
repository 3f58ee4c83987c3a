#include "tools/PageImages.h"

#include <optional>

#include "chr/Chr.h"
#include "chr/kernels/SurfaceFlags.h"
#include "oam/kernels/OamModel.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace qor::tools {

namespace {

void Raise(int flag) { g.set_surfneedsupdate(flag, true); }

int PageOf(int bank) { return bank != 0 ? 1 : 0; }

}  // namespace

bool PageSurfaceReady(int page)
{
    if (krl::surface_exists(page == 1 ? g.chr1surf() : g.chr0surf()).Truthy())
        return true;
    g.set_surfneedsupdate(page, true);
    return false;
}

void RebuildImagesOfPage(int page, WrittenRows written)
{
    if (const std::optional<chr::PageFlags> flags = chr::FlagsOfPage(page)) {
        // A raised flag says the surface is not in step: it is drawn whole.
        if (g.surfneedsupdate(flags->flat).Truthy() || !RefillChrRows(page, written.first, written.end))
            Raise(flags->flat);
        Raise(flags->arranged);
    }
    if (PageOf(g.bgbank()) == page)
        Raise(qor::surface::NAMETABLES);
    // 8x16 sprites take their tiles from both pages.
    if (PageOf(g.sprbank()) == page || g.spr8x16mode()) {
        Raise(qor::surface::SPRITES_BEHIND);
        Raise(qor::surface::SPRITES_FRONT);
        Raise(qor::surface::SPRITE_PICKER);
    }
    krl::CallScript(SurfacesUpdater);
}

}  // namespace qor::tools
