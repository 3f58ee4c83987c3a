/*
 * Turns the selections, tile lists and sizes of a history level into byte records and back,
 * working on its arguments alone. The packers write through PutSelection and PutList at the
 * offsets of the misc namespace, and the unpackers read through At, GetSelection and GetList,
 * which check each offset against the record's size. Selections, lists and modes keep one byte a
 * value, so numbers outside 0 to 255 do not come back unchanged; the dimensions keep 16 bits and
 * their sign. Both directions must use the same offsets and order, or saved levels read back
 * wrongly.
 */
#include "document/kernels/HistoryRecords.h"

#include <algorithm>

namespace qor::document {

namespace {

// Keeps the value modulo 256: -1 becomes 255 and 260 becomes 4.
uint8_t LowByte(int value) { return static_cast<uint8_t>(value & 0xFF); }

// The flag (no element is -1) and the elements of one selection.
template <size_t N>
void PutSelection(MiscRecord& record, int flagOffset, const std::array<int, N>& selection)
{
    bool complete = true;
    for (size_t i = 0; i < N; ++i) {
        // One -1 clears the flag for the whole selection, but the elements are still written: {1,
        // -1, 3, 4} gives 0, 1, 255, 3, 4.
        complete = complete && selection[i] != -1;
        record[static_cast<size_t>(flagOffset) + 1 + i] = LowByte(selection[i]);
    }
    record[static_cast<size_t>(flagOffset)] = complete ? 1 : 0;
}

// The list in `slots` slots from `offset`, the filler in the slots past its end.
void PutList(MiscRecord& record, int offset, int slots, uint8_t filler, const std::vector<int>& list)
{
    // Elements past the last slot are dropped, so a long list cannot overwrite the next field.
    for (size_t i = 0; i < static_cast<size_t>(slots); ++i)
        record[static_cast<size_t>(offset) + i] = i < list.size() ? LowByte(list[i]) : filler;
}

// The 0 for a missing byte also makes a missing flag read as "no selection" and a missing count as
// an empty list.
uint8_t At(std::span<const uint8_t> record, size_t offset) { return offset < record.size() ? record[offset] : 0; }

template <size_t N>
std::array<int, N> GetSelection(std::span<const uint8_t> record, int flagOffset)
{
    std::array<int, N> selection;
    selection.fill(-1);
    // The flag decides, not the elements: a stored 255 is a real 255 when the flag is set, and is
    // ignored when it is clear.
    if (At(record, static_cast<size_t>(flagOffset)) != 0)
        for (size_t i = 0; i < N; ++i)
            selection[i] = At(record, static_cast<size_t>(flagOffset) + 1 + i);
    return selection;
}

std::vector<int> GetList(std::span<const uint8_t> record, size_t offset, size_t count)
{
    std::vector<int> list;
    // Stops at the count or at the record's end, whichever comes first. The field's number of
    // slots is no limit here.
    for (size_t i = 0; i < count && offset + i < record.size(); ++i)
        list.push_back(record[offset + i]);
    return list;
}

}  // namespace

MiscRecord PackMiscRecord(const SelectionRecord& selections)
{
    using namespace misc;
    // Starts as zeros, which the reserved bytes 65 to 72 keep.
    MiscRecord record{};
    record[SPRITE_COUNT] = static_cast<uint8_t>(selections.sprites.size());
    PutList(record, SPRITES, SPRITE_SLOTS, SPRITE_FILLER, selections.sprites);
    PutSelection(record, CHR_TILE_FLAG, selections.chrTile);
    PutSelection(record, CHR_PIXEL_FLAG, selections.chrPixel);
    PutSelection(record, NAM_TILE_FLAG, selections.namTile);
    PutSelection(record, NAM_PIXEL_FLAG, selections.namPixel);
    const size_t attributes = selections.attributes.size();
    // 300 attributes are stored as 1 and 44.
    record[ATTRIBUTE_COUNT_HIGH] = static_cast<uint8_t>(attributes / 256);
    record[ATTRIBUTE_COUNT_LOW] = static_cast<uint8_t>(attributes % 256);
    PutList(record, ATTRIBUTES, ATTRIBUTE_SLOTS, ATTRIBUTE_FILLER, selections.attributes);
    // The index in modes is the field's offset less LAST_CONTEXT_SELECTION, so DRAW_WHERE is
    // modes[1]. Reordering the constants reorders the array.
    for (size_t i = 0; i < selections.modes.size(); ++i)
        record[LAST_CONTEXT_SELECTION + i] = LowByte(selections.modes[i]);
    return record;
}

SelectionRecord UnpackMiscRecord(std::span<const uint8_t> record)
{
    using namespace misc;
    SelectionRecord selections;
    selections.sprites = GetList(record, SPRITES, At(record, SPRITE_COUNT));
    selections.chrTile = GetSelection<2>(record, CHR_TILE_FLAG);
    selections.chrPixel = GetSelection<4>(record, CHR_PIXEL_FLAG);
    selections.namTile = GetSelection<4>(record, NAM_TILE_FLAG);
    selections.namPixel = GetSelection<4>(record, NAM_PIXEL_FLAG);
    const size_t attributes = At(record, ATTRIBUTE_COUNT_HIGH) * size_t{256} + At(record, ATTRIBUTE_COUNT_LOW);
    selections.attributes = GetList(record, ATTRIBUTES, attributes);
    // No sign is restored here: a mode of -1 comes back as 255, which the caller compares with
    // STORED_MINUS_ONE.
    for (size_t i = 0; i < selections.modes.size(); ++i)
        selections.modes[i] = At(record, LAST_CONTEXT_SELECTION + i);
    return selections;
}

std::vector<uint8_t> PackTileList(std::span<const int> tiles)
{
    // An empty list gives no bytes at all rather than a count of 0.
    if (tiles.empty())
        return {};
    std::vector<uint8_t> record{static_cast<uint8_t>(tiles.size() / 256), static_cast<uint8_t>(tiles.size() % 256)};
    for (const int tile : tiles)
        record.push_back(LowByte(tile));
    return record;
}

std::vector<int> UnpackTileList(std::span<const uint8_t> record)
{
    // An empty record reads as count 0, so it unpacks to the empty list it came from.
    const size_t count = At(record, 0) * size_t{256} + At(record, 1);
    return GetList(record, 2, count);
}

std::array<uint8_t, DIMENSIONS_BYTES> PackDimensions(const std::array<int, DIMENSIONS>& dimensions)
{
    std::array<uint8_t, DIMENSIONS_BYTES> record{};
    for (size_t i = 0; i < dimensions.size(); ++i) {
        // The cast wraps modulo 65,536: -1 becomes FF FF, and 300, which is 0x012C, becomes 2C 01.
        const auto value = static_cast<uint16_t>(dimensions[i]);
        record[2 * i] = static_cast<uint8_t>(value & 0xFF);
        record[2 * i + 1] = static_cast<uint8_t>(value >> 8);
    }
    return record;
}

std::array<int, DIMENSIONS> UnpackDimensions(std::span<const uint8_t> record)
{
    std::array<int, DIMENSIONS> dimensions{};
    // The bytes are joined first and then cast to a signed 16-bit number, so FF FF is 65,535 and
    // comes back as -1.
    for (size_t i = 0; i < dimensions.size(); ++i)
        dimensions[i] = static_cast<int16_t>(At(record, 2 * i) | At(record, 2 * i + 1) << 8);
    return dimensions;
}

}  // namespace qor::document
