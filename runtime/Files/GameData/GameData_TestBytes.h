#pragma once
// Test and benchmark helpers on written game-data bytes: a finder of chunk bodies that walks the
// bytes on its own, so tests can damage a chosen word, and a chunk appender.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace gamedata_test {

inline uint32_t ReadWord(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    memcpy(&value, bytes.data() + at, 4);
    return value;
}

inline void WriteWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { memcpy(bytes.data() + at, &value, 4); }

// File offset of the body of the n-th chunk with this id; 0 when there is none.
inline size_t ChunkBody(const std::vector<uint8_t>& bytes, const char* id, int n = 0)
{
    for (size_t at = 8; at + 8 <= bytes.size(); at += 8 + ReadWord(bytes, at + 4)) {
        if (memcmp(bytes.data() + at, id, 4) == 0 && n-- == 0)
            return at + 8;
    }
    return 0;
}

// A chunk appended by hand: id, length, body.
inline void AppendChunk(std::vector<uint8_t>& bytes, const char* id, const std::vector<uint8_t>& body)
{
    bytes.insert(bytes.end(), id, id + 4);
    const uint32_t length = static_cast<uint32_t>(body.size());
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&length), reinterpret_cast<const uint8_t*>(&length) + 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    WriteWord(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
}

}  // namespace gamedata_test
