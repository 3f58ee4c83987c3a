#pragma once
// A set of byte ranges of one buffer, kept as a few sorted ranges that neither overlap nor touch. Past
// MOST_RANGES the two nearest are joined: the set then holds more than was added, never less, which
// suits a set of bytes that may need sending (sending a byte again does no harm).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gpu {

struct ByteRange {
    uint32_t begin = 0;
    uint32_t end = 0;  // exclusive
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

class ByteRanges {
public:
    static constexpr size_t MOST_RANGES = 8;

    bool Empty() const { return m_ranges.empty(); }
    const std::vector<ByteRange>& Ranges() const { return m_ranges; }
    void Add(ByteRange range);
    // Leaves out what lies within the range, and appends that to taken when given.
    void Take(ByteRange range, std::vector<ByteRange>* taken = nullptr);

private:
    std::vector<ByteRange> m_ranges;
};

}  // namespace platform::gpu
