#include "shell/kernels/RestoredSurfaces.h"

#include "chr/kernels/SurfaceFlags.h"

namespace qor::shell {

namespace {

constexpr int PICKER_FLAG = 7;
constexpr std::array<int, 2> SPRITE_FLAGS{3, 4};

}  // namespace

std::array<bool, SURFACE_FLAGS> SurfacesToRebuild(const DocumentChanges& changes)
{
    std::array<bool, SURFACE_FLAGS> raised{};
    if (changes.colours) {
        raised.fill(true);
        return raised;
    }
    bool anyPage = false;
    for (int page = 0; page < chr::CHR_PAGES; ++page) {
        if (!changes.pages[static_cast<size_t>(page)])
            continue;
        anyPage = true;
        const chr::PageFlags flags = *chr::FlagsOfPage(page);
        raised[static_cast<size_t>(flags.flat)] = true;
        raised[static_cast<size_t>(flags.arranged)] = true;
    }
    raised[chr::NAMETABLES_FLAG] = anyPage || changes.nametables;
    raised[PICKER_FLAG] = anyPage || changes.sprites;
    for (const int flag : SPRITE_FLAGS)
        raised[static_cast<size_t>(flag)] = anyPage || changes.sprites;
    return raised;
}

}  // namespace qor::shell
