#include "Files/Rollback/Core/Rollback_Checksum.h"

#include <cstring>

namespace {

constexpr size_t WORDS_PER_BLOCK = 360;

// The fold shifts arithmetically: a sum that wrapped below zero folds as the signed value it is.
uint32_t Fold(uint32_t sum) { return static_cast<uint32_t>(static_cast<int32_t>(sum) >> 16) + (sum & 0xFFFFu); }

}  // namespace

uint32_t Rollback_Checksum(const void* data, size_t bytes)
{
    const auto* cursor = static_cast<const uint8_t*>(data);
    uint32_t a = 0xFFFF;
    uint32_t b = 0xFFFF;
    size_t words = bytes / 2;
    while (words > 0) {
        const size_t block = words < WORDS_PER_BLOCK ? words : WORDS_PER_BLOCK;
        words -= block;
        for (size_t i = 0; i < block; ++i, cursor += 2) {
            int16_t word;
            std::memcpy(&word, cursor, sizeof word);
            a += static_cast<uint32_t>(static_cast<int32_t>(word));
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
