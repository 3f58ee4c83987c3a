#include "shell/kernels/RestoredSurfaces.h"

#include "chr/kernels/SurfaceFlags.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace qor::shell {

namespace {

constexpr std::array<int, 2> SPRITE_FLAGS{3, 4};

// Whether a changed page is one of `drawnFrom`.
bool AnyOf(const std::array<bool, 3>& changed, const std::array<bool, 3>& drawnFrom)
{
    for (size_t page = 0; page < changed.size(); ++page)
        if (changed[page] && drawnFrom[page])
            return true;
    return false;
}

}  // namespace

std::array<bool, surface::COUNT> SurfacesToRebuild(const DocumentChanges& changes)
{
    std::array<bool, surface::COUNT> raised{};
    if (changes.registers) {
        raised.fill(true);
        return raised;
    }
    for (int page = 0; page < chr::CHR_PAGES; ++page) {
        if (!changes.pages[static_cast<size_t>(page)])
            continue;
        const chr::PageFlags flags = *chr::FlagsOfPage(page);
        raised[static_cast<size_t>(flags.flat)] = true;
        raised[static_cast<size_t>(flags.arranged)] = true;
    }
    raised[qor::surface::NAMETABLES] = changes.nametables || AnyOf(changes.pages, changes.backgroundPages);
    const bool sprites = changes.sprites || changes.palettes || AnyOf(changes.pages, changes.spritePages);
    raised[qor::surface::SPRITE_PICKER] = sprites;
    for (const int flag : SPRITE_FLAGS)
        raised[static_cast<size_t>(flag)] = sprites;
    raised[qor::surface::PALETTES] = changes.palettes;
    return raised;
}

}  // namespace qor::shell
