// Selecting sprites: a touching group, the visible ones, those of one sub-palette.

#include <algorithm>
#include <cstdlib>

#include "oam/kernels/OamModel.h"

namespace qor::oam {

namespace {

bool Contains(std::span<const int> selection, int entry)
{
    return std::find(selection.begin(), selection.end(), entry) != selection.end();
}

// The rectangles (x, y, x + 8, y + height) touch or overlap.
bool Touch(const Entry& a, const Entry& b, int height)
{
    return std::abs(a.x - b.x) <= SPRITE_WIDTH && std::abs(a.y - b.y) <= height;
}

}  // namespace

Selection SpriteGroup(ConstOam oam, int start, int height)
{
    Selection group{start};
    if (!IsEntry(start))
        return group;
    for (bool added = true; added;) {
        added = false;
        for (int entry = 0; entry < nes::OAM_ENTRIES; ++entry) {
            if (Contains(group, entry))
                continue;
            const Entry sprite = EntryAt(oam, entry);
            // A sprite added earlier in this pass already counts as a member.
            const bool joins = std::any_of(
                group.begin(), group.end(), [&](int member) { return Touch(sprite, EntryAt(oam, member), height); });
            if (joins) {
                group.push_back(entry);
                added = true;
            }
        }
    }
    return group;
}

Selection Visible(ConstOam oam)
{
    Selection visible;
    for (int entry = 0; entry < nes::OAM_ENTRIES; ++entry)
        if (OnScreen(EntryAt(oam, entry).y))
            visible.push_back(entry);
    return visible;
}

Selection SamePalette(ConstOam oam, int colourEntry)
{
    // The same sub-palette number in either half of palette memory.
    const int palette = nes::SubpaletteInHalf(colourEntry);
    Selection same;
    for (int entry = 0; entry < nes::OAM_ENTRIES; ++entry) {
        const Entry sprite = EntryAt(oam, entry);
        if (OnScreen(sprite.y) && (sprite.attributes & PALETTE_BITS) == palette)
            same.push_back(entry);
    }
    return same;
}

bool SelectionChanged(std::span<const int> before, std::span<const int> after)
{
    return before.size() != after.size()
        || std::any_of(before.begin(), before.end(), [&](int entry) { return !Contains(after, entry); });
}

}  // namespace qor::oam
