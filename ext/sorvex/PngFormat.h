// The parts of the PNG file format that the library's own encoder and decoder share: the signature,
// the chunk frame (length, four-letter type, data, CRC over type and data), the header's fields and
// the row filters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sorvex::png {

inline constexpr std::array<uint8_t, 8> kSignature = {137, 80, 78, 71, 13, 10, 26, 10};
inline constexpr size_t kChunkFrame = 12;  // length, type and CRC around a chunk's data
inline constexpr size_t kHeaderBytes = 13;
inline constexpr uint8_t kBitDepth8 = 8;
inline constexpr uint8_t kColourRgb = 2;
inline constexpr uint8_t kColourRgba = 6;

enum Filter : uint8_t { kFilterNone = 0, kFilterSub = 1, kFilterUp = 2, kFilterAverage = 3, kFilterPaeth = 4 };

inline void PutBigEndian(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

inline uint32_t ReadBigEndian(const uint8_t* at)
{
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

}  // namespace sorvex::png
