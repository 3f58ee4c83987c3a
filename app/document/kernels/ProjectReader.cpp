#include "document/kernels/ProjectReader.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <utility>

#include "document/kernels/ProjectLayout.h"
#include "document/kernels/Text.h"

namespace qor::document {

namespace {

constexpr uint8_t UNMAPPED_BYTE = 254;
constexpr const char* UNMAPPED_MARK = "■";
constexpr int64_t FORMAT2_DATA_BASE = 108;
constexpr int64_t TABLE_START = PROJECT_HEADER_BYTES + 4;
// Format 3's assets start on this step, the fill before each one zero.
constexpr int64_t ASSET_STEP = 16;
// Format 1's whole size, below which the older readers skip the TBL map.
constexpr int64_t MAP_SIZE_LIMIT = PROJECT_HEADER_BYTES + PROJECT_NAME_FIELD_BYTES + nes::PPU_BYTES + nes::OAM_BYTES
    + REGISTERS_BYTES + nes::PAGE_BYTES + TBL_MAP_BYTES;
static_assert(MAP_SIZE_LIMIT == 21088);

std::optional<uint32_t> U32(std::span<const uint8_t> file, int64_t offset)
{
    if (offset < 0 || offset + 4 > static_cast<int64_t>(file.size()))
        return std::nullopt;
    const auto at = static_cast<size_t>(offset);
    return static_cast<uint32_t>(file[at]) | static_cast<uint32_t>(file[at + 1]) << 8
        | static_cast<uint32_t>(file[at + 2]) << 16 | static_cast<uint32_t>(file[at + 3]) << 24;
}

// Up to `count` bytes from `offset`.
std::span<const uint8_t> Block(std::span<const uint8_t> file, int64_t offset, int64_t count)
{
    const int64_t size = static_cast<int64_t>(file.size());
    if (offset < 0 || offset >= size || count <= 0)
        return {};
    return file.subspan(static_cast<size_t>(offset), static_cast<size_t>(std::min(count, size - offset)));
}

// The file holds `count` bytes from `offset`.
bool Holds(std::span<const uint8_t> file, int64_t offset, int64_t count)
{
    return offset >= 0 && count >= 0 && offset + count <= static_cast<int64_t>(file.size());
}

ProjectBlock Bytes(ProjectBlockKind kind, std::span<const uint8_t> file, int64_t offset, int64_t count)
{
    return {kind, Block(file, offset, count), {}, std::nullopt};
}

// Up to `limit` characters from `offset`, one a byte, ending before the first "!"; a zero byte adds
// nothing.
ProjectBlock Name(std::span<const uint8_t> file, int64_t offset, int64_t limit)
{
    const std::span<const uint8_t> block = Block(file, offset, limit);
    const auto* end
        = block.empty() ? nullptr : static_cast<const uint8_t*>(std::memchr(block.data(), '!', block.size()));
    const size_t length = end != nullptr ? static_cast<size_t>(end - block.data()) : block.size();
    // Appended in place, without a text a byte: a name may run to the end of a damaged file.
    std::string name;
    name.reserve(length);
    for (const uint8_t code : block.first(length))
        AppendCharacterOfByte(name, code);
    return {ProjectBlockKind::Name, block, name, std::nullopt};
}

// One character per byte of the map; format 3 reads 254 as the unmapped mark and takes a space's
// tile as the empty tile, the older formats keep the raw codes.
ProjectBlock Map(std::span<const uint8_t> file, int64_t offset, bool format3)
{
    const std::span<const uint8_t> codes = Block(file, offset, TBL_MAP_BYTES);
    ProjectBlock block{ProjectBlockKind::Map, codes, {}, std::nullopt};
    for (size_t tile = 0; tile < codes.size(); ++tile) {
        const uint8_t code = codes[tile];
        block.text += format3 && code == UNMAPPED_BYTE ? std::string(UNMAPPED_MARK) : CharacterOfByte(code);
        if (format3 && code == ' ')
            block.emptyTile = static_cast<int>(tile);
    }
    return block;
}

void AddPpuImage(ProjectRead& read, std::span<const uint8_t> file, int64_t at, int chrPages)
{
    read.blocks.push_back(Bytes(ProjectBlockKind::Chr, file, at, int64_t{chrPages} * nes::PAGE_BYTES));
    read.blocks.push_back(Bytes(ProjectBlockKind::Nametables, file, at + nes::PPU_NAMETABLE_0, nes::NAMETABLES_BYTES));
    read.blocks.push_back(Bytes(ProjectBlockKind::Palette, file, at + nes::PPU_PALETTE, nes::PALETTE_BYTES));
}

struct Entry {
    uint64_t type;  // in format 3's numbering
    int64_t at;     // from the start of the file
    uint32_t size;
};

// The length of each asset but the name, whose length is its own.
std::optional<int64_t> FixedLength(uint64_t type)
{
    switch (type) {
    case PPU_IMAGE:
        return nes::PPU_BYTES;
    case OAM:
        return nes::OAM_BYTES;
    case REGISTERS:
        return REGISTERS_BYTES;
    case CHR_PAGE_2:
        return nes::PAGE_BYTES;
    case TBL_MAP:
        return TBL_MAP_BYTES;
    default:
        return std::nullopt;
    }
}

bool AllZero(std::span<const uint8_t> file, int64_t from, int64_t to)
{
    const auto begin = file.begin() + static_cast<std::ptrdiff_t>(from);
    return std::all_of(begin, file.begin() + static_cast<std::ptrdiff_t>(to), [](uint8_t byte) { return byte == 0; });
}

// The entries as a writer lays them out (ProjectRead::damaged), for a file that holds them all.
bool Consistent(std::span<const uint8_t> file, const std::vector<Entry>& entries, int64_t tableEnd, bool format3)
{
    std::bitset<TBL_MAP + 1> seen;
    std::vector<std::pair<int64_t, int64_t>> ranges;
    for (const Entry& entry : entries) {
        // The readers skip the types past the six, but no writer stores one.
        if (entry.type < PROJECT_NAME || entry.type > TBL_MAP || entry.at < tableEnd)
            return false;
        if (format3 && (entry.at - tableEnd) % ASSET_STEP != 0)
            return false;
        const std::optional<int64_t> length = FixedLength(entry.type);
        if (length && entry.size != *length)
            return false;
        if (seen[entry.type])
            return false;
        seen[entry.type] = true;
        ranges.emplace_back(entry.at, entry.at + entry.size);
    }
    std::sort(ranges.begin(), ranges.end());
    int64_t end = tableEnd;
    for (const auto& [from, to] : ranges) {
        if (from < end || (format3 && !AllZero(file, end, from)))
            return false;
        end = to;
    }
    return !format3 || end == static_cast<int64_t>(file.size());
}

// The table's entries, as far as the file holds them; `dataBase` is where offsets count from.
std::vector<Entry> Entries(std::span<const uint8_t> file, uint32_t count, int64_t dataBase, bool format3)
{
    std::vector<Entry> entries;
    for (int64_t entry = 0; entry < count; ++entry) {
        const int64_t at = TABLE_START + entry * PROJECT_ENTRY_BYTES;
        const auto type = U32(file, at);
        const auto offset = U32(file, at + 4);
        const auto size = U32(file, at + 8);
        if (!type || !offset || !size)
            break;
        entries.push_back({format3 ? *type : uint64_t{*type} + 1, dataBase + *offset, *size});
    }
    return entries;
}

// Formats 2 and 3 alike, with the types given in format 3's numbering.
ProjectRead ReadTable(std::span<const uint8_t> file, bool format3)
{
    ProjectRead read;
    const uint32_t count = U32(file, PROJECT_HEADER_BYTES).value_or(0);
    read.entryCount = count;
    const int64_t dataBase = format3 ? TABLE_START + int64_t{count} * PROJECT_ENTRY_BYTES : FORMAT2_DATA_BASE;
    const bool mapFits = static_cast<int64_t>(file.size()) >= (format3 ? MAP_SIZE_LIMIT - 1 : MAP_SIZE_LIMIT);
    const std::vector<Entry> entries = Entries(file, count, dataBase, format3);
    const bool foreignMagic = format3
        && (file.size() < static_cast<size_t>(PROJECT_VERSION_BYTE)
            || !std::equal(file.begin(), file.begin() + PROJECT_VERSION_BYTE, PROJECT_MAGIC));
    read.damaged = !Holds(file, PROJECT_HEADER_BYTES, 4) || entries.size() < count || foreignMagic;
    for (const Entry& entry : entries) {
        const uint64_t type = entry.type;
        // The bytes the block is read from, beyond what the entry's size says.
        int64_t reads = 0;
        if (type == PROJECT_NAME) {
            read.blocks.push_back(Name(file, entry.at, entry.size));
        } else if (type == PPU_IMAGE) {
            AddPpuImage(read, file, entry.at, nes::PATTERN_TABLES);
            reads = nes::PPU_PALETTE + nes::PALETTE_BYTES;
        } else if (type == OAM) {
            read.blocks.push_back(Bytes(ProjectBlockKind::Oam, file, entry.at, nes::OAM_BYTES));
            reads = nes::OAM_BYTES;
        } else if (type == REGISTERS) {
            read.blocks.push_back(Bytes(ProjectBlockKind::Registers, file, entry.at, REGISTERS_BYTES));
            reads = REGISTERS_BYTES;
        } else if (type == CHR_PAGE_2 && format3) {
            read.blocks.push_back(Bytes(ProjectBlockKind::ChrPage2, file, entry.at, nes::PAGE_BYTES));
            reads = nes::PAGE_BYTES;
        } else if (type == TBL_MAP && mapFits) {
            read.blocks.push_back(Map(file, entry.at, format3));
            reads = TBL_MAP_BYTES;
        }
        if (!Holds(file, entry.at, std::max<int64_t>(entry.size, reads)))
            read.damaged = true;
    }
    if (!read.damaged)
        read.damaged = !Consistent(file, entries, TABLE_START + int64_t{count} * PROJECT_ENTRY_BYTES, format3);
    return read;
}

}  // namespace

std::optional<int> ProjectVersion(std::span<const uint8_t> file)
{
    if (file.size() < static_cast<size_t>(PROJECT_HEADER_BYTES))
        return std::nullopt;
    const uint8_t digit = file[PROJECT_VERSION_BYTE];
    if (digit < '0' || digit > '9')
        return std::nullopt;
    return digit - '0';
}

ProjectRead ReadProjectFormat1(std::span<const uint8_t> file)
{
    constexpr int64_t PPU = PROJECT_HEADER_BYTES + PROJECT_NAME_FIELD_BYTES;
    constexpr int64_t OAM_AT = PPU + nes::PPU_BYTES;
    constexpr int64_t REGISTERS_AT = OAM_AT + nes::OAM_BYTES;
    constexpr int64_t MAP_AT = REGISTERS_AT + REGISTERS_BYTES + nes::PAGE_BYTES;
    static_assert(MAP_AT + TBL_MAP_BYTES == MAP_SIZE_LIMIT);
    ProjectRead read;
    read.blocks.push_back(Name(file, PROJECT_HEADER_BYTES, PROJECT_NAME_FIELD_BYTES));
    AddPpuImage(read, file, PPU, nes::PATTERN_TABLES + 1);
    read.blocks.push_back(Bytes(ProjectBlockKind::Registers, file, REGISTERS_AT, REGISTERS_BYTES));
    read.blocks.push_back(Bytes(ProjectBlockKind::Oam, file, OAM_AT, nes::OAM_BYTES));
    if (static_cast<int64_t>(file.size()) >= MAP_SIZE_LIMIT)
        read.blocks.push_back(Map(file, MAP_AT, false));
    // A file of the image without its map is whole; one cut inside either, or longer, is not.
    read.damaged = static_cast<int64_t>(file.size()) != MAP_AT && static_cast<int64_t>(file.size()) != MAP_SIZE_LIMIT;
    return read;
}

ProjectRead ReadProjectFormat2(std::span<const uint8_t> file) { return ReadTable(file, false); }

bool ReadsNothing(const ProjectRead& read)
{
    return std::all_of(
        read.blocks.begin(), read.blocks.end(), [](const ProjectBlock& block) { return block.bytes.empty(); });
}

ProjectRead ReadProjectFormat3(std::span<const uint8_t> file) { return ReadTable(file, true); }

}  // namespace qor::document
