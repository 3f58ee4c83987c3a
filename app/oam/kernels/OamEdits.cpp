// Flips, priority and order of the selected sprites.

#include <algorithm>

#include "oam/kernels/OamModel.h"

namespace qor::oam {

namespace {

uint8_t& At(Oam oam, int entry, int field) { return oam[FieldOffset(entry, field)]; }

void SwapEntries(Oam oam, int first, int second)
{
    for (int field = 0; field < nes::OAM_ENTRY_BYTES; ++field)
        std::swap(At(oam, first, field), At(oam, second, field));
}

}  // namespace

void FlipEach(Oam oam, std::span<const int> selection, uint8_t bit)
{
    for (const int entry : selection)
        if (IsEntry(entry))
            At(oam, entry, nes::OAM_ATTRIBUTES) ^= bit;
}

void FlipGroup(Oam oam, std::span<const int> selection, uint8_t bit, int field)
{
    // Every coordinate is read before any is written, so the order of the selection plays no part.
    int low = nes::OAM_BYTES, high = -1;
    for (const int entry : selection) {
        if (!IsEntry(entry))
            continue;
        low = std::min<int>(low, At(oam, entry, field));
        high = std::max<int>(high, At(oam, entry, field));
    }
    for (const int entry : selection) {
        if (!IsEntry(entry))
            continue;
        At(oam, entry, nes::OAM_ATTRIBUTES) ^= bit;
        uint8_t& coordinate = At(oam, entry, field);
        coordinate = static_cast<uint8_t>(low + high - coordinate);
    }
}

void SetPriority(Oam oam, std::span<const int> selection, bool behind)
{
    for (const int entry : selection) {
        if (!IsEntry(entry))
            continue;
        uint8_t& attributes = At(oam, entry, nes::OAM_ATTRIBUTES);
        attributes = behind ? attributes | BEHIND_BIT : attributes & ~BEHIND_BIT;
    }
}

bool MoveOrder(Oam oam, Selection& selection, Direction direction)
{
    std::sort(selection.begin(), selection.end());
    const int step = static_cast<int>(direction);
    const int count = static_cast<int>(selection.size());
    // Up visits the lowest index first, down the highest, so the neighbour ahead in the direction of
    // travel has already moved or stayed when a sprite is looked at.
    const int first = direction == Direction::Up ? 0 : count - 1;
    const int end = direction == Direction::Up ? 0 : nes::OAM_ENTRIES - 1;
    bool moved = false;
    for (int position = first; position >= 0 && position < count; position -= step) {
        const int entry = selection[position];
        const int ahead = position + step;
        const bool blocked = ahead >= 0 && ahead < count && selection[ahead] == entry + step;
        const int target = entry + step;
        if (entry == end || blocked || !IsEntry(entry) || !IsEntry(target))
            continue;
        SwapEntries(oam, entry, target);
        selection[position] = target;
        moved = true;
    }
    return moved;
}

}  // namespace qor::oam
