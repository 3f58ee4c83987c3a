#pragma once
// Project files of the two older formats, laid out byte by byte as their readers expect them, for
// the readers' tests. Format 1 is a fixed image; format 2 a table of typed chunks whose offsets count
// from byte 108 whatever the table's length.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::fixtures {

// Format 1.
constexpr size_t RAW_SIZE = 21088;
constexpr size_t RAW_NAME = 32;
constexpr size_t RAW_PPU = 64;
constexpr size_t RAW_OAM = 16448;
constexpr size_t RAW_REG = 16704;
constexpr size_t RAW_TBL = 20832;
// Within a PPU image.
constexpr size_t PPU_NAMETABLES = 0x2000;
constexpr size_t PPU_PALETTES = 0x3F00;
// Format 2.
constexpr size_t CHUNK_BASE = 108;

// The bytes a fixture fills its blocks with: different for each salt.
inline std::string Pattern(size_t length, unsigned salt)
{
    std::string bytes(length, '\0');
    for (size_t at = 0; at < length; ++at)
        bytes[at] = static_cast<char>((at * 7 + salt * 31 + at / 251) & 0xFF);
    return bytes;
}

// A TBL map of letters, one a tile.
inline std::string Letters(unsigned salt)
{
    std::string map;
    for (size_t tile = 0; tile < 256; ++tile)
        map += static_cast<char>('A' + (tile + salt) % 26);
    return map;
}

inline std::string Header(char digit) { return std::string(31, 'h') + digit; }

inline void Put(std::string& file, size_t at, const std::string& bytes)
{
    if (file.size() < at + bytes.size())
        file.resize(at + bytes.size(), '\0');
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
}

inline std::string U32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int shift = 0; shift < 4; ++shift)
        bytes[static_cast<size_t>(shift)] = static_cast<char>(value >> (8 * shift) & 0xFF);
    return bytes;
}

// A whole format-1 file: the name field as given (zero-filled to 32 bytes), the other blocks from
// the pattern of `salt`, the TBL map of `Letters(salt)`.
inline std::string RawFile(const std::string& nameField, unsigned salt)
{
    std::string file = Header('1') + Pattern(RAW_SIZE - RAW_PPU + RAW_NAME, salt);
    Put(file, RAW_NAME, std::string(RAW_PPU - RAW_NAME, '\0'));
    Put(file, RAW_NAME, nameField);
    Put(file, RAW_TBL, Letters(salt));
    return file;
}

struct Chunk {
    uint32_t type;
    uint32_t offset;  // from byte 108
    std::string bytes;
    std::optional<uint32_t> size;  // the stored size, when not the bytes' length
};

// A format-2 file: the count (the number of chunks unless given), the table, each chunk at 108 plus
// its offset, then zero bytes up to `minimumSize`.
inline std::string ChunkFile(
    const std::vector<Chunk>& chunks, size_t minimumSize = 0, std::optional<uint32_t> count = std::nullopt)
{
    std::string file = Header('2') + U32(count.value_or(static_cast<uint32_t>(chunks.size())));
    for (const Chunk& chunk : chunks)
        file += U32(chunk.type) + U32(chunk.offset)
            + U32(chunk.size.value_or(static_cast<uint32_t>(chunk.bytes.size())));
    for (const Chunk& chunk : chunks)
        Put(file, CHUNK_BASE + chunk.offset, chunk.bytes);
    if (file.size() < minimumSize)
        file.resize(minimumSize, '\0');
    return file;
}

// The six chunks a format-2 writer stored, in its order and at its offsets: name, PPU image, OAM,
// registers, the unread CHR page and the TBL map.
inline std::vector<Chunk> FullChunks(const std::string& name, unsigned salt)
{
    return {{0, 0, name}, {1, 16, Pattern(16384, salt)}, {2, 16400, Pattern(256, salt + 1)},
        {3, 16656, Pattern(32, salt + 2)}, {4, 16688, Pattern(4096, salt + 3)}, {5, 20784, Letters(salt)}};
}

}  // namespace qor::fixtures
