#include "Files/Rollback/Core/Rollback_Checksum.h"

#include <cstring>

namespace {

constexpr size_t WORDS_PER_BLOCK = 360;
// A block is summed in this many interleaved lanes, which the compiler keeps in vector registers.
constexpr size_t LANES = 8;
static_assert(WORDS_PER_BLOCK % LANES == 0);

// The fold shifts arithmetically: a sum that wrapped below zero folds as the signed value it is.
uint32_t Fold(uint32_t sum) { return static_cast<uint32_t>(static_cast<int32_t>(sum) >> 16) + (sum & 0xFFFFu); }

uint32_t WordAt(const uint8_t* bytes)
{
    int16_t word;
    std::memcpy(&word, bytes, sizeof word);
    return static_cast<uint32_t>(static_cast<int32_t>(word));
}

struct BlockSums {
    uint32_t plain = 0;
    // Each word times the number of running sums it enters: WORDS_PER_BLOCK for the first, 1 for the last.
    uint32_t weighted = 0;
};

// Within a block the two running sums are plain additions modulo 2^32, so after the block
// a = a + plain and b = b + WORDS_PER_BLOCK * a + weighted, exactly as word by word. Lane j runs the
// word-by-word sums over the words j, j + LANES, ...; the lanes together give both block sums.
BlockSums SumBlock(const uint8_t* cursor)
{
    uint32_t plain[LANES] = {};
    uint32_t running[LANES] = {};
    for (size_t row = 0; row < WORDS_PER_BLOCK / LANES; ++row, cursor += 2 * LANES) {
        for (size_t lane = 0; lane < LANES; ++lane) {
            plain[lane] += WordAt(cursor + 2 * lane);
            running[lane] += plain[lane];
        }
    }
    BlockSums sums;
    for (size_t lane = 0; lane < LANES; ++lane) {
        sums.plain += plain[lane];
        sums.weighted += static_cast<uint32_t>(LANES) * running[lane] - static_cast<uint32_t>(lane) * plain[lane];
    }
    return sums;
}

}  // namespace

uint32_t Rollback_Checksum(const void* data, size_t bytes)
{
    const auto* cursor = static_cast<const uint8_t*>(data);
    uint32_t a = 0xFFFF;
    uint32_t b = 0xFFFF;
    size_t words = bytes / 2;
    for (; words >= WORDS_PER_BLOCK; words -= WORDS_PER_BLOCK, cursor += 2 * WORDS_PER_BLOCK) {
        const BlockSums sums = SumBlock(cursor);
        b = Fold(b + static_cast<uint32_t>(WORDS_PER_BLOCK) * a + sums.weighted);
        a = Fold(a + sums.plain);
    }
    if (words > 0) {
        for (; words > 0; --words, cursor += 2) {
            a += WordAt(cursor);
            b += a;
        }
        a = Fold(a);
        b = Fold(b);
    }
    if ((bytes & 1) != 0) {
        a += *cursor;
        b += a;
    }
    return (Fold(b) << 16) | Fold(a);
}
