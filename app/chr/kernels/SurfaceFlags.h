#pragma once
// The rebuild flags of the views' surfaces that depend on a CHR page, and the rebuilds of a page's
// forms from one chosen source.
//
// Flags: 0, 1, 6 the 8x8 surfaces of pages 0-2; 8, 9, 10 their 8x16 arrangements; 2 the four
// nametables; 3 and 4 the sprites behind and in front; 7 the sprite picker.

#include <optional>
#include <vector>

namespace qor::chr {

inline constexpr int CHR_PAGES = 3;
inline constexpr int ALL_PAGES = 3;  // a page argument that stands for pages 0-2

struct PageFlags {
    int flat;      // the 8x8 surface's flag
    int arranged;  // the 8x16 arrangement's flag
};

// The flags of page 0-2; none for another page.
std::optional<PageFlags> FlagsOfPage(int page);

// The flags an edit of `page` (0-2, or -1 for none) raises in `module`, in the order raised. The CHR
// module raises the page's two; the OAM module the sprite surfaces and the page's two; any other
// module the background page's 8x8 flag (`bgbank` 0 or 1, -1 for none), the page's arrangement and
// the nametables. Every branch raises the page's arrangement flag: an arrangement left stale would
// be drawn back over the page at the next 8x16 edit.
std::vector<int> ChangedFlags(int module, int page, int bgbank);

// The source a page's forms are rebuilt from.
enum class RebuildSource {
    Raw,              // the 2-bitplane page: working copy and surfaces
    WorkingCopy,      // the surfaces
    Surface,          // the 8x8 surface: the working copy (and the arrangement)
    ArrangedSurface,  // the arrangement: the 8x8 surface and the working copy
};

struct Rebuild {
    RebuildSource source;
    int pages;  // 0-2, or ALL_PAGES
};

// The rebuild that update mode 0-15 stands for: four sources of four page arguments each; none for
// another mode.
std::optional<Rebuild> RebuildOfMode(int mode);

// The pages 0-2 a page argument treats, in order: itself, or all three for ALL_PAGES.
std::vector<int> TreatedPages(int pages);

}  // namespace qor::chr
