// The forms of each CHR page, named once: the scripts that move pixels between them look pages up here.

#include <array>

#include "AppLayer/SurfaceUpload.h"
#include "chr/Chr.h"
#include "chr/kernels/SurfaceFlags.h"
#include "document/Nes.h"
#include "base/Shell.h"

namespace {

using Var = QorController::Var;

// Row n serves page n, so the order of the rows is itself the mapping.
constexpr std::array<qor::ChrPageForms, qor::chr::CHR_PAGES> FORMS{{
    {Var::chr0surf, Var::chr08x16surf, Var::buffer_chr0_rgba},
    {Var::chr1surf, Var::chr18x16surf, Var::buffer_chr1_rgba},
    {Var::chr2surf, Var::chr28x16surf, Var::buffer_chr2_rgba},
}};

}  // namespace

// Compares through krl::Value's own equality instead of converting to int, so 0.5 matches no page
// rather than being cut to 0.
int qor::ChrPageIndex(const krl::Value& page)
{
    for (int index = 0; index < chr::CHR_PAGES; ++index) {
        if (page == index)
            return index;
    }
    return -1;
}

const qor::ChrPageForms& qor::ChrForms(int page) { return FORMS.at(static_cast<size_t>(page)); }

// The negative index is caught before ChrForms, whose at() would throw on it.
int qor::ChrWorkingCopy(const krl::Value& page)
{
    const int index = ChrPageIndex(page);
    return index < 0 ? -1 : g.get(ChrForms(index).copy);
}

bool qor::SurfaceExists(int surface) { return krl::surface_exists(surface).Truthy(); }

void qor::RefillChrSurface(int page)
{
    const ChrPageForms& forms = ChrForms(page);
    // A new handle is stored before the upload, which reads it again from the controller.
    if (!SurfaceExists(g.get(forms.flat)))
        g.set(forms.flat, krl::CallScript(SurfaceCreate, nes::PAGE_SIZE, nes::PAGE_SIZE).Int());
    krl::buffer_set_surface(g.get(forms.copy), g.get(forms.flat), 0);
}

// False means nothing was uploaded, because the surface is missing or has another size. `end` is
// exclusive: 8 to 16 uploads eight rows, and an empty range succeeds without an upload.
bool qor::RefillChrRows(int page, int first, int end)
{
    const ChrPageForms& forms = ChrForms(page);
    const int surface = g.get(forms.flat);
    if (!SurfaceExists(surface) || krl::surface_get_width(surface) != nes::PAGE_SIZE
        || krl::surface_get_height(surface) != nes::PAGE_SIZE)
        return false;
    if (end > first)
        krl::SetSurfaceRect(g.get(forms.copy), surface, 0, first, nes::PAGE_SIZE, end - first);
    return true;
}

// An existing surface is left as it is, even if the working copy has changed since.
void qor::EnsureChrSurface(int page)
{
    if (!SurfaceExists(g.get(ChrForms(page).flat)))
        RefillChrSurface(page);
}

void qor::ReplaceChrSurface(int page)
{
    const ChrPageForms& forms = ChrForms(page);
    // Freed first, so that RefillChrSurface finds no surface and creates a new one.
    if (SurfaceExists(g.get(forms.flat)))
        krl::CallScript(SurfaceFree, g.get(forms.flat));
    RefillChrSurface(page);
}
