/*
 * Works out what an asset's bytes mean and which part of the document a slot stands for. The
 * functions work on spans and numbers from the caller and keep no state, so the order of a
 * binding's steps is the caller's concern. Region gives the byte range to copy, PagesOf turns such
 * a range into the CHR pages it touches, and SpreadBackgroundColour belongs after a palette copy.
 */
#include "libraries/kernels/LibraryModel.h"

#include <algorithm>
#include <vector>

#include "base/kernels/Utf8.h"
#include "document/kernels/Text.h"
#include "shell/kernels/ModuleNumbers.h"

namespace qor::libraries {

// ---- The asset buffer ----

std::string ReadName(std::span<const uint8_t> asset)
{
    std::string name;
    for (const uint8_t byte : asset.first(std::min<size_t>(asset.size(), NAME_BYTES))) {
        if (byte == NAME_END)
            break;
        name += document::CharacterOfByte(byte);
    }
    return name;
}

void WriteName(std::span<uint8_t> asset, std::string_view name)
{
    const std::vector<uint32_t> codes = document::CodePoints(name);
    // The smallest of three limits, so neither a long name nor a short buffer causes a write past
    // the end.
    const size_t count = std::min({codes.size(), asset.size(), static_cast<size_t>(NAME_BYTES)});
    for (size_t at = 0; at < count; ++at)
        asset[at] = static_cast<uint8_t>(codes[at] & 0xFF);
}

int ReadSize(std::span<const uint8_t> asset)
{
    if (asset.size() < static_cast<size_t>(DATA_OFFSET))
        return 0;
    return 256 * asset[SIZE_OFFSET] + asset[SIZE_OFFSET + 1];
}

void WriteSize(std::span<uint8_t> asset, int size)
{
    if (asset.size() < static_cast<size_t>(DATA_OFFSET))
        return;
    // 300 is stored as 1 and 44. The largest size of either kind, 1024, fits easily in two bytes.
    asset[SIZE_OFFSET] = static_cast<uint8_t>(size / 256);
    asset[SIZE_OFFSET + 1] = static_cast<uint8_t>(size % 256);
}

std::string DupliName(std::string_view name)
{
    std::vector<uint32_t> codes = document::CodePoints(std::string(name) + " copy");
    // Cut by characters, not UTF-8 bytes, so none is split. A 32-character name comes back
    // unchanged, as the whole suffix falls off.
    codes.resize(std::min(codes.size(), static_cast<size_t>(NAME_BYTES)));
    std::string copy;
    for (const uint32_t code : codes)
        AppendUtf8(copy, code);
    return copy;
}

// ---- Kinds ----

int KindOfModule(int module)
{
    if (module < 1 || module > static_cast<int>(KIND_OF_MODULE.size()))
        return NO_KIND;
    return KIND_OF_MODULE[static_cast<size_t>(module - 1)];
}

const DataKind* DataKindOf(int kind)
{
    if (kind == CHR_KIND)
        return &CHR_DATA;
    if (kind == PALETTE_KIND)
        return &PALETTE_DATA;
    return nullptr;
}

const DataKind* DataKindOfModule(int module)
{
    if (module == qor::module::CHR)
        return &CHR_DATA;
    if (module == qor::module::PALETTE)
        return &PALETTE_DATA;
    return nullptr;
}

int ClampSize(const DataKind& kind, int size) { return std::clamp(size, 1, kind.largest); }

std::optional<int> StepSize(const DataKind& kind, int size, int step)
{
    if (step > 0 && size < kind.largest)
        return size + 1;
    if (step < 0 && size > 1)
        return size - 1;
    return std::nullopt;
}

// ---- Slots ----

int SlotCount(int kind)
{
    if (kind == CHR_KIND)
        return CHR_SLOTS;
    if (kind == PALETTE_KIND)
        return PALETTE_SLOTS;
    if (kind == METATILE_KIND)
        return METATILE_SLOTS;
    return -1;
}

std::string ChrSlotLabel(int slot)
{
    return "chr" + std::to_string(slot / CHR_SLOTS_PER_PAGE) + "-" + std::to_string(slot % CHR_SLOTS_PER_PAGE + 1);
}

int SlotOf(std::span<const int> slots, int index)
{
    const auto found = std::ranges::find(slots, index);
    return found == slots.end() ? NO_SLOT : static_cast<int>(found - slots.begin());
}

void RenumberAfterDelete(std::span<int> slots, int index)
{
    // The search must come before the renumbering, which would turn index + 1 into the index and
    // free the wrong slot.
    const int slot = SlotOf(slots, index);
    if (slot != NO_SLOT)
        slots[static_cast<size_t>(slot)] = -1;
    // Deleting asset 1 turns {0, 1, 2} into {0, -1, 1}. Free slots hold -1 and are never above a
    // valid index.
    for (int& entry : slots) {
        if (entry > index)
            --entry;
    }
}

void SwapSlots(std::span<int> slots, int sa, int sb, bool aBeforeB)
{
    // With a = 2 and b = 3, the slot holding 2 goes to 3 and the one holding 3 to 2. An unbound
    // asset has no entry to change.
    const int step = aBeforeB ? 1 : -1;
    if (sa != NO_SLOT)
        slots[static_cast<size_t>(sa)] += step;
    if (sb != NO_SLOT)
        slots[static_cast<size_t>(sb)] -= step;
}

// ---- What a binding copies ----

Range Region(const DataKind& kind, int slot, int size, int documentBytes, int assetBytes)
{
    Range range;
    if (slot < 0)
        return range;
    range.document = slot * kind.chunk;
    // Computed in 64 bits, so a large size cannot overflow before it is clipped.
    const int64_t wanted = static_cast<int64_t>(size) * kind.chunk;
    // A two-chunk CHR asset at slot 11 wants 2048 bytes, but 12288 - 11264 leaves 1024. The zero
    // floor covers a slot past the document's end and an asset shorter than its header.
    range.length = static_cast<int>(std::max<int64_t>(0,
        std::min({wanted, static_cast<int64_t>(documentBytes) - range.document,
            static_cast<int64_t>(assetBytes) - DATA_OFFSET})));
    return range;
}

Pages PagesOf(const Range& range)
{
    if (range.length <= 0)
        return {};
    // The last byte decides the last page: 4096 bytes from 4096 end at 8191, so only page 1 is
    // touched.
    return {range.document / nes::PAGE_BYTES, (range.document + range.length - 1) / nes::PAGE_BYTES};
}

int SpreadBackgroundColour(std::span<uint8_t> palette, int slot, std::span<const uint8_t> written, int background)
{
    // Sprite slots, 4 and up, and an empty copy leave the background as it was.
    if (slot < nes::BACKGROUND_SUBPALETTES && !written.empty())
        background = written[0];
    for (size_t entry = 0; entry < palette.size(); entry += nes::SUBPALETTE_COLOURS)
        palette[entry] = static_cast<uint8_t>(background);
    return background;
}

}  // namespace qor::libraries
