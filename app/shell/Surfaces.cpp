// The views' surfaces kept in step with the document buffers. An edit raises the flags of the
// surfaces it changed (SurfUpdateAll raises all eleven); the updater rebuilds each surface whose flag
// is raised or that no longer exists, once, and lowers its flag. Any number of edits in a frame cost
// one rebuild per surface.
//
// Flags: 0, 1, 6 CHR pages 0-2; 2 the four nametables; 3 and 4 the sprites behind and in front;
// 5 the palette images; 7 the sprite picker; 8-10 pages 0-2 in 8x16 order, served only in 8x16 mode.

#include "chr/Chr.h"
#include "nametable/Nametable.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace {

constexpr int PAGE_SIZE = 128;

using Surface = QorController::Handle<krl::kind::Int>;
using Var = QorController::Var;

struct Page {
    int flag;
    Surface surface;
    QorController::Handle<krl::kind::Int> buffer;  // where the page's pixels come from
};

// In rebuild order; the 8x16 arrangements and the images drawn from the pages come after them.
constexpr Page PAGES[] = {
    {0, Var::chr0surf, Var::buffer_chr0_rgba},
    {1, Var::chr1surf, Var::buffer_chr1_rgba},
    {6, Var::chr2surf, Var::buffer_chr2_rgba},
};
constexpr Surface PAGES_8X16[] = {Var::chr08x16surf, Var::chr18x16surf, Var::chr28x16surf};

struct Image {
    int flag;
    Surface surface;
    void (*rebuild)();
};

// The nametables draw from the pages, the picker from the pages and the palettes, the sprite layers
// from the picker.
const Image IMAGES[] = {
    {2, Var::fournamssurf,
        [] {
            krl::CallScript(Render4Nams);
            krl::CallScript(DetectMirroring);
        }},
    {7, Var::oamsurf, [] { krl::CallScript(PrerenderOAMPicker); }},
    {3, Var::backsurf, [] { krl::CallScript(PrerenderOAM, 0); }},
    {4, Var::frontsurf, [] { krl::CallScript(PrerenderOAM, 1); }},
};

bool Raised(int flag) { return g.surfneedsupdate(flag).Truthy(); }
void Lower(int flag) { g.set_surfneedsupdate(flag, false); }
bool Exists(int surface) { return krl::surface_exists(surface).Truthy(); }
bool Needed(int flag, Surface surface) { return Raised(flag) || !Exists(g.get(surface)); }

// A page's surface keeps its id and its texture while it exists at the page's size: only a lost or
// resized one is made anew.
void RebuildPage(const Page& page)
{
    const int surface = g.get(page.surface);
    const bool reusable = Exists(surface) && krl::surface_get_width(surface) == PAGE_SIZE
        && krl::surface_get_height(surface) == PAGE_SIZE;
    if (!reusable) {
        if (Exists(surface))
            krl::CallScript(SurfaceFree, surface);
        g.set(page.surface, krl::CallScript(SurfaceCreate, PAGE_SIZE, PAGE_SIZE).Int());
    }
    krl::buffer_set_surface(g.get(page.buffer), g.get(page.surface), 0);
}

}  // namespace

KRL_SCRIPT(SurfUpdateAll)
{
    for (int flag = 0; flag < qor::surface::COUNT; ++flag)
        g.set_surfneedsupdate(flag, true);
}

KRL_SCRIPT(SurfacesUpdater)
{
    if (Raised(qor::surface::PALETTES)) {
        krl::CallScript(PalInit);
        Lower(qor::surface::PALETTES);
    }
    for (const Page& page : PAGES) {
        if (Needed(page.flag, page.surface)) {
            RebuildPage(page);
            Lower(page.flag);
        }
    }
    if (g.spr8x16mode()) {
        for (int page = 0; page < 3; ++page) {
            if (Needed(qor::surface::CHR_PAGE_0_8X16 + page, PAGES_8X16[page])) {
                krl::CallScript(Render8x16Chr, page);
                Lower(qor::surface::CHR_PAGE_0_8X16 + page);
            }
        }
    }
    for (const Image& image : IMAGES) {
        if (Needed(image.flag, image.surface)) {
            image.rebuild();
            Lower(image.flag);
        }
    }
}
