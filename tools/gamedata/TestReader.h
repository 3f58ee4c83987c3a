#pragma once
// Test-only reader of game-data bytes, written apart from the writer so tests check the writer's
// output against the format rather than against itself. Every access is bounds-checked and
// reports a test failure instead of reading outside the file.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace gamedata::test {

class FileReader {
public:
    explicit FileReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) { }

    uint32_t U32(uint32_t offset) const
    {
        if (uint64_t{offset} + 4 > m_bytes.size()) {
            ADD_FAILURE() << "read of 4 bytes at " << offset << " past the end " << m_bytes.size();
            return 0;
        }
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | m_bytes[offset + i];
        return value;
    }
    int32_t S32(uint32_t offset) const { return static_cast<int32_t>(U32(offset)); }
    uint16_t U16(uint32_t offset) const { return static_cast<uint16_t>(U32(offset) & 0xFFFF); }
    float F32(uint32_t offset) const
    {
        const uint32_t bits = U32(offset);
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // The NUL-terminated text at offset, checked against the length word 4 bytes before it.
    std::string Text(uint32_t offset) const
    {
        if (offset < 4 || offset >= m_bytes.size()) {
            ADD_FAILURE() << "text offset " << offset << " outside the file";
            return {};
        }
        const uint32_t length = U32(offset - 4);
        if (uint64_t{offset} + length >= m_bytes.size() || m_bytes[offset + length] != 0) {
            ADD_FAILURE() << "text at " << offset << " is not NUL-terminated after its length " << length;
            return {};
        }
        return std::string(reinterpret_cast<const char*>(m_bytes.data() + offset), length);
    }

    // The {count, count u32} list at offset.
    std::vector<uint32_t> List(uint32_t offset) const
    {
        std::vector<uint32_t> values;
        const uint32_t count = U32(offset);
        if (uint64_t{offset} + 4 + 4 * uint64_t{count} > m_bytes.size()) {
            ADD_FAILURE() << "list of " << count << " at " << offset << " runs past the end";
            return values;
        }
        for (uint32_t i = 0; i < count; ++i)
            values.push_back(U32(offset + 4 + 4 * i));
        return values;
    }

    struct Chunk {
        uint32_t body = 0;
        uint32_t length = 0;
    };

    // Walks the container, checking the "FORM" length and that the chunks end exactly at the
    // end of the file; returns the chunks by id in file order.
    std::multimap<std::string, Chunk> Chunks() const
    {
        std::multimap<std::string, Chunk> chunks;
        EXPECT_GE(m_bytes.size(), 8u);
        EXPECT_EQ(std::string(m_bytes.begin(), m_bytes.begin() + 4), "FORM");
        EXPECT_EQ(uint64_t{U32(4)} + 8, m_bytes.size());
        uint64_t position = 8;
        while (position + 8 <= m_bytes.size()) {
            const std::string id(m_bytes.begin() + position, m_bytes.begin() + position + 4);
            const uint32_t length = U32(static_cast<uint32_t>(position + 4));
            chunks.emplace(id, Chunk{static_cast<uint32_t>(position + 8), length});
            position += 8 + uint64_t{length};
        }
        EXPECT_EQ(position, m_bytes.size()) << "chunks do not end at the end of the file";
        return chunks;
    }

    Chunk Only(const std::string& id) const
    {
        const auto chunks = Chunks();
        EXPECT_EQ(chunks.count(id), 1u) << id;
        const auto found = chunks.find(id);
        return found == chunks.end() ? Chunk{} : found->second;
    }

private:
    const std::vector<uint8_t>& m_bytes;
};

}  // namespace gamedata::test
