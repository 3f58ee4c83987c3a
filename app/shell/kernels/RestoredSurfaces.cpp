/*
 * Maps changed document parts to the surfaces drawn from them, and finds how much of an image
 * differs. The flags follow the drawing dependencies, so one changed page can reach the nametables
 * and the sprites too. The row search trims equal rows from both ends, and the box search builds
 * on it, looking for the left and right edges only within the rows found. Neither search reads
 * past the shorter of its two images.
 */
#include "shell/kernels/RestoredSurfaces.h"

#include <algorithm>
#include <cstring>

#include "chr/kernels/SurfaceFlags.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace qor::shell {

namespace {

constexpr std::array<int, 2> SPRITE_FLAGS{surface::SPRITES_BEHIND, surface::SPRITES_FRONT};

// Whether a changed page is one of `drawnFrom`.
bool AnyOf(const std::array<bool, 3>& changed, const std::array<bool, 3>& drawnFrom)
{
    // A page counts only if it is set in both arrays, so a change to a page that nothing here is
    // drawn from raises no flag.
    for (size_t page = 0; page < changed.size(); ++page)
        if (changed[page] && drawnFrom[page])
            return true;
    return false;
}

}  // namespace

std::array<bool, surface::COUNT> SurfacesToRebuild(const DocumentChanges& changes)
{
    std::array<bool, surface::COUNT> raised{};
    // Registers affect every surface, so the finer rules below are skipped.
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
    // The picker and both sprite layers share this one condition and are raised together.
    const bool sprites = changes.sprites || changes.spriteColours || AnyOf(changes.pages, changes.spritePages);
    raised[qor::surface::SPRITE_PICKER] = sprites;
    for (const int flag : SPRITE_FLAGS)
        raised[static_cast<size_t>(flag)] = sprites;
    raised[qor::surface::PALETTES] = changes.palettes;
    return raised;
}

RowRange DifferingRows(std::span<const uint8_t> before, std::span<const uint8_t> after, int rowBytes)
{
    const size_t row = static_cast<size_t>(std::max(rowBytes, 1));
    const size_t shorter = std::min(before.size(), after.size());
    // Rounded up, so a partial last row counts: 10 bytes at 4 a row make 3 rows.
    const int rows = static_cast<int>((shorter + row - 1) / row);
    if (before.size() != after.size())
        return {0, rows};
    const auto same = [&](int index) {
        const size_t start = static_cast<size_t>(index) * row;
        // The last row may be short; 10 bytes at 4 a row leave it 2.
        const size_t count = std::min(row, shorter - start);
        return std::equal(before.begin() + static_cast<ptrdiff_t>(start),
            before.begin() + static_cast<ptrdiff_t>(start + count), after.begin() + static_cast<ptrdiff_t>(start));
    };
    int first = 0;
    while (first < rows && same(first))
        ++first;
    if (first == rows)
        return {};
    int end = rows;
    // Row `first` is known to differ, so the range keeps at least that row.
    while (end > first && same(end - 1))
        --end;
    return {first, end};
}

PixelBox DifferingBox(std::span<const uint8_t> before, std::span<const uint8_t> after, int width, int pixelBytes)
{
    const int pixel = std::max(pixelBytes, 1);
    const int rowBytes = std::max(width, 1) * pixel;
    const RowRange rows = DifferingRows(before, after, rowBytes);
    if (rows.first == rows.end)
        return {};
    // Without equal sizes there is no pixel-by-pixel match to narrow the columns, so the box takes
    // the full width.
    if (before.size() != after.size())
        return {0, 0, std::max(width, 1), rows.end};
    // Each row's first and last differing bytes, found a row at a time by blocks that memcmp compares
    // quickly, then bytes within the block.
    constexpr size_t BLOCK = 64;
    // Starts inside out, so the first differing row sets both edges.
    int left = width, right = 0;
    for (int row = rows.first; row < rows.end; ++row) {
        const size_t start = static_cast<size_t>(row) * static_cast<size_t>(rowBytes);
        const size_t count = std::min(static_cast<size_t>(rowBytes), after.size() - start);
        const uint8_t* mine = before.data() + start;
        const uint8_t* theirs = after.data() + start;
        size_t first = 0;
        while (first + BLOCK <= count && std::memcmp(mine + first, theirs + first, BLOCK) == 0)
            first += BLOCK;
        while (first < count && mine[first] == theirs[first])
            ++first;
        // Rows between the first and last differing ones can be equal and must not widen the box.
        if (first == count)
            continue;
        size_t end = count;
        // Testing against first + BLOCK keeps the unsigned `end - BLOCK` from wrapping and the
        // block from reaching back past the first difference.
        while (end >= first + BLOCK && std::memcmp(mine + end - BLOCK, theirs + end - BLOCK, BLOCK) == 0)
            end -= BLOCK;
        while (end > first && mine[end - 1] == theirs[end - 1])
            --end;
        // Bytes become whole pixels. With 4-byte pixels, first = 9 and end = 14 give left 9 / 4 =
        // 2 and right 13 / 4 + 1 = 4, so columns 2 and 3.
        left = std::min(left, static_cast<int>(first / static_cast<size_t>(pixel)));
        right = std::max(right, static_cast<int>((end - 1) / static_cast<size_t>(pixel)) + 1);
    }
    if (left >= right)
        return {};
    return {left, rows.first, right, rows.end};
}

}  // namespace qor::shell
