/*
 * Hashes raw bytes with MurmurHash3 and builds the text hash on top of it. Whole 4-byte blocks are
 * mixed in first, then the one to three bytes left over, then the length, and a last scramble
 * spreads every bit. Nothing is kept between calls.
 */
#include "Host/Hash/HashFunctions.h"

#include <cstring>

namespace {

// count has to be 1 to 31: with 0 the right shift would be by 32, which is undefined.
uint32_t RotateLeft(uint32_t value, int count) { return (value << count) | (value >> (32 - count)); }

uint32_t MixBlock(uint32_t block)
{
    block *= 0xCC9E2D51u;
    block = RotateLeft(block, 15);
    return block * 0x1B873593u;
}

}  // namespace

uint32_t Hash_Murmur3(const void* data, size_t length, uint32_t seed)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    const size_t blockCount = length / 4;
    uint32_t hash = seed;

    for (size_t index = 0; index < blockCount; ++index) {
        uint32_t block;
        std::memcpy(&block, bytes + index * 4, 4);  // little-endian load, any alignment
        hash ^= MixBlock(block);
        hash = RotateLeft(hash, 13);
        hash = hash * 5u + 0xE6546B64u;
    }

    const unsigned char* tail = bytes + blockCount * 4;
    uint32_t last = 0;
    // For 7 bytes this is 3: after one block, tail[2], tail[1] and tail[0] are gathered into last.
    // A multiple of 4 skips the switch.
    switch (length & 3) {
    case 3:
        last ^= static_cast<uint32_t>(tail[2]) << 16;
        [[fallthrough]];
    case 2:
        last ^= static_cast<uint32_t>(tail[1]) << 8;
        [[fallthrough]];
    case 1:
        last ^= tail[0];
        hash ^= MixBlock(last);
    }

    hash ^= static_cast<uint32_t>(length);
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

uint32_t Hash_String(const char* text) { return text ? Hash_Murmur3(text, std::strlen(text), 0) : 0; }

bool Hash_StringEquals(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}
