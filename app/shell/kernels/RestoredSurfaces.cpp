#include "shell/kernels/RestoredSurfaces.h"

#include "chr/kernels/SurfaceFlags.h"

namespace qor::shell {

namespace {

constexpr int PICKER_FLAG = 7;
constexpr int PALETTES_FLAG = 5;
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

std::array<bool, SURFACE_FLAGS> SurfacesToRebuild(const DocumentChanges& changes)
{
    std::array<bool, SURFACE_FLAGS> raised{};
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
    raised[chr::NAMETABLES_FLAG] = changes.nametables || AnyOf(changes.pages, changes.backgroundPages);
    const bool sprites = changes.sprites || changes.palettes || AnyOf(changes.pages, changes.spritePages);
    raised[PICKER_FLAG] = sprites;
    for (const int flag : SPRITE_FLAGS)
        raised[static_cast<size_t>(flag)] = sprites;
    raised[PALETTES_FLAG] = changes.palettes;
    return raised;
}

}  // namespace qor::shell
