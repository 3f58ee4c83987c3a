// The rebuild flags of a CHR edit and the rebuild modes.

#include "chr/kernels/SurfaceFlags.h"
#include "shell/kernels/ModuleNumbers.h"
#include "shell/kernels/SurfaceNumbers.h"

#include <array>

namespace qor::chr {

namespace {

// Indexed by page, each entry being the flat flag and then the arranged one: page 2 has 6 and 10.
constexpr std::array<PageFlags, CHR_PAGES> PAGE_FLAGS{{{0, 8}, {1, 9}, {6, 10}}};
constexpr int SPRITE_FLAGS[] = {3, 4, 7};
constexpr int MODES_PER_SOURCE = 4;
// The position in this array is mode / 4, so a change of order changes what each mode means.
constexpr RebuildSource SOURCES[]
    = {RebuildSource::Raw, RebuildSource::WorkingCopy, RebuildSource::Surface, RebuildSource::ArrangedSurface};

}  // namespace

std::optional<PageFlags> FlagsOfPage(int page)
{
    if (page < 0 || page >= CHR_PAGES)
        return std::nullopt;
    return PAGE_FLAGS[static_cast<size_t>(page)];
}

std::vector<int> ChangedFlags(int module, int page, int bgbank)
{
    // Page -1 gives no flags here, so the branches below raise only what does not depend on the
    // page.
    const std::optional<PageFlags> flags = FlagsOfPage(page);
    std::vector<int> raised;
    if (module == qor::module::CHR || module == qor::module::OAM) {
        // Sprite flags go in first: an OAM edit of page 1 gives 3, 4, 7, 1, 9.
        if (module == qor::module::OAM)
            raised.assign(std::begin(SPRITE_FLAGS), std::end(SPRITE_FLAGS));
        if (flags) {
            raised.push_back(flags->flat);
            raised.push_back(flags->arranged);
        }
        return raised;
    }
    // The test also guards the array index, as `bgbank` may be -1. Page 2 with bank 0 gives 0, 10
    // and then the nametables.
    if (bgbank == 0 || bgbank == 1)
        raised.push_back(PAGE_FLAGS[static_cast<size_t>(bgbank)].flat);
    if (flags)
        raised.push_back(flags->arranged);
    raised.push_back(qor::surface::NAMETABLES);
    return raised;
}

std::optional<Rebuild> RebuildOfMode(int mode)
{
    if (mode < 0 || mode >= MODES_PER_SOURCE * static_cast<int>(std::size(SOURCES)))
        return std::nullopt;
    // Mode 6 is 1 * 4 + 2, the working copy of page 2; mode 15 is the arrangement with page
    // argument 3, ALL_PAGES.
    return Rebuild{SOURCES[mode / MODES_PER_SOURCE], mode % MODES_PER_SOURCE};
}

std::vector<int> TreatedPages(int pages)
{
    std::vector<int> treated;
    for (int page = 0; page < CHR_PAGES; ++page) {
        // ALL_PAGES equals the page count, so it cannot be mistaken for a page; any other argument
        // outside 0-2 gives an empty list.
        if (pages == page || pages == ALL_PAGES)
            treated.push_back(page);
    }
    return treated;
}

}  // namespace qor::chr
